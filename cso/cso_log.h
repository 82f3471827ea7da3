#pragma once

// The texts of a target's log: the header of each start, the one-line and
// block error reports, the miscompare dump and the closing block.

#include <cstdint>
#include <span>
#include <string>

#include "cso/cso_target.h"
#include "scsi/scsi_status.h"

// "hh:mm:ss" and "mm/dd/yy" from the calendar clock.
std::string CsoTimeText();
std::string CsoDateText();

// "%11.5e" with a three-digit exponent.
std::string CsoBytesText(double bytes);

std::string CsoLogHeader(const CsoTarget& target, uint8_t id, bool extended);

// What a report shows of the sense bytes.
struct CsoSenseFields {
    uint8_t responseCode;
    uint8_t key;
    uint8_t asc;
    uint8_t ascq;
    uint16_t unitError;
    uint32_t information;
    uint16_t cylinder;
    uint8_t head;
    uint16_t sector;
    uint16_t retries;
};
CsoSenseFields CsoSenseOf(const ScsiStatus& status);

std::string CsoOneLineReport(const ScsiStatus& status, const std::string& date, const std::string& time,
                             uint8_t opcode, uint32_t lba, uint16_t count);

// The first difference of a miscompare test and the halves compared.
struct CsoMiscompare {
    size_t index;
    std::span<const uint8_t> written;
    std::span<const uint8_t> read;
};
std::string CsoMiscompareDump(const CsoMiscompare& miscompare, uint32_t lba, uint16_t blockLength);

// The error texts of a block; empty ones are left out.
struct CsoErrorTexts {
    std::string host;
    std::string completion;
    std::string target;
};
std::string CsoBlockReport(const CsoTarget& target, const std::string& description, const std::string& dump,
                           const CsoErrorTexts& texts, const ScsiStatus& status, bool checkCondition);

std::string CsoClosingBlock(const CsoTarget& target);

// Frees the buffer, then closes every open log of a selected target with its closing block.
void CsoEndStatistics(CsoRunState& run);
