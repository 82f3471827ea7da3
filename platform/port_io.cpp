#include "platform/port_io.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint64_t kPhysicalFirst = 0x00100000;
constexpr uint64_t kPhysicalEnd = 0x100000000ULL;
constexpr uint64_t kParagraph = 16;

struct Registered {
    uint32_t address;
    std::span<uint8_t> bytes;
};

PortIo systemPorts;
PortIo* installed = &systemPorts;
bool interruptsOn = true;
std::vector<Registered> registered;   // by address

uint64_t paragraphAbove(uint64_t address) { return (address + kParagraph - 1) / kParagraph * kParagraph; }

void setInterrupts(bool enabled)
{
    interruptsOn = enabled;
    installed->interruptsChanged(enabled);
}

} // namespace

void PortIoInstall(PortIo* ports)
{
    installed = ports == nullptr ? &systemPorts : ports;
    interruptsOn = true;
}

uint8_t PortIn(uint16_t port) { return installed->in(port); }

void PortOut(uint16_t port, uint8_t value) { installed->out(port, value); }

void PortOut16(uint16_t port, uint16_t value) { installed->out16(port, value); }

uint8_t BusMemoryRead(uint32_t address) { return installed->memoryRead(address); }

void BusMemoryWrite(uint32_t address, uint8_t value) { installed->memoryWrite(address, value); }

std::span<const uint8_t> SystemConfigurationTable() { return installed->configurationTable(); }

void InterruptsDisable() { setInterrupts(false); }

void InterruptsEnable() { setInterrupts(true); }

bool InterruptsEnabled() { return interruptsOn; }

// The first gap from 1 MiB that holds the buffer, on a paragraph boundary.
PhysicalBuffer::PhysicalBuffer(std::span<uint8_t> bytes)
{
    if (bytes.empty()) {
        return;
    }
    uint64_t candidate = kPhysicalFirst;
    auto before = registered.begin();
    for (; before != registered.end(); ++before) {
        if (candidate + bytes.size() <= before->address) {
            break;
        }
        candidate = paragraphAbove(uint64_t{before->address} + before->bytes.size());
    }
    if (candidate + bytes.size() > kPhysicalEnd) {
        return;
    }
    address_ = static_cast<uint32_t>(candidate);
    registered.insert(before, Registered{address_, bytes});
}

PhysicalBuffer::~PhysicalBuffer()
{
    auto found = std::find_if(registered.begin(), registered.end(),
                              [&](const Registered& entry) { return entry.address == address_; });
    if (address_ != 0 && found != registered.end()) {
        registered.erase(found);
    }
}

std::span<uint8_t> PhysicalResolve(uint32_t address, uint32_t length)
{
    for (const Registered& entry : registered) {
        const uint64_t start = address;
        if (length != 0 && start >= entry.address &&
            start + length <= uint64_t{entry.address} + entry.bytes.size()) {
            return entry.bytes.subspan(start - entry.address, length);
        }
    }
    return {};
}
