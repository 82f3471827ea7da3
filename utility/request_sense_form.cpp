#include <vector>

#include "forms/hex_dump_view.h"
#include "forms/result_report.h"
#include "platform/console.h"
#include "scsi/builders.h"
#include "scsi/sense_names.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr char kLabels[][32] = {"Orvane Storage Systems Division", "Request Sense", "", "Target ID", "Length",
                                "F2", " Execute", "F3", " Exit"};
constexpr LabelPosition kPositions[] = {{26, 1},  {33, 2},  {33, 3},  {30, 8}, {30, 11},
                                        {12, 24}, {14, 24}, {24, 24}, {26, 24}};
constexpr LabelColours kColours[] = {{7, 1}, {7, 1}, {7, 0}, {7, 0}, {7, 0}, {7, 1}, {7, 0}, {7, 1}, {7, 0}};
constexpr LabelTable kLabelTables[] = {labeltable(kLabels, kPositions, kColours)};

constexpr uint16_t kLengthFieldId = 1;
constexpr EntryFieldDefinition kFields[] = {{kUnitTargetFieldId, 40, 8, 3, 2, fieldNumeric},
                                            {kLengthFieldId, 40, 11, 5, 4, fieldNumeric}};
constexpr ScreenDefinition kForm = {kFields, {}, kLabelTables, "Request Sense"};

constexpr RememberedField kRemembered[] = {{"TargetID", 2, formatDecimal, 0, nullptr},
                                           {"ReqSnsLength", 2, formatDecimal, 32, nullptr}};

constexpr int kHighestByte = 255;
constexpr int kDumpRow = 7;
// Below the longest dump (255 bytes end on row 22), from the dump's column.
constexpr int kSenseNameRow = 23;
constexpr int kSenseNameColumn = 6;

UnitAnswer requestsense(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int length = UnitFieldChecked(screen, kLengthFieldId, kHighestByte, "Invalid length");
    if (length < 0) {
        return {false, rcFailed};
    }
    UnitRowsBlank({24, 19});
    std::vector<uint8_t> data(static_cast<size_t>(length), 0);
    ScsiStatus status;
    if (ScsiRequestSense(status, adapter, target, static_cast<uint8_t>(length), data) != rcOk) {
        return {true, ScsiStatusFirstReport(status, "RequestSense??")};
    }
    UnitRowsBlank({8, 11});
    hexdumpview(7, 1, data, hexdumplayout(kDumpRow), false);
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleMoveTo(kSenseNameRow, kSenseNameColumn);
    ConsoleWrite(SenseDescription(data));
    UnitKeyWait();
    return {true, rcOk};
}

constexpr UnitForm kUnitForm = {&kForm, kRemembered, {}, kFormLeft, nullptr, requestsense};

} // namespace

uint16_t RequestSenseRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
