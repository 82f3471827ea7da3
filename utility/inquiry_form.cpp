#include <vector>

#include "forms/hex_dump_view.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"

namespace {

constexpr uint16_t kEvpdBoxId = 0;
constexpr uint16_t kPageFieldId = 1;
constexpr uint16_t kLengthFieldId = 2;
constexpr char kYesNo[][4] = {"YES", "NO"};

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formfield(kPageFieldId, 40, 13, 5, 4, fieldNumeric, {.key = "InquiryPage"}),
    formfield(kLengthFieldId, 40, 15, 5, 4, fieldNumeric, {.key = "InquiryLength", .defaultValue = 255}),
    formbox(kEvpdBoxId, 40, 11, 3, kOneOfTwo, kYesNo, {.key = "InquiryEVPD", .defaultValue = 1}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 36, 2, "Inquiry", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "EVPD", kPlain),
    formtext(5, 30, 13, "Page", kPlain),
    formtext(6, 30, 15, "Length", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}, {.items = kUnitLegend<7>}};
constexpr FormDefinition kForm = {kSections, "Inquiry"};

constexpr int kHighestByte = 255;
constexpr int kDumpRow = 7;

FormAnswer inquiry(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int evpdChoice = UnitBoxValue(screen, kEvpdBoxId);
    if (evpdChoice < 0) {
        return UnitLeave(rcFailed);
    }
    int page = UnitFieldChecked(screen, kPageFieldId, kHighestByte, "Invalid page");
    int length = page < 0 ? -1 : UnitFieldChecked(screen, kLengthFieldId, kHighestByte, "Invalid length");
    if (length < 0) {
        return UnitRetry();
    }
    uint8_t evpd = static_cast<uint8_t>(1 - evpdChoice);
    UnitRowsBlank({kKeyLegendRow, 19});
    std::vector<uint8_t> data(static_cast<size_t>(length), 0);
    ScsiStatus status;
    if (ScsiInquiry(status, adapter, target, evpd, evpd ? static_cast<uint8_t>(page) : 0,
                    static_cast<uint8_t>(length), data) != rcOk) {
        return UnitLeave(ScsiStatusFirstReport(status, "Inquiry"));
    }
    UnitRowsBlank({8, 11, 13, 15});
    hexdumpview(kNoticeBox.foreground, kNoticeBox.background, data, hexdumplayout(kDumpRow), true);
    return UnitLeave(rcOk);
}

constexpr UnitForm kUnitForm = {&kForm, kFormLeft, nullptr, inquiry};

} // namespace

uint16_t InquiryRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
