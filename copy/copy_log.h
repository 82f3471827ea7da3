#pragma once

// The parts of the copy log's lines made from a command's outcome and from
// block data. Line feeds become CR LF as the log is written.

#include <cstdint>
#include <span>
#include <string>

#include "scsi/scsi_status.h"

// Sense bytes 2, 12, 13, 20 and 21 and the LBA: "%02X %02X %02X %02X%02X  %lu".
std::string CopySenseFields(const ScsiStatus& status, uint32_t lba);
// Sense bytes 24 to 27: "%02X%02X %02X %02X".
std::string CopySenseTail(const ScsiStatus& status);
// 16 bytes a line, each line begun by "\n%02X:  " with its number, each byte "%02x ".
std::string CopyBlockDump(std::span<const uint8_t> block);
