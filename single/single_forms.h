#pragma once

// The forms of the single command menu, each on the command form pattern
// (single/command_form.h). Each answers rcOk when its command succeeded,
// rcFailed when the form cannot be built, an item is missing or the
// transport failed, rcNoMemory (Write Buffer), rcCommandError after a
// reported check condition, rcDataFileError when its file cannot be opened,
// and kFormLeft when the operator left with F3.

#include <cstdint>
#include <string>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"
#include "utility/unit_commands.h"

// The commands without data.
uint16_t PreFetchScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t RezeroScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t SeekScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t ReleaseScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t ResetDeviceScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t ReserveScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t SyncCacheScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t VerifyScreen(AdapterHandle* adapter, OptionStore& store);

// Any CDB. After a success with fewer bytes received than asked, notice
// (when given) says "n of m bytes received.".
uint16_t GenericScreen(AdapterHandle* adapter, OptionStore& store, std::string* notice = nullptr);

// The commands that move data.
uint16_t WriteScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t WriteVerifyScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t WriteSameScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t ReadLongScreen(const TargetTable& table, AdapterHandle* adapter, OptionStore& store);
uint16_t WriteLongScreen(const TargetTable& table, AdapterHandle* adapter, OptionStore& store);
uint16_t WriteBufferScreen(AdapterHandle* adapter, OptionStore& store);
