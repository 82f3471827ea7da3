#include <algorithm>
#include <iterator>
#include <vector>

#include "report/result_report.h"
#include "scsi/builder_send.h"
#include "scsi/builders.h"
#include "utility/read_data.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kModeBoxId = 0;
constexpr uint16_t kOffsetFieldId = 1;
constexpr uint16_t kLengthFieldId = 2;
constexpr uint16_t kBufferIdFieldId = 3;
constexpr uint16_t kOutputFieldId = 4;

// The mode box's entries, and what each sends: its CDB mode and whether the
// offset and buffer ID fields go out (0 otherwise).
constexpr char kModeTexts[][5] = {"0000", "0001", "0010", "0011", "1010", "1011"};
struct ReadBufferMode {
    uint8_t cdbMode;
    bool sendsOffset;
    bool sendsBufferId;
};
constexpr ReadBufferMode kModes[] = {
    {0x00, false, false}, {0x01, true, true},  {0x02, true, false},
    {0x03, false, true},  {0x0A, true, false}, {0x0B, false, true},
};
static_assert(std::size(kModes) == std::size(kModeTexts));

constexpr BoxLayout kModeLayout = {6, 1, 1, 6};

constexpr FormItem kItems[] = {
    kUnitTargetField,
    formbox(kModeBoxId, 40, 11, 6, kModeLayout, kModeTexts, {.key = "RdBufMode"}),
    formfield(kOffsetFieldId, 40, 13, 9, 8, fieldNumeric, {.key = "RdBufOffset", .size = 4}),
    formfield(kLengthFieldId, 40, 15, 9, 8, fieldNumeric, {.key = "RdBufLength", .size = 4, .defaultValue = 256}),
    formfield(kBufferIdFieldId, 40, 17, 5, 4, fieldNumeric, {.key = "RdBufId"}),
    formfield(kOutputFieldId, 40, 19, 31, 30, fieldText,
              {.key = "RdBufFName", .format = formatText, .defaultText = "OUTPUT.OUT"}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 36, 2, "Read Buffer", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 30, 8, "Target ID", kPlain),
    formtext(4, 30, 11, "Mode", kPlain),
    formtext(5, 30, 13, "Offset", kPlain),
    formtext(6, 30, 15, "Length", kPlain),
    formtext(7, 30, 17, "Buffer ID", kPlain),
    formtext(8, 30, 19, "Output", kPlain),
    formtext(9, 12, kKeyLegendRow, "F2", kHeading),
    formtext(10, 14, kKeyLegendRow, "Execute", kPlain),
    formtext(11, 24, kKeyLegendRow, "F3", kHeading),
    formtext(12, 26, kKeyLegendRow, "Exit", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kForm = {kSections, "RdBuf"};

constexpr int64_t kHighestOffset = 0xFFFFFF;
constexpr int64_t kHighestLength = 0xFFFFFF;
constexpr int64_t kHighestBufferId = 255;
constexpr int kWorkRow = 19;

FormAnswer readbuffer(Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    int choice = UnitBoxValue(screen, kModeBoxId);
    if (choice < 0 || choice >= static_cast<int>(std::size(kModes))) {
        return UnitLeave(rcFailed);
    }
    int64_t offset = UnitFieldChecked(screen, kOffsetFieldId, kHighestOffset, "Invalid offset");
    int64_t length = offset < 0 ? -1 : UnitFieldChecked(screen, kLengthFieldId, kHighestLength, "Invalid length");
    int64_t bufferId =
        length < 0 ? -1 : UnitFieldChecked(screen, kBufferIdFieldId, kHighestBufferId, "Invalid Buffer Id");
    if (bufferId < 0) {
        return UnitRetry();
    }
    const ReadBufferMode& mode = kModes[choice];
    UnitRowsBlank({kKeyLegendRow, kWorkRow});
    std::vector<uint8_t> data(static_cast<size_t>(length), 0);
    ScsiStatus status;
    uint16_t sent = ScsiReadBuffer(status, adapter, target, mode.cdbMode,
                                   mode.sendsBufferId ? static_cast<uint16_t>(bufferId) : 0,
                                   mode.sendsOffset ? static_cast<uint32_t>(offset) : 0, static_cast<uint32_t>(length),
                                   data);
    // A drive's buffer is often shorter than the length asked: what came is the answer.
    if (BuilderResult(sent, status, resultUnderrunAccepted) != rcOk) {
        return UnitLeave(ScsiStatusFirstReport(status, "Read Buffer"));
    }
    UnitRowsBlank({8, 11, 13, 15});
    std::span<const uint8_t> received(data.data(), std::min<size_t>(data.size(), status.transferred));
    return UnitLeave(ReadDataShowAndSave(received, entryfieldtext(screen, kOutputFieldId), dataFileZephalin));
}

constexpr UnitForm kUnitForm = {&kForm, kFormLeft, nullptr, readbuffer};

} // namespace

uint16_t ReadBufferRun(AdapterHandle* adapter, OptionStore& store)
{
    return UnitFormRun(kUnitForm, adapter, store);
}
