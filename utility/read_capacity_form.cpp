#include <array>
#include <cstdio>

#include "forms/display.h"
#include "report/result_report.h"
#include "forms/screen.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr uint16_t kPmiBoxId = 0;
constexpr uint16_t kLbaFieldId = 1;
constexpr char kOnOff[][4] = {"ON", "OFF"};

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formfield(kLbaFieldId, 40, 13, 10, 9, fieldNumeric, {.key = "ReadCapLBA", .size = 4}),
    formbox(kPmiBoxId, 40, 11, 3, kOneOfTwo, kOnOff, {.key = "ReadCapPMI", .defaultValue = 1}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 33, 2, "Read Capacity", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "PMI", kPlain),
    formtext(5, 30, 13, "LBA", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<6>}};
constexpr FormDefinition kForm = {kSections, "Read Capacity"};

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

FormAnswer readcapacity(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int pmiChoice = UnitBoxValue(screen, kPmiBoxId);
    if (pmiChoice < 0) {
        return UnitLeave(rcFailed);
    }
    uint8_t pmi = static_cast<uint8_t>(1 - pmiChoice);
    UnitRowsBlank({kKeyLegendRow});
    std::array<uint8_t, 8> data{};
    ScsiStatus status;
    if (ScsiReadCapacity(status, adapter, target, pmi, static_cast<uint32_t>(entryfieldnumber(screen, kLbaFieldId)),
                         data) != rcOk) {
        return UnitLeave(ScsiStatusFirstReport(status, "ReadCapacity"));
    }
    ConsoleSetForeground(screenmonochrome() ? colourBlack : colourGrey);
    ConsoleSetBackground(colourBlue);
    answerline(kLbaRow, "         LBA:  %-10lu    0x%-8lx", ReadBe32(data.data()));
    answerline(kBlockLengthRow, "Block Length:  %-10lu    0x%-8lx", ReadBe32(data.data() + 4));
    UnitKeyWait();
    return UnitLeave(rcOk);
}

constexpr UnitForm kUnitForm = {&kForm, kFormLeft, nullptr, readcapacity};

} // namespace

uint16_t ReadCapacityRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
