#pragma once

// The data an emulated family drive answers with: Inquiry bytes and vendor
// pages at the offsets of its generation, its drive memory, its log pages,
// and the reserved-area logs it ships with.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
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

// Drive memory: bytes 200h to 400h (address 200h first), the byte at
// address a being the low byte of a + the generation. A word read at a is
// the bytes at a and a + 1, most significant first, so that word 3FFh takes
// byte 400h; the stand-alone file keeps the same bytes (its areas 3 and 4
// hold the 257 bytes from 200h and from 300h).
constexpr uint32_t kFamilyMemoryFirst = 0x200;
constexpr uint32_t kFamilyMemoryLastWord = 0x3FF;
constexpr uint32_t kFamilyMemoryEnd = 0x401;   // past the last byte
std::vector<uint8_t> FamilyMemory(const FamilyProfile& profile);

// Log Sense pages of the log-page generations (14 to 16). The statistics
// page holds every field of the drive statistics, each its own non-zero
// value. The internal log holds an entry of every named type, one of a type
// without a name and a microcode change from the revision before the
// shipped one, the first at time 0, then the entries the drive added;
// its pointer is the byte offset of the next entry.
using InternalLogEntry = std::array<uint8_t, 32>;
std::vector<uint8_t> FamilyStatisticsPage(const FamilyProfile& profile);
std::vector<uint8_t> FamilyInternalLogPage(const FamilyProfile& profile, std::span<const InternalLogEntry> added);
// Entries the drive adds (their time is set by their place in the log): a
// marker of Mark Error Log, a microcode download from one revision to another.
InternalLogEntry FamilyMarkerLogEntry(const ErrorLogMarker& marker);
InternalLogEntry FamilyCodeChangeEntry(const char* previous, const char* next);

// The reserved-area logs a drive of generations 9 to 13 ships with.
ReservedAreaFixture FamilyReservedArea(const FamilyProfile& profile);
// The entries of log 0 to 9 (a ring of the given slots): every entry format
// of the generation's log, an unknown format and an entry without a stamp.
std::vector<std::vector<uint8_t>> FamilyLogEntries(const FamilyProfile& profile, uint8_t logIndex, uint16_t entryLength,
                                                   size_t slots);
// Directory block 2 from byte 0: every counter of the generation, some past
// 32 bits, at the generation's offsets.
std::vector<uint8_t> FamilyCounters(const FamilyProfile& profile);
// The first reference block: the absolute and delta thresholds of histories
// 0 to 4; the second: a reference value per head and view from offset 2.
std::vector<uint8_t> FamilyThresholds(uint16_t absoluteOffset, uint16_t deltaOffset);
std::vector<uint8_t> FamilyReferences(const FamilyProfile& profile);
// Entries of head history t: a value per head (two for the fly height),
// stamps an hour apart.
std::vector<std::vector<uint8_t>> FamilyHistoryEntries(const FamilyProfile& profile, int history, uint16_t length,
                                                       size_t count);
// A marker as an entry of the reserved-area log that receives markers.
std::vector<uint8_t> FamilyMarkerEntry(const ErrorLogMarker& marker, uint16_t entryLength);
