#pragma once

// A small simulated port set: each port answers queued values first, then
// a steady value (FFh, a floating bus, unless set); writes are kept.

#include <cstdint>
#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "platform/port_io.h"

class SimulatedPorts : public PortIo {
public:
    std::map<uint16_t, std::deque<uint8_t>> queued;
    std::map<uint16_t, uint8_t> steady;
    std::vector<std::pair<uint16_t, uint8_t>> writes;

    uint8_t in(uint16_t port) override
    {
        auto q = queued.find(port);
        if (q != queued.end() && !q->second.empty()) {
            const uint8_t value = q->second.front();
            q->second.pop_front();
            return value;
        }
        auto s = steady.find(port);
        return s == steady.end() ? 0xFF : s->second;
    }
    void out(uint16_t port, uint8_t value) override { writes.emplace_back(port, value); }
};

class PortIoScope {
public:
    explicit PortIoScope(PortIo& ports) { PortIoInstall(&ports); }
    ~PortIoScope() { PortIoInstall(nullptr); }
    PortIoScope(const PortIoScope&) = delete;
    PortIoScope& operator=(const PortIoScope&) = delete;
};
