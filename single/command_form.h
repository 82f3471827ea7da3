#pragma once

// The one pattern every single command form follows, on the form runner. A
// form is its item table (the option keys and defaults are the items'), the
// items its request is read from, the limits of the request's values, and
// its run:
//
//   constexpr CommandValue<NoDataRequest> kValues[] = {
//       commandchoice<&NoDataRequest::immed>(kImmedBoxId),
//       commandnumber<&NoDataRequest::length>(kLengthFieldId),
//   };
//   CommandForm<NoDataRequest> form{kForm, kValues, limits, run};
//   return CommandFormRun(form, adapter, store);
//
// F2, once the target field holds 0 to 15 (the runner's check): every value
// is read into a request that starts on its defaults (a missing item gives
// "Internal Program Error." and the form answers rcFailed; a number is read
// in 32 bits, all its field's editor lets it hold), the limits are checked
// in order, then the form's own check; a refusal is shown in a box and the
// form is drawn again. Then the run, and the form is left with its result, its
// values stored. A run that answers rcLeft sent nothing on the operator's
// word: the form is drawn again. F3 stores the values and answers kFormLeft.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "forms/form_run.h"
#include "forms/option_store.h"
#include "forms/screen_definition.h"
#include "scsi/adapter.h"
#include "single/command_run.h"
#include "utility/unit_commands.h"

// Entry field 0 of every form: the target.
constexpr uint16_t kCommandTargetId = 0;

enum CommandValueKind : uint8_t {
    valueNumber,   // an entry field's number
    valueText,     // an entry field's text
    valueChoice,   // a selection box's current value
};

// One item's value as F2 reads it.
struct CommandItemValue {
    uint32_t number = 0;
    std::string text;
};

// One item read into a member of the request.
template <typename Request>
struct CommandValue {
    CommandValueKind kind;
    uint16_t id;
    void (*put)(Request& request, const CommandItemValue& value);
};

namespace command_form_detail {

template <typename Pointer>
struct MemberOf;
template <typename Class, typename Member>
struct MemberOf<Member Class::*> {
    using ClassType = Class;
    using MemberType = Member;
};

template <auto Member>
using RequestOf = typename MemberOf<decltype(Member)>::ClassType;
template <auto Member>
using ValueOf = typename MemberOf<decltype(Member)>::MemberType;

template <auto Member>
constexpr CommandValue<RequestOf<Member>> numbered(CommandValueKind kind, uint16_t id)
{
    using Value = ValueOf<Member>;
    return {kind, id, [](RequestOf<Member>& request, const CommandItemValue& value) {
                request.*Member = static_cast<Value>(value.number);
            }};
}

} // namespace command_form_detail

// The field's number into the member (an integer or an enum).
template <auto Member>
constexpr auto commandnumber(uint16_t id)
{
    return command_form_detail::numbered<Member>(valueNumber, id);
}

// The box's value into the member (an enum of its entries).
template <auto Member>
constexpr auto commandchoice(uint16_t id)
{
    return command_form_detail::numbered<Member>(valueChoice, id);
}

// The field's text into the member (a std::string).
template <auto Member>
constexpr auto commandtext(uint16_t id)
{
    using Request = command_form_detail::RequestOf<Member>;
    return CommandValue<Request>{valueText, id, [](Request& request, const CommandItemValue& value) {
                                     request.*Member = value.text;
                                 }};
}

// What a form's run and check are given.
struct CommandCall {
    Screen& screen;
    AdapterHandle* adapter;
    uint8_t target;
};

