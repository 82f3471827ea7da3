#pragma once

// A form written as constant tables, and the one routine that builds its
// screen: entry fields, then selection boxes with their entries, then the
// labels, then its help topic. That order is the form's tab order.
//
//   constexpr char kLabels[][40] = {"Orvane Storage Systems Division", "Inquiry", ...};
//   constexpr LabelPosition kPositions[] = {{26, 1}, {36, 2}, ...};
//   constexpr LabelColours kColours[] = {{7, 1}, {7, 1}, ...};
//   constexpr LabelTable kLabelTables[] = {labeltable(kLabels, kPositions, kColours)};
//   constexpr EntryFieldDefinition kFields[] = {{0, 40, 8, 2, 1, fieldNumeric}};
//   constexpr ScreenDefinition kForm = {kFields, {}, kLabelTables, "Inquiry"};
//   std::unique_ptr<Screen> screen = screenbuild(kForm, {remembered texts, remembered choices});

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "forms/screen.h"

struct LabelPosition {
    uint16_t column;
    uint16_t row;
};

struct LabelColours {
    uint16_t foreground;
    uint16_t background;
};

// N labels in rows of one width: NUL-padded, or packed without terminators.
// Label i becomes the text item of id i.
struct LabelTable {
    const char* texts;
    uint16_t rowWidth;
    std::span<const LabelPosition> positions;
    std::span<const LabelColours> colours;
};

template <size_t N, size_t W>
constexpr LabelTable labeltable(const char (&texts)[N][W], const LabelPosition (&positions)[N],
                                const LabelColours (&colours)[N])
{
    return {texts[0], static_cast<uint16_t>(W), positions, colours};
}

// Rows of exactly W characters one after another: "Target  0:Target  1:".
template <size_t W, size_t M, size_t N>
constexpr LabelTable packedlabeltable(const char (&texts)[M], const LabelPosition (&positions)[N],
                                      const LabelColours (&colours)[N])
{
    static_assert(M - 1 == N * W, "one packed row per position");
    return {texts, static_cast<uint16_t>(W), positions, colours};
}

// A selection box and its entry texts; an entry's value is its row index.
struct BoxTable {
    SelectionBoxDefinition definition;
    const char* entryTexts;
    uint16_t rowWidth;
    uint16_t entryCount;
};

template <size_t N, size_t W>
constexpr BoxTable boxtable(const SelectionBoxDefinition& definition, const char (&texts)[N][W])
{
    return {definition, texts[0], static_cast<uint16_t>(W), static_cast<uint16_t>(N)};
}

struct ScreenDefinition {
    std::span<const EntryFieldDefinition> fields;
    std::span<const BoxTable> boxes;
    std::span<const LabelTable> labels;
    const char* helpTopic = nullptr;
};

// What the form remembers, asked for in build order. Unset: empty fields, first entries.
struct ScreenStartValues {
    std::function<std::string(size_t field)> fieldText;
    std::function<int(size_t box)> boxChoice;
};

// The steps of screenbuild, for forms that interleave their items differently.
// Each answers rcOk or the failing add's answer.
ResultCode screenaddfields(Screen& screen, std::span<const EntryFieldDefinition> fields, const ColourSet& colours,
                           const std::function<std::string(size_t field)>& fieldText);
ResultCode screenaddboxes(Screen& screen, std::span<const BoxTable> boxes, const ColourSet& colours,
                          const std::function<int(size_t box)>& boxChoice);
ResultCode screenaddlabels(Screen& screen, const LabelTable& labels);

// The screen, not yet drawn; nullptr when an add failed (nothing is left of it).
std::unique_ptr<Screen> screenbuild(const ScreenDefinition& definition, const ScreenStartValues& values = {});
