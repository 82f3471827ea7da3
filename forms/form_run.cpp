#include "forms/form_run.h"

#include <memory>
#include <string>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "forms/pick_lists.h"
#include "platform/console.h"

namespace {

constexpr int32_t kHighestTarget = 15;
constexpr char kEveryFile[] = "*.*";

// The whole form: the display cleared, or what the form stands over drawn first.
void formdraw(Screen& screen, const FormHandlers& handlers)
{
    if (handlers.under) {
        handlers.under();
    }
    screendraw(screen, !handlers.under);
}

void targetpick(Screen& screen, const FormPlace& place, const FormHandlers& handlers)
{
    screendraw(screen, false);
    std::string chosen;
    targetidpick(chosen, place.item->pickAt.column, place.item->pickAt.row);
    entryfieldsettext(screen, chosen, place.id);
    formdraw(screen, handlers);
}

void filepick(Screen& screen, const FormPlace& place, const FormHandlers& handlers)
{
    const char* current = entryfieldtext(screen, place.id);
    std::string text = current != nullptr && *current != '\0' ? current : kEveryFile;
    PickPlace at = handlers.filePickAt ? handlers.filePickAt(place.id) : place.item->pickAt;
    formdraw(screen, handlers);
    filenamepick(text, at.column, at.row);
    if (!text.empty()) {
        entryfieldsettext(screen, text, place.id);
    }
    focusset(screen, place.id, itemEntryField);
    formdraw(screen, handlers);
}

// The first target field that holds no ID, or none.
FormPlace badtarget(Screen& screen, const FormDefinition& form, const RowKindOf& rowKind)
{
    FormPlace bad;
    formforeach(form, rowKind, [&](const FormPlace& place) {
        if (bad.item == nullptr && place.item->pick == pickTarget && formtarget(screen, place.id) < 0) {
            bad = place;
        }
    });
    return bad;
}

FormAnswer execute(Screen& screen, const FormDefinition& form, const FormHandlers& handlers)
{
    if (!formtargetsgood(screen, form, handlers.rowKind)) {
        return {formRedraw};
    }
    return handlers.execute ? handlers.execute(screen) : FormAnswer{};
}

void picklist(Screen& screen, const FormPlace& place, const FormHandlers& handlers)
{
    if (place.item->pick == pickTarget) {
        targetpick(screen, place, handlers);
    } else if (place.item->pick == pickFile) {
        filepick(screen, place, handlers);
    }
}

FormAnswer enter(Screen& screen, const FormDefinition& form, const FormHandlers& handlers, const EventRecord& event)
{
    if (event.kind == itemEntryField) {
        FormPlace place = formfind(form, handlers.rowKind, event.id, itemEntryField);
        if (place.item != nullptr && place.item->pick != pickNone) {
            if (place.item->pick == pickFile || formtarget(screen, place.id) < 0) {
                picklist(screen, place, handlers);
            }
            return {};
        }
    }
    return handlers.event ? handlers.event(screen, event) : FormAnswer{};
}

} // namespace

bool formtargetsgood(Screen& screen, const FormDefinition& form, const RowKindOf& rowKind)
{
    FormPlace bad = badtarget(screen, form, rowKind);
    if (bad.item == nullptr) {
        return true;
    }
    messagebox(kErrorBox.foreground, kErrorBox.background, "Invalid target");
    focusset(screen, bad.id, itemEntryField);
    return false;
}

void formpick(Screen& screen, const FormDefinition& form, const FormHandlers& handlers, uint16_t fieldId)
{
    FormPlace place = formfind(form, handlers.rowKind, fieldId, itemEntryField);
    if (place.item != nullptr) {
        picklist(screen, place, handlers);
    }
}

int formtarget(Screen& screen, uint16_t fieldId)
{
    int32_t target = entryfieldnumber(screen, fieldId);
    return target >= 0 && target <= kHighestTarget ? target : -1;
}

uint16_t FormRun(const FormDefinition& form, OptionStore& store, const FormHandlers& handlers)
{
    std::unique_ptr<Screen> screen = handlers.build ? handlers.build() : screenbuild(form, &store, handlers.rowKind);
    if (screen == nullptr) {
        if (handlers.buildFailure != nullptr) {
            ConsolePrint(handlers.buildFailure);
        }
        return rcFailed;
    }
    if (handlers.prepare) {
        handlers.prepare(*screen);
    }
    formdraw(*screen, handlers);
    for (;;) {
        EventRecord event;
        screengetevent(event, *screen);
        if (event.status != 0) {
            continue;
        }
        FormAnswer answer;
        if (event.key == eventF3) {
            answer = {handlers.leftStores ? formLeave : formAbandon, handlers.leftResult};
        } else if (event.key == eventF2) {
            answer = execute(*screen, form, handlers);
        } else if (event.key == eventEnter) {
            answer = enter(*screen, form, handlers, event);
        } else if (handlers.event) {
            answer = handlers.event(*screen, event);
        }
        switch (answer.step) {
        case formStay:
            break;
        case formRedraw:
            formdraw(*screen, handlers);
            break;
        case formLeave:
            if (handlers.save) {
                handlers.save(store, *screen);
            } else {
                screensave(store, *screen, form, handlers.rowKind);
            }
            return answer.result;
        case formAbandon:
            return answer.result;
        }
    }
}
