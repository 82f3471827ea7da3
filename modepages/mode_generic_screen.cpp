#include "modepages/mode_generic_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "forms/colour_names.h"
#include "forms/event.h"
#include "forms/form_run.h"
#include "forms/help_hints.h"
#include "forms/message_box.h"
#include "forms/screen_definition.h"
#include "modepages/mode_file_screen.h"
#include "modepages/mode_generic.h"
#include "modepages/mode_select_screen.h"
#include "platform/dos_format.h"

namespace {

constexpr size_t kBytesARow = 8;
constexpr size_t kBytesShown = 5 * kBytesARow;
constexpr uint16_t kFirstColumn = 16;
constexpr uint16_t kFirstRow = 14;
constexpr uint16_t kColumnStep = 6;
constexpr uint16_t kRowStep = 2;
// Pages longer than this in all show F7/F8 and "Page"; longer than the
// second also the current page's code.
constexpr size_t kWalkShownAbove = 24;
constexpr size_t kCodeShownAbove = 25;

constexpr FormItem kLegend[] = {
    formtext(0, 32, 24, "F4", kHeading), formtext(1, 34, 24, "Select", kPlain),
    formtext(2, 44, 24, "F5", kHeading), formtext(3, 46, 24, "Load", kPlain),
    formtext(4, 52, 24, "F6", kHeading), formtext(5, 54, 24, "Save", kPlain),
};
constexpr FormItem kWalkLegend[] = {
    formtext(6, 64, 24, "F7", kHeading), formtext(7, 66, 24, "UP", kPlain),
    formtext(8, 70, 24, "F8", kHeading), formtext(9, 72, 24, "Down", kPlain),
    formtext(10, 16, 12, "Page", kPlain),
};
constexpr uint16_t kCodeTextId = 11;
constexpr char kTopic[] = "Generic Page";
// A page longer than the rows shown says which of its bytes they hold.
constexpr uint16_t kShownTextId = 12;

// What one visit of the screen answers besides rcLeft (F3) and rcFailed.
enum GenericAnswer : uint16_t {
    answerRebuild = 0x100,   // the screen built again: another page, other rows, loaded data
    answerSelected,
    answerBack,
};

struct GenericScreen {
    const ModeGenericVisit& visit;
    size_t first = 0;   // the first byte shown
    size_t focus = 0;   // the byte that gets the focus

    std::span<uint8_t> page() const { return ModeCurrentPage(visit.held); }
    size_t shownEnd() const { return std::min(page().size(), first + kBytesShown); }
    uint16_t idOf(size_t offset) const
    {
        const ModeSensed& held = visit.held;
        return ModeGenericFieldId(held.layout, held.layout.pages[held.current].offset + offset);
    }

    // Every field shown back into the held data; the id of a refused one (0: none).
    uint16_t store(Screen& screen) const
    {
        for (size_t offset = first; offset < shownEnd(); ++offset) {
            int64_t number = entryfieldwide(screen, idOf(offset));
            std::string message;
            ModeResult result =
                ModeGenericStore(visit.held, offset, number < 0 ? std::nullopt : ModeItemValue(number), message);
            if (result != modeOk) {
                failurebox(message.empty() ? ModeResultText(result) : message);
                return idOf(offset);
            }
        }
        return 0;
    }

    // Tab, Enter or Up/Down past the rows shown: the rows move to the byte.
    FormAnswer scroll(const EventRecord& event)
    {
        const size_t size = page().size();
        const size_t offset = static_cast<size_t>(event.id - idOf(0));
        if (event.kind != itemEntryField || offset >= size)
            return {};
        const size_t next = event.key == eventPrevious ? (offset + size - 1) % size : (offset + 1) % size;
        if (next >= first && next < first + kBytesShown)
            return {};
        const size_t row = next - next % kBytesARow;
        first = next < first ? row : row + kBytesARow - kBytesShown;
        focus = next;
        return {formAbandon, answerRebuild};
    }

    // Every page's code and length bytes take the hints of the first page's.
    void headerHints(Screen& screen) const
    {
        const ModeLayout& layout = visit.held.layout;
        for (size_t offset = first; offset < std::min(shownEnd(), kModePageHeaderLength); ++offset) {
            Item* item = itemfind(screen, idOf(offset), itemEntryField);
            std::optional<std::string> hint =
                helptopichint(kTopic, itemEntryField, ModeGenericFieldId(layout, layout.pages.front().offset + offset));
            if (item != nullptr && hint)
                item->hint = std::move(hint);
        }
    }

