#pragma once

// A form written as constant tables, and the one routine that builds its
// screen. Each row of a table is one item together with what it remembers
// in the option store; a row group lays out the per-SCSI-ID rows once. The
// sections are built in order, and so is each table: that is the ring (tab)
// order.
//
//   constexpr FormItem kItems[] = {
//       formfield(0, 40, 8, 3, 2, fieldNumeric, {.key = "TargetID", .size = 2}, pickTarget),
//       formbox(0, 40, 11, kOneOfTwo, kYesNo, {.key = "InquiryEVPD", .defaultValue = 1}),
//       formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
//       ...};
//   constexpr FormSection kSections[] = {{.items = kItems}};
//   constexpr FormDefinition kForm = {kSections, "Inquiry"};
//   std::unique_ptr<Screen> screen = screenbuild(kForm, &store);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "forms/colour_names.h"
#include "forms/option_store.h"
#include "forms/screen.h"

enum NumberFormat : uint8_t {
    formatDecimal,    // "%d", "%ld"
    formatUnsigned,   // "%u", "%lu"
    formatHex2,       // "0x%02X"
    formatHex6,       // "0x%06lX"
    formatText,       // the field holds a text, not a number
};

// Which way a value goes between the form and the option store.
enum RememberedUse : uint8_t {
    rememberReadWrite,   // started from the store, put back
    rememberReadOnly,    // started from the store, never put back
    rememberWriteOnly,   // starts on its default (the store not read), put back
};

// What an entry field or a selection box keeps in the option store. In a
// row group the key and the default text carry the row's SCSI ID for %d.
struct Remembered {
    const char* key = nullptr;            // nullptr: starts empty (a box on its default) and is not kept
    uint16_t size = 2;                    // 2 or 4 bytes for a number; a box keeps 2
    NumberFormat format = formatDecimal;
    uint32_t defaultValue = 0;            // a box: the value of the entry it starts on
    const char* defaultText = nullptr;    // formatText
    RememberedUse use = rememberReadWrite;
};

// What Enter in an entry field opens.
enum FieldPick : uint8_t {
    pickNone,
    pickTarget,   // targetidpick when the number is not 0 to 15; F2 refuses such a number
    pickFile,     // filenamepick from the field's text as pattern
};

struct PickPlace {
    uint16_t column = 0;
    uint16_t row = 0;
};

// Entry texts in rows of one width; an entry's value is its row index.
struct EntryTexts {
    const char* texts = nullptr;
    uint16_t rowWidth = 0;
    uint16_t count = 0;
};

template <size_t N, size_t W>
constexpr EntryTexts entrytexts(const char (&texts)[N][W])
{
    return {texts[0], static_cast<uint16_t>(W), static_cast<uint16_t>(N)};
}

struct BoxLayout {
    uint16_t visibleColumns = 1;
    uint16_t visibleRows = 1;
    uint16_t layoutRows = 1;
    uint16_t layoutColumns = 1;
};

// A choice of two shown one at a time: Space toggles it.
constexpr BoxLayout kOneOfTwo = {1, 1, 1, 2};

// The kinds of row of a row group; a form may name more as further bits.
enum RowKind : uint8_t {
    rowUsable = 1,
    rowUnusable = 2,
};
constexpr uint8_t kEveryRow = 0xFF;

// One item of a form. In a row group the id is added to the row's id and
// the row to the row's screen row, and a text carries the row's SCSI ID for %d.
struct FormItem {
    ItemKind kind = itemText;
    uint16_t id = 0;
    uint16_t column = 0;
    uint16_t row = 0;
    uint16_t width = 0;           // text: cells (0: its length); field: cells; box: column width
    uint16_t maxLength = 0;       // field: characters
    FieldType type = fieldText;   // field
    BoxLayout layout{};           // box
    const char* text = "";        // text
    EntryTexts entries{};         // box
    ColourSet colours = kColoursTakeDefaults;
    std::optional<ColourSet> monochrome;   // instead of colours on a black-and-white display
    Remembered remembered{};
    FieldPick pick = pickNone;
    PickPlace pickAt{};
    bool enabled = true;          // false: built disabled, neither drawn nor focused
    uint8_t rowKinds = kEveryRow; // in a row group: the kinds of row that have the item
};

// The common part of the makers: kind, id, place and size.
constexpr FormItem formitem(ItemKind kind, uint16_t id, uint16_t column, uint16_t row, uint16_t width)
{
    FormItem item;
    item.kind = kind;
    item.id = id;
    item.column = column;
    item.row = row;
    item.width = width;
    return item;
}

