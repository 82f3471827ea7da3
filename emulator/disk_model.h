#pragma once

// A standard SCSI-2 disk. execute() is the synchronous command entry: CDB,
// direction and data buffer in, status, sense and bytes moved out. Unit
// attention follows power-on and reset; the unit is not ready until it is
// started (when so configured) and while an immediate format runs.
//
// Drive families derive from DiskModel: familyCommand() sees every command
// first (after a pending unit attention or a running format has had its
// turn) and answers the opcodes and modes it owns, leaving the rest to the
// standard set; extra Inquiry pages and vendor mode pages go into the
// tables through setInquiryPage() and modePages().put().

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "emulator/disk_config.h"
#include "emulator/disk_exchange.h"
#include "emulator/mode_pages.h"
#include "emulator/sparse_medium.h"

class DiskModel {
public:
    explicit DiskModel(DiskConfig config);
    virtual ~DiskModel() = default;
    DiskModel(const DiskModel&) = delete;
    DiskModel& operator=(const DiskModel&) = delete;

    DiskAnswer execute(std::span<const uint8_t> cdb, DirectionCode direction, std::span<uint8_t> data);

    // As after power-on: configured start state, saved mode values, unit attention.
    void powerOn();
    // Target or logical unit reset: saved mode values, unit attention; the unit stays started.
    // Either one during an immediate format leaves the medium format corrupted until formatted.
    void reset();

    const DiskConfig& config() const { return config_; }
    DiskConfig& config() { return config_; }
    SparseMedium& medium() { return medium_; }
    ModePageTable& modePages() { return modePages_; }
    const ModePageTable& modePages() const { return modePages_; }
    std::span<uint8_t> buffer() { return buffer_; }

    // A vital product data page (whole, with its 4-byte header); page 00h
    // lists the pages and is built from this table.
    void setInquiryPage(uint8_t code, std::vector<uint8_t> page);
    // A log page (whole, with its 4-byte header) for Log Sense of current
    // values; page 00h lists the pages and is built from this table.
    void setLogPage(uint8_t code, std::vector<uint8_t> page);
    // The next command other than Inquiry and Request Sense gets this unit attention.
    void setUnitAttention(const SenseCondition& condition) { attention_ = condition; }
    // Writes report success but leave the medium as it was (fault scripts).
    void setWritesLost(bool lost) { writesLost_ = lost; }

    bool started() const { return started_; }
    bool reserved() const { return reserved_; }
    uint32_t reassignedBlocks() const { return static_cast<uint32_t>(grownDefects_.size()); }

protected:
    // A family's own commands: true when it answered the exchange.
    virtual bool familyCommand(DiskExchange& exchange);
    // Called after Mode Select changed a page's current values.
    virtual void familyModeSelected(uint8_t pageCode);
    // Called by power-on and reset, after the standard state was put back
    // (not from DiskModel's constructor: a family sets itself up in its own).
    virtual void familyReset();

    // New code runs on the drive: the unit is started as at power-on (when
    // so configured); its mode values, medium and pending conditions stay.
    void codeStart() { started_ = started_ || config_.startsReady; }

    // Fails the exchange with the not-ready condition in force; true when ready.
    bool requireReady(DiskExchange& exchange);
    // Fails with LBA out of range unless count blocks from lba lie on the medium.
    bool requireRange(DiskExchange& exchange, uint32_t lba, uint32_t count);

private:
    using Handler = void (DiskModel::*)(DiskExchange&);
    struct StandardCommand {
        uint8_t opcode;
        uint8_t cdbLength;
        bool needsReady;
        Handler handler;
    };
    static const StandardCommand kStandardCommands[];

    void dispatch(DiskExchange& exchange);
    // Each reads the clock only while the drive becomes ready or formats.
    std::optional<SenseCondition> notReadyCondition();
    bool formatting();
    uint16_t formatProgress() const;
    void failNotReady(DiskExchange& exchange, const SenseCondition& condition);

