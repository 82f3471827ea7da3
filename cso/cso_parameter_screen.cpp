/*
 * Lays out the two-view form as constexpr tables and runs it until the user leaves or starts a
 * run. The tables are joined in one form definition, which building, saving and running all use,
 * so the two views are parts of one screen that are shown or hidden in turn. Handlers given to
 * FormRun react to keys: the execute handler validates and fills the settings, the event handler
 * serves F4, F5 and the focus. The run itself starts after FormRun has returned, with the settings
 * the execute handler left behind.
 */
#include <cstdio>
#include <string>

#include "cso/cso_parameter_form.h"
#include "cso/cso_run.h"
#include "forms/colour_names.h"
#include "forms/event.h"
#include "forms/form_run.h"
#include "forms/screen_definition.h"

namespace {

// Texts, boxes and fields are numbered separately, so one number may name an item of each kind; a
// lookup needs both the kind and the id. CsoViewShow does not touch the titles or the key legend,
// so they stay in both views.
constexpr FormItem kTitles[] = {
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 26, 2, "Customer Simulated Operations", kHeading),
};
// The headings of the target view.
constexpr FormItem kHeads[] = {
    formtext(2, 1, 4, "Target", kHeading),          formtext(3, 9, 4, "Test?", kHeading),
    formtext(4, 16, 4, "Write Protect?", kHeading), formtext(5, 32, 4, "Min LBA", kHeading),
    formtext(6, 43, 4, "Max LBA", kHeading),        formtext(7, 54, 4, "Log?", kHeading),
    formtext(8, 64, 4, "Log Filename", kHeading),
};
constexpr FormItem kLegend[] = {
    formtext(9, 12, 24, "F2", kHeading),  formtext(10, 14, 24, " Run CSO", kPlain),
    formtext(11, 24, 24, "F3", kHeading), formtext(12, 26, 24, " Exit", kPlain),
    formtext(13, 35, 24, "F4", kHeading), formtext(14, 37, 24, " Read Cap.", kPlain),
    formtext(15, 49, 24, "F5", kHeading), formtext(16, 51, 24, " Toggle Parms/Targets", kPlain),
};

constexpr ColourPair kRule = {colourCyan, colourBlack};
constexpr FormItem parametertext(uint16_t id, uint16_t column, uint16_t row, const char* text,
                                 ColourPair colours = kPlain)
{
    return formtext(id, column, row, text, colours);
}
constexpr FormItem kParameterTexts[] = {
    parametertext(2000, 1, 5, "-----------------------------------Read/Write-----------------------------------", kRule),
    parametertext(2001, 1, 6, "Read vs. Write"),
    parametertext(2002, 21, 6, "%"),
    parametertext(2003, 30, 6, "Test Pattern"),
    parametertext(2004, 1, 7, "---------------------------------Transfer Length--------------------------------", kRule),
    parametertext(2005, 1, 8, "Min LBA's"),
    parametertext(2006, 20, 8, "Max LBA's"),
    parametertext(2007, 40, 8, "Length is"),
    parametertext(2008, 1, 9, "---------------------------------Miscompare Test--------------------------------", kRule),
    parametertext(2009, 17, 10, "(For Targets With NO Selected For Write Protect)"),
    parametertext(2010, 1, 11, "Perform"),
    parametertext(2011, 30, 11, "Pattern"),
    parametertext(2012, 1, 12, "Test Every"),
    parametertext(2013, 1, 13, "----------------------------------Multi-Target----------------------------------", kRule),
    parametertext(2014, 1, 14, "Target Switch"),
    parametertext(2015, 1, 15, "Switch Target Every"),
    parametertext(2016, 1, 16, "-------------------------------------Errors-------------------------------------", kRule),
    parametertext(2017, 1, 17, "Stop On Error For Nonlogged Targets?"),
    parametertext(2018, 1, 18, "Try to Restart Down And Unpresent Drives?"),
    parametertext(2019, 1, 19, "Restart Timeout:"),
    parametertext(2020, 27, 19, "Seconds"),
    parametertext(2021, 1, 20, "Extended error reporting in logfiles?"),
    parametertext(2022, 1, 21, "Overlap Targets?"),
};

// The position of an entry is its value: rowtested takes 1 as YES, and a default of 2 for
// CSOMcUnit means Mins. Reordering a list would change the meaning of defaults and of values
// already kept in the store.
constexpr char kNoYes[][4] = {"NO", "YES"};
constexpr char kPatterns[][11] = {"Random", "Sequential"};
constexpr char kLengths[][7] = {"Random", "Step"};
constexpr char kDataPatterns[][5] = {"Rand", "Seq", "0's", "1's"};
constexpr char kUnits[][5] = {"Ops", "Secs", "Mins", "Rand"};

