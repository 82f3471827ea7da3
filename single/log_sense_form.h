#pragma once

// The Log Sense form of the single command menu: one log page read, shown
// (decoded, scrolled when longer than its area, or as a dump for a vendor
// page) and saved. Answers rcOk, rcFailed, rcCommandError, rcDataFileError
// (the output file; the page is shown all the same) or rcLeft after F3.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"

uint16_t LogSenseScreen(AdapterHandle* adapter, OptionStore& store);
