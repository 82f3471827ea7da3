#pragma once

#include <cstdint>
#include <string>

// Values of the adapter type setting.
enum AdapterType : int16_t {
    adapterAspi = 0,
    adapterAspiIsa = 1,          // ASPI, with an ISA host adapter found by the port probe
    adapterVesko = 2,
    adapterQuillet = 3,
    adapterStandAlone = 4,
    adapterUnrecognised = 99,    // a bad switch: nothing is opened
};

// Program-wide settings: written during start-up, read-only afterwards.
struct ProgramSettings {
    int16_t adapterType = adapterAspi;
    uint16_t hostAdapterNumber = 0;
    uint16_t debugMode = 0;
    uint16_t targetCount = 8;
    std::string standAloneFileName;
};

ProgramSettings& Settings();
