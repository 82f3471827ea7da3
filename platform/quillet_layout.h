#pragma once

// The Quillet controller's ports, memory window, mailbox registers and
// request block, byte for byte, as the transport (scsi/) drives them and
// the simulated controller (emulator/) answers them. Multi-byte block
// fields are little-endian.

#include <cstddef>
#include <cstdint>

// Result codes (mailbox registers 14 and 15) the transport knows by name.
enum QuilletResult : uint8_t {
    quilletGood = 0x00,
    quilletCheckCondition = 0x02,
    quilletBusy = 0x08,
    quilletNoAnswer = 0x0E,
    quilletNoAnswerToo = 0x0F,
};

namespace quillet {
// Ports from the controller's I/O base.
constexpr uint16_t kHandshakePort = 4;
constexpr uint16_t kControlPort = 5;       // read: bit 6 ready
constexpr uint16_t kStatusPort = 7;        // bit 1: the controller's side of the handshake
constexpr uint8_t kReadyBit = 0x40;
constexpr uint8_t kDoneBit = 0x02;
constexpr uint8_t kSelect = 0x03;          // to the control port before the handshake
constexpr uint8_t kAcknowledge = 0x42;     // to the control port before the status is read
constexpr uint8_t kHandshakeBegin = 0xD0;
constexpr uint8_t kHandshakeEnd = 0xD1;

// The memory window.
constexpr uint32_t kReadinessByte = 0x188F;   // high four bits 0: ready
constexpr uint8_t kReadinessBusy = 0xF0;
constexpr uint32_t kRegisterWindow = 0x1890;  // mailbox register r at + r

// Mailbox registers.
constexpr uint32_t kCommand = 0;
constexpr uint32_t kSecond = 1;
constexpr uint32_t kBlockAddress = 8;   // 8-11, least significant first
constexpr uint32_t kRequestCount = 13;
constexpr uint32_t kResultLow = 14;
constexpr uint32_t kResultHigh = 15;
constexpr uint8_t kExecute = 0x04;

// The request block.
constexpr size_t kRequestBlockSize = 704;
constexpr size_t kBlockTarget = 0;       // channel x 16 + device
constexpr size_t kBlockDirection = 1;
constexpr size_t kBlockLength = 2;       // 16 bits
constexpr size_t kBlockData = 4;         // physical address
constexpr size_t kBlockCdbLength = 8;
constexpr size_t kBlockMarker = 9;
constexpr size_t kBlockCdb = 10;         // 12 bytes
constexpr size_t kBlockSense = 22;       // 32 bytes
constexpr uint8_t kMarker = 0x30;
constexpr uint8_t kNoData = 0xA0;
constexpr uint8_t kDataIn = 0xA1;
constexpr uint8_t kDataOut = 0xA2;
constexpr uint8_t kChannelDevices = 7;
} // namespace quillet
