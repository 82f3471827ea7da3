#include "emulator/family_pages.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"

namespace {

constexpr size_t kInquiryEnd = 158;
constexpr size_t kExtraStart = 36;
constexpr uint8_t kPageHeader = 4;
constexpr uint8_t kMarkerType = 0xF6;   // the entry type of a marker, in either log

// Text at an offset, blank padded to its width.
void PutText(std::vector<uint8_t>& bytes, size_t offset, size_t width, const char* text)
{
    const size_t length = std::min(width, std::strlen(text));
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), width, ' ');
    std::copy_n(text, length, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::vector<uint8_t> PageOf(uint8_t code, size_t length)
{
    std::vector<uint8_t> page(length, 0);
    page[1] = code;
    page[3] = static_cast<uint8_t>(length - kPageHeader);
    return page;
}

bool KeepsTwoRevisions(const FamilyProfile& profile)
{
    return profile.generation <= 10;
}

} // namespace

std::vector<uint8_t> FamilyInquiryExtra(const FamilyProfile& profile)
{
    std::vector<uint8_t> data(kInquiryEnd, 0);
    if (KeepsTwoRevisions(profile)) {
        PutText(data, 36, 8, profile.serial);
        PutText(data, 44, 12, "75G3091RAM01");
    } else {
        PutText(data, 36, 10, profile.serial);
        PutText(data, 46, 10, "86H4172MCL");
    }
    PutText(data, 98, 4, profile.plant);
    PutText(data, 102, 2, "98");        // year of manufacture
    PutText(data, 104, 3, "060");       // day of the year
    PutText(data, 114, 12, "09N3904ASSY1");
    PutText(data, 126, 10, "EC H12345");
    PutText(data, 136, 12, "09N3911CARD1");
    PutText(data, 148, 10, "EC F54321");
    return std::vector<uint8_t>(data.begin() + kExtraStart, data.end());
}

std::vector<uint8_t> FamilyPage03(const FamilyProfile& profile, uint32_t loadId)
{
    std::vector<uint8_t> page = PageOf(0x03, 40);
    WriteBe32(&page[8], loadId);
    PutText(page, 24, 12, "75G3090ROS01");
    PutText(page, 36, 4, profile.generation <= 10 ? "S0A4" : "S1B7");
    return page;
}

std::vector<uint8_t> FamilyPage80(const FamilyProfile& profile)
{
    std::vector<uint8_t> page = PageOf(0x80, 40);
    if (KeepsTwoRevisions(profile)) {
        PutText(page, 4, 8, "");
        PutText(page, 12, 8, profile.serial);
    } else {
        // The serial number right-aligned in bytes 4 to 19.
        const size_t length = std::strlen(profile.serial);
        PutText(page, 4, 16 - length, "");
        PutText(page, 20 - length, length, profile.serial);
    }
    return page;
}

std::vector<uint8_t> FamilyPage82(const FamilyProfile& profile)
{
    std::vector<uint8_t> page = PageOf(0x82, 44);
    PutText(page, 4, 40, "");
    PutText(page, 7, 1, "H");
    PutText(page, 10, 3, profile.serial + 7);
    PutText(page, 16, 6, profile.serial + 2);
    return page;
}

std::vector<uint8_t> FamilyPage83(const FamilyProfile& profile)
{
    std::vector<uint8_t> page = PageOf(0x83, 16);
    page[4] = 0x01;   // binary identifier
    page[5] = 0x03;   // NAA
    page[7] = 8;
    std::copy(profile.worldWideName.begin(), profile.worldWideName.end(), page.begin() + 8);
    return page;
}

std::vector<uint8_t> FamilyPageD1(const FamilyProfile& profile)
{
    std::vector<uint8_t> page = PageOf(0xD1, 84);
    PutText(page, 4, 16, "MEDIA 95MM 3D");
    PutText(page, 20, 16, "MTR");
    PutText(page, 23, 10, profile.serial);
    PutText(page, 36, 16, "FLX");
    PutText(page, 39, 10, profile.serial);
    PutText(page, 52, 16, "ACT");
    PutText(page, 55, 10, profile.serial);
    PutText(page, 68, 16, "");
    return page;
}

std::vector<uint8_t> FamilyPageD2(const FamilyProfile& profile)
{
    std::vector<uint8_t> page = PageOf(0xD2, 36);
    PutText(page, 4, 16, "CRD");
    PutText(page, 7, 10, profile.serial);
    PutText(page, 20, 16, "");
    return page;
}

std::vector<uint8_t> FamilyMemory(const FamilyProfile& profile)
{
    std::vector<uint8_t> memory(kFamilyMemoryEnd - kFamilyMemoryFirst);
    for (size_t i = 0; i < memory.size(); ++i) {
        memory[i] = static_cast<uint8_t>(kFamilyMemoryFirst + i + profile.generation);
    }
    return memory;
}

std::vector<uint8_t> FamilyMarkerEntry(const ErrorLogMarker& marker, uint16_t entryLength)
{
    std::vector<uint8_t> entry(entryLength, 0);
    WriteLe32(entry.data(), 0x00F00000);
    entry[4] = kMarkerType;
    std::copy_n(marker.begin(), std::min<size_t>(marker.size(), entryLength - 5u), entry.begin() + 5);
    return entry;
}
