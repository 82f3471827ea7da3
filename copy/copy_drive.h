#pragma once

// Copying every block of one drive onto another on the same bus, then
// reading both back and comparing them. Both drives are started and their
// error-recovery flags cleared for the copy (and put back after it); the
// target must have the source's block length and at least its blocks.
// Unreadable source blocks are skipped, counted and logged; a write error
// or a difference ends the copy. A source that does not start is brought
// into special mode or given special code and started again. Everything
// noteworthy goes to the log file; the progress is drawn by the caller's
// CopyProgress.

#include <cstdint>
#include <string>
#include <string_view>

#include "forms/option_store.h"
#include "scsi/adapter.h"
#include "scsi/target_table.h"

constexpr uint32_t kCopyChunkBytes = 32768;

// Results beyond the program's common ones.
enum CopyResult : uint16_t {
    copyInvalidIds = 8,    // the IDs are refused (nothing sent)
    copyAborted = 10,      // F3: the copy stopped part way
    copyIncomplete = 11,   // the copy ran to its end, but source blocks could not be read
};

enum CopyPhase : uint8_t {
    copyPhaseCopy,
    copyPhaseScrub,
    copyPhaseVerify,
};

// How the LBA line names the work on a block.
enum CopyBlockText : uint8_t {
    blockReadingWriting,
    blockReadingVerifying,
};

// What a copy shows while it runs, and the operator's way out.
class CopyProgress {
public:
    virtual ~CopyProgress() = default;
    // The source's number of blocks, once the drives are set up; F3 aborts from now on.
    virtual void maximum(uint32_t blocks) = 0;
    virtual void phase(CopyPhase phase) = 0;
    virtual void block(CopyBlockText text, uint32_t lba) = 0;
    virtual void errors(uint32_t count) = 0;
    // Asked at the top of every chunk: true when the operator pressed F3.
    virtual bool abortAsked() = 0;
    // A line on the special-code step ("" blanks it), and the form drawn
    // again after the Special Code form covered it.
    virtual void notice(std::string_view text) = 0;
    virtual void redraw() = 0;
};

struct CopyRequest {
    int source = 0;
    int target = 0;
    std::string logName;
};

// rcOk when every block was copied and found equal; copyAborted,
// copyIncomplete; rcFailed (a command failed, the drives do not match or
// the data differ), rcDataFileError (the log cannot be created),
// copyInvalidIds, or rcLeft when the operator did not confirm (nothing
// sent). Each failure is reported in a message box before it returns.
uint16_t CopyDrive(AdapterHandle* adapter, const TargetTable& table, OptionStore& store, const CopyRequest& request,
                   CopyProgress& progress);
