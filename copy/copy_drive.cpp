/*
 * Copies a drive to another in chunks of up to 32768 bytes, then reads both drives again and
 * compares the data in memory. CopyDrive checks the IDs and asks the operator before it builds a
 * CopyRun, whose run opens the log, sets the drives up, goes through the phases and then undoes
 * the drive changes even when an earlier step failed. Setup fills the two CopyDriveSide records,
 * and the phases take their loop ends and buffer sizes from them, so it has to succeed first. All
 * commands share one status_, so an error is logged before the next command is sent.
 */
#include "copy/copy_drive.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "copy/copy_log.h"
#include "copy/error_recovery.h"
#include "forms/colour_names.h"
#include "forms/display.h"
#include "forms/editor_keys.h"
#include "forms/message_box.h"
#include "logdump/special_code.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos_format.h"
#include "platform/result_code.h"
#include "platform/text_file.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "scsi/host_adapter.h"

namespace {

constexpr int kHighestId = 15;
constexpr int kFirstBoxRow = 16;
// Read Capacity (10) answers with eight bytes: the last LBA in the first four and the block length
// in the last four, both big-endian.
constexpr size_t kCapacityLength = 8;
constexpr uint32_t kLastLbaUnknown = 0xFFFFFFFF;   // Read Capacity (10) cannot tell the drive's size
constexpr int kRestartWaitSeconds = 4;              // after special code, before the source is started again

// Tells phases() how a pass over the drive ended: only phaseDone lets the next one start, and the
// other two become copyAborted and rcFailed.
enum PhaseEnd : uint8_t { phaseDone, phaseAborted, phaseFailed };

// Takes a signed int so that a negative number is refused too; an ID that passes can index the
// target table and fits the uint8_t of CopyDriveSide.
bool idgood(int id, int host) { return id >= 0 && id <= kHighestId && id != host; }

// "Invalid Source ID." and the like: rcOk when both IDs may be copied.
uint16_t idsrefused(AdapterHandle* adapter, int source, int target)
{
    const int host = ScsiHostAdapterId(adapter);
    std::string refusal;
    if (!idgood(source, host)) {
        refusal = "Invalid Source ID.";
    } else if (!idgood(target, host)) {
        refusal = "Invalid Target ID.";
    } else if (source == target) {
        refusal = "Cannot specify same source and target id.";
    } else {
        return rcOk;
    }
    // Picks the ID that was refused: the target if the source is good, otherwise the source. With
    // the adapter at 7, source 3 and target 7 get the extra line; source 20 and target 7 do not,
    // because 20 is the ID at fault.
    if ((idgood(source, host) ? target : source) == host) {
        refusal += DosFormat("\nID %d is the host adapter's own.", host);
    }
    failurebox(refusal);
    return copyInvalidIds;
}

// True only for a plain Y or y; the question box is then cleared away.
bool confirmed(int source, int target)
{
    int answer = questionbox(kErrorBox.foreground, kErrorBox.background,
                             DosFormat("All data on target %d will be overwritten by target %d.", target, source),
                             "Press Y to copy, any other key to go back.");
    for (int row = kFirstBoxRow; row <= kConsoleRows; ++row) {
        lineclear(row);
    }
    return answer == 'Y' || answer == 'y';
}

// One drive of the copy: its ID, the name its reports carry, its size and its error-recovery page.
struct CopyDriveSide {
    uint8_t id = 0;
    const char* name = "";
    uint32_t blocks = 0;
    uint32_t blockLength = 0;
    // Filled by prepare and needed by restore, which is also called for a side that prepare never
    // reached and then gets it as constructed.
    ErrorRecoveryHold recovery;
};

// The special-code step's lines and redraw on the copy's progress.
class SpecialCodeShown : public DumpDisplay {
public:
    explicit SpecialCodeShown(CopyProgress& progress) : progress_(progress) {}
    // The row number is ignored: whatever row the special-code step names, its text lands on the
    // single notice line of the progress.
    void show(uint16_t, std::string_view text) override { progress_.notice(text); }
    void blank(uint16_t) override { progress_.notice(""); }
    void redraw() override { progress_.redraw(); }

private:
    CopyProgress& progress_;
};

// Holds the state of a single copy: the buffers, the open log, what was changed on the drives and
// the blocks that could not be read. It keeps references to the table entry, the store and the
// progress, so these must outlive it.
class CopyRun {
public:
    CopyRun(AdapterHandle* adapter, const TargetTable& table, OptionStore& store, const CopyRequest& request,
            CopyProgress& progress)
        : adapter_(adapter), progress_(progress), store_(store), sourceEntry_(table[request.source]),
          sourceData_(kCopyChunkBytes), targetData_(kCopyChunkBytes)
    {
        // Neither narrowing loses anything, because CopyDrive builds the run only after idsrefused
        // has limited both IDs to 0 to 15.
        source_.id = static_cast<uint8_t>(request.source);
        source_.name = "Source";
        target_.id = static_cast<uint8_t>(request.target);
        target_.name = "Target";
    }

