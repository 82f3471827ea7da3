#include "platform/aspi/busfile/bus_fault.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

constexpr uint64_t kWordMax = std::numeric_limits<uint32_t>::max();

template <typename Value>
struct Keyword {
    std::string_view word;
    Value value;
};

constexpr Keyword<BusFaultKind> kKinds[] = {
    {"check", busFaultCheck},     {"busy", busFaultBusy},           {"dropout", busFaultDropOut},
    {"short", busFaultShort},     {"corrupt", busFaultCorrupt},     {"lostwrite", busFaultLostWrite},
    {"hang", busFaultHang},
};

enum Condition : uint8_t { conditionOpcode, conditionLba, conditionCommand, conditionTimes, conditionCount };
constexpr Keyword<Condition> kConditions[] = {
    {"opcode", conditionOpcode}, {"lba", conditionLba}, {"command", conditionCommand}, {"times", conditionTimes}};

// The row of a table that names the word, or nullptr.
template <typename Value, size_t N>
const Keyword<Value>* keywordOf(const Keyword<Value> (&table)[N], std::string_view word)
{
    auto row = std::find_if(std::begin(table), std::end(table),
                            [&](const Keyword<Value>& keyword) { return BusSameWord(keyword.word, word); });
    return row == std::end(table) ? nullptr : row;
}

// "a, b, c or d" of the words of a table.
template <typename Value, size_t N>
std::string wordsOf(const Keyword<Value> (&table)[N])
{
    std::string text;
    for (size_t i = 0; i < N; ++i) {
        text += i == 0 ? "" : i + 1 == N ? " or " : ", ";
        text.append(table[i].word);
    }
    return text;
}

void readKind(BusLineReader& reader, BusFault& fault)
{
    const Keyword<BusFaultKind>* kind = keywordOf(kKinds, reader.peek());
    if (kind == nullptr) {
        reader.expected("a fault: " + wordsOf(kKinds));
        return;
    }
    reader.word();
    fault.kind = kind->value;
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
        const Keyword<Condition>* condition = keywordOf(kConditions, reader.peek());
        if (condition == nullptr) {
            reader.expected("a condition (" + wordsOf(kConditions) + ") or the end of the line");
            return;
        }
        if (given[condition->value]) {
            std::string twice(1, '"');
            reader.fail(twice.append(condition->word).append("\" is given twice"));
            return;
        }
        given[condition->value] = true;
        reader.word();
        readCondition(reader, condition->value, fault);
    }
}
