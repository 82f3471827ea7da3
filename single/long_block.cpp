#include "single/long_block.h"

#include "forms/message_box.h"
#include "report/result_report.h"
#include "scsi/builders.h"
#include "single/command_run.h"

namespace {

constexpr int16_t kGarnetFcalClass = 11;
constexpr int16_t kGarnetScsiClass = 12;
constexpr int16_t kOnyxFcalClass = 13;

// The byte length of the target's long block, once the drive is found to take one.
uint16_t longlength(AdapterHandle* adapter, const TargetEntry& entry, const char* unavailable, uint16_t& bytes)
{
    uint32_t blockLength = 0;
    uint16_t result = BlockLengthRead(adapter, entry.targetId, blockLength);
    if (result != rcOk) {
        return result;
    }
    if (blockLength == 0 || entry.layout.blockSize < blockLength) {
        failurebox(unavailable);
        return rcFailed;
    }
    // A log block size is 16-bit and the extra at most 38 bytes: within 16 bits with the model table's sizes.
    bytes = static_cast<uint16_t>(blockLength + LongBlockExtra(entry.driveClass));
    return rcOk;
}

} // namespace

uint16_t LongBlockExtra(int16_t driveClass)
{
    switch (driveClass) {
    case kGarnetFcalClass:
    case kGarnetScsiClass:
        return 32;
    case kOnyxFcalClass:
        return 38;
    default:
        return 20;
    }
}

uint16_t ReadLongRun(AdapterHandle* adapter, const TargetEntry& entry, const LongBlockRequest& request,
                     std::vector<uint8_t>& block)
{
    uint16_t bytes = 0;
    uint16_t result = longlength(adapter, entry, "Read Long is not available on this drive.", bytes);
    if (result != rcOk) {
        return result;
    }
    if (!CommandBufferOf(block, bytes)) {
        return rcFailed;
    }
    CommandStart();
    ScsiStatus status;
    if (ScsiReadLong(status, adapter, entry.targetId, bytes, request.lba, block) != rcOk) {
        block.clear();
        return ScsiStatusFirstReport(status, "Read Long");
    }
    CommandFieldRowsBlank();
    return rcOk;
}

uint16_t WriteLongRun(AdapterHandle* adapter, const TargetEntry& entry, const LongBlockRequest& request)
{
    uint16_t bytes = 0;
    uint16_t result = longlength(adapter, entry, "Write Long is not available on this drive.", bytes);
    if (result != rcOk) {
        return result;
    }
    std::vector<uint8_t> block;
    if (!CommandBufferOf(block, bytes)) {
        return rcFailed;
    }
    result = InputFileRead(request.file, request.fileType, block);
    if (result != rcOk) {
        return result;
    }
    CommandStart();
    ScsiStatus status;
    if (ScsiWriteLong(status, adapter, entry.targetId, bytes, request.lba, block) != rcOk) {
        return ScsiStatusFirstReport(status, "Write Long");
    }
    return rcOk;
}

