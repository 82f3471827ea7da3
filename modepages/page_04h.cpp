#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeNumberRow(1001, "Number of Cylinders", {5, 11}, 2, 3, {30, 11}, 9, 8),
    ModeNumberRow(1002, "Number of Heads", {40, 11}, 5, 1, {65, 11}, 7, 6),
    ModeNumberRow(1003, "Start Cyl-Write Precomp", {5, 13}, 6, 3, {30, 13}, 9, 8),
    ModeNumberRow(1004, "St Cyl-Red Wrt Current", {40, 13}, 9, 3, {65, 13}, 9, 8),
    ModeNumberRow(1005, "Drive Step Rate", {5, 15}, 12, 2, {30, 15}, 7, 6),
    ModeNumberRow(1006, "Landing Zone Cylinder", {40, 15}, 14, 3, {65, 15}, 9, 8),
    ModeNumberRow(1007, "Rotational Offset", {5, 17}, 18, 1, {30, 17}, 5, 4),
    ModeNumberRow(1008, "Medium Rotation Rate", {40, 17}, 20, 2, {65, 17}, 7, 6),
    ModeTwoBitRow(1009, "RPL", {6, 19}, 17, 0, {16, 19}),
};

} // namespace

extern const ModePageForm kModePage04h = {0x04, "Mode Page 4h", kFields};
