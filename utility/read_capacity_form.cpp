#include <array>
#include <cstdio>

#include "forms/display.h"
#include "forms/result_report.h"
#include "forms/screen.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr char kLabels[][32] = {"Orvane Storage Systems Division", "Read Capacity", "", "Target ID", "PMI", "LBA",
                                "F2", " Execute", "F3", " Exit"};
constexpr LabelPosition kPositions[] = {{26, 1},  {33, 2}, {33, 3}, {30, 8},  {30, 11},
                                        {30, 13}, {12, 24}, {14, 24}, {24, 24}, {26, 24}};
constexpr LabelColours kColours[] = {{7, 1}, {7, 1}, {7, 0}, {7, 0}, {7, 0}, {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0}};
constexpr LabelTable kLabelTables[] = {labeltable(kLabels, kPositions, kColours)};

constexpr uint16_t kPmiBoxId = 0;
constexpr uint16_t kLbaFieldId = 1;
constexpr EntryFieldDefinition kFields[] = {{kUnitTargetFieldId, 40, 8, 3, 2, fieldNumeric},
                                            {kLbaFieldId, 40, 13, 10, 9, fieldNumeric}};
constexpr char kOnOff[][4] = {"ON", "OFF"};
constexpr BoxTable kBoxes[] = {boxtable({kPmiBoxId, 40, 11, 1, 1, 3, 1, 2}, kOnOff)};
constexpr ScreenDefinition kForm = {kFields, kBoxes, kLabelTables, "Read Capacity"};

constexpr RememberedField kRemembered[] = {{"TargetID", 2, formatDecimal, 0, nullptr},
                                           {"ReadCapLBA", 4, formatDecimal, 0, nullptr}};
constexpr RememberedBox kRememberedBoxes[] = {{"ReadCapPMI", 1}};

constexpr int kLbaRow = 17;
constexpr int kBlockLengthRow = 19;
constexpr int kAnswerColumn = 21;
constexpr int kAnswerWidth = 39;

void answerline(int row, const char* format, unsigned long value)
{
    char line[64];
    std::snprintf(line, sizeof line, format, value, value);
    ConsoleMoveTo(row, kAnswerColumn);
    textwrite(line, kAnswerWidth);
}

UnitAnswer readcapacity(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int pmiChoice = UnitBoxValue(screen, kPmiBoxId);
    if (pmiChoice < 0) {
        return {true, rcFailed};
    }
    uint8_t pmi = static_cast<uint8_t>(1 - pmiChoice);
    UnitRowsBlank({24});
    std::array<uint8_t, 8> data{};
    ScsiStatus status;
    if (ScsiReadCapacity(status, adapter, target, pmi, static_cast<uint32_t>(entryfieldnumber(screen, kLbaFieldId)),
                         data) != rcOk) {
        return {true, ScsiStatusFirstReport(status, "ReadCapacity")};
    }
    ConsoleSetForeground(screenmonochrome() ? 0 : 7);
    ConsoleSetBackground(1);
    answerline(kLbaRow, "         LBA:  %-10lu    0x%-8lx", ReadBe32(data.data()));
    answerline(kBlockLengthRow, "Block Length:  %-10lu    0x%-8lx", ReadBe32(data.data() + 4));
    UnitKeyWait();
    return {true, rcOk};
}

constexpr UnitForm kUnitForm = {&kForm, kRemembered, kRememberedBoxes, kFormLeft, nullptr, readcapacity};

} // namespace

uint16_t ReadCapacityRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
