#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeNumberRow(1001, "Read Buffer Full Ratio", {5, 11}, 2, 1, {30, 11}, 5, 4),
    ModeNumberRow(1002, "Write Buffer Empty Ratio", {40, 11}, 3, 1, {65, 11}, 5, 4),
    ModeNumberRow(1003, "Bus Inactivity Limit", {5, 13}, 4, 2, {30, 13}, 7, 6),
    ModeNumberRow(1004, "Disconnect Time Limit", {40, 13}, 6, 2, {65, 13}, 7, 6),
    ModeNumberRow(1005, "Connect Time Limit", {5, 15}, 8, 2, {30, 15}, 7, 6),
    ModeNumberRow(1006, "Maximum Burst Size", {40, 15}, 10, 2, {65, 15}, 7, 6),
    ModeTwoBitRow(1007, "DTDC", {5, 17}, 12, 0, {16, 17}),
    ModeBitRow(1008, "DIMM", {40, 17}, 12, 3, {65, 17}),
};

} // namespace

extern const ModePageForm kModePage02h = {0x02, "Mode Page 2h", kFields};
