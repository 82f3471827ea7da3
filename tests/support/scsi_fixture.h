#pragma once

// A bus with one host adapter (host ID 7) and a scripted device at ID 2,
// opened as the ASPI transport, with fresh program settings.

#include <gtest/gtest.h>

#include <memory>

#include "platform/aspi/bus_manager.h"
#include "scsi/adapter.h"
#include "scsi/program_settings.h"
#include "scsi/scsi_status.h"
#include "tests/support/recording_manager.h"
#include "tests/support/scripted_device.h"

struct ScsiFixture : ::testing::Test {
    static constexpr uint8_t kDriveId = 2;

    BusManager bus;
    RecordingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    ScriptedDevice* drive = nullptr;
    ScsiStatus status;

    ScsiFixture()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        auto device = std::make_unique<ScriptedDevice>();
        drive = device.get();
        bus.attach(0, kDriveId, std::move(device));
    }
    ~ScsiFixture() override { Settings() = ProgramSettings{}; }

    const std::vector<uint8_t>& lastBlock() const { return manager.blocks.back(); }
};