// A text item in foreground on background (the other slots from the screen's defaults).
constexpr FormItem formtext(uint16_t id, uint16_t column, uint16_t row, const char* text, ColourPair colours,
                            uint16_t width = 0)
{
    FormItem item = formitem(itemText, id, column, row, width);
    item.text = text;
    item.colours = textcolours(colours);
    return item;
}

constexpr FormItem formfield(uint16_t id, uint16_t column, uint16_t row, uint16_t width, uint16_t maxLength,
                             FieldType type, Remembered remembered = {}, FieldPick pick = pickNone,
                             PickPlace pickAt = {})
{
    FormItem item = formitem(itemEntryField, id, column, row, width);
    item.maxLength = maxLength;
    item.type = type;
    item.remembered = remembered;
    item.pick = pick;
    item.pickAt = pickAt;
    return item;
}

template <size_t N, size_t W>
constexpr FormItem formbox(uint16_t id, uint16_t column, uint16_t row, uint16_t columnWidth, BoxLayout layout,
                           const char (&entries)[N][W], Remembered remembered = {})
{
    FormItem item = formitem(itemSelectionBox, id, column, row, columnWidth);
    item.layout = layout;
    item.entries = entrytexts(entries);
    item.remembered = remembered;
    return item;
}

// The item as it stands, with other colours.
constexpr FormItem formcoloured(FormItem item, const ColourSet& colours,
                                std::optional<ColourSet> monochrome = std::nullopt)
{
    item.colours = colours;
    item.monochrome = monochrome;
    return item;
}
// The item only on the kinds of row given.
constexpr FormItem formonrows(FormItem item, uint8_t rowKinds)
{
    item.rowKinds = rowKinds;
    return item;
}
constexpr FormItem formdisabled(FormItem item)
{
    item.enabled = false;
    return item;
}

// The per-SCSI-ID rows of a form: row n (0 to count - 1) stands on screen
// row firstRow + n and its items take the ids idBase + idStep * n + item id.
struct RowGroup {
    uint16_t idBase = 0;
    uint16_t idStep = 0;
    uint16_t firstRow = 0;
    uint16_t count = 0;
    std::span<const FormItem> items;

    constexpr uint16_t rowid(int n) const { return static_cast<uint16_t>(idBase + idStep * n); }
    // The row of an id at the row's own id (offset 0); -1 for an id of no row.
    constexpr int rowof(uint16_t id) const
    {
        if (idStep == 0 || id < idBase || (id - idBase) / idStep >= count) {
            return -1;
        }
        return (id - idBase) / idStep;
    }
};

// The kind of row n (a RowKind bit); without one every row is usable.
using RowKindOf = std::function<uint8_t(int n)>;

// One part of a form: a table of items, or a row group.
struct FormSection {
    std::span<const FormItem> items{};
    const RowGroup* rows = nullptr;
};

struct FormDefinition {
    std::span<const FormSection> sections;
    const char* helpTopic = nullptr;
};

// An item of the form as built: its table row, its id and its screen row.
struct FormPlace {
    const FormItem* item = nullptr;
    uint16_t id = 0;
    uint16_t row = 0;
    int target = -1;   // the row's SCSI ID in a row group
};

// Calls visit for every item the form has, in build order.
void formforeach(const FormDefinition& form, const RowKindOf& rowKind,
                 const std::function<void(const FormPlace& place)>& visit);
// The place of the item (id, kind); one without an item when the form has none.
FormPlace formfind(const FormDefinition& form, const RowKindOf& rowKind, uint16_t id, ItemKind kind);

// The screen, not yet drawn; nullptr when an add failed (nothing is left of
// it). With a store, fields and boxes start from what they remember (a
// missing key is stored with its default); without one, empty and on their
// first entries.
std::unique_ptr<Screen> screenbuild(const FormDefinition& form, OptionStore* store = nullptr,
                                    const RowKindOf& rowKind = {});

// One item of a table added to a built screen, as screenbuild adds it
// without a store: empty, or on its first entry.
ResultCode formitemadd(Screen& screen, const FormItem& item);

// The hints of the help topic on the screen's items (when the help hooks
// are installed); a screen that changes its items takes its topic again.
void screentopic(Screen& screen, const char* topic);

// Numbers, texts and choices of the screen put back under their keys, in build order.
void screensave(OptionStore& store, Screen& screen, const FormDefinition& form, const RowKindOf& rowKind = {});

// Enables (or disables) the items of the tables that are built enabled;
// items built disabled stay so.
void screenshow(Screen& screen, std::span<const FormItem> items, bool shown);
void screenshowrows(Screen& screen, const RowGroup& rows, bool shown, const RowKindOf& rowKind = {});
