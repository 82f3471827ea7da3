/*
 * Turns typed texts into CDB bytes and sends that CDB to the drive with an optional data phase.
 * GenericRun sizes and allocates the buffer, fills it from the file when data goes to the drive,
 * and only then sends; data coming back is written to the file once the command has succeeded. A
 * failing step ends the run with its result, so a failed preparation sends nothing and a failed
 * command writes no file. The request's CDB must already be filled, which is the work of
 * GenericCdbRead.
 */
#include "single/generic_command.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "forms/message_box.h"
#include "report/result_report.h"
#include "platform/dos_format.h"
#include "scsi/builder_send.h"
#include "single/command_run.h"
#include "utility/read_data.h"

namespace {

// Indexed by GenericDirection, so the order must follow that enum. The names cross over:
// genericIn, the file sent to the drive, is directionOut.
constexpr DirectionCode kDirectionCodes[] = {directionOut, directionIn, directionNone};
constexpr size_t kZephalinShownBytes = 16;

// One or two hexadecimal digits, or nothing (00).
bool byteof(std::string_view text, uint8_t& byte)
{
    byte = 0;
    if (text.empty()) {
        return true;
    }
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, byte, 16);
    // from_chars stops at the first character that is no digit, so stop must have reached the end:
    // "1G" stores 1 and stops early, which is why byte is cleared again. The size test refuses
    // "00A", whose value would fit.
    if (text.size() > 2 || error != std::errc() || stop != end) {
        byte = 0;
        return false;
    }
    return true;
}

// What the operator sees of a ZEPHALIN file before it is sent: its first
// bytes in a box that waits for a key.
void zephalinshow(std::span<const uint8_t> data)
{
    std::string bytes;
    for (uint8_t byte : data.first(std::min(data.size(), kZephalinShownBytes))) {
        bytes += DosFormat("%02X ", byte);
    }
    noticebox("First bytes to send:\n" + bytes);
}

} // namespace

int GenericCdbRead(const GenericCdbTexts& texts, GenericCdbLength length, GenericCdb& cdb)
{
    int refused = -1;
    // The loop goes on after a refusal so that all twelve bytes are set. With a 6-byte CDB, a bad
    // text in field 8 becomes 00 and is not refused.
    for (size_t k = 0; k < kGenericCdbFields; ++k) {
        if (!byteof(texts[k], cdb[k]) && refused < 0 && k < kGenericCdbBytes[length]) {
            refused = static_cast<int>(k);
        }
    }
    return refused;
}

std::string GenericCdbRefusal(int byte)
{
    return DosFormat("CDB byte %d is not a hexadecimal byte.", byte);
}

std::string GenericCdbFieldText(uint8_t byte)
{
    return DosFormat("%02X", byte);
}

uint16_t GenericExecute(ScsiStatus& status, AdapterHandle* adapter, uint8_t target, GenericCdbLength length,
                        const GenericCdb& cdb, GenericDirection direction, uint32_t transferLength,
                        GenericUnits units, uint32_t blockLength, std::span<uint8_t> buffer)
{
    // Widened before multiplying: 16777216 blocks of 512 bytes would wrap to 0 in 32 bits.
    uint64_t bytes = units == genericBlocks ? uint64_t{transferLength} * blockLength : transferLength;
    if (direction == genericNone) {
        bytes = 0;
    }
    // A product beyond 32 bits is longer than any buffer: refused before sending.
    const auto transfer = static_cast<uint32_t>(std::min<uint64_t>(bytes, std::numeric_limits<uint32_t>::max()));
    return BuilderSend(status, adapter, target, std::span(cdb).first(kGenericCdbBytes[length]), kDirectionCodes[direction],
                       transfer, buffer, direction == genericOut ? resultUnderrunAccepted : resultStandard);
}

GenericOutcome GenericRun(AdapterHandle* adapter, const GenericRequest& request)
{
    GenericOutcome outcome;
    // Stays 1 for a length in bytes, so that BlockReadSize takes 255 as 255 times 1; for blocks
    // the drive's own figure replaces it.
    uint32_t blockLength = 1;
    uint32_t size = 0;
    std::vector<uint8_t> buffer;
    if (request.direction != genericNone) {
        if (request.units == genericBlocks) {
            outcome.result = BlockLengthRead(adapter, request.target, blockLength);
        }
        if (outcome.result == rcOk) {
            outcome.result = BlockReadSize(blockLength, request.transferLength, size, kBlockDataTooLarge);
        }
        if (outcome.result == rcOk && !CommandBufferOf(buffer, size)) {
            outcome.result = rcFailed;
        }
        if (outcome.result == rcOk && request.direction == genericIn) {
            outcome.result = InputFileRead(request.file, request.fileType, buffer);
            if (outcome.result == rcOk && request.fileType == dataFileZephalin) {
                zephalinshow(buffer);
            }
        }
        if (outcome.result != rcOk) {
            return outcome;
        }
    }
    CommandStart();
    ScsiStatus status;
    if (GenericExecute(status, adapter, request.target, request.cdbLength, request.cdb, request.direction,
                       request.transferLength, request.units, blockLength, buffer) != rcOk) {
        outcome.result = ScsiStatusFirstReport(status, "Generic");
        return outcome;
    }
    if (request.direction == genericOut) {
        // Capped at size so that first() cannot reach past the buffer. With 255 bytes asked and
        // 100 received, 100 are written and the notice reads "100 of 255 bytes received."
        const uint32_t received = std::min(status.transferred, size);
        outcome.result = DataOutputWrite(std::span(buffer).first(received), request.file, request.fileType, colourGrey);
        if (outcome.result == rcOk && received < size) {
            outcome.notice = DosFormat("%u of %u bytes received.", received, size);
        }
    }
    return outcome;
}
