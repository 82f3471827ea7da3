#pragma once

// Screens and their items: an ordered ring of text items, entry fields and
// selection boxes drawn on the 80 x 25 console. Items are known by the pair
// (id, kind); the same id may be used once for each kind.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/result_code.h"

enum ItemKind : uint16_t {
    itemSelectionBox = 1,
    itemText = 2,
    itemEntryField = 3,
};

// Entry fields and selection boxes with ids from here on are linked in front
// of the focused item instead of at the end of the ring.
constexpr uint16_t kItemIdInFrontOfFocus = 5000;

// Eight colour numbers: slots 0-3 foregrounds, 4-7 the backgrounds that pair with them.
using ColourSet = std::array<uint16_t, 8>;

enum ColourSlot : uint8_t {
    slotRows = 0,             // text item; rows of a focused selection box
    slotRowsUnfocused = 1,    // rows of a selection box without focus
    slotCurrent = 2,          // focused entry field; current entry of a focused box
    slotCurrentUnfocused = 3, // entry field without focus; current entry of a box without focus
    slotBackground = 4,       // added to a slot to give its background
};

// In a colour set given to an add operation these take the screen's default.
constexpr uint16_t kColourDefaultForeground = 16;
constexpr uint16_t kColourDefaultBackground = 8;

enum FieldType : uint16_t {
    fieldText = 0,
    fieldNumeric = 1,   // decimal, or hexadecimal after "0x"
};

struct EntryFieldDefinition {
    uint16_t id;
    uint16_t column;
    uint16_t row;
    uint16_t width;
    uint16_t maxLength;
    uint16_t numeric;   // FieldType
};

// The text need not be terminated: the copy stops at a NUL or after length characters.
struct TextDefinition {
    uint16_t id;
    uint16_t column;
    uint16_t row;
    uint16_t length;
    const char* text;
};

struct SelectionBoxDefinition {
    uint16_t id;
    uint16_t column;
    uint16_t row;
    uint16_t visibleColumns;
    uint16_t visibleRows;
    uint16_t columnWidth;
    uint16_t layoutRows;     // entry i lies in column i / layoutRows, row i % layoutRows
    uint16_t layoutColumns;
};

// An entry as handed to selectionboxentryadd.
struct SelectionBoxEntry {
    int16_t value;
    const char* text;
};

struct EntryField {
    uint16_t column = 1;
    uint16_t row = 1;
    uint16_t width = 0;
    uint16_t maxLength = 0;
    uint16_t cursor = 0;   // index in the text
    uint16_t scroll = 0;   // index of the first character shown
    bool numeric = false;
    ColourSet colours{};
    std::string text;
};

struct TextItem {
    uint16_t column = 1;
    uint16_t row = 1;
    uint16_t maxLength = 0;
    uint16_t foreground = 7;
    uint16_t background = 0;
    std::string text;
};

struct BoxEntry {
    int16_t value = 0;
    std::string text;
};

struct SelectionBox {
    uint16_t column = 1;
    uint16_t row = 1;
    uint16_t visibleColumns = 1;
    uint16_t visibleRows = 1;
    uint16_t columnWidth = 0;
    uint16_t layoutRows = 1;
    uint16_t layoutColumns = 1;
    uint16_t cursorColumn = 0;   // position of the current entry in the window
    uint16_t cursorRow = 0;
    uint16_t rowScroll = 0;
    uint16_t columnScroll = 0;
    int current = 0;
    int lastDrawn = -1;          // previous current entry for a two-cell redraw; -1 redraws all
    int firstVisible = 0;        // entry in the window's top-left cell
    ColourSet colours{};
    std::vector<BoxEntry> entries;
};

struct Item {
    uint16_t id = 0;
    bool enabled = true;               // a disabled item is neither drawn nor focused
    std::optional<std::string> hint;   // the field hint of the help file
    uint16_t groupTop = 0;             // built in a row group: the screen row of its first row; else 0
    // Alternatives in item kind order: 1 selection box, 2 text, 3 entry field.
    std::variant<SelectionBox, TextItem, EntryField> body;

    ItemKind kind() const { return static_cast<ItemKind>(body.index() + 1); }
};

struct Screen {
    std::vector<std::unique_ptr<Item>> items;   // ring order, from the first item
    Item* focused = nullptr;
    bool insertMode = false;
    bool hintsAttached = false;
    ColourSet defaults{};
    uint16_t clearForeground = 7;
    uint16_t clearBackground = 0;
    // The entry field a digit typed in a selection box starts a new number
    // in (a menu and its option field); without one such digits are dropped.
    std::optional<uint16_t> numberFieldId;
};

// Library start-up: monochrome flag from the video mode, screenshutdown at
// exit, then the help file through the installed help hooks. Answers rcOk
// when a help file was loaded, rcFailed otherwise.
ResultCode screenstartup(const std::string& helpFilePath);
void screenshutdown();
// True on a black-and-white display (set by screenstartup).
bool screenmonochrome();
void colourdefault(ColourSet& colours);

// Screens. screencreate answers nullptr when memory runs out.
std::unique_ptr<Screen> screencreate(const ColourSet& colours);
void screendestroy(std::unique_ptr<Screen>& screen);
// Every enabled item in ring order, none with focus; the display is cleared first when clear is set.
void screendraw(Screen& screen, bool clear);

Item* itemfind(Screen& screen, uint16_t id, ItemKind kind);
ResultCode focusset(Screen& screen, uint16_t id, ItemKind kind);
// Focus to the previous enabled entry field or selection box.
void focusback(Screen& screen);
// Nothing is redrawn; the caller redraws.
ResultCode itemenable(bool enabled, Screen& screen, ItemKind kind, uint16_t id);
void itemremove(Screen& screen, Item& item);
// One item per id, an entry field before a text item before a selection box;
// rcFailed when some id had none.
ResultCode itemrangeremove(Screen& screen, uint16_t firstId, uint16_t lastId);

// Adds answer rcOk, or rcNoMemory with the screen as it was.
ResultCode entryfieldadd(Screen& screen, const EntryFieldDefinition& definition, const ColourSet& colours);
ResultCode textadd(Screen& screen, const TextDefinition& definition, const ColourSet& colours);
ResultCode selectionboxadd(Screen& screen, const SelectionBoxDefinition& definition, const ColourSet& colours);
ResultCode selectionboxentryadd(Item& box, const SelectionBoxEntry& entry);

// Values. Texts longer than an item holds are cut; a NUL ends a text.
ResultCode entryfieldsettext(Screen& screen, std::string_view text, uint16_t id);
const char* entryfieldtext(Screen& screen, uint16_t id);   // nullptr: no such field
// -1 when the field does not exist; 0 for an empty text or a text field.
int32_t entryfieldnumber(Screen& screen, uint16_t id);
// The same number in 64 bits, never cut to 32: a typed value too large for
// its command can be refused.
int64_t entryfieldwide(Screen& screen, uint16_t id);
int32_t entryfieldhex(Screen& screen, uint16_t id);
ResultCode textset(Screen& screen, uint16_t id, std::string_view text, bool redraw);
// -1 when the box does not exist or has no entries.
int32_t selectionboxvalue(Screen& screen, uint16_t id);
const char* selectionboxtext(Screen& screen, uint16_t id);   // nullptr: no box or no entry
