#pragma once

// One run of the program's drive-facing functions against one drive at ID 2
// of a bus, on a headless console and a test clock: the bus scan, then one
// surface. A broken promise (a write to a drive that must not get one, a
// recorded file that does not read back) aborts.

#include <cstdint>
#include <memory>

#include "fuzz/hostile_drive/hostile_answers.h"
#include "platform/aspi/device.h"

enum HostileSurface : uint8_t {
    surfaceScan,         // the bus scan only
    surfaceRecorder,     // the drive recorder, then its file read back
    surfaceCodeUpdate,   // the Code Update form: F2 with the code file
    surfaceExerciser,    // a short exerciser run
};
constexpr uint8_t kHostileSurfaceCount = 4;

// Bits of the options byte.
enum HostileOption : uint8_t {
    optionWrites = 0x01,        // the exerciser may write
    optionMiscompare = 0x02,    // ... and run miscompare tests
    optionRestart = 0x04,       // ... and restart a drive that went down
    optionStopOnError = 0x08,
    optionLog = 0x10,           // ... with a log file
    optionZeros = 0x20,         // ... with the zeros data pattern
    optionSpecialCode = 0x40,   // the recorder has special code to load
    optionInquiryFirst = 0x80,  // Code Update shows the Inquiry data (F4) first
};

constexpr uint8_t kHostileTarget = 2;

// hostile, when given, is the drive (for what it answered).
void HostileRun(HostileSurface surface, uint8_t options, std::unique_ptr<ScsiDevice> drive,
                const HostileDrive* hostile);
