#pragma once

// What one reserved-area dump walks its logs with: the buffers, the
// target's layout and the source of the blocks (the drive, through
// LogReadBlocks; or a recorded area).

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "scsi/target_table.h"

constexpr uint32_t kLogBufferSize = 40000;
constexpr uint32_t kDirectoryBufferSize = 750;
constexpr int kDirectoryBlockCount = 3;

// Answers of the walk's steps beside the ResultCode values.
enum LogStep : uint16_t {
    logEntryReady = 12,     // the cursor holds an entry
    logNoEntry = 13,        // no more entries
    logPointersBad = 14,    // the directory's pointers for the log do not fit together
};

struct LogDumpBuffers {
    std::vector<uint8_t> log = std::vector<uint8_t>(kLogBufferSize);
    std::array<std::array<uint8_t, kDirectoryBufferSize>, kDirectoryBlockCount> directory{};
};

class LogBlockSource {
public:
    virtual ~LogBlockSource() = default;
    // Reads blocks first to last (each the layout's block size) into the
    // start of destination; answers rcOk, or the failure it has reported.
    virtual uint16_t readBlocks(uint32_t first, uint32_t last, std::span<uint8_t> destination) = 0;
};

struct LogWalk {
    const DriveLogLayout& layout;
    LogDumpBuffers& buffers;
    LogBlockSource& source;
};

// Reads directory blocks 0, 1 and 2; answers rcOk, rcFailed for a pointer
// offset with a nonzero upper word, or the first read's failure.
uint16_t LogReadDirectory(LogWalk& walk);
