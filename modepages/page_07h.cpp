#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeBitRow(1001, "EER", {6, 11}, 2, 3, {16, 11}),
    ModeBitRow(1002, "PER", {22, 11}, 2, 2, {32, 11}),
    ModeBitRow(1003, "DTE", {38, 11}, 2, 1, {48, 11}),
    ModeBitRow(1004, "DCR", {54, 11}, 2, 0, {64, 11}),
    ModeNumberRow(1005, "Verify Retry Count", {5, 13}, 3, 1, {30, 13}, 5, 4),
    ModeNumberRow(1006, "Verify Correction Span", {40, 13}, 4, 1, {65, 13}, 5, 4),
    ModeNumberRow(1007, "Vrfy Recover Time Limit", {5, 15}, 10, 2, {30, 15}, 7, 6),
};

} // namespace

extern const ModePageForm kModePage07h = {0x07, "Mode Page 7h", kFields};
