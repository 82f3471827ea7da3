#include "modepages/mode_forms.h"

namespace {

// Bytes of the mode data: the header, then the block descriptor. Number of
// Blocks is the descriptor's first four bytes as one number.
constexpr ModeField kFields[] = {
    ModeTextRow(1001, "Medium Type", {6, 11}, 1, {32, 11}, 5),
    ModeBitRow(1002, "WP", {42, 11}, 2, 7, {48, 11}, modeFieldFixed),
    ModeBitRow(1003, "DPOFUA", {54, 11}, 2, 4, {64, 11}, modeFieldFixed),
    ModeNumberRow(1004, "Number of Blocks", {6, 13}, 4, 4, {32, 13}, 12, 11, modeFieldAlwaysEditable),
    ModeNumberRow(1005, "Block Length", {6, 15}, 9, 3, {32, 15}, 12, 11, modeFieldAlwaysEditable),
};

} // namespace

extern const ModePageForm kModeHeaderForm = {0x00, "Mode Header & Block Desc.", kFields, {}, " Select", modeFormHeader};
