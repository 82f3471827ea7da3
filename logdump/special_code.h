#pragma once

// Bringing a drive of classes 9 to 13 into a state in which its reserved
// area can be read before a dump: special mode where the drive takes it
// (Change Definition 03h first where it asks for that), otherwise special
// code, a microcode image the operator names on the Special Code form,
// downloaded with Write Buffer mode 4 in place of the product code.

#include <cstdint>
#include <functional>
#include <span>

#include "forms/option_store.h"
#include "logdump/dump_display.h"
#include "logdump/special_mode.h"
#include "platform/regular_file.h"

// The form asks again after a failed download until it is left with F3.
// Answers rcOk (changes says what is in force: special mode, the definition
// changed, or special code loaded; nothing for a target without the
// special-code flag), rcLeft (F3 on the Special Code form) or rcFailed
// (special mode refused, or the form cannot be built). buffer: the log
// buffer, at least one 32768-byte chunk. The Special Code form is shown
// over the caller's form, which display draws again afterwards.
uint16_t SpecialCodeEnsure(DumpDrive& drive, std::span<uint8_t> buffer, DumpDriveChanges& changes,
                           OptionStore& store, DumpDisplay& display);

// The Special Code form over what under draws: rcOk with the file open and
// its name kept under "SP4", rcLeft after F3, rcFailed when the form cannot
// be built.
uint16_t SpecialCodeScreen(OptionStore& store, const std::function<void()>& under, FileHandle& file);
