#include "scsi/port_probe.h"

#include <algorithm>
#include <array>

#include "platform/clock.h"
#include "platform/port_io.h"
#include "scsi/program_settings.h"

namespace {

constexpr std::array<uint16_t, 6> kBasePorts = {0x330, 0x334, 0x230, 0x234, 0x130, 0x134};
constexpr std::array<uint8_t, 3> kSignature = {'A', 'D', 'P'};
constexpr int kSignatureReads = 4;
constexpr int kInquiryResultBytes = 4;
constexpr std::array<uint8_t, 2> kAcceptedBoards = {'D', 'E'};
constexpr size_t kSetupBytes = 256;
constexpr size_t kMailboxSetupFirst = 4;   // mailbox count and 24-bit mailbox address
constexpr size_t kMailboxSetupLast = 7;
// A port that never shows the awaited state gives up after this long.
constexpr int64_t kPortWaitMilliseconds = 1000;

// Register offsets from the base port.
constexpr uint16_t kStatusPort = 0;        // read: status; write: control
constexpr uint16_t kDataPort = 1;          // command / data
constexpr uint16_t kSignaturePort = 3;

// Status bits.
constexpr uint8_t kDataInFull = 0x04;
constexpr uint8_t kDataOutFull = 0x08;
constexpr uint8_t kIdle = 0x10;
constexpr uint8_t kResetBusy = 0x20;
constexpr uint8_t kSelfTestDone = 0x80;

// Control values and commands.
constexpr uint8_t kInterruptReset = 0x20;
constexpr uint8_t kHardReset = 0x80;
constexpr uint8_t kCommandInquiry = 0x04;
constexpr uint8_t kCommandReturnSetup = 0x0D;
constexpr uint8_t kCommandMailboxInit = 0x01;

uint16_t basePort = 0;

// Reads the status port until the bits of mask are set (or clear).
bool waitStatus(uint16_t base, uint8_t mask, bool set)
{
    const int64_t deadline = ClockMonotonicMilliseconds() + kPortWaitMilliseconds;
    while (((PortIn(base + kStatusPort) & mask) != 0) != set) {
        if (ClockMonotonicMilliseconds() >= deadline) {
            return false;
        }
    }
    return true;
}

bool showsSignature(uint16_t base)
{
    std::array<bool, kSignature.size()> seen{};
    for (int i = 0; i < kSignatureReads; ++i) {
        const uint8_t value = PortIn(base + kSignaturePort);
        for (size_t letter = 0; letter < kSignature.size(); ++letter) {
            seen[letter] = seen[letter] || value == kSignature[letter];
        }
    }
    return std::all_of(seen.begin(), seen.end(), [](bool s) { return s; });
}

// The adapter inquiry; answers whether the board there is one of ours.
bool boardAccepted(uint16_t base)
{
    PortOut(base + kDataPort, kCommandInquiry);
    std::array<uint8_t, kInquiryResultBytes> result{};
    for (uint8_t& byte : result) {
        if (!waitStatus(base, kDataInFull, true)) {
            return false;
        }
        byte = PortIn(base + kDataPort);
    }
    PortIn(base + kDataPort);
    PortOut(base + kStatusPort, kInterruptReset);
    if (!waitStatus(base, kIdle, true)) {
        return false;
    }
    return std::find(kAcceptedBoards.begin(), kAcceptedBoards.end(), result[0]) != kAcceptedBoards.end();
}

bool writeCommandByte(uint16_t base, uint8_t value)
{
    PortOut(base + kDataPort, value);
    return waitStatus(base, kDataOutFull, false);
}

} // namespace

bool HostAdapterPortProbe()
{
    Settings().adapterType = adapterAspi;
    basePort = 0;
    for (uint16_t base : kBasePorts) {
        if (!showsSignature(base)) {
            continue;
        }
        if (boardAccepted(base)) {
            basePort = base;
            Settings().adapterType = adapterAspiIsa;
            return true;
        }
        Delay(1);
        PortOut(base + kStatusPort, kInterruptReset);
        return false;
    }
    return false;
}

uint16_t HostAdapterBasePort() { return basePort; }

void HostAdapterReinitialise()
{
    const uint16_t base = basePort;
    if (!waitStatus(base, kIdle, true) || !writeCommandByte(base, kCommandReturnSetup)) {
        return;
    }
    PortOut(base + kDataPort, 0x00);   // length 0: all 256 bytes
    std::array<uint8_t, kSetupBytes> setup{};
    for (uint8_t& byte : setup) {
        if (!waitStatus(base, kDataInFull, true)) {
            return;
        }
        byte = PortIn(base + kDataPort);
    }
    if (!waitStatus(base, kIdle, true)) {
        return;
    }
    PortOut(base + kStatusPort, kHardReset);
    if (!waitStatus(base, kSelfTestDone, true) || !waitStatus(base, kResetBusy, false) ||
        !writeCommandByte(base, kCommandMailboxInit)) {
        return;
    }
    for (size_t i = kMailboxSetupFirst; i <= kMailboxSetupLast; ++i) {
        if (!writeCommandByte(base, setup[i])) {
            return;
        }
    }
    PortOut(base + kStatusPort, kInterruptReset);
    waitStatus(base, kIdle, true);
}
