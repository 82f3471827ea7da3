#pragma once

// The run state of one target and of the whole run.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cso/cso_settings.h"
#include "forms/screen.h"
#include "platform/text_file.h"
#include "scsi/adapter.h"

constexpr uint8_t kCsoNoTarget = 16;
constexpr size_t kCsoBufferSize = 51200;
constexpr size_t kCsoHalfBuffer = kCsoBufferSize / 2;
constexpr int kCsoWindow = 100;   // operations of one read/write window

struct CsoTarget {
    uint32_t minLba = 0;             // effective range, cut to the drive's last LBA
    uint32_t maxLba = 0;
    uint16_t blockLength = 0;
    uint16_t minimumTransfer = 0;
    uint16_t maximumTransfer = 0;
    uint16_t currentLength = 0;      // also the Step counter
    int16_t active = 0;
    int16_t up = 0;
    int16_t miscompareFlag = 0;      // some test found a difference; for the closing block
    int16_t windowReads = 0;
    int16_t windowWrites = 0;
    uint32_t operations = 0;
    uint32_t currentLba = 0;         // also the sequential pointer
    uint32_t nextMiscompare = 0;     // operation count or elapsed second
    uint32_t miscompareTests = 0;
    double bytesRead = 0;
    double bytesWritten = 0;
    uint32_t errors = 0;
    TextFileWriter log;
};

using CsoTargets = std::array<CsoTarget, kTargetCount>;

// Everything one run works on.
struct CsoRunState {
    AdapterHandle* adapter = nullptr;
    const CsoSettings* settings = nullptr;
    bool extended = true;
    Screen* screen = nullptr;
    std::vector<uint8_t> buffer;
    CsoTargets targets;
    int64_t start = 0;               // monotonic seconds
    int64_t lastShown = -1;          // elapsed second last shown
    int64_t lastHour = 0;
    uint32_t operationsSinceSwitch = 0;
    int64_t switchLimit = 0;
    uint8_t current = kCsoNoTarget;
    std::string status;              // what the status line shows
};
