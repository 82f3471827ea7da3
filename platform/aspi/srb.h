#pragma once

// Byte layout of the ASPI request blocks (SRBs) that the transport builds
// and a manager completes. Multi-byte fields are little-endian. The status
// values the block carries are named in scsi/scsi_status.h.

#include <cstddef>
#include <cstdint>

#include "scsi/scsi_status.h"

enum SrbCommand : uint8_t {
    srbHostAdapterInquiry = 0x00,
    srbExecuteIo = 0x02,
    srbResetDevice = 0x04,
};

// The direction code in the flags byte (offset 03h).
enum DirectionCode : uint8_t {
    directionIn = 0x08,
    directionOut = 0x10,
    directionNone = 0x18,
};

namespace srb {
constexpr size_t kCommand = 0x00;
constexpr size_t kStatus = 0x01;
constexpr size_t kHostAdapter = 0x02;
constexpr size_t kFlags = 0x03;
constexpr size_t kTarget = 0x08;
constexpr size_t kLun = 0x09;
constexpr size_t kDataLength = 0x0A;      // 4 bytes
constexpr size_t kSenseLength = 0x0E;
constexpr size_t kDataPointer = 0x0F;     // 4 bytes; the buffer itself travels beside the block
constexpr size_t kLinkPointer = 0x13;     // 4 bytes
constexpr size_t kCdbLength = 0x17;
constexpr size_t kHostStatus = 0x18;
constexpr size_t kTargetStatus = 0x19;
constexpr size_t kPostRoutine = 0x1A;     // 4 bytes
// 4 bytes of the area reserved for the manager: this program's manager puts
// the data bytes the device moved there.
constexpr size_t kTransferred = 0x1E;
constexpr size_t kCdb = 0x40;
constexpr size_t kSenseBytes = 32;

// Host adapter inquiry answers.
constexpr size_t kInquiryAdapterCount = 0x08;
constexpr size_t kInquiryHostId = 0x09;
constexpr size_t kInquiryManagerId = 0x0A;   // 16 bytes
constexpr size_t kInquiryAdapterId = 0x1A;   // 16 bytes
constexpr size_t kInquiryUnique = 0x2A;      // 16 bytes

constexpr size_t kInquirySize = 60;
constexpr size_t kResetSize = 64;
constexpr size_t executeSize(size_t cdbLength) { return 64 + cdbLength + kSenseBytes; }
constexpr size_t senseOffset(size_t cdbLength) { return kCdb + cdbLength; }
} // namespace srb
