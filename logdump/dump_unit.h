#pragma once

// The start every dump of a drive begins with: Request Sense twice (their
// answers dropped: they clear what the drive holds pending), then Start Stop
// Unit (start, not immediate). Answers the start's result, not reported.

#include <cstdint>

#include "logdump/dump_sections.h"

uint16_t DumpUnitStart(DumpDrive& drive);
