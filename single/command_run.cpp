/*
 * Holds the steps a command run takes around its command: preparing the screen, asking the drive
 * for its block length, allocating the data buffer, and reading or writing files. A step that
 * fails shows its own message before it answers, so the caller only has to stop and pass a failure
 * on.
 */
#include "single/command_run.h"

#include <array>
#include <new>

#include "forms/colour_names.h"
#include "forms/message_box.h"
#include "report/result_report.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/file_replace.h"
#include "platform/text_file.h"
#include "scsi/builders.h"
#include "utility/unit_form.h"

namespace {

constexpr int kProgressRow = 19;
constexpr int kProgressColumn = 31;
constexpr size_t kCapacityBytes = 8;
constexpr size_t kBlockLengthByte = 4;

} // namespace

void CommandStart()
{
    UnitRowsBlank({kKeyLegendRow, kProgressRow});
    ConsoleMoveTo(kProgressRow, kProgressColumn);
}

void CommandFieldRowsBlank()
{
    UnitRowsBlank({8, 11, 13, 15});
}

uint16_t BlockLengthRead(AdapterHandle* adapter, uint8_t target, uint32_t& blockLength)
{
    std::array<uint8_t, kCapacityBytes> capacity{};
    ScsiStatus status;
    if (ScsiReadCapacity(status, adapter, target, 0, 0, capacity) != rcOk) {
        return ScsiStatusFirstReport(status, "ReadCapacity");
    }
    // The reply is two big-endian words, the last block address and then the block length: bytes
    // 00 00 02 00 give 512. After a failed command blockLength keeps the caller's value.
    blockLength = ReadBe32(&capacity[kBlockLengthByte]);
    return rcOk;
}

bool CommandBufferOf(std::vector<uint8_t>& buffer, size_t size)
{
    try {
        // assign overwrites old contents too, so a vector used before also starts out all zero.
        buffer.assign(size, 0);
    } catch (const std::bad_alloc&) {
        OutOfMemoryReport();
        return false;
    }
    return true;
}

uint16_t InputFileRead(const std::string& path, DataFileType type, std::span<uint8_t> buffer, int foreground)
{
    uint32_t count = 0;
    if (DataFileRead(path, type, buffer, count) != rcOk) {
        messagebox(foreground, kErrorBox.background,
                   "Could not open input file\n" + path + "\nType the name of an existing file on the form.");
        return rcDataFileError;
    }
    return rcOk;
}

uint16_t OutputTextWrite(const std::string& path, const std::string& text)
{
    if (FileReplaceAtomically(path, TextWithCrLf(text)) != rcOk) {
        failurebox("Could not open output file\n" + path);
        return rcDataFileError;
    }
    return rcOk;
}
