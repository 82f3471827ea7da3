#include "forms/progress_lines.h"

#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/screen.h"
#include "platform/console.h"
#include "platform/dos_format.h"

namespace {

void plainat(int row, int column)
{
    ConsoleSetForeground(kPlain.foreground);
    ConsoleSetBackground(kPlain.background);
    ConsoleMoveTo(row, column);
}

} // namespace

void ProgressLines::title(std::string_view text)
{
    ConsoleShowCursor(false);
    lineclear(layout_.titleRow);
    plainat(layout_.titleRow, layout_.titleColumn);
    textwrite(text, layout_.titleWidth);
}

void ProgressLines::stage(std::string_view text)
{
    lineclear(layout_.stageRow);
    plainat(layout_.stageRow, layout_.stageColumn);
    textwrite(text, layout_.stageWidth);
}

void ProgressLines::count(uint32_t done, uint32_t)
{
    ConsoleSetForeground(screenmonochrome() ? colourBlack : colourGrey);
    ConsoleSetBackground(colourBlue);
    ConsoleMoveTo(layout_.stageRow, layout_.countColumn);
    textwrite(DosFormat("%2lu", static_cast<unsigned long>(done)), 2);
    ConsoleRefresh();
}

void ProgressLines::wait(std::string_view text)
{
    plainat(layout_.stageRow + 1, layout_.stageColumn);
    ConsoleWrite(text);
    waitLength_ = text.size();
}

void ProgressLines::waitover()
{
    plainat(layout_.stageRow + 1, layout_.stageColumn);
    textwrite({}, static_cast<int>(waitLength_));
}
