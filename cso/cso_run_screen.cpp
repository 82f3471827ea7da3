#include "cso/cso_run_screen.h"

#include <string>

#include "cso/cso_texts.h"
#include "platform/console.h"

namespace {

constexpr CsoText kFixedTexts[] = {
    {96, 26, 1, 31, 7, 1, "Orvane Storage Systems Division"},
    {97, 26, 2, 29, 7, 1, "Customer Simulated Operations"},
    {98, 58, 3, 12, 3, 0, "Elapsed Time"},
    {kCsoElapsedId, 72, 3, 9, 7, 0, ""},
    {104, 1, 5, 6, 7, 1, "Target"},
    {105, 9, 5, 10, 7, 1, "Bytes Read"},
    {106, 23, 5, 13, 7, 1, "Bytes Written"},
    {107, 38, 5, 7, 7, 1, "#Errors"},
    {108, 47, 5, 8, 7, 1, "Last UEC"},
    {109, 57, 5, 21, 7, 1, "#Miscompare Tests Run"},
    {kCsoStatusId, 10, 22, 60, 3, 0, ""},
    {kCsoPromptId, 1, 23, 80, 0, 4, ""},
    {kCsoFinishedId, 12, 23, 56, 0, 2, "   CSO Finished -- Press a key to return to Main Menu   "},
    {99, 24, 25, 2, 7, 1, "F3"},
    {100, 26, 25, 8, 7, 0, " End CSO"},
    {101, 65, 25, 3, 7, 1, "F10"},
    {102, 68, 25, 10, 7, 0, " DOS Shell"},
};

// Column and width of the six items of a target row.
struct TargetColumn {
    uint16_t column;
    uint16_t width;
};
constexpr TargetColumn kTargetColumns[] = {{3, 2}, {9, 12}, {23, 12}, {38, 7}, {49, 5}, {63, 11}};

} // namespace

std::unique_ptr<Screen> CsoRunScreenBuild()
{
    ColourSet defaults;
    colourdefault(defaults);
    std::unique_ptr<Screen> screen = screencreate(defaults);
    if (screen == nullptr) {
        return nullptr;
    }
    if (!CsoTextsAdd(*screen, kFixedTexts)) {
        return nullptr;
    }
    for (uint8_t target = 0; target < kTargetCount; ++target) {
        for (uint16_t k = 0; k < std::size(kTargetColumns); ++k) {
            const TargetColumn& column = kTargetColumns[k];
            TextDefinition definition{CsoTargetItem(target, static_cast<CsoTargetColumn>(k)), column.column,
                                      static_cast<uint16_t>(target + 6), column.width, ""};
            if (textadd(*screen, definition, CsoTextColours(7, 0)) != rcOk) {
                return nullptr;
            }
        }
    }
    itemenable(false, *screen, itemText, kCsoPromptId);
    itemenable(false, *screen, itemText, kCsoFinishedId);
    return screen;
}

void CsoStatusShow(CsoRunState& run, std::string_view text)
{
    if (run.status == text) {
        return;
    }
    run.status = text;
    textset(*run.screen, kCsoStatusId, text, true);
}

int CsoKeyWait()
{
    int key = ConsoleReadKey();
    if (key == kKeyPrefix || key == kKeyPrefixE0) {
        key = ConsoleReadKey();
    }
    return key;
}

void CsoPrompt(Screen& screen, std::string_view what)
{
    std::string text = "Press a key to ";
    text += what;
    text += '.';
    textset(screen, kCsoPromptId, text, false);
    itemenable(true, screen, itemText, kCsoPromptId);
    screendraw(screen, true);
    CsoKeyWait();
    itemenable(false, screen, itemText, kCsoPromptId);
}
