#include "modepages/mode_forms.h"

namespace {

constexpr ModeField kFields[] = {
    ModeFourBitRow(1001, "Protocol Identifier", {5, 11}, 3, 0, {30, 11}, 3, 2),
    ModeNumberRow(1002, "STT", {5, 13}, 4, 2, {30, 13}, 6, 5),
};

} // namespace

extern const ModePageForm kModePage19h = {0x19, "Mode Page 19h", kFields, {}, "Select"};
