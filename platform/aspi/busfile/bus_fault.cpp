#include "platform/aspi/busfile/bus_fault.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

constexpr uint64_t kWordMax = std::numeric_limits<uint32_t>::max();

struct KindWord {
    std::string_view word;
    BusFaultKind kind;
};
constexpr KindWord kKinds[] = {
    {"check", busFaultCheck},     {"busy", busFaultBusy},           {"dropout", busFaultDropOut},
    {"short", busFaultShort},     {"corrupt", busFaultCorrupt},     {"lostwrite", busFaultLostWrite},
    {"hang", busFaultHang},
};

enum Condition : uint8_t { conditionOpcode, conditionLba, conditionCommand, conditionTimes, conditionCount };
constexpr std::array<std::string_view, conditionCount> kConditions = {"opcode", "lba", "command", "times"};

// "a, b, c or d" of a list of words.
template <typename List, typename Word>
std::string choices(const List& list, Word wordOf)
{
    std::string text;
    for (size_t i = 0; i < std::size(list); ++i) {
        text += i == 0 ? "" : i + 1 == std::size(list) ? " or " : ", ";
        text.append(wordOf(list[i]));
    }
    return text;
}

void readKind(BusLineReader& reader, BusFault& fault)
{
    std::string_view word = reader.peek();
    auto known = std::find_if(std::begin(kKinds), std::end(kKinds),
                              [&](const KindWord& kind) { return BusSameWord(kind.word, word); });
    if (known == std::end(kKinds)) {
        reader.expected("a fault: " + choices(kKinds, [](const KindWord& kind) { return kind.word; }));
        return;
    }
    reader.word();
    fault.kind = known->kind;
    switch (fault.kind) {
    case busFaultCheck:
        fault.senseKey = static_cast<uint8_t>(reader.number(0, 15, "a sense key"));
        fault.asc = static_cast<uint8_t>(reader.number(0, 255, "an additional sense code (ASC)"));
        fault.ascq = static_cast<uint8_t>(reader.number(0, 255, "an additional sense code qualifier (ASCQ)"));
        break;
    case busFaultDropOut:
        fault.milliseconds = static_cast<uint32_t>(reader.number(1, kBusDropOutLimit, "a drop-out in milliseconds"));
        break;
    case busFaultShort:
        fault.bytes = static_cast<uint32_t>(reader.number(0, kWordMax, "a byte count"));
        break;
    case busFaultBusy:
    case busFaultCorrupt:
    case busFaultLostWrite:
    case busFaultHang:
        break;
    }
}

// FIRST or FIRST-LAST.
void readLbaRange(BusLineReader& reader, BusFault& fault)
{
    std::string_view word = reader.peek();
    size_t dash = word.find('-');
    uint64_t first = 0;
    uint64_t last = 0;
    bool read = BusNumberOf(word.substr(0, dash), first);
    if (dash == std::string_view::npos) {
        last = first;
    } else {
        read = read && BusNumberOf(word.substr(dash + 1), last);
    }
    if (!read || first > last || last > kWordMax) {
        reader.expected("an LBA or a range FIRST-LAST of LBAs from 0 to " + std::to_string(kWordMax));
        return;
    }
    reader.word();
    fault.firstLba = static_cast<uint32_t>(first);
    fault.lastLba = static_cast<uint32_t>(last);
}

void readCondition(BusLineReader& reader, Condition condition, BusFault& fault)
{
    switch (condition) {
    case conditionOpcode:
        fault.opcode = static_cast<uint8_t>(reader.number(0, 255, "an operation code"));
        break;
    case conditionLba:
        readLbaRange(reader, fault);
        break;
    case conditionCommand:
        fault.command = static_cast<uint32_t>(reader.number(1, kWordMax, "a command number"));
        break;
    case conditionTimes:
        fault.times = static_cast<uint32_t>(reader.number(0, kWordMax, "a number of times"));
        break;
    case conditionCount:
        break;
    }
}

} // namespace

void BusFaultRead(BusLineReader& reader, BusFault& fault)
{
    readKind(reader, fault);
    std::array<bool, conditionCount> given{};
    while (!reader.failed() && !reader.atEnd()) {
        std::string_view word = reader.peek();
        auto known = std::find_if(kConditions.begin(), kConditions.end(),
                                  [&](std::string_view condition) { return BusSameWord(condition, word); });
        if (known == kConditions.end()) {
            reader.expected("a condition (" + choices(kConditions, [](std::string_view c) { return c; }) +
                            ") or the end of the line");
            return;
        }
        auto condition = static_cast<Condition>(known - kConditions.begin());
        if (given[condition]) {
            reader.fail("\"" + std::string(*known) + "\" is given twice");
            return;
        }
        given[condition] = true;
        reader.word();
        readCondition(reader, condition, fault);
    }
}
