#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeBitRow(1001, "PERF", {6, 12}, 2, 7, {16, 12}),
    ModeBitRow(1002, "DExcpt", {22, 12}, 2, 3, {32, 12}),
    ModeBitRow(1003, "Test", {38, 12}, 2, 2, {48, 12}),
    ModeBitRow(1004, "RSVD", {6, 14}, 2, 1, {16, 14}),
    ModeBitRow(1005, "LogErr", {22, 14}, 2, 0, {32, 14}),
    ModeMethodRow(1006, "MRIE", {38, 14}, 3, 0, {48, 14}),
    ModeHexRow(1007, "Interval Timing", {5, 16}, 4, 4, {30, 16}, modeFieldHexSuffix),
    ModeHexRow(1008, "Report Count", {5, 18}, 8, 4, {30, 18}, modeFieldHexSuffix),
};

} // namespace

extern const ModePageForm kModePage1Ch = {0x1C, "Mode Page 1Ch", kFields};
