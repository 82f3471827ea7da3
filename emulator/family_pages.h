#pragma once

// The data an emulated family drive answers with: Inquiry bytes and vendor
// pages at the offsets of its generation, its drive memory, its log pages,
// and the reserved-area logs it ships with.

#include <array>
#include <cstdint>
#include <vector>

#include "emulator/family_profile.h"
#include "emulator/reserved_area_fixture.h"

using ErrorLogMarker = std::array<uint8_t, 16>;

// Standard Inquiry bytes from 36 on (to byte 157).
std::vector<uint8_t> FamilyInquiryExtra(const FamilyProfile& profile);
// Vital product data pages, whole with their 4-byte header.
std::vector<uint8_t> FamilyPage03(const FamilyProfile& profile, uint32_t loadId);
std::vector<uint8_t> FamilyPage80(const FamilyProfile& profile);
std::vector<uint8_t> FamilyPage82(const FamilyProfile& profile);
std::vector<uint8_t> FamilyPage83(const FamilyProfile& profile);
std::vector<uint8_t> FamilyPageD1(const FamilyProfile& profile);
std::vector<uint8_t> FamilyPageD2(const FamilyProfile& profile);

// Drive memory 200h to 3FFh (address 200h first).
constexpr uint32_t kFamilyMemoryFirst = 0x200;
constexpr uint32_t kFamilyMemoryEnd = 0x400;
std::vector<uint8_t> FamilyMemory(const FamilyProfile& profile);

// Log Sense pages of the log-page generations (14 to 16).
std::vector<uint8_t> FamilyStatisticsPage(const FamilyProfile& profile);
std::vector<uint8_t> FamilyInternalLogPage(const std::vector<ErrorLogMarker>& markers);

// The reserved-area logs a drive of generations 9 to 13 ships with.
ReservedAreaFixture FamilyReservedArea(const FamilyProfile& profile);
// A marker as an entry of the reserved-area log that receives markers.
std::vector<uint8_t> FamilyMarkerEntry(const ErrorLogMarker& marker, uint16_t entryLength);
