#include "tools/drive_recorder.h"

#include <algorithm>
#include <vector>

#include "logdump/history_cursor.h"
#include "logdump/log_layout.h"
#include "platform/byte_order.h"
#include "platform/file_replace.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/drive_models.h"
#include "scsi/scsi_status.h"
#include "scsi/stand_alone_file.h"
#include "tools/recorder_special_state.h"

namespace {

using namespace standalone;

constexpr uint8_t kInquiryLength = 255;
constexpr uint8_t kPage83 = 0x83;
constexpr uint8_t kAllPages = 0x3F;
constexpr uint32_t kMemoryHalfSize = kMemoryHalf - kMemoryFirst;
constexpr uint32_t kMemoryAreaBytes = kMemoryHalfSize + 1;
constexpr size_t kLogChunkBytes = 40000;
constexpr uint32_t kMostRecordedBlocks = 4096;

struct Recording {
    const RecordRequest& request;
    TargetEntry entry;
    uint16_t areaSize = 0;
    std::vector<uint8_t> areas;   // area 0 onwards

    uint8_t* area(uint64_t index)
    {
        const size_t end = (index + 1) * areaSize;
        if (areas.size() < end) {
            areas.resize(end, 0);
        }
        return &areas[index * areaSize];
    }
    std::span<uint8_t> areaSpan(uint64_t index, size_t length) { return {area(index), length}; }
    void progress(const std::string& line) const
    {
        if (request.progress != nullptr) {
            request.progress(line);
        }
    }
};

std::string TargetText(const Recording& recording)
{
    return "target " + std::to_string(recording.request.target);
}

RecordResult Failed(RecordResult result, std::string& message, const std::string& text)
{
    message = text;
    return result;
}

bool DriveAnswers(AdapterHandle* adapter, uint8_t target)
{
    ScsiStatus status;
    static_cast<void>(ScsiTestUnitReady(status, adapter, target));
    if (ScsiTestUnitReady(status, adapter, target) != rcOk && status.targetStatus != targetCheckCondition) {
        return false;
    }
    static_cast<void>(ScsiStartStopUnit(status, adapter, target, 0, 1));
    return true;
}

std::optional<WorldWideName> NameOf(std::span<const uint8_t> page, size_t returned)
{
    const size_t end = std::min(returned, page.size());
    for (size_t i = 0; i + 8 <= end; ++i) {
        if (page[i] == 0x50 && page[i + 1] == 0x05) {
            WorldWideName name;
            std::copy_n(page.begin() + static_cast<std::ptrdiff_t>(i), 8, name.begin());
            return name;
        }
    }
    return std::nullopt;
}

// Standard Inquiry into area 0, page 03h into area 1, and the family.
RecordResult Identify(Recording& recording, std::string& message)
{
    AdapterHandle* adapter = recording.request.adapter;
    const uint8_t target = recording.request.target;
    std::vector<uint8_t> standard(kInquiryLength, 0);
    std::vector<uint8_t> page03(kInquiryLength, 0);
    std::vector<uint8_t> page83(kInquiryLength, 0);
    ScsiStatus status;
    if (ScsiInquiry(status, adapter, target, 0, 0, kInquiryLength, standard) != rcOk) {
        return Failed(recordCommandFailed, message, TargetText(recording) + ": Inquiry failed");
    }
    DriveIdentification identity;
    std::copy_n(standard.begin() + 16, identity.productId.size(), identity.productId.begin());
    if (ScsiInquiry(status, adapter, target, 1, kPage03, kInquiryLength, page03) == rcOk) {
        identity.loadId = ReadBe32(&page03[8]);
    }
    if (ScsiInquiry(status, adapter, target, 1, kPage83, kInquiryLength, page83) == rcOk) {
        identity.worldWideName = NameOf(page83, size_t{page83[3]} + 4);
    }
    const DriveFamily* family = DriveModelLookup(identity);
    if (family == nullptr) {
        return Failed(recordUnknownDrive, message, TargetText(recording) + ": the drive is not in the model table");
    }
    recording.entry.targetId = target;
    recording.entry.familyName = family->name;
    recording.entry.driveClass = family->driveClass;
    recording.entry.interfaceKind = family->interfaceKind;
    recording.entry.loadId = identity.loadId;
    LogLayoutFill(recording.entry);
    recording.areaSize = family->logBlockSize != 0 ? family->logBlockSize : kLogPageClassAreaSize;
    std::copy_n(standard.begin(), std::min<size_t>(standard.size(), recording.areaSize), recording.area(kInquiryArea));
    std::copy_n(page03.begin(), std::min<size_t>(page03.size(), recording.areaSize), recording.area(kPage03Area));
    recording.progress(TargetText(recording) + ": " + family->name + ", class " + std::to_string(family->driveClass));
    return recordDone;
}

RecordResult ModeSense(Recording& recording, std::string& message)
{
    std::vector<uint8_t> data(kInquiryLength, 0);
    ScsiStatus status;
    if (ScsiModeSense6(status, recording.request.adapter, recording.request.target, 0, kAllPages, kInquiryLength,
                       data) != rcOk) {
        return Failed(recordCommandFailed, message, TargetText(recording) + ": Mode Sense failed");
    }
    std::copy_n(data.begin(), std::min<size_t>(data.size(), recording.areaSize), recording.area(kModeSenseArea));
    return recordDone;
}

// Drive memory by Read Buffer, or word by word where the drive refuses it;
// left zero when the drive has none. Each half takes the byte after its last
// word too, so that the file answers that word whole.
void Memory(Recording& recording)
{
    AdapterHandle* adapter = recording.request.adapter;
    const uint8_t target = recording.request.target;
    for (uint64_t half = 0; half < 2; ++half) {
        const uint32_t first = kMemoryFirst + static_cast<uint32_t>(half) * kMemoryHalfSize;
        std::vector<uint8_t> bytes(kMemoryAreaBytes, 0);
        ScsiStatus status;
        if (ScsiReadBuffer(status, adapter, target, kMemoryReadMode, kMemoryBuffer, first, kMemoryAreaBytes, bytes) !=
            rcOk) {
            // Words at even offsets, then the last one again for the byte after it.
            for (uint32_t offset = 0; offset < kMemoryAreaBytes; offset += 2) {
                const uint32_t word = std::min(offset, kMemoryAreaBytes - 2);
                if (ScsiReadRamWord(status, adapter, target, static_cast<uint16_t>(first + word),
                                    std::span(bytes).subspan(word, 2)) != rcOk) {
                    recording.progress(TargetText(recording) + ": no drive memory");
                    return;
                }
            }
        }
        std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), recording.areaSize),
                    recording.area(kMemory200Area + half));
    }
}

