#include "forms/pick_lists.h"

#include <memory>
#include <vector>

#include "forms/display.h"
#include "forms/event.h"
#include "forms/help_hints.h"
#include "forms/screen.h"
#include "platform/file_pattern.h"

namespace {

constexpr int kHintRow = 25;
constexpr uint16_t kPickBoxId = 0;
constexpr int kTargetIds = 16;
constexpr char kTargetTexts[kTargetIds][3] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                               "8", "9", "10", "11", "12", "13", "14", "15"};
constexpr uint16_t kFileRows = 10;
constexpr uint16_t kFileColumns = 200;
constexpr size_t kMostFiles = size_t{kFileRows} * kFileColumns;   // what the box can lay out
constexpr char kEveryFile[] = "*.*";

std::unique_ptr<Screen> pickscreen(const SelectionBoxDefinition& definition)
{
    ColourSet colours;
    colourdefault(colours);
    std::unique_ptr<Screen> screen = screencreate(colours);
    if (screen && selectionboxadd(*screen, definition, colours) != rcOk) {
        return nullptr;
    }
    return screen;
}

// Runs the box until Enter is pressed in it.
void pickrun(Screen& screen, const char* topic)
{
    helptopicattach(&screen, topic);
    screendraw(screen, false);
    for (;;) {
        EventRecord event;
        screengetevent(event, screen);
        // An untouched record means nothing could take focus: nothing to wait for.
        if (event.kind == 0 || (event.kind == itemSelectionBox && event.status == 0 && event.key == eventEnter)) {
            return;
        }
    }
}

} // namespace

void targetidpick(std::string& result, int column, int row)
{
    lineclear(kHintRow);
    result.assign(1, '0');
    std::unique_ptr<Screen> screen = pickscreen({kPickBoxId, static_cast<uint16_t>(column),
                                                 static_cast<uint16_t>(row), kTargetIds, 1, 3, 1, kTargetIds});
    if (!screen) {
        return;
    }
    Item* box = itemfind(*screen, kPickBoxId, itemSelectionBox);
    for (int id = 0; id < kTargetIds; ++id) {
        if (selectionboxentryadd(*box, {static_cast<int16_t>(id), kTargetTexts[id]}) != rcOk) {
            return;
        }
    }
    pickrun(*screen, "Target ID");
    if (const char* chosen = selectionboxtext(*screen, kPickBoxId)) {
        result = chosen;
    }
}

void filenamepick(std::string& text, int column, int row)
{
    lineclear(kHintRow);
    std::string pattern = text.empty() ? kEveryFile : text;
    std::vector<std::string> names = FilesMatching(pattern);
    text.clear();
    if (names.empty()) {
        return;
    }
    if (names.size() > kMostFiles) {
        names.resize(kMostFiles);
    }
    std::unique_ptr<Screen> screen = pickscreen({kPickBoxId, static_cast<uint16_t>(column),
                                                 static_cast<uint16_t>(row), 3, kFileRows, 13, kFileRows,
                                                 kFileColumns});
    if (!screen) {
        return;
    }
    Item* box = itemfind(*screen, kPickBoxId, itemSelectionBox);
    for (size_t i = 0; i < names.size(); ++i) {
        // Values count from 1; the box shows each name cut to its column.
        if (selectionboxentryadd(*box, {static_cast<int16_t>(i + 1), names[i].c_str()}) != rcOk) {
            return;
        }
    }
    if (names.size() > 1) {
        pickrun(*screen, "Filename");
    }
    int32_t chosen = selectionboxvalue(*screen, kPickBoxId);
    if (chosen >= 1 && static_cast<size_t>(chosen) <= names.size()) {
        text = FilePatternSplit(pattern).directory + names[static_cast<size_t>(chosen) - 1];
    }
}
