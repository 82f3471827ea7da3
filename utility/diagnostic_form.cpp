#include "forms/display.h"
#include "forms/form_run.h"
#include "utility/address_fields.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kTargetFieldId = 0;
constexpr uint16_t kSelfTestBoxId = 0;
constexpr uint16_t kTranslateBoxId = 1;
constexpr uint16_t kTranslateLabelId = 4;
constexpr uint16_t kLbaLabelId = 5;

constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kTranslateFrom[][9] = {"LBA", "PHYSICAL"};
constexpr int kYes = 1;
constexpr int kFromPhysical = 1;

constexpr AddressRow kAddressRow = {11, 22, kLbaLabelId, "SendDiagLBA", "SendDiagCylindar", "SendDiagHead",
                                    "SendDiagSect"};
constexpr FormItem kItems[] = {
    formfield(kTargetFieldId, 40, 4, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {17, 5}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 32, 2, "Send Diagnostic", kHeading),
    formtext(2, 22, 4, "Target ID", kPlain),
    formtext(3, 22, 7, "Self Test", kPlain),
    formdisabled(formtext(kTranslateLabelId, 22, 9, "Translate from", kPlain)),
};
constexpr auto kAddressLabels = AddressLabels(kAddressRow);
constexpr FormItem kChoices[] = {
    formbox(kSelfTestBoxId, 40, 7, 4, kOneOfTwo, kNoYes, {.key = "SendDiagSelfTest", .defaultValue = kYes}),
    formdisabled(formbox(kTranslateBoxId, 40, 9, 9, kOneOfTwo, kTranslateFrom, {.key = "SendDiagTranslate"})),
};
constexpr auto kAddressFields = AddressFields(kAddressRow);
constexpr FormSection kSections[] = {{.items = kItems},
                                     {.items = kAddressLabels},
                                     {.items = kUnitLegend<9>},
                                     {.items = kChoices},
                                     {.items = kAddressFields}};
constexpr FormDefinition kForm = {kSections, "SendDiag"};

constexpr int kTranslateRowNumber = 9;

// What the form shows of the address items.
struct Shown {
    bool translateRow = false;
    bool lba = false;
    bool physical = false;
};

// The boxes' values; false after "Internal Program Error." when one is missing.
bool choicesOf(Screen& screen, int& selfTest, int& translate)
{
    selfTest = UnitBoxValue(screen, kSelfTestBoxId);
    translate = selfTest < 0 ? -1 : UnitBoxValue(screen, kTranslateBoxId);
    return translate >= 0;
}

Shown shownFor(int selfTest, int translate)
{
    bool row = selfTest != kYes;
    return {row, row && translate != kFromPhysical, row && translate == kFromPhysical};
}

void show(Screen& screen, const Shown& shown)
{
    itemenable(shown.translateRow, screen, itemText, kTranslateLabelId);
    itemenable(shown.translateRow, screen, itemSelectionBox, kTranslateBoxId);
    AddressItemsShow(screen, kAddressRow, shown.lba, shown.physical);
}

// The loop's own record of what it shows, which starts as nothing shown
// whatever the build showed, and whether it has handled an event yet.
struct DiagnosticLoop {
    Shown record;
    bool handled = false;
};

// A selection box's event: the items shown by the boxes as they stand. The
// focus steps back first when the Translate row comes or goes by the record.
FormAnswer boxevent(Screen& screen, DiagnosticLoop& loop)
{
    int selfTest = 0;
    int translate = 0;
    if (!choicesOf(screen, selfTest, translate)) {
        return {formAbandon, rcFailed};
    }
    Shown now = shownFor(selfTest, translate);
    if (now.translateRow != loop.record.translateRow) {
        focusback(screen);
    }
    show(screen, now);
    if (selfTest == kYes) {
        lineclear(kTranslateRowNumber);
    }
    lineclear(kAddressRow.row);
    screendraw(screen, false);
    loop.record = now;
    return {};
}

FormAnswer execute(Screen& screen, DiagnosticLoop& loop, AdapterHandle* adapter)
{
    int selfTest = 0;
    int translate = 0;
    if (!choicesOf(screen, selfTest, translate)) {
        return {formAbandon, rcFailed};
    }
    const bool handledBefore = loop.handled;
    loop.handled = true;
    const bool physical = translate == kFromPhysical;
    const bool recordShowsChoice = loop.record.translateRow && (physical ? loop.record.physical : loop.record.lba);
    if (selfTest != kYes && handledBefore && !recordShowsChoice) {
        // An ordinary event of the item F2 was pressed in.
        return screen.focused != nullptr && screen.focused->kind() == itemSelectionBox ? boxevent(screen, loop)
                                                                                        : FormAnswer{};
    }
    uint32_t lba = 0;
    PhysicalAddress place;
    // A refused value, like a refused target, leaves the loop as it was.
    if (selfTest != kYes && !AddressFieldsRead(screen, physical, lba, place)) {
        loop.handled = handledBefore;
        return {formRedraw};
    }
    ScsiStatus status;
    return {formLeave, DiagnosticRun(status, adapter, static_cast<uint8_t>(formtarget(screen, kTargetFieldId)),
                                     selfTest == kYes, physical, lba, place)};
}

} // namespace

uint16_t DiagnosticScreen(AdapterHandle* adapter, OptionStore& store)
{
    DiagnosticLoop loop;
    FormHandlers handlers;
    handlers.prepare = [](Screen& screen) {
        show(screen, shownFor(selectionboxvalue(screen, kSelfTestBoxId), selectionboxvalue(screen, kTranslateBoxId)));
    };
    handlers.execute = [&loop, adapter](Screen& screen) { return execute(screen, loop, adapter); };
    handlers.event = [&loop](Screen& screen, const EventRecord& event) {
        loop.handled = true;
        return event.kind == itemSelectionBox ? boxevent(screen, loop) : FormAnswer{};
    };
    handlers.leftResult = kFormLeft;
    return FormRun(kForm, store, handlers);
}