uint16_t Word(const std::vector<std::vector<uint8_t>>& directory, uint16_t buffer, uint32_t offset)
{
    const std::vector<uint8_t>& block = directory[std::min<uint16_t>(buffer, 2)];
    return offset + 1 < block.size() ? ReadLe16(&block[offset]) : 0;
}

// The last block, from the base address, that the directory points at.
uint32_t LastPointedBlock(const DriveLogLayout& layout, const std::vector<std::vector<uint8_t>>& directory)
{
    uint32_t last = 0;
    for (uint32_t offset : {layout.directory1PointerOffset, layout.directory2PointerOffset,
                            layout.reassignStatePointerOffset, layout.formatStatePointerOffset,
                            layout.referenceBlockPointerOffsets[0], layout.referenceBlockPointerOffsets[1]}) {
        last = std::max<uint32_t>(last, Word(directory, 0, offset));
    }
    for (uint32_t history = 0; history < kHistoryCount; ++history) {
        last = std::max<uint32_t>(last, Word(directory, 2, layout.historyTableOffsets[1] + 2 * history));
    }
    for (const LogDescriptor& log : layout.logs) {
        if ((log.flags & logFlagAbsent) != 0) {
            continue;
        }
        const uint32_t start = Word(directory, log.startBuffer, log.startOffset);
        last = std::max(last, start);
        if ((log.flags & logFlagIndexed) == 0) {
            const uint32_t end = Word(directory, log.endBuffer, log.endOffset);
            const uint32_t write = Word(directory, log.writeBuffer, log.writeOffset);
            last = std::max({last, write, (log.flags & logFlagEndFromStart) != 0 ? start + end : end});
        }
    }
    return std::min(last, kMostRecordedBlocks - 1);
}

