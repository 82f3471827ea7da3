#pragma once

// What the parameter form hands the run: one entry per SCSI ID and the
// workload, switching and error policy.

#include <array>
#include <cstdint>
#include <string>

#include "scsi/target_table.h"

// "Test Pattern" and "Target Switch".
enum CsoPattern : int16_t {
    csoRandom = 0,
    csoSequential = 1,
};

// "Length is".
enum CsoLengthMode : int16_t {
    lengthRandom = 0,
    lengthStep = 1,
};

// Units of "Test Every" and "Switch Target Every".
enum CsoUnit : int16_t {
    unitOps = 0,
    unitSecs = 1,
    unitMins = 2,
    unitRand = 3,
};

// Miscompare test "Pattern".
enum CsoDataPattern : int16_t {
    dataRandom = 0,
    dataSequential = 1,
    dataZeros = 2,
    dataOnes = 3,
};

struct CsoTargetSettings {
    int16_t selected = 0;
    int16_t writeProtect = 1;
    uint32_t minLba = 0;
    uint32_t maxLba = 0;
    int16_t log = 0;
    std::string logFileName;   // only when log is 1
};

struct CsoSettings {
    std::array<CsoTargetSettings, kTargetCount> targets{};
    int16_t readRatio = 80;                  // percent; 100 and more: reads only
    int16_t lbaPattern = csoRandom;
    uint16_t minimumTransfer = 1;            // blocks
    uint16_t maximumTransfer = 100;
    int16_t lengthMode = lengthRandom;
    int16_t miscomparePerform = 0;
    int16_t miscomparePattern = dataRandom;
    int16_t miscompareUnit = unitMins;
    uint16_t miscomparePeriod = 10;
    int16_t switchPattern = csoSequential;
    int16_t switchUnit = unitOps;
    uint16_t switchPeriod = 100;
    int16_t stopOnError = 0;
    int16_t restartDrives = 0;
    int16_t restartTimeout = 60;             // seconds
    int16_t overlapTargets = 0;              // 1: every target at once, each with its own generator
};
