#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeNumberRow(1001, "Tracks per Zone", {5, 11}, 2, 2, {30, 11}, 7, 6),
    ModeNumberRow(1002, "Alt. Sectors per Zone", {40, 11}, 4, 2, {65, 11}, 7, 6),
    ModeNumberRow(1003, "Alt. Tracks per Zone", {5, 13}, 6, 2, {30, 13}, 7, 6),
    ModeNumberRow(1004, "Alt. Tracks per LUN", {40, 13}, 8, 2, {65, 13}, 7, 6),
    ModeNumberRow(1005, "Sectors per Track", {5, 15}, 10, 2, {30, 15}, 7, 6),
    ModeNumberRow(1006, "Data Bytes/Phys. Sector", {40, 15}, 12, 2, {65, 15}, 7, 6),
    ModeNumberRow(1007, "Interleave", {5, 17}, 14, 2, {30, 17}, 7, 6),
    ModeNumberRow(1008, "Track Skew Factor", {40, 17}, 16, 2, {65, 17}, 7, 6),
    ModeNumberRow(1009, "Cylinder Skew Factor", {5, 19}, 18, 2, {30, 19}, 7, 6),
    ModeBitRow(1010, "SSEC", {6, 21}, 20, 7, {16, 21}),
    ModeBitRow(1011, "HSEC", {22, 21}, 20, 6, {32, 21}),
    ModeBitRow(1012, "RMB", {38, 21}, 20, 5, {48, 21}),
    ModeBitRow(1013, "SURF", {54, 21}, 20, 4, {64, 21}),
};

} // namespace

extern const ModePageForm kModePage03h = {0x03, "Mode Page 3h", kFields};
