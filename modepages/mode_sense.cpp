#include "modepages/mode_sense.h"

#include "platform/result_code.h"
#include "scsi/builders.h"

namespace {

ModeResult SenseInto(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                     uint8_t pageCode, ModeSenseNeed need, ModeSensed& held)
{
    if (ScsiModeSense6(status, adapter, target, pageControl, pageCode, kModeBufferLength, held.data) != rcOk)
        return modeSenseFailed;
    if (ScsiModeSense6(status, adapter, target, kModeChangeableValues, pageCode, kModeBufferLength, held.mask) != rcOk)
        return modeMaskSenseFailed;
    ModeResult result = ModeLayoutParse(held.data, held.layout);
    if (result == modeOk)
        result = ModeLayoutParse(held.mask, held.maskLayout);
    if (result != modeOk)
        return result;
    if (need == modeNeedPage) {
        const auto& pages = held.layout.pages;
        if (pages.empty() || (pageCode != kModeAnyPage && pages.front().code != pageCode))
            return modePageMissing;
    }
    held.sensed = true;
    held.target = target;
    return modeOk;
}

} // namespace

ModeResult ModePageSense(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t pageControl,
                         uint8_t pageCode, ModeSenseNeed need, ModeBuffers& buffers)
{
    if (pageCode > kModePageCodeMask)
        return modePageCodeRefused;
    buffers.copy = buffers.held;
    buffers.held = ModeSensed{};
    ModeResult result = SenseInto(status, adapter, target, pageControl, pageCode, need, buffers.held);
    if (result != modeOk)
        ModeSenseUndo(buffers);
    return result;
}

void ModeSenseUndo(ModeBuffers& buffers)
{
    buffers.held = buffers.copy;
}