template <typename Request>
struct CommandForm {
    const FormDefinition& definition;
    std::span<const CommandValue<Request>> values;
    std::span<const ValueLimit<Request>> limits;
    // Sends the command and reports its failures; answers the form's result.
    std::function<uint16_t(const CommandCall& call, const Request& request)> run;
    // The form's own check after its limits; false once the refusal is shown.
    std::function<bool(const CommandCall& call, Request& request)> check{};
    // Before the form is first drawn, and the form's other keys.
    std::function<void(Screen& screen)> prepare{};
    std::function<FormAnswer(Screen& screen, const EventRecord& event)> event{};
    // What the form stores beside its items' values.
    std::function<void(OptionStore& store, Screen& screen)> saveMore{};
};

// The item's value; false after "Internal Program Error." when the item is missing.
bool CommandItemRead(Screen& screen, CommandValueKind kind, uint16_t id, CommandItemValue& value);

// The F2 step of the pattern: values, limits, check, run.
template <typename Request>
FormAnswer CommandExecute(const CommandForm<Request>& form, Screen& screen, AdapterHandle* adapter, uint8_t target)
{
    Request request{};
    for (const CommandValue<Request>& value : form.values) {
        CommandItemValue read;
        if (!CommandItemRead(screen, value.kind, value.id, read)) {
            return {formLeave, rcFailed};
        }
        value.put(request, read);
    }
    if (!ValuesAccepted(form.limits, request)) {
        return {formRedraw};
    }
    const CommandCall call{screen, adapter, target};
    if (form.check && !form.check(call, request)) {
        return {formRedraw};
    }
    const uint16_t result = form.run(call, request);
    return result == rcLeft ? FormAnswer{formRedraw} : FormAnswer{formLeave, result};
}

template <typename Request>
uint16_t CommandFormRun(const CommandForm<Request>& form, AdapterHandle* adapter, OptionStore& store)
{
    FormHandlers handlers;
    handlers.execute = [&form, adapter](Screen& screen) {
        return CommandExecute(form, screen, adapter, static_cast<uint8_t>(formtarget(screen, kCommandTargetId)));
    };
    handlers.prepare = form.prepare;
    handlers.event = form.event;
    handlers.leftResult = kFormLeft;
    if (form.saveMore) {
        handlers.save = [&form](OptionStore& kept, Screen& screen) {
            screensave(kept, screen, form.definition);
            form.saveMore(kept, screen);
        };
    }
    return FormRun(form.definition, store, handlers);
}

// The pieces every form's table is made of.

// The target field, "TargetID", with its pick list's place.
constexpr FormItem commandtarget(uint16_t column, uint16_t row, PickPlace pickAt = {17, 9})
{
    return formfield(kCommandTargetId, column, row, 3, 2, fieldNumeric, {.key = "TargetID"}, pickTarget, pickAt);
}

// The target field where most forms have it.
constexpr FormItem kCommandTarget[] = {commandtarget(40, 8)};

// Text items 0 to 2: the header, the title at its column on row 2 and the
// empty item on row 3.
constexpr std::array<FormItem, 3> commandheading(const char* title, uint16_t titleColumn, uint16_t emptyColumn = 33)
{
    return {formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading), formtext(1, titleColumn, 2, title, kHeading),
            formtext(2, emptyColumn, 3, "", kPlain)};
}

// The columns of "F2", " Execute", "F3" and " Exit" on row 24.
using LegendColumns = std::array<uint16_t, 4>;
constexpr LegendColumns kLegendNarrow = {26, 28, 40, 42};
constexpr LegendColumns kLegendWide = {30, 33, 44, 47};

// The key legend, text items first to first + 3; tight: the meanings without their leading blank.
constexpr std::array<FormItem, 4> commandlegend(uint16_t first, LegendColumns columns, bool tight = false)
{
    return {formtext(first, columns[0], kKeyLegendRow, "F2", kHeading),
            formtext(first + 1, columns[1], kKeyLegendRow, tight ? "Execute" : " Execute", kPlain),
            formtext(first + 2, columns[2], kKeyLegendRow, "F3", kHeading),
            formtext(first + 3, columns[3], kKeyLegendRow, tight ? "Exit" : " Exit", kPlain)};
}
