// What a generation's drive keeps in its reserved area beside the logs:
// the lifetime counters of directory block 2, the two OXB reference blocks
// (thresholds; a reference value per head and view) and the entries of the
// six head histories.

#include <array>

#include "emulator/family_pages.h"
#include "platform/byte_order.h"

namespace {

struct CounterPlaces {
    uint8_t generation;
    uint16_t torque;            // two 16-bit counts; 0: none
    uint16_t thermal;           // thermal asperity, then reassign count
    uint16_t mediaErrors;       // 32 bits per head
    uint16_t servoRecal, servoErrors;
    uint16_t aggressive, overLimit1, overLimit2, maximumTemperature, eezLatch;   // 0: none
    std::array<uint16_t, 6> errorCounts;   // write inhibit, write, read, verify, non-data, extra index
};

constexpr CounterPlaces kPlaces[] = {
    {9, 36, 40, 44, 0, 0, 0, 0, 0, 0, 0, {0xD6, 0xDE, 0xE2, 0xE6, 0x6C, 0xEA}},
    {10, 36, 40, 44, 116, 120, 0, 0, 0, 0, 0, {0xE6, 0xEE, 0xF2, 0xF6, 0x7C, 0xFA}},
    {11, 36, 40, 44, 660, 250, 572, 576, 582, 588, 0, {0xE6, 0xEE, 0xF2, 0xF6, 0x7C, 0}},
    {12, 36, 40, 44, 620, 250, 596, 600, 606, 612, 624, {0xE6, 0xEE, 0xF2, 0xF6, 0x7C, 0}},
    {13, 0, 36, 40, 606, 243, 584, 588, 594, 600, 0, {0xE1, 0xE7, 0xEB, 0xEF, 0x78, 0}},
};

constexpr uint16_t kGmrResets = 516;
constexpr uint16_t kGmrDummyWrites = 556;
constexpr uint8_t kGmrGeneration = 12;
constexpr size_t kCountersBytes = 700;
constexpr uint32_t kHour = 72000;   // twentieths of a second

const CounterPlaces& PlacesOf(uint8_t generation)
{
    for (const CounterPlaces& places : kPlaces)
        if (places.generation == generation)
            return places;
    return kPlaces[0];
}

void Put48(uint8_t* at, uint32_t low, uint16_t high)
{
    WriteLe32(at, low);
    WriteLe16(at + 4, high);
}

} // namespace

std::vector<uint8_t> FamilyCounters(const FamilyProfile& profile)
{
    const CounterPlaces& places = PlacesOf(profile.generation);
    std::vector<uint8_t> block(kCountersBytes, 0);
    uint8_t* at = block.data();
    Put48(at + 2, 17532 * kHour, 0);     // power-on time
    WriteLe16(at + 8, 412);              // motor starts
    WriteLe32(at + 10, 9876543);         // read commands
    Put48(at + 14, 0x9A000000, 0);       // read bytes
    WriteLe32(at + 20, 4567890);         // write commands
    Put48(at + 24, 0x45000000, 1);       // write bytes, past 2^32
    Put48(at + 30, 123456789, 3);        // seeks, past 2^32
    if (places.torque != 0) {
        WriteLe16(at + places.torque, 11);
        WriteLe16(at + places.torque + 2, 22);
    }
    WriteLe16(at + places.thermal, 33);
    WriteLe16(at + places.thermal + 2, 44);
    for (uint8_t head = 0; head < profile.heads; ++head)
        WriteLe32(at + places.mediaErrors + 4 * head, head * 3u);
    if (places.servoRecal != 0) {
        WriteLe32(at + places.servoRecal, 66);
        WriteLe32(at + places.servoErrors, 55);
    }
    if (places.aggressive != 0) {
        WriteLe32(at + places.aggressive, 77);
        Put48(at + places.overLimit1, 3 * kHour, 0);
        Put48(at + places.overLimit2, 1200, 0);
        at[places.maximumTemperature] = 58;
    }
    if (places.eezLatch != 0)
        WriteLe32(at + places.eezLatch, 88);
    for (size_t i = 0; i < places.errorCounts.size(); ++i)
        if (places.errorCounts[i] != 0)
            WriteLe32(at + places.errorCounts[i], static_cast<uint32_t>(i + 1));
    if (profile.generation == kGmrGeneration) {
        for (uint8_t head = 0; head < profile.heads; ++head) {
            WriteLe16(at + kGmrResets + 2 * head, static_cast<uint16_t>(head - 5));
            WriteLe16(at + kGmrDummyWrites + 2 * head, static_cast<uint16_t>(-100 * head));
        }
    }
    return block;
}

std::vector<uint8_t> FamilyThresholds(uint16_t absoluteOffset, uint16_t deltaOffset)
{
    std::vector<uint8_t> block(absoluteOffset > deltaOffset ? absoluteOffset + 10u : deltaOffset + 10u, 0);
    for (uint16_t t = 0; t < 5; ++t) {
        WriteLe16(&block[absoluteOffset + 2u * t], static_cast<uint16_t>(200 + 10 * t));
        WriteLe16(&block[deltaOffset + 2u * t], static_cast<uint16_t>(-40 - t));
    }
    return block;
}

std::vector<uint8_t> FamilyReferences(const FamilyProfile& profile)
{
    std::vector<uint8_t> block(2 + 14u * profile.heads, 0);
    for (uint8_t head = 0; head < profile.heads; ++head)
        for (uint16_t view = 0; view < 7; ++view)
            WriteLe16(&block[2 + 14u * head + 2 * view], static_cast<uint16_t>(500 + 10 * head + view));
    return block;
}

std::vector<std::vector<uint8_t>> FamilyHistoryEntries(const FamilyProfile& profile, int history, uint16_t length,
                                                       size_t count)
{
    const bool flyHeight = history == 5;
    const size_t slots = (length - (flyHeight ? 14u : 6u)) / (flyHeight ? 4u : 2u);   // head slots of an entry
    std::vector<std::vector<uint8_t>> entries;
    for (size_t n = 0; n < count; ++n) {
        std::vector<uint8_t> entry(length, 0);
        WriteLe16(&entry[0], static_cast<uint16_t>(n));
        for (size_t head = 0; head < slots && head < profile.heads; ++head) {
            auto value = static_cast<uint16_t>(10 * history + head + n);
            if (flyHeight) {
                WriteLe16(&entry[2 + 4 * head], value);
                WriteLe16(&entry[4 + 4 * head], static_cast<uint16_t>(-value));
            } else {
                WriteLe16(&entry[2 + 2 * head], value);
            }
        }
        if (flyHeight) {
            WriteLe32(&entry[length - 12], static_cast<uint32_t>(40000 + n));
            WriteLe32(&entry[length - 8], static_cast<uint32_t>(-7 - static_cast<int>(n)));
        }
        WriteLe32(&entry[length - 4], static_cast<uint32_t>((n + 1) * kHour));
        entries.push_back(std::move(entry));
    }
    return entries;
}
