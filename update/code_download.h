#pragma once

// Moving a code image from a file into one drive: the file is checked,
// cut into chunks and sent with Write Buffer, and Test Unit Ready tells
// whether the drive came back.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "forms/progress.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "scsi/target_table.h"

constexpr uint32_t kCodeChunkLength = 32768;
// The buffer ID carries the chunk number in one byte.
constexpr uint32_t kCodeChunkLimit = 256;

enum DownloadMode : uint16_t {
    downloadSpecialCode = 4,
    downloadMicrocodeAndSave = 5,
};

struct CodeDownloadInputs {
    ScsiStatus& status;
    AdapterHandle* adapter;
    const TargetEntry& entry;
    std::FILE* file;                // the caller's; rewound, never closed here
    std::span<uint8_t> chunk;       // the caller's buffer of one chunk length
    Progress& progress;             // told each chunk and the loop wait
    uint32_t chunkLength;
    uint16_t mode;                  // DownloadMode
    uint32_t bufferOffset;          // 24 bits, sent with every chunk
    std::string_view fileKind;      // "RAM code", "Special code"
};

// Why a code file cannot be sent, or an empty text when it can: it must hold
// a whole number of chunks, at least one and at most kCodeChunkLimit.
std::string CodeFileProblem(std::FILE* file, uint32_t chunkLength);

// The chunked transfer. Answers rcOk, rcFailed (the drive did not come
// back), rcCommandError or rcDataFileError; every failure is reported.
uint16_t CodeDownload(const CodeDownloadInputs& inputs);
