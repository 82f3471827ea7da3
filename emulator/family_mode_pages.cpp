#include "emulator/family_mode_pages.h"

#include <array>

namespace {

struct FamilyPage {
    uint8_t code;
    uint8_t length;
    bool saveable;
    std::array<uint8_t, 22> parameters;   // page byte 2 on
    std::array<uint8_t, 22> changeable;
};

// Peripheral device page of the parallel SCSI drives: reselection retries changeable.
constexpr FamilyPage kParallelPort = {0x09, 0x0E, true,
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x0C},
                                      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x00}};
constexpr FamilyPage kFastParallelPort = {0x09, 0x0E, true,
                                          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x1C},
                                          {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0x00}};
// Notch page: fifteen zones, the active notch changeable, not saveable.
constexpr FamilyPage kNotch = {0x0C, 0x16, false,
                               {0x80, 0, 0x00, 0x0F, 0x00, 0x00, 0, 0, 0, 0, 0x00, 0x03, 0xE7, 0x07,
                                0, 0, 0, 0, 0, 0, 0x10, 0x08},
                               {0, 0, 0, 0, 0xFF, 0xFF}};
// Port control pages: the time-out changeable.
constexpr FamilyPage kFibrePort = {0x19, 0x06, true, {0, 0x00, 0x00, 0x64, 0, 0}, {0, 0, 0xFF, 0xFF, 0, 0}};
constexpr FamilyPage kSsaPort = {0x19, 0x06, true, {0, 0x02, 0x00, 0x64, 0, 0}, {0, 0, 0xFF, 0xFF, 0, 0}};
// Informational exceptions: PERF, DExcpt, Test, LogErr, the method and the
// counts changeable; method 6 (on request), or 2 (unit attention).
constexpr FamilyPage kExceptions = {0x1C, 0x0A, true,
                                    {0x00, 0x06, 0x00, 0x00, 0x17, 0x70, 0x00, 0x00, 0x00, 0x01},
                                    {0x8D, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
constexpr FamilyPage kExceptionsAttention = {0x1C, 0x0A, true,
                                             {0x00, 0x02, 0x00, 0x00, 0x17, 0x70, 0x00, 0x00, 0x00, 0x01},
                                             {0x8D, 0x0F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// The caching page at its full 20 bytes: segment counts and sizes.
constexpr FamilyPage kLongCaching = {0x08, 0x12, true,
                                     {0x04, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x08, 0x02,
                                      0x00, 0x00, 0x00, 0x00, 0x00},
                                     {0x9D, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xA0, 0xFF, 0xFF,
                                      0xFF, 0x00, 0x00, 0x00, 0x00}};
// Power condition: idle and standby timers.
constexpr FamilyPage kPowerCondition = {0x1A, 0x0A, true,
                                        {0x00, 0x03, 0x00, 0x00, 0x0B, 0xB8, 0x00, 0x00, 0x17, 0x70},
                                        {0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

struct FamilyPageRow {
    FamilyModel family;
    const FamilyPage* page;
};

constexpr FamilyPageRow kFamilyPages[] = {
    {emulatedQuartzScsi, &kParallelPort},   {emulatedQuartzScsi, &kNotch},
    {emulatedQuartzScsi, &kExceptions},     {emulatedQuartzSsa, &kSsaPort},
    {emulatedQuartzSsa, &kNotch},           {emulatedQuartzSsa, &kExceptions},
    {emulatedGarnetFcal, &kFibrePort},      {emulatedGarnetFcal, &kNotch},
    {emulatedGarnetFcal, &kExceptions},     {emulatedGarnetScsi, &kParallelPort},
    {emulatedGarnetScsi, &kNotch},          {emulatedGarnetScsi, &kExceptions},
    {emulatedOnyxFcal, &kFibrePort},        {emulatedOnyxFcal, &kExceptionsAttention},
    {emulatedBerylScsi, &kFastParallelPort}, {emulatedBerylScsi, &kExceptions},
    {emulatedTopazSsa, &kSsaPort},          {emulatedTopazSsa, &kExceptions},
    {emulatedJasperFcal, &kLongCaching},    {emulatedJasperFcal, &kNotch},
    {emulatedJasperFcal, &kFibrePort},      {emulatedJasperFcal, &kPowerCondition},
    {emulatedJasperFcal, &kExceptions},
};

// Changeable bits of a standard page byte, set anew.
struct MaskRow {
    FamilyModel family;
    uint8_t code;
    uint8_t byte;   // page byte
    uint8_t mask;
};

constexpr MaskRow kMasks[] = {
    // DTDC and the cylinder count changeable.
    {emulatedBerylScsi, 0x02, 12, 0x03},
    {emulatedBerylScsi, 0x04, 2, 0xFF},
    {emulatedBerylScsi, 0x04, 3, 0xFF},
    {emulatedBerylScsi, 0x04, 4, 0xFF},
    // Only the low bit of DTDC and the low four bits of the read retry count.
    {emulatedTopazSsa, 0x02, 12, 0x01},
    {emulatedTopazSsa, 0x01, 3, 0x0F},
};

// The vendor page of the newest family runs to 80 bytes, so that its
// answer to all pages is longer than a Mode Sense (6) can carry; its byte
// 14 holds the fast-format bit.
constexpr FamilyModel kLongVendorFamily = emulatedJasperFcal;
constexpr uint8_t kLongVendorLength = 0x4E;
constexpr size_t kFastFormatByte = 14;
constexpr uint8_t kFastFormatBit = 0x08;

} // namespace

void FamilyModePagesAdd(ModePageTable& pages, FamilyModel family)
{
    for (const FamilyPageRow& row : kFamilyPages) {
        if (row.family != family)
            continue;
        const FamilyPage& page = *row.page;
        pages.put(MakeModePage(page.code, std::span(page.parameters).first(page.length),
                               std::span(page.changeable).first(page.length), page.saveable));
    }
    for (const MaskRow& row : kMasks) {
        ModePage* page = pages.find(row.code);
        if (row.family == family && page != nullptr && row.byte < page->changeable.size())
            page->changeable[row.byte] = row.mask;
    }
    ModePage* vendor = pages.find(0x00);
    if (family == kLongVendorFamily && vendor != nullptr) {
        size_t size = 2 + size_t{kLongVendorLength};
        for (std::vector<uint8_t>* values : {&vendor->current, &vendor->changeable, &vendor->defaults, &vendor->saved}) {
            values->resize(size, 0);
            (*values)[1] = kLongVendorLength;
        }
        vendor->changeable[kFastFormatByte] = kFastFormatBit;
    }
}
