#include <cctype>

#include "modepages/mode_forms.h"

namespace {

constexpr ModePageListEntry kPageList[] = {
    {"Header And Block Descriptor          (0x/)", '/', &kModeHeaderForm},
    {"Vendor Unique Parameters             (0x0)", '0', &kModePage00h},
    {"Error Recovery Parameters            (0x1)", '1', &kModePage01h},
    {"Disconnect/Reconnect Parameters      (0x2)", '2', &kModePage02h},
    {"Format Device Parameters             (0x3)", '3', &kModePage03h},
    {"Rigid Disk Drive Geometry Parameters (0x4)", '4', &kModePage04h},
    {"Error Recovery Parameters for Verify (0x7)", '7', &kModePage07h},
    {"Read Caching Parameters              (0x8)", '8', &kModePage08h},
    {"Peripheral Device Parameters         (0x9)", '9', &kModePage09h},
    {"Mode Control Parameters              (0xA)", 'A', &kModePage0Ah},
    {"Notch Parameters                     (0xC)", 'C', &kModePage0Ch},
    {"SCSI Port Control(0x19)              (0xN)", 'N', &kModePage19h},
    {"Information Exception Control(0x1C)  (0xP)", 'P', &kModePage1Ch},
    {"Generic                              (0xZ)", 'Z', nullptr},
};

} // namespace

std::span<const ModePageListEntry> ModePageList()
{
    return kPageList;
}

std::optional<uint8_t> ModePageListTyped(char typed)
{
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    for (uint8_t value = 0; value < std::size(kPageList); ++value) {
        if (kPageList[value].typed == upper)
            return value;
    }
    return std::nullopt;
}
