#include "forms/help_box.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "forms/colour_names.h"
#include "forms/dialog_colours.h"
#include "forms/display.h"
#include "forms/editor_keys.h"
#include "forms/event.h"
#include "forms/ring.h"
#include "forms/screen_labels.h"
#include "forms/scroll_window.h"
#include "platform/dos_format.h"

namespace {

constexpr int kTitleRow = 3;
constexpr int kFirstLineRow = 4;
constexpr int kWindowRows = 19;   // rows 4 to 22
constexpr int kPositionRow = 23;
constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 5;
constexpr int kTextColumn = 2;
constexpr int kTextCells = 79;
constexpr int kKeyCells = 4;      // "F10" and a blank
constexpr uint16_t kNameForeground = colourYellow;
constexpr uint16_t kHeadingForeground = colourWhite;
constexpr char kTitle[] = "Help";
constexpr char kPrompt[] = "Scroll using Up, Down, PgUp, PgDn, Home, End.  Press F3 or Esc to close.";

// One line of the list: a name in its own colour (a heading, a label, a
// key), then from offset cells on a text in the box colours.
struct HelpLine {
    std::string name;
    uint16_t nameForeground = colourGrey;
    int offset = 0;
    std::string text;
};

struct ScrollEdit {
    EditKey edit;
    ScrollKey scroll;
};
constexpr ScrollEdit kScrollKeys[] = {
    {editUp, scrollUp},         {editDown, scrollDown}, {editPgUp, scrollPageUp},
    {editPgDn, scrollPageDown}, {editHome, scrollHome}, {editEnd, scrollEnd},
};

HelpLine named(std::string name, uint16_t foreground) { return {std::move(name), foreground, 0, {}}; }
HelpLine plain(std::string text) { return {{}, colourGrey, 0, std::move(text)}; }

std::vector<HelpLine> helplines(const Screen& screen)
{
    std::vector<HelpLine> lines = {named("Function keys", kHeadingForeground)};
    std::vector<FunctionKey> keys = functionkeys(screen);
    for (const FunctionKey& key : keys) {
        lines.push_back({key.name, kNameForeground, kKeyCells, key.meaning});
    }
    if (keys.empty()) {
        lines.push_back(plain("This screen shows no function keys."));
    }
    lines.push_back(plain({}));
    lines.push_back(named("Field hints", kHeadingForeground));
    if (!screen.hintsAttached) {
        lines.push_back(plain("This screen has no help topic."));
        return lines;
    }
    size_t hintsFirst = lines.size();
    for (const auto& item : screen.items) {
        if (item->hint && itemfocusable(*item)) {
            lines.push_back(named(itemlabel(screen, *item), kNameForeground));
            lines.push_back(plain(*item->hint));
        }
    }
    if (lines.size() == hintsFirst) {
        lines.push_back(plain("The help topic has no hints for the fields shown."));
    }
    return lines;
}

struct BoxColours {
    int foreground = kNoticeBox.foreground;
    int background = kNoticeBox.background;
};

// The window from line top, and where it stands in the list.
void drawwindow(const std::vector<HelpLine>& lines, int top, const BoxColours& box)
{
    areafill(box.foreground, box.background, 1, kFirstLineRow, kConsoleColumns, kWindowRows + 1);
    int shown = std::min(kWindowRows, static_cast<int>(lines.size()) - top);
    for (int i = 0; i < shown; ++i) {
        const HelpLine& line = lines[static_cast<size_t>(top + i)];
        int row = kFirstLineRow + i;
        ConsoleMoveTo(row, kTextColumn);
        ConsoleSetForeground(line.nameForeground);
        ConsoleWrite(std::string_view(line.name).substr(0, kTextCells));
        ConsoleSetForeground(box.foreground);
        if (!line.text.empty()) {
            ConsoleMoveTo(row, kTextColumn + line.offset);
            ConsoleWrite(std::string_view(line.text).substr(0, static_cast<size_t>(kTextCells - line.offset)));
        }
    }
    textcentred(DosFormat("Lines %d to %d of %d", top + 1, top + shown, static_cast<int>(lines.size())),
                 kPositionRow);
}

void drawframe(const BoxColours& box)
{
    areafill(box.foreground, box.background, 1, kTitleRow, kConsoleColumns, 1);
    ConsoleSetForeground(kHeadingForeground);
    textcentred(kTitle, kTitleRow);
    areafill(kPlain.foreground, kPlain.background, 1, kPromptRow, kConsoleColumns, 1);
    lineclear(kConsoleRows);
    ConsoleMoveTo(kPromptRow, kPromptColumn);
    ConsoleWrite(kPrompt);
}

bool closes(const EditorKey& key)
{
    return key.key == editEscape || (key.key == editFunction && key.function == eventF3);
}

} // namespace

void helpbox(const Screen& screen)
{
    DisplaySnapshot saved = displaysave();
    std::vector<HelpLine> lines = helplines(screen);
    BoxColours box;
    dialogcolours(box.foreground, box.background);
    ConsoleShowCursor(false);
    drawframe(box);
    int top = 0;
    drawwindow(lines, top, box);
    for (EditorKey key = editorkeyread(); !closes(key); key = editorkeyread()) {
        for (const ScrollEdit& scroll : kScrollKeys) {
            if (scroll.edit == key.key) {
                top = scrolledtop(scroll.scroll, top, static_cast<int>(lines.size()), kWindowRows);
                drawwindow(lines, top, box);
            }
        }
    }
    displayrestore(saved);
}