    void answerGood(DiskExchange& exchange);
    void requestSense(DiskExchange& exchange);
    void formatUnit(DiskExchange& exchange);
    void reassignBlocks(DiskExchange& exchange);
    void inquiry(DiskExchange& exchange);
    void modeSelect(DiskExchange& exchange);
    void modeSense(DiskExchange& exchange);
    void startStopUnit(DiskExchange& exchange);
    void receiveDiagnostic(DiskExchange& exchange);
    void sendDiagnostic(DiskExchange& exchange);
    void readCapacity(DiskExchange& exchange);
    void read10(DiskExchange& exchange);
    void write10(DiskExchange& exchange);
    void seek10(DiskExchange& exchange);
    void writeAndVerify(DiskExchange& exchange);
    void verify10(DiskExchange& exchange);
    void preFetch(DiskExchange& exchange);
    void synchronizeCache(DiskExchange& exchange);
    void writeSame(DiskExchange& exchange);
    void reserve10(DiskExchange& exchange);
    void release10(DiskExchange& exchange);
    void writeBuffer(DiskExchange& exchange);
    void readBuffer(DiskExchange& exchange);
    void readDefectData10(DiskExchange& exchange);
    void readDefectData12(DiskExchange& exchange);
    void readLong(DiskExchange& exchange);
    void writeLong(DiskExchange& exchange);
    void logSelect(DiskExchange& exchange);
    void logSense(DiskExchange& exchange);

    void readBlocks(DiskExchange& exchange, uint32_t lba, uint32_t count);
    // False when the medium could not take the blocks (the exchange then fails).
    bool writeBlocks(DiskExchange& exchange, std::span<const uint8_t> data, uint32_t lba);
    // The first block of the range that Write Long left with a bad ECC.
    std::optional<uint32_t> firstBadBlock(uint32_t lba, uint32_t count) const;
    void failUnreadable(DiskExchange& exchange, uint32_t lba);
    void failWrite(DiskExchange& exchange, uint32_t lba);
    std::vector<uint8_t> defectList(uint8_t lists, uint8_t format, size_t headerLength) const;
    std::vector<uint8_t> blockEcc(uint32_t lba, std::span<const uint8_t> block) const;
    bool requireLongLength(DiskExchange& exchange);
    // True when data matches the medium; otherwise the exchange ends with miscompare.
    bool compareBlocks(DiskExchange& exchange, std::span<const uint8_t> data, uint32_t lba);
    std::vector<uint8_t> standardInquiry() const;
    std::vector<uint8_t> modeSenseData(PageControl control, uint8_t pageCode, bool blockDescriptor) const;
    void translateAddress(DiskExchange& exchange, std::span<const uint8_t> page);
    void applyFormat();

    DiskConfig config_;
    SparseMedium medium_;
    ModePageTable modePages_;
    std::map<uint8_t, std::vector<uint8_t>> inquiryPages_;
    std::map<uint8_t, std::vector<uint8_t>> logPages_;
    std::map<uint32_t, std::vector<uint8_t>> badEcc_;   // LBA: the ECC bytes Write Long left
    std::vector<uint32_t> grownDefects_;                // reassigned LBAs
    std::vector<uint8_t> buffer_;
    std::vector<uint8_t> diagnosticResult_;
    std::optional<SenseCondition> attention_;
    bool started_ = false;
    bool reserved_ = false;
    bool writesLost_ = false;
    bool formatCorrupted_ = false;   // a format was cut short: only Format Unit reaches the medium
    int64_t readyAt_ = 0;          // monotonic milliseconds; becoming ready until then (0: ready)
    int64_t formatStart_ = 0;
    int64_t formatEnd_ = 0;        // formatting while the clock is below (0: not formatting)
    uint32_t pendingBlockLength_ = 0;
    uint32_t pendingBlockCount_ = 0;
};
