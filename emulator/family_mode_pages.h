#pragma once

// The mode pages each drive family has beyond the standard set, and the
// standard pages whose changeable masks it widens or narrows.

#include "emulator/family_profile.h"
#include "emulator/mode_pages.h"

void FamilyModePagesAdd(ModePageTable& pages, FamilyModel family);
