#include "platform/console.h"
#include "platform/dos_format.h"
#include "scsi/quillet_controller.h"

namespace {

constexpr uint16_t kSetupSelectPort = 0x96;
constexpr uint16_t kAdapterIdLow = 0x100;
constexpr uint16_t kAdapterIdHigh = 0x101;
constexpr uint16_t kSetupByte2 = 0x102;
constexpr uint16_t kSetupByte5 = 0x105;
constexpr uint8_t kSlotSetupOn = 0x08;
constexpr int kSlots = 8;
constexpr uint8_t kIdHigh = 0x8F;
constexpr uint8_t kIdLow = 0x82;

// Window segment C000h + 200h x ((byte 2 AND 3Ch) / 4); I/O base 1C00h + 2000h x ((byte 5 AND 38h) / 8).
constexpr uint32_t kWindowSegmentFirst = 0xC000;
constexpr uint32_t kWindowSegmentStride = 0x200;
constexpr uint8_t kWindowBits = 0x3C;
constexpr uint16_t kPortFirst = 0x1C00;
constexpr uint16_t kPortStride = 0x2000;
constexpr uint8_t kPortBits = 0x38;


constexpr const char* kNoneFound = "no controller found ! \n";
constexpr const char* kTooMany = "found to much controller only two are supported ! \n";
constexpr const char* kSevereError = "severe error %3d ! \n";

QuilletControllerEntry controllerOf(uint8_t byte2, uint8_t byte5)
{
    QuilletControllerEntry entry;
    entry.window = (kWindowSegmentFirst + kWindowSegmentStride * ((byte2 & kWindowBits) / 4)) * 16;
    entry.port = static_cast<uint16_t>(kPortFirst + kPortStride * ((byte5 & kPortBits) / 8));
    return entry;
}

// Counts every controller in the slots and records the first two.
int search(QuilletRecord& record)
{
    int found = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        PortOut(kSetupSelectPort, static_cast<uint8_t>(slot + kSlotSetupOn));
        if (PortIn(kAdapterIdHigh) == kIdHigh && PortIn(kAdapterIdLow) == kIdLow) {
            if (found < static_cast<int>(kQuilletControllerLimit)) {
                const uint8_t byte2 = PortIn(kSetupByte2);
                record.controllers[static_cast<size_t>(found)] = controllerOf(byte2, PortIn(kSetupByte5));
            }
            ++found;
        }
    }
    PortOut(kSetupSelectPort, 0);
    return found;
}

bool ready(const QuilletControllerEntry& controller)
{
    if ((PortIn(static_cast<uint16_t>(controller.port + quillet::kControlPort)) & quillet::kReadyBit) != 0) {
        return true;
    }
    return (BusMemoryRead(controller.window + quillet::kReadinessByte) & quillet::kReadinessBusy) == 0;
}

} // namespace

QuilletOpenResult QuilletOpen(uint16_t hostAdapterNumber, std::unique_ptr<QuilletRecord>& record)
{
    auto opened = std::make_unique<QuilletRecord>();
    const int found = search(*opened);
    if (found == 0 || found > static_cast<int>(kQuilletControllerLimit)) {
        ConsolePrint(found == 0 ? kNoneFound : kTooMany);
        ConsolePrint(DosFormat(kSevereError, found));
        return quilletFatal;
    }
    opened->controllerCount = static_cast<uint16_t>(found);
    // A number past the controllers found has no window to select.
    if (hostAdapterNumber >= opened->controllerCount) {
        return quilletNotOpened;
    }
    const QuilletControllerEntry& selected = opened->controllers[hostAdapterNumber];
    opened->registerWindow = selected.window + quillet::kRegisterWindow;
    opened->portBase = selected.port;
    if (!ready(selected)) {
        return quilletNotOpened;
    }
    record = std::move(opened);
    return quilletOpened;
}