    uint16_t run(const std::string& logName)
    {
        logName_ = logName;
        // The log is opened before any command is sent, so a bad file name ends the run with both
        // drives untouched.
        if (log_.open(logName, textCreate) != rcOk) {
            failurebox(DosFormat("Invalid filename %s.", logName.c_str()));
            return rcDataFileError;
        }
        // A failed setup skips the phases but not the undoing below, since it may have cleared
        // flags or changed the source's mode before it failed.
        uint16_t result = setup() ? phases() : uint16_t{rcFailed};
        bool restored = restore(source_) == rcOk;
        // The call stands to the left of && so that it is made even when the source's restore
        // failed; the other way round it would be skipped.
        restored = restore(target_) == rcOk && restored;
        restored = specialleave() == rcOk && restored;
        // A failed undo turns only rcOk into rcFailed; copyAborted, copyIncomplete and an earlier
        // failure keep their own code.
        return finish(restored || result != rcOk ? result : uint16_t{rcFailed});
    }

private:
    // A source that does not start: stopped, given special mode or special
    // code, and after a wait started again.
    bool startsource()
    {
        // The last argument chooses the action: 1 starts the unit, 0 stops it.
        if (ScsiStartStopUnit(status_, adapter_, source_.id, 0, 1) == rcOk) {
            return true;
        }
        ScsiErrorReport(status_, "StartStopUnit - Source");
        if (ScsiStartStopUnit(status_, adapter_, source_.id, 0, 0) != rcOk) {
            ScsiErrorReport(status_, "Stop Unit - source");
            return false;
        }
        DumpDrive drive{status_, adapter_, sourceEntry_};
        SpecialCodeShown shown(progress_);
        // The source's buffer is lent as working space, which is possible because no block has
        // been read yet. What is done to the drive is noted in changes_, from which specialleave
        // later knows what to undo.
        uint16_t ensured = SpecialCodeEnsure(drive, sourceData_, changes_, store_, shown);
        // Told apart from a failure only to return without an error report; the copy still ends
        // with rcFailed.
        if (ensured == rcLeft) {
            return false;
        }
        if (ensured != rcOk) {
            ScsiErrorReport(status_, "Load Special Code - source");
            return false;
        }
        Delay(kRestartWaitSeconds);
        if (ScsiStartStopUnit(status_, adapter_, source_.id, 0, 1) != rcOk) {
            ScsiErrorReport(status_, "Start Unit - source");
            return false;
        }
        return true;
    }

    // Special mode switched off and a changed definition put back; special
    // code stays until the source's power is cycled, which the operator is told.
    uint16_t specialleave()
    {
        uint16_t result = rcOk;
        // Both flags are still clear when the source started at the first attempt, so nothing is
        // sent to it then.
        if (changes_.modeSet || changes_.definitionChanged) {
            DumpDrive drive{status_, adapter_, sourceEntry_};
            result = SpecialModeLeave(drive, sourceData_, changes_);
            if (result != rcOk) {
                write(DosFormat("Special mode of target %d could not be left.\n", source_.id));
            }
        }
        // Checked apart from the mode, so the operator is told about the power cycle even if
        // leaving special mode failed.
        if (changes_.codeLoaded) {
            noticebox(DosFormat("Target %d runs special code: cycle its power to load its product code again.",
                                source_.id));
        }
        return result;
    }

    // Starts both drives, reads their sizes and checks that they match. The order matters: the
    // source may need special code before it can answer, and the comparisons need both sides
    // prepared.
    bool setup()
    {
        if (!startsource()) {
            return false;
        }
        if (ScsiStartStopUnit(status_, adapter_, target_.id, 0, 1) != rcOk) {
            ScsiErrorReport(status_, "StartStopUnit - Target");
            return false;
        }
        if (!prepare(source_) || !prepare(target_)) {
            return false;
        }
        // Zero must be caught here because the phases divide by the block length, and a block
        // larger than a chunk would give zero blocks per chunk, so their loops would not advance.
        // The target needs no such test, as its length must equal this one.
        if (source_.blockLength == 0 || source_.blockLength > kCopyChunkBytes) {
            failurebox(DosFormat("Target %d has a block length of %lu bytes:\nonly 1 to %lu bytes can be copied.",
                                 source_.id, static_cast<unsigned long>(source_.blockLength),
                                 static_cast<unsigned long>(kCopyChunkBytes)));
            return false;
        }
        if (source_.blockLength != target_.blockLength) {
            failurebox("Target not formatted to same block length as Source");
            return false;
        }
        // A larger target is accepted; its blocks beyond the source's last LBA are neither written
        // nor compared.
        if (target_.blocks < source_.blocks) {
            failurebox("Target has fewer LBA's than Source");
            return false;
        }
        return true;
    }

