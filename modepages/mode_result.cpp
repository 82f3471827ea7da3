#include "modepages/mode_result.h"

const char* ModeOperationName(ModeResult result)
{
    switch (result) {
    case modeSenseFailed: return "ModeSense";
    case modeMaskSenseFailed: return "ModeSense(Mask)";
    case modeSelectFailed: return "ModeSelect";
    default: return nullptr;
    }
}

const char* ModeResultText(ModeResult result)
{
    switch (result) {
    case modePageCodeRefused: return "Page code cannot exceed 0x3F";
    case modeDescriptorRefused: return "Block descriptor length must be 0 or 8";
    case modeDataShort: return "Mode data shorter than its header";
    case modePageMissing: return "The drive did not return the page";
    case modeNotSensed: return "No page sensed";
    case modeTargetChanged: return "Target changed: F2 senses it first";
    case modeDataIncomplete: return "Mode data not complete: Select refused";
    case modeFieldUnreadable: return "Internal Program Error.";
    case modeFileOpen: return "Cout not open file";
    case modeFileToken: return "File holds a value that is not a hex byte";
    case modeFileLayout: return "File does not match the sensed pages";
    case modeFileWrite: return "Could not write file";
    default: return nullptr;
    }
}
