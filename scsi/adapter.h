#pragma once

// The adapter handle: the open transport. For ASPI it is the SCSI manager
// the request blocks go to; for the stand-alone transport its file record.
// A null handle pointer means no transport is open.

class ScsiManager;
struct StandAloneHandle;

struct AdapterHandle {
    ScsiManager* manager = nullptr;          // adapter type 0 and 1
    StandAloneHandle* standAlone = nullptr;  // adapter type 4
};
