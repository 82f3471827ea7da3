#include "scsi/stand_alone.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/byte_order.h"
#include "platform/regular_file.h"
#include "platform/result_code.h"
#include "platform/scsi_opcodes.h"

namespace {

using namespace standalone;

constexpr uint8_t kPageSerial = 0x80;
constexpr uint8_t kPageD1 = 0xD1;
constexpr uint8_t kPageD2 = 0xD2;
constexpr uint32_t kReadCapacityLength = 8;
constexpr size_t kBlockDescriptorLength = 8;
constexpr size_t kDescriptorBlockCount = 1;    // bytes 1-3 (byte 0: density code)
constexpr size_t kDescriptorBlockLength = 5;   // bytes 5-7
constexpr size_t kCdbMax = 12;

struct Request {
    ScsiStatus& status;
    StandAloneHandle& handle;
    std::array<uint8_t, kCdbMax> cdb;
    uint32_t transferLength;
    uint8_t* data;
};

void FillGood(ScsiStatus& status, uint32_t moved)
{
    status.transferred = moved;
    status.completion = srbDone;
    status.hostStatus = hostOk;
    status.targetStatus = targetGood;
    status.sense.fill(0);
}

uint16_t CheckCondition(ScsiStatus& status, uint16_t unitError)
{
    status.completion = srbDoneWithError;
    status.hostStatus = hostOk;
    status.targetStatus = targetCheckCondition;
    status.sense.fill(0);
    status.sense[0] = 0x70;
    status.sense[7] = 0x18;
    WriteBe16(&status.sense[20], unitError);
    return rcFailed;
}

uint64_t Area(const Request& request, uint64_t area)
{
    return AreaOffset(area, static_cast<uint64_t>(request.handle.areaSize));
}

// A data request without a buffer: "Error in processing".
uint16_t NoBuffer(Request& request)
{
    if (request.handle.messageBox != nullptr) {
        request.handle.messageBox("Error in processing");
    }
    request.status.completion = srbInvalidRequest;
    request.status.hostStatus = hostOk;
    request.status.targetStatus = targetGood;
    request.status.sense.fill(0);
    return rcFailed;
}

// Positions the file at the offset; false when the offset lies outside it.
bool SeekTo(const Request& request, uint64_t offset)
{
    std::FILE* file = request.handle.file.get();
    std::rewind(file);
    return offset < request.handle.fileSize && fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
}

// Reads up to count bytes from the file offset into the caller's buffer;
// bytes past the end of the file stay as they were.
uint16_t ReadAt(Request& request, uint64_t offset, uint32_t count)
{
    if (request.data == nullptr) {
        return NoBuffer(request);
    }
    if (!SeekTo(request, offset)) {
        return CheckCondition(request.status, standAloneOutOfRange);
    }
    FillGood(request.status, static_cast<uint32_t>(std::fread(request.data, 1, count, request.handle.file.get())));
    return rcOk;
}

// The low 16 bits of the transfer length, as the file's reader counts.
uint16_t ReadAt(Request& request, uint64_t offset)
{
    return ReadAt(request, offset, request.transferLength & 0xFFFF);
}

uint16_t Answered(Request& request, uint32_t moved = 0)
{
    FillGood(request.status, moved);
    return rcOk;
}

uint16_t RequestSense(Request& request)
{
    if (request.data != nullptr) {
        std::memset(request.data, 0, request.transferLength);
        if (request.transferLength > 0) {
            request.data[0] = 0x70;
        }
        if (request.transferLength > 7) {
            request.data[7] = 0x18;
        }
        return Answered(request, request.transferLength);
    }
    return Answered(request);
}

uint16_t Inquiry(Request& request)
{
    const uint8_t evpd = request.cdb[1];
    const uint8_t page = request.cdb[2];
    if (evpd == 0 && page == 0) {
        return ReadAt(request, Area(request, kInquiryArea));
    }
    if (evpd == 1 && page == kPage03) {
        return ReadAt(request, Area(request, kPage03Area));
    }
    if (page == kPageD1 || page == kPageD2 || (evpd == 1 && page == kPageSerial)) {
        return Answered(request);
    }
    return CheckCondition(request.status, standAloneNotHeld);
}

// The answer is made from the Mode Sense block descriptor the file keeps:
// its block count less one is the last LBA, then its block length.
uint16_t ReadCapacity(Request& request)
{
    if (request.data == nullptr) {
        return NoBuffer(request);
    }
    std::array<uint8_t, kBlockDescriptorLength> descriptor{};
    if (!SeekTo(request, Area(request, kModeSenseArea) + kBlockDescriptorInArea) ||
        std::fread(descriptor.data(), 1, descriptor.size(), request.handle.file.get()) != descriptor.size()) {
        return CheckCondition(request.status, standAloneOutOfRange);
    }
    const uint32_t blocks = ReadBe24(&descriptor[kDescriptorBlockCount]);
    std::array<uint8_t, kReadCapacityLength> answer{};
    WriteBe32(&answer[0], blocks == 0 ? 0 : blocks - 1);
    WriteBe32(&answer[4], ReadBe24(&descriptor[kDescriptorBlockLength]));
    const uint32_t moved = std::min<uint32_t>(request.transferLength, kReadCapacityLength);
    std::copy_n(answer.begin(), moved, request.data);
    FillGood(request.status, moved);
    return rcOk;
}

uint16_t ReadMemory(Request& request, uint32_t address)
{
    if (address >= kMemoryFirst && address < kMemoryHalf) {
        return ReadAt(request, Area(request, kMemory200Area) + (address - kMemoryFirst));
    }
    if (address >= kMemoryHalf && address < kMemoryEnd) {
        return ReadAt(request, Area(request, kMemory300Area) + (address - kMemoryHalf));
    }
    return CheckCondition(request.status, standAloneOutOfRange);
}

uint16_t ReadBuffer(Request& request)
{
    if (request.cdb[1] != kMemoryReadMode || request.cdb[2] != kMemoryBuffer) {
        return CheckCondition(request.status, standAloneNotHeld);
    }
    return ReadMemory(request, ReadBe24(&request.cdb[3]));
}

uint16_t ReadDriveLog(Request& request)
{
    const uint32_t selector = ReadBe32(&request.cdb[2]);
    const StandAloneHandle& handle = request.handle;
    if (selector == handle.singleSelector) {
        return ReadAt(request, Area(request, kSingleLogArea));
    }
    if (selector >= handle.baseSelector) {
        return ReadAt(request, Area(request, kFirstBaseLogArea + (selector - handle.baseSelector)));
    }
    return CheckCondition(request.status, standAloneOutOfRange);
}

} // namespace

