#include "forms/screen_labels.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>

namespace {

// A text item as it reads on the screen: columns first to end - 1.
struct Placed {
    std::string_view text;
    int row;
    int first;
    int end;
    uint16_t groupTop;
};

std::vector<Placed> placedtexts(const Screen& screen)
{
    std::vector<Placed> texts;
    for (const auto& item : screen.items) {
        const auto* text = std::get_if<TextItem>(&item->body);
        if (text == nullptr || !item->enabled) {
            continue;
        }
        std::string_view shown = text->text;
        size_t first = shown.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            continue;
        }
        size_t last = shown.find_last_not_of(' ');
        texts.push_back({shown.substr(first, last - first + 1), text->row, text->column + static_cast<int>(first),
                         text->column + static_cast<int>(last) + 1, item->groupTop});
    }
    return texts;
}

struct Extent {
    int row;
    int first;
    int end;
};

Extent extentof(const Item& item)
{
    if (const auto* field = std::get_if<EntryField>(&item.body)) {
        return {field->row, field->column, field->column + field->width};
    }
    const SelectionBox& box = std::get<SelectionBox>(item.body);
    return {box.row, box.column, box.column + box.visibleColumns * box.columnWidth};
}

// The head over columns first to end - 1 of a row group whose first row is top.
const Placed* columnhead(const std::vector<Placed>& texts, int top, int first, int end)
{
    int headRow = 0;
    for (const Placed& text : texts) {
        if (text.row < top) {
            headRow = std::max(headRow, text.row);
        }
    }
    const Placed* head = nullptr;
    int most = 0;
    for (const Placed& text : texts) {
        int overlap = std::min(end, text.end) - std::max(first, text.first);
        if (text.row == headRow && overlap > most) {
            head = &text;
            most = overlap;
        }
    }
    return head;
}

// A text of a row group after its own column head: "Target 3" for "3".
std::string headed(const std::vector<Placed>& texts, uint16_t groupTop, const Placed& text)
{
    if (groupTop != 0 && text.groupTop == groupTop) {
        if (const Placed* head = columnhead(texts, groupTop, text.first, text.end)) {
            return std::string(head->text) + " " + std::string(text.text);
        }
    }
    return std::string(text.text);
}

std::optional<std::string> grouplabel(const std::vector<Placed>& texts, const Item& item, const Extent& at)
{
    const Placed* head = columnhead(texts, item.groupTop, at.first, at.end);
    if (head == nullptr) {
        return std::nullopt;
    }
    const Placed* rowLabel = nullptr;
    for (const Placed& text : texts) {
        if (text.groupTop == item.groupTop && text.row == at.row && text.end <= at.first &&
            (rowLabel == nullptr || text.first < rowLabel->first)) {
            rowLabel = &text;
        }
    }
    if (rowLabel == nullptr) {
        return std::string(head->text);
    }
    return headed(texts, item.groupTop, *rowLabel) + ": " + std::string(head->text);
}

// The text nearest left of columns first and on, on the row.
const Placed* leftof(const std::vector<Placed>& texts, int row, int first)
{
    const Placed* left = nullptr;
    for (const Placed& text : texts) {
        if (text.row == row && text.end <= first && (left == nullptr || text.end > left->end)) {
            left = &text;
        }
    }
    return left;
}

// Another enabled entry field or box on the row between columns first and
// end - 1, not right beside the item: a unit box that follows its number
// shares the number's label.
bool itembetween(const Screen& screen, const Item& item, int row, int first, int end)
{
    constexpr int kBesideBlanks = 2;
    int nearestEnd = -1;
    for (const auto& other : screen.items) {
        if (other.get() == &item || !other->enabled || std::holds_alternative<TextItem>(other->body)) {
            continue;
        }
        Extent at = extentof(*other);
        int rows = 1;
        if (const auto* box = std::get_if<SelectionBox>(&other->body)) {
            rows = std::max(1, static_cast<int>(box->visibleRows));
        }
        if (row >= at.row && row < at.row + rows && at.first >= first && at.first < end) {
            nearestEnd = std::max(nearestEnd, at.end);
        }
    }
    return nearestEnd >= 0 && end - nearestEnd > kBesideBlanks;
}

bool keyname(std::string_view text)
{
    constexpr std::string_view kNames[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    return std::find(std::begin(kNames), std::end(kNames), text) != std::end(kNames);
}

} // namespace

std::string itemlabel(const Screen& screen, const Item& item)
{
    std::vector<Placed> texts = placedtexts(screen);
    Extent at = extentof(item);
    if (item.groupTop != 0) {
        if (std::optional<std::string> label = grouplabel(texts, item, at)) {
            return *label;
        }
    }
    const Placed* left = leftof(texts, at.row, at.first);
    // In a row group the row's own text labels each of its items.
    if (left == nullptr || (item.groupTop == 0 && itembetween(screen, item, at.row, left->end, at.first))) {
        return item.kind() == itemEntryField ? "Field" : "List";
    }
    // A text that touches the item ("0x") is part of its value; the label
    // stands before it.
    const Placed* before = left->end == at.first ? leftof(texts, at.row, left->first) : nullptr;
    if (before != nullptr) {
        return std::string(before->text) + " " + std::string(left->text);
    }
    return headed(texts, item.groupTop, *left);
}

std::vector<FunctionKey> functionkeys(const Screen& screen)
{
    std::vector<Placed> texts = placedtexts(screen);
    std::stable_sort(texts.begin(), texts.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.first < b.first;
    });
    std::vector<FunctionKey> keys;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (!keyname(texts[i].text)) {
            continue;
        }
        FunctionKey key{std::string(texts[i].text), {}};
        if (i + 1 < texts.size() && texts[i + 1].row == texts[i].row && !keyname(texts[i + 1].text)) {
            key.meaning = texts[i + 1].text;
        }
        keys.push_back(std::move(key));
    }
    return keys;
}