// A box of the parameter view: one row, visible entries side by side.
template <size_t N, size_t W>
constexpr FormItem parameterbox(uint16_t id, uint16_t column, uint16_t row, uint16_t visible, uint16_t width,
                                const char (&entries)[N][W], const char* key, uint16_t defaultValue)
{
    // The entry count N comes from the array itself, so a longer list needs no second change here.
    return formbox(id, column, row, width, {visible, 1, 1, static_cast<uint16_t>(N)}, entries,
                   {.key = key, .defaultValue = defaultValue});
}
constexpr FormItem parameterfield(uint16_t id, uint16_t column, uint16_t row, uint16_t width, uint16_t maxLength,
                                  const char* key, uint16_t defaultValue)
{
    return formfield(id, column, row, width, maxLength, fieldNumeric,
                     {.key = key, .size = 4, .format = formatUnsigned, .defaultValue = defaultValue});
}

// In tab order, by place on the screen.
constexpr FormItem kParameterItems[] = {
    parameterfield(fieldReadRatio, 17, 6, 4, 3, "CSORWRatio", 80),
    parameterbox(boxLbaPattern, 44, 6, 2, 11, kPatterns, "CSORWTestPat", 0),
    parameterfield(fieldMinimumTransfer, 11, 8, 7, 6, "CSOTranMinLBAs", 1),
    parameterfield(fieldMaximumTransfer, 30, 8, 7, 6, "CSOTranMaxLBAs", 100),
    parameterbox(boxLengthMode, 50, 8, 2, 7, kLengths, "CSOTranLen", 0),
    parameterbox(boxMiscomparePerform, 10, 11, 1, 4, kNoYes, "CSOMcPerform", 0),
    parameterbox(boxMiscomparePattern, 39, 11, 4, 5, kDataPatterns, "CSOMcPattern", 0),
    parameterfield(fieldMiscomparePeriod, 13, 12, 7, 6, "CSOMcPeriod", 10),
    parameterbox(boxMiscompareUnit, 22, 12, 4, 5, kUnits, "CSOMcUnit", 2),
    parameterbox(boxSwitchPattern, 16, 14, 2, 11, kPatterns, "CSOMTSwitchPat", 1),
    parameterfield(fieldSwitchPeriod, 22, 15, 7, 6, "CSOMTPeriod", 100),
    parameterbox(boxSwitchUnit, 30, 15, 4, 5, kUnits, "CSOMTSwitchUnit", 0),
    parameterbox(boxStopOnError, 42, 17, 1, 4, kNoYes, "CSOErrStopOnErr", 0),
    parameterbox(boxRestartDrives, 47, 18, 1, 4, kNoYes, "CSOErrRestartDrive", 0),
    parameterfield(fieldRestartTimeout, 19, 19, 7, 6, "CSOErrRestartTO", 60),
    parameterbox(boxExtended, 40, 20, 1, 3, kNoYes, "CSOExtendYN", 1),
    parameterbox(boxOverlap, 18, 21, 1, 4, kNoYes, "CSOOverlapYN", 0),
};

// The items of target row n at B = 100 (n + 1), in tab order.
constexpr FormItem rowbox(uint16_t offset, uint16_t column, const char* key, uint16_t defaultValue)
{
    // The id is an offset within a target row and the screen row is 0, since the row group places
    // both. Offset 0 must stay the Test? box, because rowtested and CsoFocusSkip use the row's
    // base id for it.
    return formbox(offset, column, 0, 3, {1, 1, 1, 2}, kNoYes, {.key = key, .defaultValue = defaultValue});
}
constexpr FormItem rowlba(uint16_t offset, uint16_t column, uint16_t width, uint16_t maxLength, const char* key)
{
    return formfield(offset, column, 0, width, maxLength, fieldNumeric,
                     {.key = key, .size = 4, .format = formatUnsigned});
}
constexpr FormItem kRowItems[] = {
    formtext(0, 1, 0, "   %1d  ", kPlain, 7),
    rowbox(0, 9, "CSOTestYN%1d", 0),
    rowbox(1, 20, "CSOWrtProt%1d", 1),
    rowlba(0, 31, 9, 8, "CSOMinLBA%1d"),
    // Ten characters hold every 32-bit LBA that Read Cap. can fill in.
    rowlba(1, 42, 11, 10, "CSOMaxLBA%1d"),
    rowbox(2, 54, "CSOLogYN%1d", 0),
    formfield(2, 61, 0, 19, 80, fieldText, {.key = "CSOLogFN%1d", .format = formatText, .defaultText = "csolog%1d.out"}),
    formdisabled(formtext(1, 31, 0, "--Reading Capacity--", {colourWhite, colourBlue}, 20)),
};
// Ids start at 100 and step by 100 per target, so target 2 has base 300 and its items use 300 to
// 302.
constexpr RowGroup kRows = {100, 100, 5, kTargetCount, kRowItems};

constexpr FormSection kSections[] = {{.rows = &kRows},      {.items = kTitles},         {.items = kHeads},
                                     {.items = kLegend},    {.items = kParameterTexts}, {.items = kParameterItems}};
constexpr FormDefinition kForm = {kSections, "CSO"};

// True when the Test? box of row n stands on YES; n must be a valid row, so callers check rowof
// first.
bool rowtested(Screen& screen, int n) { return selectionboxvalue(screen, kRows.rowid(n)) == 1; }

// A private answer of the form: the settings are good and the run begins.
constexpr uint16_t kRunStarts = 0xFFFF;

} // namespace