StandAloneOpenResult StandAloneAttach(std::FILE* file, const std::string& fileName,
                                      std::unique_ptr<StandAloneHandle>& handle)
{
    auto opened = std::make_unique<StandAloneHandle>();
    opened->file.reset(file);
    opened->fileName = fileName;
    if (file == nullptr) {
        return standAloneCannotOpen;
    }
    std::array<uint8_t, kHeaderSize> header{};
    if (std::fread(header.data(), 1, header.size(), file) != header.size()) {
        return standAloneBadHeader;
    }
    opened->areaSize = static_cast<int16_t>(ReadBe16(&header[0]));
    opened->singleSelector = ReadBe32(&header[2]);
    opened->baseSelector = ReadBe32(&header[6]);
    if (opened->areaSize < 1 || fseeko(file, 0, SEEK_END) != 0) {
        return standAloneBadHeader;
    }
    const off_t size = ftello(file);
    if (size < 0) {
        return standAloneBadHeader;
    }
    opened->fileSize = static_cast<uint64_t>(size);
    handle = std::move(opened);
    return standAloneOpened;
}

StandAloneOpenResult StandAloneOpen(const std::string& fileName, std::unique_ptr<StandAloneHandle>& handle)
{
    return StandAloneAttach(RegularFileOpen(fileName).release(), fileName, handle);
}

uint16_t StandAloneExecute(ScsiStatus& status, StandAloneHandle& handle, uint8_t target, uint8_t cdbLength,
                           const uint8_t* cdb, DirectionCode /*direction*/, uint32_t transferLength, uint8_t* data)
{
    status.transferred = 0;
    if (target != 0) {
        status.completion = srbNoDevice;
        status.hostStatus = hostSelectionTimeout;
        status.targetStatus = targetGood;
        status.sense.fill(0);
        return rcFailed;
    }
    if (cdb == nullptr || cdbLength == 0) {
        return CheckCondition(status, standAloneNotAnswered);
    }
    Request request{status, handle, {}, transferLength, data};
    std::copy_n(cdb, std::min<size_t>(cdbLength, kCdbMax), request.cdb.begin());
    switch (request.cdb[0]) {
    case opTestUnitReady:
    case opModeSelect6:
    case opStartStopUnit:
    case opRead10:
    case opWriteBuffer:
    case opReadLong:
    case opWriteLong:
        return Answered(request);
    case opRequestSense:
        return RequestSense(request);
    case opInquiry:
        return Inquiry(request);
    case opModeSense6:
        return ReadAt(request, Area(request, kModeSenseArea));
    case opReadCapacity:
        return ReadCapacity(request);
    case opReadBuffer:
        return ReadBuffer(request);
    case opReadRamWord:
        return ReadMemory(request, ReadBe16(&request.cdb[2]));
    case opReadDriveLog:
        return ReadDriveLog(request);
    default:
        return CheckCondition(status, standAloneNotAnswered);
    }
}
