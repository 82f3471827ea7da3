#include <algorithm>
#include <vector>

#include "forms/colour_names.h"
#include "forms/event.h"
#include "forms/form_run.h"
#include "forms/message_box.h"
#include "forms/screen_definition.h"
#include "modepages/mode_editor.h"
#include "modepages/mode_form_items.h"
#include "modepages/mode_forms.h"
#include "modepages/mode_generic_screen.h"
#include "modepages/mode_select_screen.h"
#include "modepages/mode_sense.h"
#include "report/result_report.h"

namespace {

constexpr uint16_t kTargetFieldId = 0;
constexpr uint16_t kPageCodeFieldId = 1;
constexpr uint16_t kValuesBoxId = 0;
constexpr char kValueKinds[][15] = {"Current Values", "Default Values", "Saved Values"};

constexpr FormItem kTargetItems[] = {
    formfield(kTargetFieldId, 26, 8, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, {3, 7}),
};
// The Generic entry's page code, decimal or 0x-hexadecimal.
constexpr FormItem kPageCodeItems[] = {
    formfield(kPageCodeFieldId, 26, 9, 5, 4, fieldNumeric, {.key = "GenericPage"}),
    formtext(9, 16, 9, "Page Code", kPlain),
};
constexpr FormItem kItems[] = {
    formbox(kValuesBoxId, 44, 8, 15, {1, 3, 3, 4}, kValueKinds, {.key = "ModeValues"}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 31, 2, "Mode Sense/Select", kHeading),
    formtext(2, 33, 3, "", kPlain),
    formtext(3, 16, 8, "Target Id", kPlain),
    formtext(4, 12, 24, "F2", kHeading),
    formtext(5, 14, 24, " Sense", kPlain),
    formtext(6, 23, 24, "F3", kHeading),
    formtext(7, 25, 24, " Exit", kPlain),
};

constexpr uint8_t kHighestByte = 0xFF;

// One visit of the second mode screen.
struct PageVisit {
    AdapterHandle* adapter;
    OptionStore& store;
    const ModePageListEntry& entry;
    const FormDefinition& form;
    ModeBuffers buffers;
    bool built = false;   // the page form's items stand on the screen

    // The page code asked for: the form's, or the Generic entry's field
    // (a number past a byte is held at FFh, which the sense refuses).
    uint8_t pageCode(Screen& screen) const
    {
        if (entry.form != nullptr)
            return entry.form->pageCode;
        return static_cast<uint8_t>(std::clamp<int32_t>(entryfieldnumber(screen, kPageCodeFieldId), 0, kHighestByte));
    }

    FormAnswer generic(Screen& screen)
    {
        ModeGenericVisit visit{adapter, store, buffers.held, [&] { return formtarget(screen, kTargetFieldId); },
                               [&] { screendraw(screen, true); }};
        switch (ModeGenericRun(visit)) {
        case modeGenericLeft: return {formLeave, rcLeft};
        case modeGenericSelected: return {formLeave, rcOk};
        case modeGenericBack: break;
        case modeGenericNoScreen: return {formLeave, rcFailed};
        }
        return {formRedraw};
    }

    // F2, the target found good.
    FormAnswer sense(Screen& screen)
    {
        const int32_t kind = selectionboxvalue(screen, kValuesBoxId);
        if (kind < 0)
            return {formAbandon, InternalErrorReport()};
        const bool header = entry.form != nullptr && (entry.form->flags & modeFormHeader);
        ScsiStatus status;
        ModeResult result = ModePageSense(status, adapter, static_cast<uint8_t>(formtarget(screen, kTargetFieldId)),
                                          kModePageControls[kind], pageCode(screen),
                                          header ? modeNeedHeader : modeNeedPage, buffers);
        if (const char* operation = ModeOperationName(result)) {
            ScsiErrorReport(status, operation);
            return {formRedraw};
        }
        if (result != modeOk) {
            failurebox(ModeResultText(result));
            if (result == modePageCodeRefused)
                focusset(screen, kPageCodeFieldId, itemEntryField);
            return {formRedraw};
        }
        screensave(store, screen, form);
        if (entry.form == nullptr)
            return generic(screen);
        if (ModeFormBuild(screen, *entry.form, buffers.held, built) != rcOk) {
            OutOfMemoryReport();
            return {formAbandon, rcFailed};
        }
        built = true;
        return {formRedraw};
    }

    // F4 once a page is sensed.
    FormAnswer select(Screen& screen)
    {
        if (!buffers.held.sensed)
            return {};
        ModeSelectRequest request{adapter,
                                  store,
                                  buffers.held,
                                  formtarget(screen, kTargetFieldId),
                                  entry.form,
                                  [&](const ModeField& field) { return ModeItemRead(screen, field); },
                                  [&] { screendraw(screen, true); }};
        uint16_t refused = 0;
        switch (ModeSelectRun(request, refused)) {
        case modeSelectSent: return {formLeave, rcOk};
        case modeSelectAborted: return {formLeave, rcLeft};
        case modeSelectNotSent: break;
        }
        if (refused != 0)
            focusset(screen, refused, itemEntryField);
        return {formRedraw};
    }
};

} // namespace

uint16_t ModePageEdit(AdapterHandle* adapter, uint8_t value, OptionStore& store)
{
    const ModePageListEntry& entry = ModePageList()[value];
    const FormItem title[] = {formtext(8, 16, 5, entry.text, kHeading)};
    std::vector<FormSection> sections = {{.items = kTargetItems}};
    if (entry.form == nullptr)
        sections.push_back({.items = kPageCodeItems});
    sections.push_back({.items = kItems});
    sections.push_back({.items = title});
    const FormDefinition form = {sections, "Second Mode Screen"};
    PageVisit visit{adapter, store, entry, form, {}};
    FormHandlers handlers;
    handlers.execute = [&](Screen& screen) { return visit.sense(screen); };
    handlers.event = [&](Screen& screen, const EventRecord& event) {
        return event.key == eventF4 ? visit.select(screen) : FormAnswer{};
    };
    return FormRun(form, store, handlers);
}