uint16_t CsoRowBase(int n) { return kRows.rowid(n); }

void CsoFocusSkip(Screen& screen, const EventRecord& event, bool parameters)
{
    // rowof gives a negative number for an item outside the target rows, and such an event needs
    // no correction.
    const int n = kRows.rowof(event.id);
    if (parameters || n < 0) {
        return;
    }
    // Leaving an untested row forward goes straight to the next Test? box. The remainder wraps the
    // last row round to row 0.
    if ((event.key == eventNext || event.key == eventEnter) && !rowtested(screen, n)) {
        focusset(screen, kRows.rowid((n + 1) % kTargetCount), itemSelectionBox);
    } else if (event.key == eventPrevious && event.kind == itemSelectionBox && event.id == kRows.rowid(n)) {
        // Adding kTargetCount before the subtraction takes effect keeps the dividend from going
        // negative: from row 0 the result is kTargetCount - 1.
        const int previous = (n + kTargetCount - 1) % kTargetCount;
        // If the previous row is tested, the focus is left where the form put it, so its fields
        // can still be reached backwards.
        if (!rowtested(screen, previous)) {
            focusset(screen, kRows.rowid(previous), itemSelectionBox);
        }
    }
}

std::unique_ptr<Screen> CsoParameterScreenBuild(OptionStore& store)
{
    std::unique_ptr<Screen> screen = screenbuild(kForm, &store);
    // The definition holds the items of both views, so one view has to be hidden before the screen
    // is used; the form opens on the targets.
    if (screen != nullptr) {
        CsoViewShow(*screen, false);
    }
    return screen;
}

void CsoViewShow(Screen& screen, bool parameters)
{
    // The two pairs of calls get opposite flags, which keeps the views exclusive. A new table that
    // belongs to one view must be added here, or it would show in both.
    screenshow(screen, kParameterTexts, parameters);
    screenshow(screen, kParameterItems, parameters);
    screenshow(screen, kHeads, !parameters);
    screenshowrows(screen, kRows, !parameters);
}

void CsoSaveOptions(OptionStore& store, Screen& screen) { screensave(store, screen, kForm); }

namespace {

// F4 on a chosen row: its Max LBA from Read Capacity, "--Reading Capacity--" over the row meanwhile.
FormAnswer readcapacity(Screen& screen, AdapterHandle* adapter, int n)
{
    // The notice is the text at base + 1, so 101 for row 0. The Write Protect? box and the Max LBA
    // field share that number but are other kinds of item.
    const uint16_t notice = static_cast<uint16_t>(kRows.rowid(n) + 1);
    itemenable(true, screen, itemText, notice);
    // The notice has to be drawn before the command is issued, because the form does not draw
    // again until this handler has returned.
    screendraw(screen, false);
    const uint16_t answer = CsoReadCapacity(adapter, screen, static_cast<uint8_t>(n));
    // A command error has already been reported by CsoReadCapacity, so the form goes on and the
    // user may try again. Other failures abandon the form and hand their code to the caller.
    if (answer != rcOk && answer != rcCommandError) {
        return {formAbandon, answer};
    }
    itemenable(false, screen, itemText, notice);
    return {formRedraw};
}

} // namespace

uint16_t CsoParameterScreen(AdapterHandle* adapter, OptionStore& store)
{
    // The handlers capture these locals by reference, so they must live until FormRun returns;
    // settings and extended are then read for the run.
    CsoSettings settings;
    bool extended = false;
    bool parameters = false;
    FormHandlers handlers;
    handlers.prepare = [](Screen& screen) { CsoViewShow(screen, false); };
    handlers.execute = [&](Screen& screen) -> FormAnswer {
        if (CsoValidateForm(screen, settings) != rcOk) {
            // Validation has put the focus on the offending target row, so the target view must be
            // visible even if F2 was pressed in the parameter view.
            parameters = false;
            CsoViewShow(screen, false);
            return {formRedraw};
        }
        // This choice is not part of CsoSettings and is read here, while the form's screen is
        // still at hand.
        extended = selectionboxvalue(screen, boxExtended) == 1;
        return {formLeave, kRunStarts};
    };
    handlers.event = [&](Screen& screen, const EventRecord& event) -> FormAnswer {
        const int n = kRows.rowof(event.id);
        switch (event.key) {
        case eventF4:
            // F4 does nothing in the parameter view, outside the target rows, or on a row whose
            // Test? is NO.
            if (parameters || n < 0 || !rowtested(screen, n)) {
                return {};
            }
            return readcapacity(screen, adapter, n);
        case eventF5:
            parameters = !parameters;
            CsoViewShow(screen, parameters);
            return {formRedraw};
        default:
            CsoFocusSkip(screen, event, parameters);
            return {};
        }
    };
    const uint16_t answer = FormRun(kForm, store, handlers);
    // An answer other than the private one means no run was asked for and goes to the caller
    // unchanged.
    if (answer != kRunStarts) {
        return answer;
    }
    // The caller knows a single failure code, so whatever else CsoRun answers becomes rcFailed.
    return CsoRun(adapter, settings, extended) == rcOk ? rcOk : rcFailed;
}
