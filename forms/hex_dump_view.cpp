#include "forms/hex_dump_view.h"

#include <algorithm>
#include <cstdio>

#include "forms/dialog_colours.h"
#include "forms/display.h"
#include "forms/scroll_window.h"
#include "platform/console.h"
#include "platform/keys.h"

namespace {

constexpr int kFirstRowBelowData = 23;
constexpr int kPromptRow = 24;
constexpr int kPromptColumn = 13;
constexpr char kPrompt[] = "Scroll using Up, Down, PgUp, PgDn.  Press F3 to exit.";

struct DumpView {
    int foreground;
    int background;
    std::span<const uint8_t> bytes;
    HexDumpLayout layout;
    int rows;     // data rows, a last partial row included
    int window;   // display rows available
};

// Blanks both parts over the window, then writes the data from data row top.
void drawrows(const DumpView& view, int top)
{
    const HexDumpLayout& l = view.layout;
    int shown = std::min(view.rows - top, view.window);
    if (shown <= 0) {
        return;
    }
    areafill(view.foreground, view.background, l.column, l.row, l.bytesPerRow * l.cellWidth, shown);
    areafill(view.foreground, view.background, l.column + l.characterOffset, l.row, l.bytesPerRow, shown);
    size_t first = static_cast<size_t>(top) * static_cast<size_t>(l.bytesPerRow);
    for (int line = 0; line < shown; ++line) {
        size_t start = first + static_cast<size_t>(line * l.bytesPerRow);
        auto part = view.bytes.subspan(start, std::min<size_t>(l.bytesPerRow, view.bytes.size() - start));
        for (size_t i = 0; i < part.size(); ++i) {
            char pair[4];
            std::snprintf(pair, sizeof pair, "%02x ", part[i]);
            ConsoleMoveTo(l.row + line, l.column + static_cast<int>(i) * l.cellWidth);
            ConsoleWrite(pair);
        }
        ConsoleMoveTo(l.row + line, l.column + l.characterOffset);
        ConsoleWriteRaw(part);
    }
}

// The scan codes the viewer scrolls with; every other byte is ignored.
struct ScrollByte {
    int byte;
    ScrollKey key;
};
constexpr ScrollByte kScrollBytes[] = {
    {scanUp, scrollUp},
    {scanDown, scrollDown},
    {scanPgUp, scrollPageUp},
    {scanPgDn, scrollPageDown},
};

} // namespace

void hexdumpview(int foreground, int background, std::span<const uint8_t> bytes, const HexDumpLayout& layout,
                 bool scroll)
{
    if (layout.bytesPerRow <= 0) {
        return;
    }
    dialogcolours(foreground, background);
    int rows = static_cast<int>((bytes.size() + static_cast<size_t>(layout.bytesPerRow) - 1) /
                                static_cast<size_t>(layout.bytesPerRow));
    DumpView view{foreground, background, bytes, layout, rows, std::max(0, kFirstRowBelowData - layout.row)};
    drawrows(view, 0);
    for (int row = kFirstRowBelowData; row <= kConsoleRows; ++row) {
        lineclear(row);
    }
    if (!scroll) {
        return;
    }
    ConsoleSetForeground(7);
    ConsoleSetBackground(0);
    ConsoleMoveTo(kPromptRow, kPromptColumn);
    ConsoleWrite(kPrompt);
    ConsoleSetForeground(foreground);
    ConsoleSetBackground(background);
    int top = 0;
    // Bytes are taken one at a time: a prefix byte is a key of its own and ignored.
    for (int key = ConsoleReadKey(); key != scanF3; key = ConsoleReadKey()) {
        for (const ScrollByte& scroll : kScrollBytes) {
            if (scroll.byte == key) {
                top = scrolledtop(scroll.key, top, rows, view.window);
                drawrows(view, top);
            }
        }
    }
}
