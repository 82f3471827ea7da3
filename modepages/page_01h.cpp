#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeBitRow(1001, "AWRE", {6, 11}, 2, 7, {16, 11}),
    ModeBitRow(1002, "ARRE", {22, 11}, 2, 6, {32, 11}),
    ModeBitRow(1003, "TB", {38, 11}, 2, 5, {48, 11}),
    ModeBitRow(1004, "RC", {54, 11}, 2, 4, {64, 11}),
    ModeBitRow(1005, "EER", {6, 13}, 2, 3, {16, 13}),
    ModeBitRow(1006, "PER", {22, 13}, 2, 2, {32, 13}),
    ModeBitRow(1007, "DTE", {38, 13}, 2, 1, {48, 13}),
    ModeBitRow(1008, "DCR", {54, 13}, 2, 0, {64, 13}),
    ModeNumberRow(1009, "Read Retry Count", {5, 15}, 3, 1, {30, 15}, 5, 4),
    ModeNumberRow(1010, "Correction Span", {40, 15}, 4, 1, {65, 15}, 5, 4),
    ModeNumberRow(1011, "Head Offset Count", {5, 17}, 5, 1, {30, 17}, 5, 4),
    ModeNumberRow(1012, "Data Strobe Offset Count", {40, 17}, 6, 1, {65, 17}, 5, 4),
    ModeNumberRow(1013, "Write Retry Count", {5, 19}, 8, 1, {30, 19}, 5, 4),
    ModeNumberRow(1014, "Recovery Time Limit", {40, 19}, 10, 2, {65, 19}, 7, 6),
};

} // namespace

extern const ModePageForm kModePage01h = {0x01, "Mode Page 1h", kFields};
