#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeBitRow(1001, "RLEC", {6, 11}, 2, 0, {16, 11}),
    ModeBitRow(1002, "QErr", {6, 13}, 3, 1, {16, 13}),
    ModeBitRow(1003, "DQue", {22, 13}, 3, 0, {32, 13}),
    ModeBitRow(1004, "EECA", {6, 15}, 4, 7, {16, 15}),
    ModeBitRow(1005, "RAENP", {22, 15}, 4, 2, {32, 15}),
    ModeBitRow(1006, "UAAENP", {38, 15}, 4, 1, {48, 15}),
    ModeBitRow(1007, "EAENP", {54, 15}, 4, 0, {64, 15}),
    ModeFourBitRow(1008, "Que Algorigthm Modifier", {5, 17}, 3, 4, {30, 17}, 4, 3),
    ModeNumberRow(1009, "Rdy AEN Holdoff Period", {40, 17}, 6, 2, {65, 17}, 7, 6),
};

} // namespace

extern const ModePageForm kModePage0Ah = {0x0A, "Mode Page Ah", kFields};
