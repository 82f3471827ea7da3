#include "modepages/mode_forms.h"

namespace {

// The drive maker's own page: each bit's box stands 6 columns right of its label.
constexpr ModeField VendorBit(uint16_t id, const char* label, ModePlace labelAt, uint8_t byte, uint8_t bit)
{
    return ModeBitRow(id, label, labelAt, byte, bit, {static_cast<uint8_t>(labelAt.column + 6), labelAt.row});
}

constexpr ModeField kFields[] = {
    VendorBit(1001, "QPE", {8, 11}, 2, 7),
    VendorBit(1002, "UQE", {18, 11}, 2, 6),
    VendorBit(1003, "DWD", {28, 11}, 2, 5),
    VendorBit(1004, "ASDPE", {38, 11}, 3, 7),
    VendorBit(1005, "CMDAC", {48, 11}, 3, 5),
    VendorBit(1006, "RKTLE", {58, 11}, 3, 4),
    VendorBit(1007, "CPE", {68, 11}, 3, 0),
    VendorBit(1008, "TCHD", {8, 13}, 5, 7),
    VendorBit(1009, "TCC", {18, 13}, 5, 6),
    VendorBit(1010, "DSN", {28, 13}, 5, 5),
    VendorBit(1011, "FRDD", {38, 13}, 5, 4),
    VendorBit(1012, "DPSDP", {48, 13}, 5, 3),
    VendorBit(1013, "WPEN", {58, 13}, 5, 2),
    VendorBit(1014, "RRNDE", {68, 13}, 3, 1),
    VendorBit(1015, "CAEN", {8, 15}, 5, 1),
    VendorBit(1016, "LITF", {18, 15}, 5, 0),
    VendorBit(1017, "QEMC", {28, 15}, 8, 5),
    VendorBit(1018, "DRD", {38, 15}, 8, 4),
    VendorBit(1019, "DPW", {48, 15}, 3, 6),
    VendorBit(1020, "ADC", {58, 15}, 8, 6),
    VendorBit(1021, "DRRT", {8, 19}, 14, 7),
    VendorBit(1022, "DNR", {18, 19}, 14, 6),
    VendorBit(1023, "DUASS", {28, 19}, 14, 5),
    VendorBit(1024, "RTP", {38, 19}, 15, 7),
    VendorBit(1025, "RRC", {48, 19}, 15, 6),
    VendorBit(1026, "FCERT", {58, 19}, 15, 5),
    VendorBit(1027, "RCPF", {68, 19}, 15, 4),
    ModeFourBitRow(1100, "LED Mode", {8, 17}, 8, 0, {18, 17}, 5, 4),
    ModeNumberRow(1101, "Command Aging Time Limit", {28, 17}, 10, 2, {53, 17}, 7, 6),
    ModeNumberRow(1102, "QPE Threshold", {8, 21}, 12, 1, {23, 21}, 5, 4),
    ModeNumberRow(1103, "QPE-2 Threshold", {38, 21}, 13, 1, {55, 21}, 5, 4),
};

} // namespace

extern const ModePageForm kModePage00h = {0x00, "Mode Page 0h", kFields, {}, " Select", modeFormRelabel};
