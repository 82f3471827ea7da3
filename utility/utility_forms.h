#pragma once

// The drive utility forms of the main menu beyond the unit commands: Read
// Buffer, Read (10), Read Defect Data, Diagnostic, Reassign Blocks and Mark
// Error Log. Each answers rcOk when its command succeeded (the main screen
// shows the success message), rcFailed when the form cannot be built, an
// item is missing or the transport failed, rcCommandError when a command
// ended with an error, rcDataFileError when the output file cannot be
// written, and kFormLeft when the operator left with F3.

#include <cstdint>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"
#include "utility/address_translation.h"
#include "utility/unit_commands.h"

uint16_t ReadBufferRun(AdapterHandle* adapter, OptionStore& store);
uint16_t Read10Run(AdapterHandle* adapter, OptionStore& store);
uint16_t ReadDefectDataRun(AdapterHandle* adapter, OptionStore& store);
uint16_t DiagnosticScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t ReassignScreen(AdapterHandle* adapter, OptionStore& store);
uint16_t MarkErrorLogRun(AdapterHandle* adapter, OptionStore& store);

// The drive's self-test, or the translation of the block or the physical
// sector (the other is not used) shown on the form. rcOk also when the
// address cannot be translated (the form says why).
uint16_t DiagnosticRun(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, bool selfTest, bool fromPhysical,
                       uint32_t lba, const PhysicalAddress& place);

// Reassigns the block, or the block the drive translates the physical
// sector to, once the operator has answered Y to the question. rcLeft when
// the answer was anything else: nothing was reassigned.
uint16_t ReassignRun(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, bool fromPhysical, uint32_t lba,
                     const PhysicalAddress& place);
