#pragma once

// The adapter handle: the open transport. For ASPI it is the SCSI manager
// the request blocks go to; for the other transports their records.
// A null handle pointer means no transport is open.

class ScsiManager;
struct StandAloneHandle;
struct VeskoAdapterRecord;
struct QuilletRecord;

struct AdapterHandle {
    ScsiManager* manager = nullptr;          // adapter type 0 and 1
    StandAloneHandle* standAlone = nullptr;  // adapter type 4
    VeskoAdapterRecord* vesko = nullptr;     // adapter type 2
    QuilletRecord* quillet = nullptr;        // adapter type 3
};
