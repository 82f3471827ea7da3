#include "shell/main_screen.h"

#include "forms/screen_definition.h"
#include "platform/program_version.h"

namespace {

constexpr char kTexts[][48] = {
    "Orvane Storage Systems Division",
    "ZEPHALIN Version 11.0F Beta",
    "",
    "Enter Option Number ==>",
    "F3",
    " Exit",
    "F4",
    " Rescan",
    "F10",
    " DOS Shell",
    "For authorised drive service personnel only.",
};
static_assert(std::string_view(kTexts[1]) == kProgramVersion);
constexpr LabelPosition kTextPositions[] = {{26, 1}, {30, 2},  {30, 3},  {15, 20}, {24, 23}, {26, 23},
                                            {36, 23}, {38, 23}, {65, 23}, {68, 23}, {15, 24}};
constexpr LabelColours kTextColours[] = {{7, 1}, {7, 1}, {7, 0}, {7, 1}, {7, 1}, {7, 0},
                                         {7, 1}, {7, 0}, {7, 1}, {7, 0}, {7, 0}};

constexpr char kTargetLabels[] = "Target  0:Target  1:Target  2:Target  3:Target  4:Target  5:Target  6:Target  7:"
                                 "Target  8:Target  9:Target 10:Target 11:Target 12:Target 13:Target 14:Target 15:";
constexpr LabelPosition kTargetLabelPositions[] = {{0, 4},  {0, 5},  {0, 6},  {0, 7},  {0, 8},  {0, 9},
                                                   {0, 10}, {0, 11}, {40, 4}, {40, 5}, {40, 6}, {40, 7},
                                                   {40, 8}, {40, 9}, {40, 10}, {40, 11}};
constexpr LabelColours kTargetLabelColours[] = {{7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1},
                                                {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}, {7, 1}};

constexpr LabelTable kLabels[] = {
    labeltable(kTexts, kTextPositions, kTextColours),
    packedlabeltable<10>(kTargetLabels, kTargetLabelPositions, kTargetLabelColours),
};

constexpr EntryFieldDefinition kFields[] = {{kMainOptionFieldId, 40, 20, 3, 2, fieldNumeric}};

constexpr char kMenuTexts[kMainMenuEntries][25] = {
    "1)  Code Update",      "2)  Start/Stop Unit",  "3)  Inquiry",     "4)  Test Unit Ready",
    "5)  Read Capacity",    "6)  Mode Sense/Select", "7)  Log Dump",   "8)  Copy File",
    "9)  Format Unit",      "10) Drive Exerciser",  "11) Diagnostic",  "12) Reassign Blocks",
    "13) Read Defect Data", "14) Read Buffer",      "15) Read (10)",   "16) Single SCSI Command",
    "17) Mark Error Log",
};
constexpr BoxTable kBoxes[] = {boxtable({kMainMenuBoxId, 2, 13, 3, 6, 25, 6, 4}, kMenuTexts)};

constexpr ScreenDefinition kMainScreen = {kFields, kBoxes, kLabels, nullptr};

// The menu number and the blanks after it.
constexpr int kMenuNumberWidth = 4;

constexpr uint16_t kTargetFieldWidth = 26;
constexpr uint16_t kTargetsPerColumn = 8;
constexpr uint16_t kTargetFieldColumns[] = {12, 52};
constexpr uint16_t kTargetFirstRow = 4;

} // namespace

ResultCode TargetFieldsAdd(Screen& screen, const TargetTable& table)
{
    ColourSet colours;
    colourdefault(colours);
    colours[slotRows] = 14;
    colours[slotRows + slotBackground] = 0;
    for (uint16_t id = 0; id < kTargetCount; ++id) {
        TextDefinition field = {static_cast<uint16_t>(kTargetFieldFirstId + id),
                                kTargetFieldColumns[id / kTargetsPerColumn],
                                static_cast<uint16_t>(kTargetFirstRow + id % kTargetsPerColumn), kTargetFieldWidth,
                                table[id].familyName};
        ResultCode added = textadd(screen, field, colours);
        if (added != rcOk) {
            return added;
        }
    }
    return rcOk;
}

std::unique_ptr<Screen> MainScreenBuild(const TargetTable& table)
{
    std::unique_ptr<Screen> screen = screenbuild(kMainScreen);
    if (screen != nullptr && TargetFieldsAdd(*screen, table) != rcOk) {
        screendestroy(screen);
    }
    return screen;
}

const char* MainMenuEntryName(int value)
{
    return value >= 0 && value < kMainMenuEntries ? kMenuTexts[value] + kMenuNumberWidth : "";
}
