#include "modepages/mode_select.h"

#include "platform/result_code.h"
#include "scsi/builders.h"

ModeWriteBack ModeSelectPrepare(const ModeSensed& held, uint8_t target, const ModePageForm* form,
                                const ModeItemReader& read, ModeSelectList& list)
{
    ModeWriteBack outcome;
    if (!held.sensed)
        outcome.result = modeNotSensed;
    else if (held.target != target)
        outcome.result = modeTargetChanged;
    else if (!held.layout.whole)
        outcome.result = modeDataIncomplete;
    if (outcome.result != modeOk)
        return outcome;
    ModeSensed work = held;
    if (form != nullptr) {
        outcome = ModeFormWriteBack(*form, ModeFormBytesOf(work, *form), read);
        if (outcome.result != modeOk)
            return outcome;
    }
    work.data[0] = 0;
    for (const ModeDirectoryEntry& page : work.layout.pages)
        work.data[page.offset] &= static_cast<uint8_t>(~kModePsBit);
    list.bytes = work.data;
    list.length = work.layout.end;
    return outcome;
}

ModeWriteBack ModePageSelect(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, bool save,
                             const ModeSensed& held, const ModePageForm* form, const ModeItemReader& read)
{
    ModeSelectList list;
    ModeWriteBack outcome = ModeSelectPrepare(held, target, form, read, list);
    if (outcome.result == modeOk &&
        ScsiModeSelect6(status, adapter, target, save ? 1 : 0, list.length, std::span(list.bytes).first(list.length)) != rcOk)
        outcome.result = modeSelectFailed;
    return outcome;
}
