#include "forms/editor_keys.h"

#include "platform/console.h"
#include "platform/keys.h"

namespace {

struct PlainKey {
    uint8_t byte;
    EditKey key;
};

constexpr PlainKey kPlainKeys[] = {
    {keyBackspace, editBackspace},
    {keyTab, editTab},
    {keyEnter, editEnter},
    {keyCtrlBackspace, editCtrlBackspace},
    {keyEscape, editEscape},
};

struct ExtendedKey {
    uint8_t scanCode;
    EditKey key;
    bool plainPrefixOnly;   // not after the E0h prefix
};

constexpr ExtendedKey kExtendedKeys[] = {
    {scanShiftTab, editShiftTab, true},
    {scanHome, editHome, false},
    {scanUp, editUp, false},
    {scanPgUp, editPgUp, false},
    {scanLeft, editLeft, false},
    {scanRight, editRight, false},
    {scanEnd, editEnd, false},
    {scanDown, editDown, false},
    {scanPgDn, editPgDn, false},
    {scanIns, editIns, false},
    {scanDel, editDel, false},
};

constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kLastPrintable = 0x7D;

EditorKey extendedkey(int prefix, int scanCode)
{
    if (prefix == kKeyPrefix && scanCode >= scanF1 && scanCode <= scanF10) {
        return {editFunction, 0, scanCode - scanF1};
    }
    for (const ExtendedKey& key : kExtendedKeys) {
        if (key.scanCode == scanCode && (prefix == kKeyPrefix || !key.plainPrefixOnly)) {
            return {key.key, 0, 0};
        }
    }
    return {};
}

} // namespace

EditorKey editorkeyread()
{
    int byte = ConsoleReadKey();
    if (byte == kKeyPrefix || byte == kKeyPrefixE0) {
        return extendedkey(byte, ConsoleReadKey());
    }
    if (byte >= kFirstPrintable && byte <= kLastPrintable) {
        return {editCharacter, static_cast<uint8_t>(byte), 0};
    }
    for (const PlainKey& key : kPlainKeys) {
        if (key.byte == byte) {
            return {key.key, 0, 0};
        }
    }
    return {};
}

void editorkeysdrop()
{
    while (ConsoleKeyPending()) {
        static_cast<void>(editorkeyread());
    }
}
