#pragma once

// A simulated Quillet two-channel SCSI controller in a slot s: I/O base
// 1C00h + 2000h x s (base + 4, 5 and 7 used), an 8 KiB memory window at
// C0000h + 2000h x s with the readiness byte at 188Fh and the mailbox
// registers from 1890h. A request block is read and written by physical
// address; its sense bytes 22-53 are filled on a check condition. Drives at
// IDs 0-13: channel 0 devices 0-6, channel 1 devices 0-6.

#include <array>
#include <cstdint>
#include <string>

#include "emulator/board_drives.h"
#include "emulator/board_machine.h"
#include "platform/quillet_layout.h"

constexpr uint16_t kQuilletBoardId = 0x8F82;
constexpr uint16_t kQuilletIoFirst = 0x1C00;
constexpr uint16_t kQuilletIoStride = 0x2000;
constexpr uint32_t kQuilletWindowFirst = 0xC0000;
constexpr uint32_t kQuilletWindowSize = 0x2000;
constexpr int kQuilletTargets = 14;

// Result codes of the simulated controller's own, beside those of QuilletResult.
enum QuilletBoardResult : uint8_t {
    quilletOverrun = 0x12,
    quilletBusFault = 0x13,
    quilletBadRequest = 0x20,
};

struct QuilletKnobs {
    bool readyBit = true;             // bit 6 of base + 5
    bool readyByte = true;            // high four bits of the readiness byte 0
    bool handshakeNeverSet = false;   // bit 1 of base + 7 never shows
};

class QuilletBoard : public SlotBoard {
public:
    explicit QuilletBoard(int slot);

    BoardDrives& drives() { return drives_; }
    QuilletKnobs& knobs() { return knobs_; }
    uint16_t ioBase() const { return base_; }
    uint32_t window() const { return window_; }

    uint16_t adapterId() const override { return kQuilletBoardId; }
    uint8_t optionSelect(int index) const override;
    bool decodesPort(uint16_t port) const override { return port >= base_ && port < base_ + 8; }
    bool decodesMemory(uint32_t address) const override
    {
        return address >= window_ && address < window_ + kQuilletWindowSize;
    }
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void out16(uint16_t port, uint16_t value) override;
    uint8_t memoryRead(uint32_t address) override;
    void memoryWrite(uint32_t address, uint8_t value) override;
    void step() override;

private:
    uint8_t& mailbox(uint32_t r) { return memory_[quillet::kRegisterWindow + r]; }
    void take();
    void finish(const BoardAnswer& answer);
    void complete(uint8_t code);

    int slot_;
    uint16_t base_;
    uint32_t window_;
    QuilletKnobs knobs_;
    BoardDrives drives_{kQuilletTargets};
    std::array<uint8_t, kQuilletWindowSize> memory_{};
    uint8_t control_ = 0;
    bool requestRunning_ = false;
    uint32_t blockAddress_ = 0;
    bool done_ = false;       // bit 1 of base + 7
    uint8_t requests_ = 0;    // mailbox register 13
};
