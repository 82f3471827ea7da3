#pragma once

// Direct port I/O and bus memory, as ISA and slot-bus host adapters are
// driven. Linux gives the program none of it: the system set reads FFh
// everywhere (a floating bus), takes writes nowhere and has no
// configuration table, so no adapter is ever found. Tests and bus files
// install a simulated machine in its place.

#include <cstdint>
#include <span>

constexpr uint8_t kFloatingBus = 0xFF;

// A port set; what a set does not override answers as the floating bus.
class PortIo {
public:
    virtual ~PortIo() = default;
    virtual uint8_t in(uint16_t) { return kFloatingBus; }
    virtual void out(uint16_t, uint8_t) {}
    virtual void out16(uint16_t, uint16_t) {}
    // Bus memory (adapter windows) at a 32-bit physical address.
    virtual uint8_t memoryRead(uint32_t) { return kFloatingBus; }
    virtual void memoryWrite(uint32_t, uint8_t) {}
    // The system configuration table; empty when the system has none.
    virtual std::span<const uint8_t> configurationTable() { return {}; }
    // Told whenever interrupts go off or on.
    virtual void interruptsChanged(bool) {}
};

// The system set is in use until another is installed; nullptr restores it.
// Installing a set turns interrupts on.
void PortIoInstall(PortIo* ports);

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
void PortOut16(uint16_t port, uint16_t value);
uint8_t BusMemoryRead(uint32_t address);
void BusMemoryWrite(uint32_t address, uint8_t value);
std::span<const uint8_t> SystemConfigurationTable();

// The interrupt flag of the processor.
void InterruptsDisable();
void InterruptsEnable();
bool InterruptsEnabled();

// A program buffer that a bus-master board reaches by a 32-bit physical
// address while this lives. Addresses start at 1 MiB, above the adapter
// windows; an empty buffer (or one with no room left) has address 0.
class PhysicalBuffer {
public:
    explicit PhysicalBuffer(std::span<uint8_t> bytes);
    ~PhysicalBuffer();
    PhysicalBuffer(const PhysicalBuffer&) = delete;
    PhysicalBuffer& operator=(const PhysicalBuffer&) = delete;

    uint32_t address() const { return address_; }

private:
    uint32_t address_ = 0;
};

// The bytes at a physical address as a board reaches them: empty unless
// all length bytes lie in one registered buffer (a length of 0 reaches none).
std::span<uint8_t> PhysicalResolve(uint32_t address, uint32_t length);
