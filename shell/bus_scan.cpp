#include "shell/bus_scan.h"

#include "logdump/drive_identify.h"
#include "logdump/log_layout.h"
#include "scsi/host_adapter.h"
#include "scsi/program_settings.h"

void TargetTableScan(AdapterHandle* adapter, TargetTable& table)
{
    ScsiStatus status;
    uint8_t hostId = ScsiHostAdapterId(adapter);
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        DriveIdentify(status, adapter, table[id], id, hostId);
    }
    for (uint8_t id = 0; id < kTargetCount && id < Settings().targetCount; ++id) {
        LogLayoutFill(table[id]);
    }
}
