#pragma once

// The stand-alone transport (adapter type 4): a recorded file answers a
// fixed set of commands for target 0, so the screens run on drive data
// without a bus.
//
// File layout (big-endian): bytes 0-1 area size n (1 to 32767), 2-5 single
// selector, 6-9 base selector, then answer areas of n bytes each from byte
// 10: 0 standard Inquiry, 1 Inquiry page 03h, 2 Mode Sense data (its block
// descriptor, bytes 4-11, also answers Read Capacity: the block count less
// one as the last LBA, the block length), 3 drive memory from 200h, 4 drive
// memory from 300h, 5 drive log of the single selector, 6 + k drive log of
// the base selector + k, up to the end of the file. A read longer than n
// runs on into the following areas. Memory is read by byte address: the
// word at address a is the bytes at a and a + 1, so a memory area holds the
// 257 bytes from its first address (its last word, 2FFh or 3FFh, whole).

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/aspi/srb.h"
#include "scsi/scsi_status.h"

namespace standalone {
constexpr uint64_t kHeaderSize = 10;
constexpr uint64_t kInquiryArea = 0;
constexpr uint64_t kPage03Area = 1;
constexpr uint64_t kModeSenseArea = 2;
constexpr uint64_t kMemory200Area = 3;
constexpr uint64_t kMemory300Area = 4;
constexpr uint64_t kSingleLogArea = 5;
constexpr uint64_t kFirstBaseLogArea = 6;
constexpr uint64_t kBlockDescriptorInArea = 4;   // Mode Sense bytes 4 to 11
constexpr uint32_t kMemoryFirst = 0x200;
constexpr uint32_t kMemoryHalf = 0x300;
constexpr uint32_t kMemoryEnd = 0x400;

// Byte offset of an answer area in a file of the given area size.
constexpr uint64_t AreaOffset(uint64_t area, uint64_t areaSize)
{
    return kHeaderSize + area * areaSize;
}
} // namespace standalone

// Unit error codes of the check conditions the file synthesizes.
enum StandAloneUnitError : uint16_t {
    standAloneNotAnswered = 0x0130,   // an operation code the file does not answer
    standAloneOutOfRange = 0x0131,    // an address, selector or read outside the file's data
    standAloneNotHeld = 0x0134,       // an Inquiry page or Read Buffer mode the file does not hold
};

enum StandAloneOpenResult : uint16_t {
    standAloneOpened = 0,
    standAloneCannotOpen = 1,   // the file cannot be opened for reading
    standAloneBadHeader = 2,    // shorter than its header, or an area size below 1
};

struct StandAloneFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct StandAloneHandle {
    std::unique_ptr<std::FILE, StandAloneFileCloser> file;
    std::string fileName;
    int16_t areaSize = 0;
    uint32_t baseSelector = 0;
    uint32_t singleSelector = 0;
    uint64_t fileSize = 0;
    // Shows an error message box (colours 7 on 4, no sense bytes); wired by
    // the shell. Without it the message is not shown.
    void (*messageBox)(const char* text) = nullptr;
};

// Opens the named file for binary reading and reads its header. On
// standAloneOpened the handle holds the open file.
StandAloneOpenResult StandAloneOpen(const std::string& fileName, std::unique_ptr<StandAloneHandle>& handle);

// The same for a stream already open (taken over, closed by the handle).
StandAloneOpenResult StandAloneAttach(std::FILE* file, const std::string& fileName,
                                      std::unique_ptr<StandAloneHandle>& handle);

// Answers one request from the file. rcOk: answered (status filled as good);
// rcFailed: not answered: a target other than 0 (status: no such device), a
// synthesized check condition (status and sense filled), or a data request
// without a data buffer ("Error in processing" shown). data holds exactly
// transferLength bytes, or is null.
uint16_t StandAloneExecute(ScsiStatus& status, StandAloneHandle& handle, uint8_t target, uint8_t cdbLength,
                           const uint8_t* cdb, DirectionCode direction, uint32_t transferLength, uint8_t* data);
