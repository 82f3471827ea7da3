#pragma once

// Sending the held data back with Mode Select (6): the parameter list is
// the header, the block descriptor and every sensed page as held, with the
// form's editable fields written into it. Byte 0 (the mode data length,
// reserved in Mode Select) and each page's PS bit are cleared in the list
// only; the held data stays as sensed.

#include <cstdint>
#include <functional>

#include "modepages/mode_data.h"
#include "modepages/mode_field.h"
#include "scsi/adapter.h"
#include "scsi/scsi_status.h"

struct ModeSelectList {
    ModeBuffer bytes{};
    uint8_t length = 0;
};

using ModeItemReader = std::function<ModeItemValue(const ModeField&)>;

// Refused when nothing is sensed, when target is not the target sensed
// (until the next sense), when the data was cut at 255 bytes or is not made
// of whole pages, and at the form's first refused field. form nullptr: the
// bytes as held (the generic page screen stores its fields itself).
ModeWriteBack ModeSelectPrepare(const ModeSensed& held, uint8_t target, const ModePageForm* form,
                                const ModeItemReader& read, ModeSelectList& list);

// The list above, sent with the page format bit and the save flag; nothing
// is sent when it is refused. A failed command leaves its outcome in status.
ModeWriteBack ModePageSelect(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, bool save,
                             const ModeSensed& held, const ModePageForm* form, const ModeItemReader& read);
