#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeBitRow(1001, "ND", {6, 11}, 2, 7, {16, 11}),
    ModeBitRow(1002, "LPN", {22, 11}, 2, 6, {32, 11}),
    ModeNumberRow(1003, "Max. Number Of Notches", {6, 13}, 4, 2, {32, 13}, 7, 6),
    ModeNumberRow(1004, "Active Notch", {42, 13}, 6, 2, {64, 13}, 7, 6),
    ModeNumberRow(1005, "Starting Cylinder", {6, 15}, 8, 3, {32, 15}, 9, 8),
    ModeNumberRow(1006, "Starting Head", {42, 15}, 11, 1, {64, 15}, 5, 4),
    ModeNumberRow(1007, "Ending Cylinder", {6, 17}, 12, 3, {32, 17}, 9, 8),
    ModeNumberRow(1008, "Ending Head", {42, 17}, 15, 1, {64, 17}, 5, 4),
    ModeHexRow(1009, "Pages Notched", {6, 19}, 16, 8, {32, 19}),
};

} // namespace

extern const ModePageForm kModePage0Ch = {0x0C, "Mode Page Ch", kFields};
