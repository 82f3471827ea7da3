#pragma once

// The mode page editor, main menu entry 6: the main mode screen with the
// page list, and the second mode screen of one entry where a page is
// sensed, edited and selected.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"

// rcOk after F3; rcFailed when its screen cannot be built.
uint16_t ModeEditorRun(AdapterHandle* adapter, OptionStore& store);

// The second mode screen of page list entry value: rcOk after a Mode Select
// that went through, rcLeft after F3 (also F3 on the Select Screen),
// rcFailed when a screen cannot be built.
uint16_t ModePageEdit(AdapterHandle* adapter, uint8_t value, OptionStore& store);
