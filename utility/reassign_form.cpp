#include "forms/display.h"
#include "forms/form_run.h"
#include "utility/address_fields.h"
#include "utility/unit_commands.h"
#include "utility/unit_form.h"
#include "utility/utility_forms.h"

namespace {

constexpr uint16_t kTargetFieldId = 0;
constexpr uint16_t kFormatBoxId = 0;
constexpr uint16_t kLbaLabelId = 4;

constexpr char kInputFormats[][9] = {"LBA", "PHYSICAL"};
constexpr int kFromPhysical = 1;

constexpr AddressRow kAddressRow = {10, 28, kLbaLabelId, "ReassignLBA", "ReassignCylinder", "ReassignHead",
                                    "ReassignSect"};
constexpr FormItem kItems[] = {
    formfield(kTargetFieldId, 40, 6, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {17, 7}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 32, 2, "Reassign Blocks", kHeading),
    formtext(2, 22, 6, "Target ID", kPlain),
    formtext(3, 10, 8, "Reassign input format", kPlain),
};
constexpr auto kAddressLabels = AddressLabels(kAddressRow);
constexpr FormItem kChoices[] = {
    formbox(kFormatBoxId, 40, 8, 9, kOneOfTwo, kInputFormats, {.key = "ReassignTranslate"}),
};
constexpr auto kAddressFields = AddressFields(kAddressRow);
constexpr FormSection kSections[] = {{.items = kItems},
                                     {.items = kAddressLabels},
                                     {.items = kUnitLegend<8>},
                                     {.items = kChoices},
                                     {.items = kAddressFields}};
constexpr FormDefinition kForm = {kSections, "Reassign"};


void show(Screen& screen, int format)
{
    AddressItemsShow(screen, kAddressRow, format != kFromPhysical, format == kFromPhysical);
}

FormAnswer boxevent(Screen& screen)
{
    int format = UnitBoxValue(screen, kFormatBoxId);
    if (format < 0) {
        return {formAbandon, rcFailed};
    }
    show(screen, format);
    lineclear(kAddressRow.row);
    screendraw(screen, false);
    return {};
}

FormAnswer execute(Screen& screen, AdapterHandle* adapter)
{
    int format = UnitBoxValue(screen, kFormatBoxId);
    if (format < 0) {
        return {formAbandon, rcFailed};
    }
    uint32_t lba = 0;
    PhysicalAddress place;
    if (!AddressFieldsRead(screen, format == kFromPhysical, lba, place)) {
        return {formRedraw};
    }
    ScsiStatus status;
    uint16_t result = ReassignRun(status, adapter, static_cast<uint8_t>(formtarget(screen, kTargetFieldId)),
                                  format == kFromPhysical, lba, place);
    // Declined: back to the form as it was.
    return result == rcLeft ? FormAnswer{formRedraw} : FormAnswer{formLeave, result};
}

} // namespace

uint16_t ReassignScreen(AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    handlers.prepare = [](Screen& screen) { show(screen, selectionboxvalue(screen, kFormatBoxId)); };
    handlers.execute = [adapter](Screen& screen) { return execute(screen, adapter); };
    handlers.event = [](Screen& screen, const EventRecord& event) {
        return event.kind == itemSelectionBox ? boxevent(screen) : FormAnswer{};
    };
    handlers.leftResult = kFormLeft;
    return FormRun(kForm, store, handlers);
}
