#pragma once

// An emulated drive of one family: the standard disk with the family's
// vendor behaviour on top.
//
// - Inquiry: the generation's standard data and pages 03h, 80h, 82h, 83h
//   (and D1h, D2h for generations 11 to 13).
// - Generations 9 to 13: a reserved area of log-block-size blocks read with
//   E0h (byte 1 02h, bytes 2-5 block address, 7-8 block count) only while
//   special mode or special code is in force; special mode is the five low
//   bits of vendor mode page 0 byte 2 (Mode Select), allowed as the family's
//   SpecialAccess says; Change Definition 03h/01h (saved) opens and closes it.
//   Drive memory 200h-3FFh through Read Buffer mode 1 buffer F2h and C4h.
// - Write Buffer mode 5 (microcode) and 4 (special code): 32768-byte chunks,
//   buffer ID = chunk number, buffer offset 0 (generation 9's microcode: its
//   download key); the download ends with a shorter chunk, or at the next
//   other command. New microcode changes the revision and load ID
//   and raises unit attention 29h. Mode 1 buffer F6h: 16 bytes appended to
//   the error log as a marker entry.
// - Generations 14 to 16: Log Sense pages 3Fh (statistics) and 3Ah
//   (internal log), which need the vendor log qualifier in CDB bytes 3-4
//   where the profile says; the others refuse any non-zero value there. A
//   marker and a microcode download add an entry to the internal log.

#include <cstdint>
#include <map>
#include <vector>

#include "emulator/disk_model.h"
#include "emulator/family_pages.h"
#include "emulator/family_profile.h"
#include "emulator/reserved_area.h"
#include "emulator/reserved_area_fixture.h"

constexpr uint32_t kMicrocodeChunk = 32768;

// Special mode asked for where the family does not allow it.
constexpr SenseCondition kSpecialModeRefused{keyIllegalRequest, 0x26, 0x02, 0x0139};

DiskConfig FamilyDiskConfig(FamilyModel family);

class FamilyDrive : public DiskModel {
public:
    explicit FamilyDrive(FamilyModel family);
    // With a configuration of the family's own (a bus file's capacity).
    FamilyDrive(FamilyModel family, DiskConfig config);

    const FamilyProfile& profile() const { return profile_; }
    ReservedArea& reservedArea() { return reservedArea_; }
    // Lays out new reserved-area logs (tests); markers go to its marker log.
    void setReservedArea(ReservedAreaFixture fixture);

    bool specialMode() const { return specialMode_; }
    bool specialCode() const { return specialCode_; }
    uint32_t loadId() const { return loadId_; }
    const std::vector<ErrorLogMarker>& markers() const { return markers_; }
    // Log page 3Fh or 3Ah answered with these bytes instead of the drive's own (tests).
    void setVendorLogPage(uint8_t page, std::vector<uint8_t> bytes) { vendorLogPages_[page] = std::move(bytes); }
    uint32_t microcodeBytes() const { return microcodeBytes_; }

protected:
    bool familyCommand(DiskExchange& exchange) override;
    void familyModeSelected(uint8_t pageCode) override;
    void familyReset() override;

private:
    enum DownloadKind : uint8_t { downloadNone, downloadMicrocode, downloadSpecialCode };

    static DownloadKind DownloadOf(uint8_t modeByte);
    bool hasReservedArea() const { return profile_.logBlockSize != 0; }
    bool specialModeAllowed() const;
    void setInquiryData();
    void finishDownload();
    bool refusedModeSelect(DiskExchange& exchange);
    void writeBuffer(DiskExchange& exchange);
    void download(DiskExchange& exchange, DownloadKind kind);
    void appendMarker(DiskExchange& exchange);
    void readMemory(DiskExchange& exchange, uint32_t address, uint32_t length);
    void readBuffer(DiskExchange& exchange);
    void readRamWord(DiskExchange& exchange);
    void readDriveLog(DiskExchange& exchange);
    void changeDefinition(DiskExchange& exchange);
    void logSense(DiskExchange& exchange);
    void setSpecialBits(bool on);

    const FamilyProfile& profile_;
    ReservedArea reservedArea_;
    ReservedAreaFixture fixture_;
    std::vector<uint8_t> memory_;
    std::vector<ErrorLogMarker> markers_;
    std::vector<InternalLogEntry> internalLogAdded_;
    std::map<uint8_t, std::vector<uint8_t>> vendorLogPages_;
    uint32_t loadId_;
    bool specialMode_ = false;
    bool specialCode_ = false;
    bool definitionSpecial_ = false;
    DownloadKind downloading_ = downloadNone;
    uint16_t nextChunk_ = 0;
    uint32_t microcodeBytes_ = 0;
};