    FormAnswer select(Screen& screen) const
    {
        ModeSelectRequest request{visit.adapter, visit.store, visit.held, visit.target(), nullptr, {}, [&] {
                                      visit.under();
                                      screendraw(screen, false);
                                  }};
        uint16_t refused = 0;
        switch (ModeSelectRun(request, refused)) {
        case modeSelectSent: return {formAbandon, answerSelected};
        case modeSelectAborted: return {formAbandon, rcLeft};
        case modeSelectNotSent: break;
        }
        return {formAbandon, answerBack};
    }

    FormAnswer key(Screen& screen, const EventRecord& event)
    {
        if (uint16_t refused = store(screen); refused != 0) {
            focusset(screen, refused, itemEntryField);
            return {formRedraw};
        }
        switch (event.key) {
        case eventF7:
        case eventF8:
            ModeCurrentStep(visit.held, event.key == eventF8 ? 1 : -1);
            first = focus = 0;
            return {formAbandon, answerRebuild};
        case eventF4: return select(screen);
        case eventF5:
            if (!ModeFileExchange(visit.store, visit.held, modeFileIn))
                return {formRedraw};
            focus = screen.focused == nullptr ? first : static_cast<size_t>(screen.focused->id - idOf(0));
            return {formAbandon, answerRebuild};
        case eventF6:
            ModeFileExchange(visit.store, visit.held, modeFileOut);
            return {formRedraw};
        case eventNext:
        case eventEnter:
        case eventPrevious: return scroll(event);
        default: return {};
        }
    }

    // One visit of the screen for the current page and the rows shown.
    uint16_t run()
    {
        std::vector<FormItem> fields;
        for (size_t offset = first; offset < shownEnd(); ++offset) {
            const size_t n = offset - first;
            fields.push_back(formfield(idOf(offset), static_cast<uint16_t>(kFirstColumn + kColumnStep * (n % kBytesARow)),
                                       static_cast<uint16_t>(kFirstRow + kRowStep * (n / kBytesARow)), 5, 4,
                                       fieldNumeric));
        }
        const ModeLayout& layout = visit.held.layout;
        const size_t pagesLength = size_t{layout.end} - layout.pagesStart;
        const std::string code = DosFormat("%02X", layout.pages[visit.held.current].code);
        const FormItem codeText[] = {formtext(kCodeTextId, 22, 12, code.c_str(), kPlain)};
        const std::string shown = DosFormat("Bytes %zu-%zu of %zu", first, shownEnd() - 1, page().size());
        const FormItem shownText[] = {formtext(kShownTextId, 30, 12, shown.c_str(), kPlain)};
        std::vector<FormSection> sections = {{.items = fields}, {.items = kLegend}};
        if (pagesLength > kWalkShownAbove)
            sections.push_back({.items = kWalkLegend});
        if (pagesLength > kCodeShownAbove)
            sections.push_back({.items = codeText});
        if (page().size() > kBytesShown)
            sections.push_back({.items = shownText});
        const FormDefinition form = {sections, kTopic};

        FormHandlers handlers;
        handlers.under = visit.under;
        handlers.prepare = [&](Screen& screen) {
            for (size_t offset = first; offset < shownEnd(); ++offset)
                entryfieldsettext(screen, DosFormat("0x%02X", page()[offset]), idOf(offset));
            headerHints(screen);
            focusset(screen, idOf(focus), itemEntryField);
        };
        handlers.event = [&](Screen& screen, const EventRecord& event) { return key(screen, event); };
        return FormRun(form, visit.store, handlers);
    }
};

} // namespace

ModeGenericEnd ModeGenericRun(const ModeGenericVisit& visit)
{
    GenericScreen screen{visit};
    for (;;) {
        switch (screen.run()) {
        case answerRebuild: continue;
        case answerSelected: return modeGenericSelected;
        case answerBack: return modeGenericBack;
        case rcLeft: return modeGenericLeft;
        default: return modeGenericNoScreen;
        }
    }
}
