#pragma once

// The command line: which transport to open and how.

#include <cstdint>
#include <string>
#include <vector>

#include "scsi/program_settings.h"

enum ExitStatus : int {
    exitNormal = 0,
    exitAdapterFatal = 1,      // the Quillet transport found no controller, or more than two
    exitStartupFailure = 255,  // usage text, or the transport did not open
};

constexpr uint16_t kNarrowTargetCount = 8;
constexpr uint16_t kWideTargetCount = 16;
constexpr uint16_t kStandAloneTargetCount = 1;
constexpr uint16_t kLastHostAdapterNumber = 255;

struct CommandLine {
    int16_t adapterType = adapterAspi;
    uint16_t hostAdapterNumber = 0;
    uint16_t targetCount = kNarrowTargetCount;
    uint16_t debugMode = 0;
    std::string standAloneName;   // as typed
    std::string busFile;          // as typed; empty: no bus description
    bool demo = false;            // the SCSI manager runs on the built-in emulated bus
    bool usageWanted = false;     // print the usage text; nothing is opened
    bool versionWanted = false;   // print the version line; nothing is opened
    int exitStatus = exitNormal;  // usage text after a bad word: exitStartupFailure
};

// arguments[0] is the program path. Switches match without regard to case;
// the first word that is no switch (or a value out of range, or a missing
// file name) stops the parse with the usage text wanted. "--help" (the usage
// text, exit status 0) and "--version" stop it too, spelt exactly so.
CommandLine CommandLineParse(const std::vector<std::string>& arguments);
