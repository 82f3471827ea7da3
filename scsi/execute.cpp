#include "scsi/execute.h"

#include <span>

#include "platform/aspi/manager.h"
#include "platform/console.h"
#include "scsi/debug_output.h"
#include "scsi/program_settings.h"
#include "scsi/quillet_controller.h"
#include "scsi/stand_alone.h"
#include "scsi/unavailable_transport.h"
#include "scsi/vesko_adapter.h"

uint16_t ScsiExecuteStart(ScsiExecution& execution, ScsiStatus& status, AdapterHandle* adapter, uint8_t target,
                          uint8_t cdbLength, const uint8_t* cdb, DirectionCode direction, uint32_t transferLength,
                          uint8_t* data)
{
    execution.manager = nullptr;
    const ProgramSettings& settings = Settings();
    if (settings.debugMode != 0) {
        ConsolePrint("\n");
        DebugPrintBytes(std::span<const uint8_t>(cdb, cdbLength));
        ConsolePrint("\n");
        DebugWaitKey();
    }
    switch (settings.adapterType) {
    case adapterAspi:
    case adapterAspiIsa:
        if (adapter != nullptr && adapter->manager != nullptr) {
            const uint16_t sent = AspiStart(execution.request, *adapter->manager, target, cdbLength, cdb, direction,
                                            transferLength, data);
            if (sent != rcOk) {
                return sent;
            }
            execution.manager = adapter->manager;
            return rcPending;
        }
        break;
    case adapterVesko:
        if (adapter != nullptr && adapter->vesko != nullptr) {
            return VeskoExecute(status, *adapter->vesko, target, cdbLength, cdb, direction, transferLength, data);
        }
        break;
    case adapterQuillet:
        if (adapter != nullptr && adapter->quillet != nullptr) {
            return QuilletExecute(status, *adapter->quillet, target, cdbLength, cdb, direction, transferLength, data);
        }
        break;
    case adapterStandAlone:
        if (adapter != nullptr && adapter->standAlone != nullptr) {
            return StandAloneExecute(status, *adapter->standAlone, target, cdbLength, cdb, direction, transferLength,
                                     data);
        }
        break;
    default:
        break;
    }
    return TransportUnavailable(status);
}

uint16_t ScsiExecuteFinish(ScsiExecution& execution, ScsiStatus& status)
{
    if (AspiPending(execution.request)) {
        return rcPending;
    }
    execution.manager = nullptr;
    return AspiFinish(execution.request, status);
}

void ScsiExecuteWait(ScsiExecution& execution)
{
    if (execution.manager != nullptr) {
        AspiWait(execution.request, *execution.manager);
    }
}

void ScsiExecutePoll(AdapterHandle* adapter)
{
    if (adapter != nullptr && adapter->manager != nullptr) {
        adapter->manager->poll();
    }
}

uint16_t ScsiExecute(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, uint8_t cdbLength,
                     const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data)
{
    ScsiExecution execution;
    const uint16_t started =
        ScsiExecuteStart(execution, status, adapter, target, cdbLength, cdb, direction, transferLength, data);
    if (started != rcPending) {
        return started;
    }
    ScsiExecuteWait(execution);
    return ScsiExecuteFinish(execution, status);
}
