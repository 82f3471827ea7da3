#include "cso/cso_run_screen.h"

#include <string>

#include "forms/colour_names.h"
#include "forms/screen_definition.h"
#include "platform/console.h"

namespace {

constexpr FormItem kFixedItems[] = {
    formtext(96, 26, 1, "Orvane Storage Systems Division", kHeading, 31),
    formtext(97, 26, 2, "Customer Simulated Operations", kHeading, 29),
    formtext(98, 58, 3, "Elapsed Time", {colourCyan, colourBlack}, 12),
    formtext(kCsoElapsedId, 72, 3, "", kPlain, 9),
    formtext(104, 1, 5, "Target", kHeading, 6),
    formtext(105, 9, 5, "Bytes Read", kHeading, 10),
    formtext(106, 23, 5, "Bytes Written", kHeading, 13),
    formtext(107, 38, 5, "#Errors", kHeading, 7),
    formtext(108, 47, 5, "Last UEC", kHeading, 8),
    formtext(109, 57, 5, "#Miscompare Tests Run", kHeading, 21),
    formtext(kCsoStatusId, 10, 22, "", {colourCyan, colourBlack}, 60),
    formdisabled(formtext(kCsoPromptId, 1, 23, "", {colourBlack, colourRed}, 80)),
    formdisabled(formtext(kCsoFinishedId, 12, 23, "   CSO Finished -- Press a key to return to Main Menu   ",
                          {colourBlack, colourGreen}, 56)),
    formtext(99, 24, 25, "F3", kHeading, 2),
    formtext(100, 26, 25, " End CSO", kPlain, 8),
    formtext(101, 65, 25, "F10", kHeading, 3),
    formtext(102, 68, 25, " DOS Shell", kPlain, 10),
};

// The six items of target t: ids 6t + column, on row t + 6.
constexpr FormItem kTargetItems[] = {
    formtext(columnTarget, 3, 0, "", kPlain, 2),       formtext(columnBytesRead, 9, 0, "", kPlain, 12),
    formtext(columnBytesWritten, 23, 0, "", kPlain, 12), formtext(columnErrors, 38, 0, "", kPlain, 7),
    formtext(columnUnitError, 49, 0, "", kPlain, 5),   formtext(columnMiscompares, 63, 0, "", kPlain, 11),
};
constexpr RowGroup kTargetRows = {0, 6, 6, kTargetCount, kTargetItems};

constexpr FormSection kSections[] = {{.items = kFixedItems}, {.rows = &kTargetRows}};
constexpr FormDefinition kRunScreen = {kSections, nullptr};

} // namespace

std::unique_ptr<Screen> CsoRunScreenBuild() { return screenbuild(kRunScreen); }

void CsoStatusShow(CsoRunState& run, std::string_view text)
{
    if (run.status == text) {
        return;
    }
    run.status = text;
    textset(*run.screen, kCsoStatusId, text, true);
}

void CsoPrompt(Screen& screen, std::string_view what)
{
    std::string text = "Press a key to ";
    text += what;
    text += '.';
    textset(screen, kCsoPromptId, text, false);
    itemenable(true, screen, itemText, kCsoPromptId);
    screendraw(screen, true);
    ConsoleReadWholeKey();
    itemenable(false, screen, itemText, kCsoPromptId);
}
