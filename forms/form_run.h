#pragma once

// The one loop every form runs on: the screen is built from the form's
// tables and the option store and drawn; F2 runs the form's command once
// every target field holds 0 to 15 ("Invalid target" otherwise, the focus on
// the field); F3 stores the values and leaves; Enter in a target field
// holding no ID opens the target-ID pick list, Enter in a file field the
// file pick list. A form supplies only what is its own.

#include <cstdint>
#include <functional>
#include <memory>

#include "forms/event.h"
#include "forms/option_store.h"
#include "forms/screen_definition.h"

enum FormStep : uint8_t {
    formStay,      // back to the loop as it stands
    formRedraw,    // the form drawn again with clearing, then back to the loop
    formLeave,     // the values stored, the screen released, the result answered
    formAbandon,   // the screen released without storing, the result answered
};

struct FormAnswer {
    FormStep step = formStay;
    uint16_t result = 0;
};

struct FormHandlers {
    // The screen, where the form builds it itself (its tables and more); nullptr when it cannot.
    std::function<std::unique_ptr<Screen>()> build;
    // Once the screen is built, before it is drawn: what the form sets up from outside its tables.
    std::function<void(Screen& screen)> prepare;
    // F2, the targets found good.
    std::function<FormAnswer(Screen& screen)> execute;
    // Every other event the loop does not take itself (F4, F5, Next, Previous, Enter elsewhere...).
    std::function<FormAnswer(Screen& screen, const EventRecord& event)> event;
    uint16_t leftResult = rcLeft;        // F3
    bool leftStores = true;              // F3 stores the values
    const char* buildFailure = nullptr;  // printed on the console when the screen cannot be built
    RowKindOf rowKind;                   // the kinds of the rows of the form's row group
    // Where the file pick list of a field opens, when not at its table's place.
    std::function<PickPlace(uint16_t fieldId)> filePickAt;
    // What formLeave stores, in place of the values of the form's items alone.
    std::function<void(OptionStore& store, Screen& screen)> save;
    // Drawn before the form in place of clearing the display: a form shown
    // over another draws that one (or the part it leaves standing) here.
    std::function<void()> under;
};

// The form's result; rcFailed when its screen cannot be built.
uint16_t FormRun(const FormDefinition& form, OptionStore& store, const FormHandlers& handlers);

// True when every target field holds an ID 0 to 15; otherwise "Invalid
// target" is shown and the focus put on the first field that holds none
// (the caller redraws). F2 checks this before the form's execute.
bool formtargetsgood(Screen& screen, const FormDefinition& form, const RowKindOf& rowKind = {});

// The pick list of the field, as Enter opens it (a form's other keys may open it too).
void formpick(Screen& screen, const FormDefinition& form, const FormHandlers& handlers, uint16_t fieldId);

// The value of a target field (0 to 15), or -1 when it holds none.
int formtarget(Screen& screen, uint16_t fieldId);
