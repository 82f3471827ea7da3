#include "platform/terminal_keys.h"

#define NCURSES_NOMACROS 1
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keys.h"

namespace {

struct ExtendedKey {
    int cursesKey;
    uint8_t scanCode;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {KEY_F(1), scanF1},     {KEY_F(2), scanF2},     {KEY_F(3), scanF3},   {KEY_F(4), scanF4},
    {KEY_F(5), scanF5},     {KEY_F(6), scanF6},     {KEY_F(7), scanF7},   {KEY_F(8), scanF8},
    {KEY_F(9), scanF9},     {KEY_F(10), scanF10},   {KEY_UP, scanUp},     {KEY_DOWN, scanDown},
    {KEY_LEFT, scanLeft},   {KEY_RIGHT, scanRight}, {KEY_HOME, scanHome}, {KEY_FIND, scanHome},
    {KEY_A1, scanHome},     {KEY_END, scanEnd},     {KEY_SELECT, scanEnd}, {KEY_C1, scanEnd},
    {KEY_PPAGE, scanPgUp},  {KEY_A3, scanPgUp},     {KEY_NPAGE, scanPgDn}, {KEY_C3, scanPgDn},
    {KEY_IC, scanIns},      {KEY_DC, scanDel},      {KEY_BTAB, scanShiftTab},
};

struct PlainKey {
    int cursesKey;
    uint8_t byte;
};

// Keys that arrive as curses codes but are one plain byte under DOS.
constexpr PlainKey kPlainFunctionKeys[] = {
    {KEY_ENTER, keyEnter},
    {KEY_BACKSPACE, keyBackspace},
};

constexpr char32_t kCtrlJ = 0x0A;
constexpr char32_t kCtrlU = 0x15;
constexpr char32_t kDelete = 0x7F;

DosKey plain(uint8_t byte) { return DosKey{{byte, 0}, 1}; }

} // namespace

DosKey TerminalKeyToDos(bool functionKey, uint32_t code)
{
    if (functionKey) {
        for (const ExtendedKey& key : kExtendedKeys) {
            if (key.cursesKey == static_cast<int>(code)) {
                return DosKey{{kKeyPrefix, key.scanCode}, 2};
            }
        }
        for (const PlainKey& key : kPlainFunctionKeys) {
            if (key.cursesKey == static_cast<int>(code)) {
                return plain(key.byte);
            }
        }
        return DosKey{};
    }
    switch (code) {
    case kCtrlJ:
        return plain(keyEnter);
    case kDelete:
        return plain(keyBackspace);
    case kCtrlU:
        return plain(keyCtrlBackspace);
    default:
        break;
    }
    if (code < 0x20) {
        return plain(static_cast<uint8_t>(code));
    }
    int byte = UnicodeToCp437(code);
    return byte < 0 ? DosKey{} : plain(static_cast<uint8_t>(byte));
}
