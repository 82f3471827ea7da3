#include "shell/main_screen.h"

#include "forms/screen_definition.h"
#include "platform/program_version.h"

namespace {

constexpr char kMenuTexts[kMainMenuEntries][25] = {
    "1)  Code Update",      "2)  Start/Stop Unit",  "3)  Inquiry",     "4)  Test Unit Ready",
    "5)  Read Capacity",    "6)  Mode Sense/Select", "7)  Log Dump",   "8)  Copy File",
    "9)  Format Unit",      "10) Drive Exerciser",  "11) Diagnostic",  "12) Reassign Blocks",
    "13) Read Defect Data", "14) Read Buffer",      "15) Read (10)",   "16) Single SCSI Command",
    "17) Mark Error Log",
};

constexpr FormItem kItems[] = {
    formfield(kMainOptionFieldId, 40, 20, 3, 2, fieldNumeric),
    formbox(kMainMenuBoxId, 2, 13, 25, {3, 6, 6, 4}, kMenuTexts),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 30, 2, kProgramVersion.data(), kHeading),
    formtext(2, 30, 3, "", kPlain),
    formtext(3, 15, 20, "Enter Option Number ==>", kHeading),
    formtext(4, 24, 23, "F3", kHeading),
    formtext(5, 26, 23, " Exit", kPlain),
    formtext(6, 36, 23, "F4", kHeading),
    formtext(7, 38, 23, " Rescan", kPlain),
    formtext(8, 65, 23, "F10", kHeading),
    formtext(9, 68, 23, " DOS Shell", kPlain),
    formtext(10, 15, 24, "For authorised drive service personnel only.", kPlain),
    formtext(0, 0, 4, "Target  0:", kHeading),
    formtext(1, 0, 5, "Target  1:", kHeading),
    formtext(2, 0, 6, "Target  2:", kHeading),
    formtext(3, 0, 7, "Target  3:", kHeading),
    formtext(4, 0, 8, "Target  4:", kHeading),
    formtext(5, 0, 9, "Target  5:", kHeading),
    formtext(6, 0, 10, "Target  6:", kHeading),
    formtext(7, 0, 11, "Target  7:", kHeading),
    formtext(8, 40, 4, "Target  8:", kHeading),
    formtext(9, 40, 5, "Target  9:", kHeading),
    formtext(10, 40, 6, "Target 10:", kHeading),
    formtext(11, 40, 7, "Target 11:", kHeading),
    formtext(12, 40, 8, "Target 12:", kHeading),
    formtext(13, 40, 9, "Target 13:", kHeading),
    formtext(14, 40, 10, "Target 14:", kHeading),
    formtext(15, 40, 11, "Target 15:", kHeading),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kMainScreen = {kSections, nullptr};

constexpr uint16_t kTargetFieldWidth = 26;
constexpr uint16_t kTargetsPerColumn = 8;
constexpr uint16_t kTargetFieldColumns[] = {12, 52};
constexpr uint16_t kTargetFirstRow = 4;

} // namespace

ResultCode TargetFieldsAdd(Screen& screen, const TargetTable& table)
{
    const ColourSet colours = textcolours({colourYellow, colourBlack});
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
        return nullptr;
    }
    return screen;
}

