#include "logdump/serial_name.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "logdump/dump_unit.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "report/result_report.h"
#include "scsi/builders.h"

namespace {

constexpr size_t kNameLength = 12;
constexpr size_t kBufferLength = 170;
constexpr uint8_t kInquiryLength = 158;
constexpr uint8_t kPage80Length = 158;
constexpr uint8_t kPage82Length = 170;
constexpr int16_t kFirstByte7Class = 9;   // from page 82h: byte 7 in place of byte 10
constexpr int16_t kLastByte7Class = 10;
constexpr size_t kPlantOffset = 98;
constexpr size_t kProductSerialOffset = 36;

constexpr size_t kDotPlace = 8;

// Where the name's characters come from in the Inquiry page of its class.
struct SerialPart {
    size_t from;
    size_t count;
    size_t to;
};
struct SerialSource {
    uint8_t page;
    uint8_t length;
    SerialPart parts[2];
};
// Below class 11: characters 3 to 8 and 10 to 12 (the caller's letter first, the plant's second).
constexpr SerialSource kEarlySource = {0x82, kPage82Length, {{16, 6, 2}, {10, 3, 9}}};
// Classes 11 to 13: characters 1 to 8 and 10, 11 (the caller's letter last).
constexpr SerialSource kLaterSource = {0x80, kPage80Length, {{10, 8, 0}, {18, 2, 9}}};

struct PlantLetter {
    const char* plant;
    char letter;
};

constexpr PlantLetter kPlantLetters[] = {
    {"0925", 'M'}, {"0987", 'M'}, {"0980", 'R'}, {"0983", 'S'}, {"09RI", 'G'}, {"0068", 'G'},
};

char PlantLetterOf(const uint8_t* plant)
{
    for (const PlantLetter& p : kPlantLetters) {
        if (std::memcmp(plant, p.plant, 4) == 0)
            return p.letter;
    }
    return '_';
}

bool NameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

uint16_t Inquire(DumpDrive& drive, uint8_t evpd, uint8_t page, uint8_t length, std::span<uint8_t> buffer)
{
    std::fill(buffer.begin(), buffer.end(), uint8_t{0});
    uint16_t result = ScsiInquiry(drive.status, drive.adapter, drive.entry.targetId, evpd, page, length, buffer);
    if (result != rcOk)
        ScsiErrorReport(drive.status, DosFormat("Inquiry - target %d", drive.entry.targetId));
    return result;
}

} // namespace

uint16_t LogDumpSerialName(DumpDrive& drive, std::string& name)
{
    const int target = drive.entry.targetId;
    if (uint16_t started = DumpUnitStart(drive); started != rcOk) {
        ScsiErrorReport(drive.status, DosFormat("Start Unit - target %d", target));
        return started;
    }
    if (uint16_t ready = ScsiTestUnitReady(drive.status, drive.adapter, drive.entry.targetId); ready != rcOk) {
        ScsiErrorReport(drive.status, DosFormat("Test Unit Ready - target %d", target));
        return ready;
    }
    std::array<uint8_t, kBufferLength> inquiry{};
    if (uint16_t result = Inquire(drive, 0, 0, kInquiryLength, inquiry); result != rcOk)
        return result;

    std::string text(kNameLength, '_');
    text[kDotPlace] = '.';
    const int16_t driveClass = drive.entry.driveClass;
    if (IsLogPageClass(driveClass)) {
        std::copy_n(&inquiry[kProductSerialOffset], 8, text.begin());
        text.replace(kDotPlace + 1, 3, "log");
    } else {
        const bool early = driveClass < kFirstSerialTailClass;
        const SerialSource& source = early ? kEarlySource : kLaterSource;
        std::array<uint8_t, kBufferLength> page{};
        if (uint16_t result = Inquire(drive, 1, source.page, source.length, page); result != rcOk)
            return result;
        for (const SerialPart& part : source.parts)
            std::copy_n(&page[part.from], part.count, text.begin() + part.to);
        if (early)
            text[1] = PlantLetterOf(&inquiry[kPlantOffset]);
        if (driveClass >= kFirstByte7Class && driveClass <= kLastByte7Class)
            text[kDotPlace + 1] = static_cast<char>(page[7]);
    }
    std::replace_if(text.begin(), text.end(), [](char c) { return !NameCharacter(c); }, '_');
    name = text;
    return rcOk;
}
