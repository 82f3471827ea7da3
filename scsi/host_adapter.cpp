#include "scsi/host_adapter.h"

#include <array>

#include "platform/aspi/srb.h"
#include "platform/result_code.h"
#include "scsi/aspi_transport.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "scsi/unavailable_transport.h"

namespace {

ScsiManager* aspiManager(AdapterHandle* adapter)
{
    const int16_t type = Settings().adapterType;
    if ((type != adapterAspi && type != adapterAspiIsa) || adapter == nullptr) {
        return nullptr;
    }
    return adapter->manager;
}

} // namespace

uint8_t ScsiHostAdapterId(AdapterHandle* adapter)
{
    const int16_t type = Settings().adapterType;
    if (type == adapterStandAlone || type == adapterQuillet) {
        return kHighestHostId;
    }
    ScsiManager* manager = aspiManager(adapter);
    if (manager == nullptr) {
        return kUsualHostId;
    }
    std::array<uint8_t, srb::kInquirySize> block{};
    if (AspiHostAdapterInquiry(*manager, block) != rcOk) {
        return kUsualHostId;
    }
    return block[srb::kInquiryHostId];
}

uint16_t ScsiResetDevice(ScsiStatus& status, AdapterHandle* adapter, uint8_t target)
{
    // The recorded drive has no state a reset could change: accepted.
    if (Settings().adapterType == adapterStandAlone && adapter != nullptr && adapter->standAlone != nullptr) {
        static_cast<void>(ScsiTestUnitReady(status, adapter, target));
        return rcOk;
    }
    ScsiManager* manager = aspiManager(adapter);
    if (manager == nullptr) {
        return TransportUnavailable(status);
    }
    std::array<uint8_t, srb::kResetSize> block{};
    const uint8_t completion = AspiResetDevice(*manager, target, block);
    static_cast<void>(ScsiTestUnitReady(status, adapter, target));
    if (completion == srbDone) {
        return rcOk;
    }
    status.completion = completion;
    status.hostStatus = block[srb::kHostStatus];
    status.targetStatus = block[srb::kTargetStatus];
    return rcCommandError;
}
