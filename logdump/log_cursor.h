#pragma once

// The cursor over one log: where the log lies, where the drive writes it
// and which entry of it the log buffer holds now. Entries are handed out
// newest first; a wrapped ring goes on from its end down to the write place.

#include <cstdint>
#include <span>

#include "logdump/log_walk.h"

struct LogCursor {
    uint16_t logIndex = 0;
    uint32_t start = 0;            // first block of the log
    uint32_t end = 0;              // last block of the log
    uint32_t writeBlock = 0;       // block the drive writes next
    uint16_t fill = 0;             // byte offset in the write block just past the newest entry
    uint32_t chunkStart = 0;       // first block held in the log buffer
    uint32_t chunkBlocks = 0;      // blocks held in the log buffer
    uint64_t entryPosition = 0;    // byte offset of the current entry from the start block
    uint32_t remaining = 0;        // entries still to be handed out
    uint32_t total = 0;            // entries in the log
    uint16_t entryLength = 0;
    uint16_t wrapped = 0;          // 1: the ring has wrapped
    bool olderPart = false;        // walking from the ring's end down to the write place
};

// Fills the cursor from the log's descriptor and the directory blocks.
// Answers rcOk, or logPointersBad when the pointers do not fit together
// (a fill past its block, a write block outside the log, end below start).
uint16_t LogOpen(const LogWalk& walk, LogCursor& cursor, uint16_t logIndex);
// Ring logs: reads the slot after the newest entry; wrapped when it is not
// all FFh. Other logs: clears wrapped. Answers rcOk or the read's failure.
uint16_t LogWrapCheck(LogWalk& walk, LogCursor& cursor, bool ring);
void LogCount(const LogWalk& walk, LogCursor& cursor);
// Answer logEntryReady, logNoEntry, rcFailed when the walk would leave the
// log, or a read's failure.
uint16_t LogFirstEntry(LogWalk& walk, LogCursor& cursor);
uint16_t LogNextEntry(LogWalk& walk, LogCursor& cursor);
// The current entry's bytes in the log buffer.
std::span<const uint8_t> LogEntryBytes(const LogWalk& walk, const LogCursor& cursor);
