#include "modepages/mode_forms.h"

namespace {

// Rows in the order the fields are added: the bits first.
constexpr ModeField kFields[] = {
    ModeBitRow(1011, "IC", {5, 11}, 2, 7, {8, 11}),
    ModeBitRow(1012, "ABPF", {12, 11}, 2, 6, {17, 11}),
    ModeBitRow(1013, "CAP", {21, 11}, 2, 5, {25, 11}),
    ModeBitRow(1014, "DISC", {29, 11}, 2, 4, {34, 11}),
    ModeBitRow(1015, "SIZE", {38, 11}, 2, 3, {43, 11}),
    ModeBitRow(1001, "WCE", {47, 11}, 2, 2, {51, 11}),
    ModeBitRow(1002, "MF", {55, 11}, 2, 1, {58, 11}),
    ModeBitRow(1003, "RCD", {62, 11}, 2, 0, {66, 11}),
    ModeBitRow(1016, "FSW", {5, 19}, 12, 7, {9, 19}),
    ModeBitRow(1017, "LBCSS", {13, 19}, 12, 6, {19, 19}),
    ModeBitRow(1018, "DRA", {23, 19}, 12, 5, {27, 19}),
    ModeFourBitRow(1004, "Demnd Rd Retention Prty", {5, 13}, 3, 4, {30, 13}, 4, 3),
    ModeFourBitRow(1005, "Wrt Retention Priority", {40, 13}, 3, 0, {65, 13}, 4, 3),
    ModeNumberRow(1006, "Disabl Prefetch Tran Len", {5, 15}, 4, 2, {30, 15}, 7, 6),
    ModeNumberRow(1007, "Minimum Pre-fetch", {40, 15}, 6, 2, {65, 15}, 7, 6),
    ModeNumberRow(1008, "Maximum Pre-fetch", {5, 17}, 8, 2, {30, 17}, 7, 6),
    ModeNumberRow(1009, "Max Pre-fetch Ceiling", {40, 17}, 10, 2, {65, 17}, 7, 6),
    ModeNumberRow(1010, "Number of Cache Segment", {40, 19}, 13, 1, {65, 19}, 5, 4),
    ModeNumberRow(1019, "Cache Segment Size", {5, 21}, 14, 2, {30, 21}, 7, 6),
    ModeNumberRow(1020, "Non-Cache Segment Size", {40, 21}, 17, 3, {65, 21}, 10, 9),
};

// Labels go row by row across the screen.
constexpr uint8_t kLabelOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 15, 16, 8, 9, 10, 17, 18, 19};

} // namespace

extern const ModePageForm kModePage08h = {0x08, "Mode Page 8h", kFields, kLabelOrder};
