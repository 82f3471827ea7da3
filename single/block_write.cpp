#include "single/block_write.h"

#include <span>
#include <vector>

#include "forms/message_box.h"
#include "report/result_report.h"
#include "platform/dos_format.h"
#include "scsi/builders.h"
#include "utility/read_data.h"

namespace {

using Send = uint16_t (*)(ScsiStatus& status, AdapterHandle* adapter, const BlockWriteRequest& request,
                          std::span<uint8_t> data, uint16_t blockLength);

struct BlockWriteRow {
    const char* reportName;
    bool oneBlock;   // the data is one block, whatever the Length
    Send send;
};

uint16_t countof(const BlockWriteRequest& request)
{
    return static_cast<uint16_t>(request.length);
}

constexpr BlockWriteRow kRows[] = {
    {"Write", false,
     [](ScsiStatus& s, AdapterHandle* a, const BlockWriteRequest& r, std::span<uint8_t> d, uint16_t b) {
         return ScsiWrite10(s, a, r.target, r.check, r.dpo, r.lba, countof(r), d, b);
     }},
    {"WriteVerify", false,
     [](ScsiStatus& s, AdapterHandle* a, const BlockWriteRequest& r, std::span<uint8_t> d, uint16_t b) {
         return ScsiWriteAndVerify(s, a, r.target, r.check, r.dpo, r.lba, countof(r), d, b);
     }},
    {"WriteSame", true,
     [](ScsiStatus& s, AdapterHandle* a, const BlockWriteRequest& r, std::span<uint8_t> d, uint16_t b) {
         return ScsiWriteSame(s, a, r.target, countof(r), r.lba, d, b);
     }},
};

// Write Same of Length 0 writes every block from the LBA to the end.
bool toendconfirmed(uint32_t lba)
{
    return confirmbox(
        DosFormat("Write Same with Length 0 writes every block\nfrom LBA %u to the end of the drive. Continue?", lba),
        "Press Y to write, any other key to cancel.");
}

} // namespace

uint16_t BlockWriteRun(AdapterHandle* adapter, BlockWriteCommand command, const BlockWriteRequest& request)
{
    const BlockWriteRow& row = kRows[command];
    if (command == blockWriteSame && request.length == 0 && !toendconfirmed(request.lba)) {
        return rcLeft;
    }
    uint32_t blockLength = 0;
    uint32_t size = 0;
    std::vector<uint8_t> data;
    uint16_t result = BlockLengthRead(adapter, request.target, blockLength);
    if (result == rcOk) {
        result = BlockReadSize(blockLength, row.oneBlock ? 1 : request.length, size, kBlockDataTooLarge);
    }
    if (result == rcOk && !CommandBufferOf(data, size)) {
        result = rcFailed;
    }
    if (result == rcOk) {
        result = InputFileRead(request.file, request.fileType, data);
    }
    if (result != rcOk) {
        return result;
    }
    CommandStart();
    ScsiStatus status;
    // Within 65000 bytes a block length beyond 16 bits comes only with Length 0, which moves no data.
    if (row.send(status, adapter, request, data, static_cast<uint16_t>(blockLength)) != rcOk) {
        return ScsiStatusFirstReport(status, row.reportName);
    }
    return rcOk;
}
