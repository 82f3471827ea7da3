#pragma once

// The Log Select form of the single command menu: one page of one
// parameter, its value from a file or zeros, sent to the drive. Answers
// rcOk, rcFailed, rcNoMemory, rcCommandError, rcDataFileError (the input
// file) or rcLeft after F3.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"

uint16_t LogSelectScreen(AdapterHandle* adapter, OptionStore& store);