bool ReadLog(Recording& recording, uint32_t first, uint16_t count, std::span<uint8_t> into)
{
    ScsiStatus status;
    return ScsiReadDriveLog(status, recording.request.adapter, recording.entry, first, count, into) == rcOk;
}

RecordResult DriveLog(Recording& recording, std::string& message)
{
    const DriveLogLayout& layout = recording.entry.layout;
    SpecialState state;
    if (!SpecialStateEnter(recording.request.adapter, recording.entry, recording.request.specialCodePath, state,
                           message)) {
        message = TargetText(recording) + ": " + message;
        return recordLogsRefused;
    }
    std::vector<std::vector<uint8_t>> directory(3, std::vector<uint8_t>(recording.areaSize, 0));
    bool read = ReadLog(recording, layout.directoryAddress, 1, directory[0]);
    for (size_t k = 1; read && k < 3; ++k) {
        const uint32_t offset = k == 1 ? layout.directory1PointerOffset : layout.directory2PointerOffset;
        read = ReadLog(recording, layout.baseAddress + Word(directory, 0, offset), 1, directory[k]);
    }
    const uint32_t last = read ? LastPointedBlock(layout, directory) : 0;
    const uint32_t perRead = static_cast<uint32_t>(kLogChunkBytes / recording.areaSize);
    for (uint32_t block = 0; read && block <= last; block += perRead) {
        const uint32_t count = std::min(perRead, last - block + 1);
        recording.area(kFirstBaseLogArea + block + count - 1);
        read = ReadLog(recording, layout.baseAddress + block, static_cast<uint16_t>(count),
                       recording.areaSpan(kFirstBaseLogArea + block, size_t{count} * recording.areaSize));
        recording.progress(TargetText(recording) + ": drive log block " + std::to_string(block + count) + " of " +
                           std::to_string(last + 1));
    }
    std::copy(directory[0].begin(), directory[0].end(), recording.area(kSingleLogArea));
    SpecialStateLeave(recording.request.adapter, recording.entry, state);
    if (!read) {
        return Failed(recordCommandFailed, message, TargetText(recording) + ": a drive-log read failed");
    }
    return recordDone;
}

RecordResult WriteFile(const Recording& recording, uint32_t singleSelector, uint32_t baseSelector, std::string& message)
{
    std::vector<uint8_t> bytes(kHeaderSize);
    WriteBe16(&bytes[0], recording.areaSize);
    WriteBe32(&bytes[2], singleSelector);
    WriteBe32(&bytes[6], baseSelector);
    bytes.insert(bytes.end(), recording.areas.begin(), recording.areas.end());
    // Written whole or not at all; a device, FIFO or folder of the name is left alone.
    const std::string& path = recording.request.outputPath;
    if (FileReplaceAtomically(path, bytes) != rcOk) {
        return Failed(recordFileError, message, "cannot write " + path);
    }
    return recordDone;
}

} // namespace

RecordResult DriveRecord(const RecordRequest& request, std::string& message)
{
    Recording recording{request, {}, 0, {}};
    if (!DriveAnswers(request.adapter, request.target)) {
        return Failed(recordNoDrive, message, TargetText(recording) + ": no drive answers");
    }
    RecordResult result = Identify(recording, message);
    if (result == recordDone) {
        result = ModeSense(recording, message);
    }
    if (result != recordDone) {
        return result;
    }
    Memory(recording);
    recording.area(kSingleLogArea);
    const DriveLogLayout& layout = recording.entry.layout;
    if (IsReservedAreaClass(recording.entry.driveClass)) {
        result = DriveLog(recording, message);
        if (result != recordDone) {
            return result;
        }
    }
    return WriteFile(recording, layout.directoryAddress, layout.baseAddress, message);
}
