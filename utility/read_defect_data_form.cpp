#include <optional>

#include "forms/form_run.h"
#include "forms/message_box.h"
#include "platform/dos_format.h"
#include "utility/read_defect_data.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kTargetFieldId = 0;
constexpr uint16_t kLengthFieldId = 1;
constexpr uint16_t kOutputFieldId = 2;
constexpr uint16_t kGlistBoxId = 0;
constexpr uint16_t kPlistBoxId = 1;
constexpr uint16_t kFormatBoxId = 2;
constexpr uint16_t kProgressTextId = 100;

constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kFormats[][17] = {"Physical Sector", "Bytes from Index"};
constexpr uint16_t kYes = 1;
constexpr uint16_t kBytesFromIndex = 1;

constexpr FormItem kItems[] = {
    formfield(kTargetFieldId, 40, 5, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {17, 6}),
    formbox(kGlistBoxId, 40, 8, 3, kOneOfTwo, kNoYes, {.key = "RDDGLIST", .defaultValue = kYes}),
    formbox(kPlistBoxId, 40, 10, 3, kOneOfTwo, kNoYes, {.key = "RDDPLIST", .defaultValue = kYes}),
    formbox(kFormatBoxId, 40, 12, 16, kOneOfTwo, kFormats, {.key = "RDDFormat", .defaultValue = kBytesFromIndex}),
    formfield(kLengthFieldId, 40, 14, 10, 9, fieldNumeric,
              {.key = "RDDLength", .size = 4, .format = formatUnsigned, .use = rememberReadOnly}),
    formfield(kOutputFieldId, 40, 16, 39, 160, fieldText,
              {.key = "RDDFName", .format = formatText, .defaultText = "DFCTDATA.OUT"}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 33, 2, "Read Defect Data", kHeading),
    formtext(2, 29, 5, "Target ID", kPlain),
    formtext(3, 12, 8, "Grown Defect List (G-LIST)", kPlain),
    formtext(4, 10, 10, "Primary Defect List (P-LIST)", kPlain),
    formtext(5, 20, 12, "Defect List Format", kPlain),
    formtext(6, 17, 14, "Length (# of entries)", kPlain),
    formtext(7, 15, 16, "Defect data output file", kPlain),
    formtext(8, 12, kKeyLegendRow, "F2", kHeading),
    formtext(9, 14, kKeyLegendRow, " Execute", kPlain),
    formtext(10, 24, kKeyLegendRow, "F3", kHeading),
    formtext(11, 26, kKeyLegendRow, " Exit", kPlain),
    formtext(12, 32, kKeyLegendRow, "F4", kHeading),
    formtext(13, 34, kKeyLegendRow, " Read List Length", kPlain),
    formdisabled(formtext(kProgressTextId, 24, 22, "", kPlain, 32)),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kForm = {kSections, "Read Defect Data"};

// The choices of the boxes for the target; none after "Internal Program Error.".
std::optional<DefectRequest> requestOf(Screen& screen)
{
    int glist = UnitBoxValue(screen, kGlistBoxId);
    int plist = glist < 0 ? -1 : UnitBoxValue(screen, kPlistBoxId);
    int format = plist < 0 ? -1 : UnitBoxValue(screen, kFormatBoxId);
    if (format < 0) {
        return std::nullopt;
    }
    return DefectRequest{static_cast<uint8_t>(formtarget(screen, kTargetFieldId)), glist == kYes, plist == kYes,
                         format == kBytesFromIndex};
}

FormAnswer listlength(Screen& screen, AdapterHandle* adapter)
{
    if (!formtargetsgood(screen, kForm)) {
        return {formRedraw};
    }
    std::optional<DefectRequest> request = requestOf(screen);
    if (!request) {
        return {formLeave, rcFailed};
    }
    uint32_t listLength = 0;
    static_cast<void>(DefectListLength(adapter, *request, listLength));
    entryfieldsettext(screen, DosFormat("%u", listLength / kDefectDescriptorBytes), kLengthFieldId);
    return {formRedraw};
}

FormAnswer listsave(Screen& screen, AdapterHandle* adapter)
{
    std::optional<DefectRequest> request = requestOf(screen);
    if (!request) {
        return {formLeave, rcFailed};
    }
    DefectReadSize size = DefectReadSizeOf(static_cast<uint32_t>(entryfieldnumber(screen, kLengthFieldId)));
    if (size.notice != defectSizeAsAsked) {
        noticebox(kDefectSizeNoticeTexts[size.notice]);
        screendraw(screen, true);
    }
    itemenable(true, screen, itemText, kProgressTextId);
    uint16_t result = DefectListSave(adapter, *request, size.bytes, entryfieldtext(screen, kOutputFieldId),
                                     [&screen](uint32_t entry) {
                                         textset(screen, kProgressTextId, DosFormat("Processing entry %5u", entry), true);
                                     });
    return {formLeave, result};
}

} // namespace

uint16_t ReadDefectDataRun(AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    // The P-LIST choice starts as "LPLIST" says, which is never written back.
    handlers.prepare = [&store](Screen& screen) {
        uint16_t plist = kYes;
        optiongetdefault(store, "LPLIST", 2, 2, &plist);
        Item* box = itemfind(screen, kPlistBoxId, itemSelectionBox);
        if (box != nullptr && selectionboxselect(*box, plist) != rcOk) {
            selectionboxselect(*box, 0);
        }
    };
    handlers.execute = [adapter](Screen& screen) { return listsave(screen, adapter); };
    handlers.event = [adapter](Screen& screen, const EventRecord& event) {
        return event.key == eventF4 ? listlength(screen, adapter) : FormAnswer{};
    };
    handlers.leftResult = kFormLeft;
    return FormRun(kForm, store, handlers);
}
