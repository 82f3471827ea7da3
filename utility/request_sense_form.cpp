#include <algorithm>
#include <span>
#include <vector>

#include "forms/hex_dump_view.h"
#include "report/result_report.h"
#include "platform/console.h"
#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "scsi/sense_names.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr uint16_t kLengthFieldId = 1;

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formfield(kLengthFieldId, 40, 11, 5, 4, fieldNumeric, {.key = "ReqSnsLength", .defaultValue = 32}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 33, 2, "Request Sense", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "Length", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<5>}};
constexpr FormDefinition kForm = {kSections, "Request Sense"};

constexpr int kHighestByte = 255;
constexpr int kDumpRow = 7;
// Below the longest dump (255 bytes end on row 22), from the dump's column.
constexpr int kSenseNameRow = 23;
constexpr int kSenseNameColumn = 6;

FormAnswer requestsense(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int length = UnitFieldChecked(screen, kLengthFieldId, kHighestByte, "Invalid length");
    if (length < 0) {
        return UnitRetry();
    }
    UnitRowsBlank({kKeyLegendRow, 19});
    std::vector<uint8_t> data(static_cast<size_t>(length), 0);
    ScsiStatus status;
    const uint16_t sent = ScsiRequestSense(status, adapter, target, static_cast<uint8_t>(length), data);
    // Most drives send only the sense they hold, fewer bytes than asked: what came is the answer.
    if (BuilderResult(sent, status, resultUnderrunAccepted) != rcOk) {
        return UnitLeave(ScsiStatusFirstReport(status, "RequestSense??"));
    }
    const std::span<const uint8_t> received(data.data(), std::min<size_t>(data.size(), status.transferred));
    UnitRowsBlank({8, 11});
    hexdumpview(kNoticeBox.foreground, kNoticeBox.background, received, hexdumplayout(kDumpRow), false);
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    ConsoleMoveTo(kSenseNameRow, kSenseNameColumn);
    ConsoleWrite(SenseDescription(received));
    UnitKeyWait();
    return UnitLeave(rcOk);
}

constexpr UnitForm kUnitForm = {&kForm, kFormLeft, nullptr, requestsense};

} // namespace

uint16_t RequestSenseRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
