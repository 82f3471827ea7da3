#pragma once

// The Vesko adapter's registers, control block and status block, byte for
// byte, as the transport (scsi/) drives them and the simulated board
// (emulator/) answers them. Multi-byte block fields are little-endian.

#include <cstddef>
#include <cstdint>

// Register offsets from the adapter's I/O base.
enum VeskoRegister : uint16_t {
    veskoCommandInterfaceRegister = 0,   // 32 bits: two 16-bit writes, low word first, then base + 2
    veskoAttentionRegister = 4,          // request (high four bits), device (low four bits)
    veskoControlRegister = 5,            // bit 7 resets; 02h while a request is driven, 03h between
    veskoInterruptStatusRegister = 6,    // interrupt ID (high four bits), device (low four bits)
    veskoBasicStatusRegister = 7,        // bit 0 busy, bit 1 interrupt pending
};

// Interrupt IDs (high four bits of the interrupt status register).
enum VeskoInterruptId : uint8_t {
    veskoResetDone = 0x0,
    veskoCompleted = 0x1,
    veskoCompletedAfterRetry = 0x5,
    veskoHardwareFailure = 0x7,
    veskoImmediateDone = 0xA,
    veskoFailed = 0xC,            // the status block tells why
    veskoRejected = 0xE,          // a command or block the adapter cannot take
    veskoAdapterFailure = 0xF,
};

// Device error codes (status block byte 10h).
enum VeskoDeviceError : uint8_t {
    veskoNoError = 0x00,
    veskoSelectionTimeout = 0x10,
    veskoBusFree = 0x11,
    veskoLengthMismatch = 0x20,   // underrun or overrun
};

namespace vesko {
constexpr uint16_t kCommandInterfaceHigh = veskoCommandInterfaceRegister + 2;
constexpr uint8_t kBusy = 0x01;
constexpr uint8_t kInterruptPending = 0x02;
constexpr uint8_t kControlReset = 0x80;
constexpr uint8_t kControlDriving = 0x02;
constexpr uint8_t kControlIdle = 0x03;

// Attention requests (high four bits), ORed with the device.
constexpr uint8_t kRequestImmediate = 0x1;
constexpr uint8_t kRequestStart = 0x3;
constexpr uint8_t kRequestEndOfInterrupt = 0xE;
constexpr uint8_t kAdapterDevice = 15;               // the adapter itself
constexpr uint32_t kImmediateEnable = 0x00000400;    // the immediate command of the reset

// The control block.
constexpr size_t kControlBlockSize = 36;
constexpr uint16_t kCommandWord = 0x245F;
constexpr uint16_t kEnableAlways = 0x0400;
constexpr uint16_t kEnableRead = 0x8000;   // every request but data out
constexpr size_t kBlockCommand = 0x00;     // 16 bits
constexpr size_t kBlockEnable = 0x02;      // 16 bits
constexpr size_t kBlockCdbLength = 0x04;   // 32 bits
constexpr size_t kBlockData = 0x08;        // physical address
constexpr size_t kBlockLength = 0x0C;
constexpr size_t kBlockStatus = 0x10;      // physical address of the status block
constexpr size_t kBlockReserved = 0x14;
constexpr size_t kBlockCdb = 0x18;         // 12 bytes

// The status block.
constexpr size_t kStatusBlockSize = 26;
constexpr size_t kStatusTarget = 0x0E;       // the target's SCSI status byte
constexpr size_t kStatusDeviceError = 0x10;
} // namespace vesko
