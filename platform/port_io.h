#pragma once

// Direct port I/O, as an ISA host adapter is driven. Linux gives the
// program no ISA ports: the system ports read FFh (a floating bus) and
// writes go nowhere, so no adapter is ever recognised. Tests install a
// simulated port set.

#include <cstdint>

class PortIo {
public:
    virtual ~PortIo() = default;
    virtual uint8_t in(uint16_t port) = 0;
    virtual void out(uint16_t port, uint8_t value) = 0;
};

// The system ports are in use until another set is installed; nullptr restores them.
void PortIoInstall(PortIo* ports);

uint8_t PortIn(uint16_t port);
void PortOut(uint16_t port, uint8_t value);
