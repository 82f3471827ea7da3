#pragma once

// What the mode page engine answers. A failed command is reported by the
// screen with ScsiErrorReport under its operation name; every other
// refusal has a text the screen shows in a message box (7 on 4), a refused
// field its own text beside the outcome.

#include <cstdint>

enum ModeResult : uint8_t {
    modeOk,
    modeSenseFailed,         // Mode Sense of the values failed
    modeMaskSenseFailed,     // Mode Sense of the changeable mask failed
    modeSelectFailed,        // Mode Select failed
    modePageCodeRefused,     // a page code above 3Fh
    modeDescriptorRefused,   // block descriptor length neither 0 nor 8
    modeDataShort,           // less data than its header and descriptor
    modePageMissing,         // the first page is not the one asked for
    modeNotSensed,           // nothing sensed to select
    modeTargetChanged,       // the target is not the one the data came from
    modeDataIncomplete,      // data cut at 255 bytes or not made of whole pages
    modeFieldRefused,        // a value outside its field's limits
    modeFieldUnreadable,     // a field's item could not be read
    modeFileOpen,            // the file cannot be opened
    modeFileToken,           // the file holds something other than hex bytes
    modeFileLayout,          // the file's pages are not the sensed ones
    modeFileWrite,           // a write or the close failed
};

// The operation name of a failed command ("ModeSense", "ModeSense(Mask)",
// "ModeSelect"); nullptr for the other results.
const char* ModeOperationName(ModeResult result);
// The message of a refusal; nullptr for success, failed commands and
// refused fields.
const char* ModeResultText(ModeResult result);
