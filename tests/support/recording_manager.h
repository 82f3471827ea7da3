#pragma once

// A SCSI manager for tests that keeps a copy of every request block as it
// was sent, then hands it on to a bus manager.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/aspi/bus_manager.h"

class RecordingManager : public ScsiManager {
public:
    explicit RecordingManager(BusManager& bus) : bus_(bus) {}

    std::vector<std::vector<uint8_t>> blocks;
    int polls = 0;

    void send(std::span<uint8_t> block, std::span<uint8_t> data) override
    {
        blocks.emplace_back(block.begin(), block.end());
        bus_.send(block, data);
    }
    void poll() override
    {
        ++polls;
        bus_.poll();
    }

private:
    BusManager& bus_;
};
