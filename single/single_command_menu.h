#pragma once

// The Single SCSI Command menu: eighteen commands, each sent from its own
// form to one target, chosen by number or from the list.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

// Answers the result of the last form run from it (rcOk: the main screen
// shows its message), kFormLeft when the operator left before running one,
// rcFailed when the menu cannot be built.
uint16_t SingleCommandMenu(const TargetTable& table, AdapterHandle* adapter, OptionStore& store);
