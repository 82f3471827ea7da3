#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeBitRow(1001, "FAST40", {5, 14}, 15, 4, {12, 14}),
    ModeBitRow(1002, "FAST20", {16, 14}, 15, 3, {23, 14}),
    ModeBitRow(1003, "FAST10", {27, 14}, 15, 2, {34, 14}),
    ModeBitRow(1004, "FORCE8", {38, 14}, 15, 0, {45, 14}),
    ModeNumberRow(1005, "Interface Identifier", {5, 12}, 2, 2, {30, 12}, 7, 6),
    ModeNumberRow(1006, "Reselection Retry Count", {40, 12}, 14, 1, {65, 12}, 5, 4),
};

// The numbers' labels come first: they stand on the upper row.
constexpr uint8_t kLabelOrder[] = {4, 5, 0, 1, 2, 3};

} // namespace

extern const ModePageForm kModePage09h = {0x09, "Mode Page 9h", kFields, kLabelOrder};