    // The drive's error-recovery flags cleared, then its size.
    bool prepare(CopyDriveSide& side)
    {
        // Only recoveryFailed stops the copy. A drive whose page is refused or unusable is copied
        // with its flags as they are, and the log says so.
        switch (ErrorRecoveryClear(status_, adapter_, side.id, side.name, side.recovery)) {
        case recoveryCleared:
            break;
        case recoveryRefused:
            write(DosFormat("Error recovery page not supported on target %d; flags left as they are.\n", side.id));
            break;
        case recoveryUnusable:
            write(DosFormat("Error recovery page of target %d cannot be used; flags left as they are.\n", side.id));
            break;
        case recoveryFailed:
            return false;
        }
        std::array<uint8_t, kCapacityLength> capacity{};
        if (ScsiReadCapacity(status_, adapter_, side.id, 0, 0, capacity) != rcOk) {
            ScsiErrorReport(status_, std::string("Read Capacity - ") + side.name);
            return false;
        }
        uint32_t lastLba = ReadBe32(&capacity[0]);
        // Has to come before the addition below, where 0xFFFFFFFF + 1 would wrap to 0 blocks and
        // the drive would pass for an empty one.
        if (lastLba == kLastLbaUnknown) {
            failurebox(DosFormat("Target %d has more blocks than Read Capacity (10) can tell:\nit cannot be copied.",
                                 side.id));
            return false;
        }
        // The drive reports its last address, not a count: a last LBA of 999 means 1000 blocks.
        side.blocks = lastLba + 1;
        side.blockLength = ReadBe32(&capacity[4]);
        return true;
    }

    uint16_t phases()
    {
        progress_.maximum(source_.blocks);
        PhaseEnd end = copyphase();
        if (end == phaseDone) {
            progress_.phase(copyPhaseScrub);
            write("Scrubbing\n");
            write("---------\n");
            end = verifyphase();
        }
        switch (end) {
        case phaseAborted:
            return copyAborted;
        case phaseFailed:
            return rcFailed;
        case phaseDone:
            break;
        }
        editorkeysdrop();
        // Source blocks that could not be read do not stop the phases; they show only here, as
        // copyIncomplete instead of rcOk.
        return unreadable_.empty() ? uint16_t{rcOk} : uint16_t{copyIncomplete};
    }

    // The top of a chunk: false when F3 asks for the end (the LBA is kept);
    // otherwise the chunk at the LBA, single blocks once a whole chunk would
    // pass the end, and the LBA shown.
    bool chunkbegin(uint32_t lba, uint32_t& chunk, CopyBlockText text)
    {
        if (progress_.abortAsked()) {
            abortedAt_ = lba;
            return false;
        }
        // Added in 64 bits so that the sum cannot wrap near the top of the LBA range. With 1000
        // blocks and a chunk of 64, LBA 960 would reach 1024, so chunk becomes 1 and, being the
        // caller's own variable, stays 1 for the last 40 blocks.
        if (uint64_t{lba} + chunk > source_.blocks) {
            chunk = 1;
        }
        progress_.block(text, lba);
        return true;
    }

