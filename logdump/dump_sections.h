#pragma once

// The sections of a reserved-area dump (classes 9 to 13) that the dump's
// driver calls in its order: the sense block of a failed start, the
// identification, the current mode parameters, the counters, the head
// histories and the servo RAM. Each writes the report and, where it has
// records, the comma-separated file; each answers rcOk, the result of the
// command or read that failed (reported), or rcFileError when a write
// failed ("Could not write output file:", reported).

#include <cstdint>
#include <span>

#include "logdump/dump_summary.h"
#include "logdump/dump_writer.h"
#include "logdump/log_walk.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "scsi/target_table.h"

// The drive a section sends its commands to.
struct DumpDrive {
    ScsiStatus& status;
    AdapterHandle* adapter;
    const TargetEntry& entry;
};

// The report, and the comma-separated file when one is written.
struct DumpFiles {
    DumpWriter& report;
    DumpWriter* csv = nullptr;
};

// Block size and capacity from the mode data's block descriptor, for record
// 0200; both 0 without mode data or descriptor.
struct ModeValues {
    uint32_t blockSize = 0;
    uint32_t capacity = 0;
};

// The sense bytes of a failed command when it ended with check condition;
// always the closing empty lines.
bool DumpSenseBlock(DumpWriter& report, const ScsiStatus& status);

// Standard Inquiry (into inquiry, at least 158 bytes) and pages 03h, 80h
// (and D1h, D2h for classes 11 to 13): report lines, records 0000 to 0002,
// the drive's fields of the summary.
uint16_t DumpIdentification(DumpDrive& drive, DumpFiles& files, std::span<uint8_t> inquiry, DumpSummary& summary);

// Mode Sense of every current page (into buffer, at least 255 bytes):
// header, descriptor and the pages wholly within the data; record 0199 and
// a record per page. A failed Mode Sense is reported and said in the report.
uint16_t DumpModeParameters(DumpDrive& drive, DumpFiles& files, std::span<uint8_t> buffer, ModeValues& values);

// The counters of directory block 2 (read by LogReadDirectory), records
// 0200 and 0300, then the reassign and format state blocks.
uint16_t DumpCounters(const TargetEntry& entry, LogWalk& walk, DumpFiles& files, const ModeValues& mode);

// The six OXB/KTL head histories, history 5 shown for the outer and the
// inner diameter, with their thresholds and the heads' reference values;
// report only. A history whose pointers do not fit together is said so.
uint16_t HeadHistorySection(const TargetEntry& entry, LogWalk& walk, DumpWriter& report);

// Servo RAM words 200h to 3FFh (classes 9 and 10), by Read Buffer or, where
// the drive refuses its probe with check condition, word by word; report only.
uint16_t ServoRamSection(DumpDrive& drive, DumpWriter& report);
