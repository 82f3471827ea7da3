#pragma once

// A simulated Vesko bus-master SCSI adapter: five registers at an I/O base
// of 3540h + 8 x its index, control blocks and status blocks read and
// written by physical address, data moved straight between the drive and
// the program's buffer. Drives at IDs 0-14 (the adapter itself is device
// 15 on its side, ID 7 on the SCSI bus).

#include <cstdint>
#include <memory>
#include <string>

#include "emulator/board_drives.h"
#include "emulator/board_machine.h"
#include "platform/vesko_layout.h"

constexpr uint16_t kVeskoBoardId = 0x8EFA;
constexpr uint16_t kVeskoIoFirst = 0x3540;
constexpr int kVeskoTargets = 15;

struct VeskoKnobs {
    bool busyNeverClears = false;
    bool interruptNeverSet = false;
    int resetSteps = 3;        // busy after the reset bit clears
    int immediateSteps = 2;    // busy for an immediate command
};

class VeskoBoard : public SlotBoard {
public:
    // ioIndex 0-7 places the registers at 3540h + 8 x ioIndex (setup byte 2 = ioIndex x 2 + 1).
    explicit VeskoBoard(int ioIndex, uint16_t adapterId = kVeskoBoardId);

    BoardDrives& drives() { return drives_; }
    VeskoKnobs& knobs() { return knobs_; }
    uint16_t ioBase() const { return base_; }

    uint16_t adapterId() const override { return adapterId_; }
    uint8_t optionSelect(int index) const override;
    bool decodesPort(uint16_t port) const override { return port >= base_ && port < base_ + 8; }
    uint8_t in(uint16_t port) override;
    void out(uint16_t port, uint8_t value) override;
    void out16(uint16_t port, uint16_t value) override;
    void step() override;

private:
    void attention(uint8_t value);
    bool startable(uint16_t port);
    void startBlock(uint8_t device);
    void raise(uint8_t id, uint8_t device);
    void finish(const BoardAnswer& answer);

    int ioIndex_;
    uint16_t adapterId_;
    uint16_t base_;
    VeskoKnobs knobs_;
    BoardDrives drives_{kVeskoTargets};
    uint32_t command_ = 0;         // command interface register
    uint8_t control_ = 0;
    bool resetHeld_ = false;
    int busySteps_ = 0;            // reset and immediate commands
    uint8_t pendingId_ = 0;        // raised when busySteps_ run out
    uint8_t pendingDevice_ = 0;
    bool requestRunning_ = false;  // a control block's request at the drives
    uint8_t device_ = 0;
    uint32_t statusAddress_ = 0;
    bool interruptPending_ = false;
    uint8_t interruptStatus_ = 0;
};