    PhaseEnd copyphase()
    {
        progress_.phase(copyPhaseCopy);
        write("Copy Phase:\n***********\n");
        // The division rounds down to whole blocks: 64 for 512 bytes, 63 for 520 bytes, which fill
        // 32760 of the 32768 bytes.
        uint32_t chunk = kCopyChunkBytes / source_.blockLength;
        for (uint32_t lba = 0; lba < source_.blocks; lba += chunk) {
            if (!chunkbegin(lba, chunk, blockReadingWriting)) {
                return phaseAborted;
            }
            std::span<uint8_t> data = blocksof(sourceData_, chunk);
            if (read(source_, lba, chunk, data)) {
                if (!writeblocks(lba, chunk, data)) {
                    write("Write Error: " + CopySenseFields(status_, lba) + "\n");
                    ScsiErrorReport(status_, "Write");
                    return phaseFailed;
                }
                continue;
            }
            write(DosFormat("Read failed.  LBA: %lu  Length:%u\n", static_cast<unsigned long>(lba), chunk));
            // Reads the failed chunk again block by block, so that one bad block does not cost its
            // readable neighbours. F3 is not asked for in here, only at the next chunk.
            for (uint32_t block = lba; block < lba + chunk && block < source_.blocks; ++block) {
                progress_.block(blockReadingWriting, block);
                std::span<uint8_t> one = blocksof(sourceData_, 1);
                if (!read(source_, block, 1, one)) {
                    // Goes on without writing, so this LBA on the target keeps what it held
                    // before.
                    unreadable(block);
                    write("Hard Read Error: " + CopySenseFields(status_, block) + "  " + CopySenseTail(status_) + "\n");
                    continue;
                }
                if (!writeblocks(block, 1, one)) {
                    write("Write Error: " + CopySenseFields(status_, block) + "\n  " + CopySenseTail(status_) + "\n");
                    ScsiErrorReport(status_, "Write");
                    return phaseFailed;
                }
            }
        }
        return phaseDone;
    }

    // Reads the source again instead of trusting the data of the copy phase, and compares it with
    // the target chunk by chunk. A chunk the source cannot deliver is split into single blocks as
    // in copyphase.
    PhaseEnd verifyphase()
    {
        uint32_t chunk = kCopyChunkBytes / source_.blockLength;
        progress_.phase(copyPhaseVerify);
        write("\n\n\nVerify Phase:\n*************\n");
        for (uint32_t lba = 0; lba < source_.blocks; lba += chunk) {
            if (!chunkbegin(lba, chunk, blockReadingVerifying)) {
                return phaseAborted;
            }
            if (read(source_, lba, chunk, blocksof(sourceData_, chunk))) {
                if (!read(target_, lba, chunk, blocksof(targetData_, chunk))) {
                    return targetunreadable(lba);
                }
                // Both buffers start at the chunk's first block here, so the two LBAs are the
                // same; in the single-block loop below they differ.
                if (differ(lba, lba, chunk)) {
                    return phaseFailed;
                }
                continue;
            }
            for (uint32_t block = lba; block < lba + chunk && block < source_.blocks; ++block) {
                progress_.block(blockReadingWriting, block);
                if (!read(source_, block, 1, blocksof(sourceData_, 1))) {
                    unreadable(block);
                    write("Source Hard Read Error: " + CopySenseFields(status_, block) + "\n");
                    continue;
                }
                if (!read(target_, block, 1, blocksof(targetData_, 1))) {
                    return targetunreadable(block);
                }
                if (differ(lba, block, 1)) {
                    return phaseFailed;
                }
            }
        }
        return phaseDone;
    }

    // Ends the copy at the first target read that fails, with no second try in single blocks,
    // while an unreadable source block is only skipped.
    PhaseEnd targetunreadable(uint32_t lba)
    {
        write("Target Hard Read Error: " + CopySenseFields(status_, lba) + "\n");
        ScsiErrorReport(status_, "Target");
        return phaseFailed;
    }

    // Compares count blocks from first; a difference is logged with its
    // first block dumped from both drives, and shown with the chunk's LBA.
    bool differ(uint32_t chunkLba, uint32_t first, uint32_t count)
    {
        // Limits the comparison to what was just read, since the rest of both buffers still holds
        // older data when the chunk is small.
        const size_t bytes = size_t{count} * source_.blockLength;
        if (std::memcmp(sourceData_.data(), targetData_.data(), bytes) == 0) {
            return false;
        }
        const size_t at = static_cast<size_t>(
            std::mismatch(sourceData_.begin(), sourceData_.begin() + static_cast<long>(bytes), targetData_.begin())
                .first -
            sourceData_.begin());
        // Rounds the offset down to its block. With 512-byte blocks, a first difference at offset
        // 1300 gives a block start of 1024, LBA first + 2 and byte 276.
        const size_t blockStart = at - at % source_.blockLength;
        const auto lba = static_cast<unsigned long>(first + at / source_.blockLength);
        const auto byte = static_cast<unsigned>(at % source_.blockLength);
        const std::string mismatch = DosFormat("Data Mismatch at LBA:  %lu", static_cast<unsigned long>(chunkLba));
        const std::string difference = DosFormat("First difference at LBA %lu, byte %u", lba, byte);
        write(mismatch + "\n" + difference + "\n");
        write("read data buffer...\n" +
              CopyBlockDump(std::span(sourceData_).subspan(blockStart, source_.blockLength)) + "\n");
        write("write data buffer...\n" +
              CopyBlockDump(std::span(targetData_).subspan(blockStart, source_.blockLength)) + "\n");
        failurebox(mismatch + "\n" + difference + ".");
        return true;
    }

