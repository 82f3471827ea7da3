#include "forms/message_box.h"

#include "forms/colour_names.h"
#include "forms/dialog_colours.h"
#include "forms/display.h"
#include "forms/hex_dump_view.h"
#include "platform/console.h"

namespace {

constexpr int kBoxColumn = 5;
constexpr int kBoxRow = 16;
constexpr int kBoxWidth = 70;
constexpr int kBoxRows = 10;
constexpr int kFirstLineRow = 17;
constexpr int kDumpRow = 19;
constexpr int kSenseNameRow = 21;
constexpr int kPromptRow = 24;
constexpr size_t kLineLimit = 200;
constexpr char kPrompt[] = "Press a key to continue.";

void writecentred(std::string_view line, int row) { textcentred(line.substr(0, kLineLimit), row); }

// The box, its lines, the dump and its note, and the prompt on row 24.
void boxdraw(int foreground, int background, std::string_view text,
             const std::array<uint8_t, kMessageDumpBytes>* dump, std::string_view dumpNote, std::string_view prompt)
{
    dialogcolours(foreground, background);
    areafill(foreground, background, kBoxColumn, kBoxRow, kBoxWidth, kBoxRows);
    int row = kFirstLineRow;
    for (size_t start = 0; row <= kConsoleRows; ++row) {
        size_t end = text.find('\n', start);
        writecentred(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), row);
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    if (dump != nullptr) {
        hexdumpview(kPlain.foreground, kPlain.background, *dump, hexdumplayout(kDumpRow), false);
    }
    ConsoleSetForeground(foreground);
    ConsoleSetBackground(background);
    if (dump != nullptr) {
        writecentred(dumpNote, kSenseNameRow);
    }
    writecentred(prompt, kPromptRow);
}

} // namespace

int messagebox(int foreground, int background, std::string_view text,
               const std::array<uint8_t, kMessageDumpBytes>* dump, std::string_view dumpNote)
{
    boxdraw(foreground, background, text, dump, dumpNote, kPrompt);
    return ConsoleReadWholeKey();
}

int questionbox(int foreground, int background, std::string_view text, std::string_view prompt)
{
    boxdraw(foreground, background, text, nullptr, {}, prompt);
    int key = ConsoleReadKey();
    if (key == kKeyPrefix || key == kKeyPrefixE0) {
        ConsoleReadKey();
        return kExtendedAnswer;
    }
    return key;
}

int failurebox(std::string_view text, const std::array<uint8_t, kMessageDumpBytes>* dump,
               std::string_view dumpNote)
{
    return messagebox(kErrorBox.foreground, kErrorBox.background, text, dump, dumpNote);
}

int noticebox(std::string_view text) { return messagebox(kNoticeBox.foreground, kNoticeBox.background, text); }
