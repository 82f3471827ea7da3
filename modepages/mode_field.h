#pragma once

// The fields of a page form over the held bytes: whether each is shown,
// how, and how an edited value goes back. A field is editable exactly when
// it is written back: when every one of its bits is set in the mask (or
// its row says always). A field that runs past the end of its page, or of
// the mask's page, is blank: no item shows it and nothing is written.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "modepages/mode_data.h"
#include "modepages/mode_form.h"
#include "modepages/mode_result.h"

enum ModeFieldState : uint8_t {
    modeFieldBlank,
    modeFieldReadOnly,
    modeFieldEditable,
};

struct ModeFieldView {
    ModeFieldState state = modeFieldBlank;
    uint64_t value = 0;   // the field's bits as held
};

ModeFieldView ModeFieldRead(const ModeField& field, const ModeFormBytes& bytes);

// The field as text: "0"/"1" for a bit, "00b" to "11b" for two bits, the
// number in decimal ("%ld", also the start text of an editable number),
// the method as one hexadecimal digit, hexadecimal texts as "0x" and two
// lower-case digits a byte (and "h" where the row says).
std::string ModeFieldText(const ModeField& field, uint64_t value);

struct ModeBoxShape {
    uint8_t visibleColumns;
    uint8_t visibleRows;
    uint8_t columnWidth;
    uint8_t layoutRows;
    uint8_t layoutColumns;
};

struct ModeBoxEntry {
    std::string text;
    uint8_t bits;   // what the entry writes into the field
};

// The selection box of an editable bit, two-bit or method field, its
// current entry the one of value; an entry's box value is its index. A
// sensed method the list does not hold gets an entry of its own, so that
// writing the box back keeps it. Other kinds have no box (no entries).
struct ModeBox {
    ModeBoxShape shape{};
    std::vector<ModeBoxEntry> entries;
    size_t current = 0;
};
ModeBox ModeFieldBox(const ModeField& field, uint64_t value);
// True for the kinds shown as a box when editable (bit, two-bit, method).
bool ModeFieldBoxed(const ModeField& field);

// What a screen read from a field's item: a box's value or an entry
// field's number; nullopt when the item cannot be read.
using ModeItemValue = std::optional<int64_t>;

// Writes one field's item value into the page bytes when the field is
// editable; anything else is left as held. A number outside its limits is
// refused with its message ("Field Value cannot exceed 15" for four bits),
// never cut.
ModeResult ModeFieldStore(const ModeField& field, ModeItemValue value, const ModeFormBytes& bytes,
                          std::string& message);

struct ModeWriteBack {
    ModeResult result = modeOk;
    const ModeField* field = nullptr;   // the refused field
    std::string message;                // its message
};

// Every field of the form in row order, stopping at the first refusal.
// read is asked only for editable fields.
ModeWriteBack ModeFormWriteBack(const ModePageForm& form, const ModeFormBytes& bytes,
                                const std::function<ModeItemValue(const ModeField&)>& read);
