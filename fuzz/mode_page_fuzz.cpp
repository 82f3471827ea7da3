// Any bytes as a Mode Sense answer (the first 255) and its changeable mask
// (the next 255), the rest as the values a screen's items hold and as the
// text of a mode data file: the walk, every form's field reads, texts,
// boxes and write-back, every form's items built on a screen and built
// again, the select list, the generic byte store and the file reader. No
// crash; a field that is not editable never changes; an accepted number
// reads back as stored; a form's items are the same in number after a
// rebuild and only an editable field has an item to read; the list is the
// held data but for byte 0 and the edits; the file written from held data
// loads back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "forms/screen.h"
#include "modepages/mode_field.h"
#include "modepages/mode_file.h"
#include "modepages/mode_form_items.h"
#include "modepages/mode_forms.h"
#include "modepages/mode_generic.h"
#include "modepages/mode_select.h"

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Item values drawn from the input, wrapping: small, large and negative ones.
class Values {
public:
    explicit Values(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    ModeItemValue next()
    {
        if (bytes_.empty())
            return 0;
        uint8_t kind = take();
        int64_t low = take() | take() << 8;
        switch (kind % 5) {
        case 0: return std::nullopt;
        case 1: return kind >> 3;
        case 2: return low;
        case 3: return -low;
        default: return low << 16 | take();
        }
    }

private:
    uint8_t take() { return bytes_[at_++ % bytes_.size()]; }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

void FieldsOf(ModeSensed& held, const ModePageForm& form, Values& values)
{
    ModeFormBytes bytes = ModeFormBytesOf(held, form);
    for (const ModeField& field : form.fields) {
        ModeFieldView view = ModeFieldRead(field, bytes);
        ModeFieldText(field, view.value);
        ModeFieldBox(field, view.value);
        std::vector<uint8_t> before(bytes.page.begin(), bytes.page.end());
        std::string message;
        ModeItemValue value = values.next();
        ModeResult stored = ModeFieldStore(field, value, bytes, message);
        bool changed = !std::equal(before.begin(), before.end(), bytes.page.begin());
        Check(!changed || (view.state == modeFieldEditable && stored == modeOk));
        if (stored == modeOk && view.state == modeFieldEditable && (field.kind == modeNumber || field.kind == modeFourBit))
            Check(ModeFieldRead(field, bytes).value == static_cast<uint64_t>(*value));
    }
}

void BuildOf(ModeSensed& held, const ModePageForm& form)
{
    ColourSet colours;
    colourdefault(colours);
    std::unique_ptr<Screen> screen = screencreate(colours);
    Check(ModeFormBuild(*screen, form, held, false) == rcOk);
    const size_t items = screen->items.size();
    Check(ModeFormBuild(*screen, form, held, true) == rcOk);
    Check(screen->items.size() == items);
    ModeFormBytes bytes = ModeFormBytesOf(held, form);
    for (const ModeField& field : form.fields)
        Check(ModeItemRead(*screen, field).has_value() == (ModeFieldRead(field, bytes).state == modeFieldEditable));
}

void SelectOf(const ModeSensed& held, const ModePageForm* form, Values& values)
{
    ModeSelectList list;
    ModeWriteBack outcome =
        ModeSelectPrepare(held, held.target, form, [&](const ModeField&) { return values.next(); }, list);
    if (outcome.result != modeOk)
        return;
    Check(list.length == held.layout.end && list.bytes[0] == 0);
    if (form == nullptr)
        Check(std::equal(held.data.begin() + 1, held.data.begin() + list.length, list.bytes.begin() + 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> input(data, size);
    ModeSensed held;
    std::copy_n(input.begin(), std::min(size, kModeBufferLength), held.data.begin());
    std::span<const uint8_t> rest = input.subspan(std::min(size, kModeBufferLength));
    std::copy_n(rest.begin(), std::min(rest.size(), kModeBufferLength), held.mask.begin());
    rest = rest.subspan(std::min(rest.size(), kModeBufferLength));
    if (ModeLayoutParse(held.data, held.layout) != modeOk)
        return 0;
    ModeLayoutParse(held.mask, held.maskLayout);
    held.sensed = true;
    Values values(rest);

    for (const ModePageListEntry& entry : ModePageList()) {
        SelectOf(held, entry.form, values);
        if (entry.form != nullptr) {
            ModeSensed work = held;
            BuildOf(work, *entry.form);
            FieldsOf(work, *entry.form, values);
        }
    }
    ModeSensed generic = held;
    for (size_t page = 0; page <= generic.layout.pages.size(); ++page) {
        std::string message;
        ModeGenericStore(generic, values.next().value_or(0) & 0xFF, values.next(), message);
        ModeCurrentStep(generic, 1);
    }

    // The file of the held data loads back to the same bytes.
    std::string text = ModeFileText(held);
    ModeFileReader reader;
    for (char c : text)
        Check(reader.take(c) || reader.full());
    Check(reader.finish());
    ModeSensed reloaded = held;
    reloaded.data.fill(0);
    Check(ModeFileTake(reader, reloaded) == modeOk);
    Check(std::equal(held.data.begin(), held.data.begin() + held.layout.end, reloaded.data.begin()));

    // The rest of the input as a file's text.
    ModeFileReader other;
    for (uint8_t c : rest) {
        if (!other.take(static_cast<char>(c)) || other.full())
            break;
    }
    if (other.finish())
        ModeFileTake(other, held);
    return 0;
}