    // Counted once more on the screen; the copy's own count keeps each block once.
    void unreadable(uint32_t lba)
    {
        // A block 500 that fails in both phases raises the screen's count to 2 but stands once in
        // unreadable_, so the closing message counts it as one.
        progress_.errors(++errors_);
        // Finds the first entry not below lba, which is either the block itself or the place where
        // it keeps the list ascending.
        auto place = std::lower_bound(unreadable_.begin(), unreadable_.end(), lba);
        if (place == unreadable_.end() || *place != lba) {
            unreadable_.insert(place, lba);
        }
    }

    uint16_t restore(CopyDriveSide& side)
    {
        if (ErrorRecoveryRestore(status_, adapter_, side.id, side.name, side.recovery) == rcOk) {
            return rcOk;
        }
        write(DosFormat("Error recovery flags of target %d could not be put back.\n", side.id));
        return rcFailed;
    }

    // Writes the last log line, closes the log and only then shows the closing box. A log that
    // fails to close is reported but leaves the result as it is.
    uint16_t finish(uint16_t result)
    {
        if (result == copyAborted) {
            write(DosFormat("Copy aborted at LBA %lu.\n", static_cast<unsigned long>(abortedAt_)));
        }
        if (log_.close() != rcOk) {
            failurebox("The copy log could not be written whole (is the disk full?):\n" + logName_);
        }
        if (result == copyAborted) {
            failurebox(DosFormat("File Copy aborted at LBA %lu.", static_cast<unsigned long>(abortedAt_)));
        } else if (result == copyIncomplete) {
            failurebox(DosFormat("File Copy finished: %lu source blocks could not be read (see log).",
                                 static_cast<unsigned long>(unreadable_.size())));
        }
        return result;
    }

    std::span<uint8_t> blocksof(std::vector<uint8_t>& data, uint32_t count) const
    {
        // A view into the buffer, not a copy. It stays inside because callers pass at most one
        // chunk, whose bytes never exceed kCopyChunkBytes.
        return std::span(data).first(size_t{count} * source_.blockLength);
    }
    bool read(const CopyDriveSide& side, uint32_t lba, uint32_t count, std::span<uint8_t> into)
    {
        // Both casts are lossless, since setup keeps the block length within 1 to 32768 and a
        // chunk thus has at most 32768 blocks. The source's length serves for the target too, as
        // they are equal.
        return ScsiRead10(status_, adapter_, side.id, lba, static_cast<uint16_t>(count), into,
                          static_cast<uint16_t>(source_.blockLength)) == rcOk;
    }
    bool writeblocks(uint32_t lba, uint32_t count, std::span<uint8_t> data)
    {
        return ScsiWrite10(status_, adapter_, target_.id, 0, 0, lba, static_cast<uint16_t>(count), data,
                           static_cast<uint16_t>(source_.blockLength)) == rcOk;
    }
    // The result is dropped on purpose, so that a log problem does not stop the copy; the operator
    // hears of one when finish closes the file.
    void write(const std::string& text) { static_cast<void>(log_.write(text)); }

    AdapterHandle* adapter_;
    CopyProgress& progress_;
    OptionStore& store_;
    const TargetEntry& sourceEntry_;
    DumpDriveChanges changes_;
    ScsiStatus status_;
    CopyDriveSide source_;
    CopyDriveSide target_;
    TextFileWriter log_;
    std::string logName_;
    std::vector<uint8_t> sourceData_;
    std::vector<uint8_t> targetData_;
    uint32_t errors_ = 0;
    std::vector<uint32_t> unreadable_;   // each source block that could not be read, ascending
    uint32_t abortedAt_ = 0;
};

} // namespace

uint16_t CopyDrive(AdapterHandle* adapter, const TargetTable& table, OptionStore& store, const CopyRequest& request,
                   CopyProgress& progress)
{
    // Comes first because the question names both drives and the CopyRun constructor indexes the
    // table with the source ID.
    if (uint16_t refused = idsrefused(adapter, request.source, request.target); refused != rcOk) {
        return refused;
    }
    if (!confirmed(request.source, request.target)) {
        return rcLeft;
    }
    CopyRun run(adapter, table, store, request, progress);
    return run.run(request.logName);
}
