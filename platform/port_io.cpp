#include "platform/port_io.h"

namespace {

constexpr uint8_t kFloatingBus = 0xFF;

class SystemPorts : public PortIo {
public:
    uint8_t in(uint16_t) override { return kFloatingBus; }
    void out(uint16_t, uint8_t) override {}
};

SystemPorts systemPorts;
PortIo* installed = &systemPorts;

} // namespace

void PortIoInstall(PortIo* ports) { installed = ports == nullptr ? &systemPorts : ports; }

uint8_t PortIn(uint16_t port) { return installed->in(port); }

void PortOut(uint16_t port, uint8_t value) { installed->out(port, value); }
