#include "single/single_command_menu.h"

#include <iterator>
#include <memory>
#include <string>

#include "forms/form_run.h"
#include "forms/screen_definition.h"
#include "report/result_report.h"
#include "single/log_select_form.h"
#include "single/log_sense_form.h"
#include "single/single_forms.h"
#include "utility/unit_commands.h"

namespace {

constexpr uint16_t kNumberFieldId = 0;
constexpr uint16_t kListId = 0;

// What a form of the menu is lent; notice takes the line a form adds to its success message.
struct SingleArguments {
    AdapterHandle* adapter;
    OptionStore& store;
    const TargetTable& table;
    std::string& notice;
};

using SingleFunction = uint16_t (*)(const SingleArguments& arguments);

struct SingleEntry {
    SingleFunction run;
    const char* successMessage;
};

constexpr char kEntryTexts[][20] = {
    "1) Generic",       "2) Log Sense",   "3) Pre-Fetch",      "4) Read Long",        "5) Release",
    "6) Request Sense", "7) Reserve",     "8) Reset Device",   "9) Rezero Unit",      "10) Seek",
    "11) Sync Cache",   "12) Verify",     "13) Write",         "14) Write & Verify",  "15) Write Buffer",
    "16) Write Long",   "17) Write Same", "18) Log Select",
};

constexpr SingleEntry kEntries[] = {
    {[](const SingleArguments& a) { return GenericScreen(a.adapter, a.store, &a.notice); },
     "Generic Command Successful"},
    {[](const SingleArguments& a) { return LogSenseScreen(a.adapter, a.store); }, "Log Sense Successful"},
    {[](const SingleArguments& a) { return PreFetchScreen(a.adapter, a.store); }, "PreFetch Successful"},
    {[](const SingleArguments& a) { return ReadLongScreen(a.table, a.adapter, a.store); }, "Read Long Successful"},
    {[](const SingleArguments& a) { return ReleaseScreen(a.adapter, a.store); }, "Release Successful"},
    {[](const SingleArguments& a) { return RequestSenseRun(a.adapter, a.store); }, "Request Sense Successful"},
    {[](const SingleArguments& a) { return ReserveScreen(a.adapter, a.store); }, "Reserve Successful"},
    {[](const SingleArguments& a) { return ResetDeviceScreen(a.adapter, a.store); },
     "Single Device Reset Successful"},
    {[](const SingleArguments& a) { return RezeroScreen(a.adapter, a.store); }, "Rezero Successful"},
    {[](const SingleArguments& a) { return SeekScreen(a.adapter, a.store); }, "Seek Successful"},
    {[](const SingleArguments& a) { return SyncCacheScreen(a.adapter, a.store); }, "Synchronize Cache Successful"},
    {[](const SingleArguments& a) { return VerifyScreen(a.adapter, a.store); }, "Verify Successful"},
    {[](const SingleArguments& a) { return WriteScreen(a.adapter, a.store); }, "Write Successful"},
    {[](const SingleArguments& a) { return WriteVerifyScreen(a.adapter, a.store); }, "Write and Verify Successful"},
    {[](const SingleArguments& a) { return WriteBufferScreen(a.adapter, a.store); }, "Write Buffer Successful"},
    {[](const SingleArguments& a) { return WriteLongScreen(a.table, a.adapter, a.store); }, "Write Long Successful"},
    {[](const SingleArguments& a) { return WriteSameScreen(a.adapter, a.store); }, "Write Same Successful"},
    {[](const SingleArguments& a) { return LogSelectScreen(a.adapter, a.store); }, "Log Select Successful"},
};
static_assert(std::size(kEntries) == std::size(kEntryTexts));
constexpr int kEntryCount = static_cast<int>(std::size(kEntries));

constexpr FormItem kItems[] = {
    formfield(kNumberFieldId, 43, 17, 3, 2, fieldNumeric),
    formbox(kListId, 20, 6, 20, {2, 9, 9, 3}, kEntryTexts),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 31, 2, "Single SCSI Command", kHeading),
    formtext(2, 30, 17, "SCSI Command", kHeading),
    formtext(3, 35, kKeyLegendRow, "F3", kHeading),
    formtext(4, 38, kKeyLegendRow, "Exit", kPlain),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kMenu = {kSections, "Single"};

// What the menu has run.
struct MenuState {
    bool ran = false;
    uint16_t lastResult = kFormLeft;
};

// Enter in the number field or the list: the entry run, its success shown, the focus back where Enter was.
FormAnswer enter(Screen& screen, const EventRecord& event, const SingleArguments& arguments, MenuState& state)
{
    Item* list = itemfind(screen, kListId, itemSelectionBox);
    Item* number = itemfind(screen, kNumberFieldId, itemEntryField);
    const bool inNumber = event.kind == itemEntryField && event.id == kNumberFieldId;
    const int index = inNumber ? entryfieldnumber(screen, kNumberFieldId) - 1 : event.value;
    entryfieldhome(*number);
    if (index >= 0 && index < kEntryCount) {
        selectionboxselect(*list, index);
        arguments.notice.clear();
        state.lastResult = kEntries[index].run(arguments);
        state.ran = true;
        screendraw(screen, true);
        if (state.lastResult == rcOk) {
            std::string message = kEntries[index].successMessage;
            StatusMessageShow(arguments.notice.empty() ? message : message + "  " + arguments.notice);
        }
    }
    focusset(screen, event.id, static_cast<ItemKind>(event.kind));
    return {};
}

} // namespace

uint16_t SingleCommandMenu(const TargetTable& table, AdapterHandle* adapter, OptionStore& store)
{
    std::string notice;
    const SingleArguments arguments{adapter, store, table, notice};
    MenuState state;
    FormHandlers handlers;
    handlers.build = []() {
        std::unique_ptr<Screen> screen = screenbuild(kMenu);
        if (screen == nullptr || itemfind(*screen, kListId, itemSelectionBox) == nullptr ||
            itemfind(*screen, kNumberFieldId, itemEntryField) == nullptr) {
            return std::unique_ptr<Screen>();
        }
        screen->numberFieldId = kNumberFieldId;
        return screen;
    };
    handlers.event = [&arguments, &state](Screen& screen, const EventRecord& event) {
        return event.key == eventEnter ? enter(screen, event, arguments, state) : FormAnswer{};
    };
    handlers.leftStores = false;
    const uint16_t left = FormRun(kMenu, store, handlers);
    return left == rcLeft && state.ran ? state.lastResult : left;
}
