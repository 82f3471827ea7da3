#include <vector>

#include "forms/hex_dump_view.h"
#include "forms/result_report.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr char kLabels[][32] = {"Orvane Storage Systems Division", "Inquiry", "", "Target ID", "EVPD", "Page",
                                "Length", "F2", " Execute", "F3", " Exit"};
constexpr LabelPosition kPositions[] = {{26, 1},  {36, 2},  {33, 3},  {30, 8},  {30, 11}, {30, 13},
                                        {30, 15}, {12, 24}, {14, 24}, {24, 24}, {26, 24}};
constexpr LabelColours kColours[] = {{7, 1}, {7, 1}, {7, 0}, {7, 0}, {7, 0}, {7, 0},
                                     {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0}};
constexpr LabelTable kLabelTables[] = {labeltable(kLabels, kPositions, kColours)};

constexpr uint16_t kEvpdBoxId = 0;
constexpr uint16_t kPageFieldId = 1;
constexpr uint16_t kLengthFieldId = 2;
constexpr EntryFieldDefinition kFields[] = {{kUnitTargetFieldId, 40, 8, 3, 2, fieldNumeric},
                                            {kPageFieldId, 40, 13, 5, 4, fieldNumeric},
                                            {kLengthFieldId, 40, 15, 5, 4, fieldNumeric}};
constexpr char kYesNo[][4] = {"YES", "NO"};
constexpr BoxTable kBoxes[] = {boxtable({kEvpdBoxId, 40, 11, 1, 1, 3, 1, 2}, kYesNo)};
constexpr ScreenDefinition kForm = {kFields, kBoxes, kLabelTables, "Inquiry"};

constexpr RememberedField kRemembered[] = {{"TargetID", 2, formatDecimal, 0, nullptr},
                                           {"InquiryPage", 2, formatDecimal, 0, nullptr},
                                           {"InquiryLength", 2, formatDecimal, 255, nullptr}};
constexpr RememberedBox kRememberedBoxes[] = {{"InquiryEVPD", 1}};

constexpr int kHighestByte = 255;
constexpr int kDumpRow = 7;

UnitAnswer inquiry(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int evpdChoice = UnitBoxValue(screen, kEvpdBoxId);
    if (evpdChoice < 0) {
        return {true, rcFailed};
    }
    int page = UnitFieldChecked(screen, kPageFieldId, kHighestByte, "Invalid page");
    int length = page < 0 ? -1 : UnitFieldChecked(screen, kLengthFieldId, kHighestByte, "Invalid length");
    if (length < 0) {
        return {false, rcFailed};
    }
    uint8_t evpd = static_cast<uint8_t>(1 - evpdChoice);
    UnitRowsBlank({24, 19});
    std::vector<uint8_t> data(static_cast<size_t>(length), 0);
    ScsiStatus status;
    if (ScsiInquiry(status, adapter, target, evpd, evpd ? static_cast<uint8_t>(page) : 0,
                    static_cast<uint8_t>(length), data) != rcOk) {
        return {true, ScsiStatusFirstReport(status, "Inquiry")};
    }
    UnitRowsBlank({8, 11, 13, 15});
    hexdumpview(7, 1, data, hexdumplayout(kDumpRow), true);
    return {true, rcOk};
}

constexpr UnitForm kUnitForm = {&kForm, kRemembered, kRememberedBoxes, kFormLeft, nullptr, inquiry};

} // namespace

uint16_t InquiryRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
