#pragma once

// An LES dump's bus: one emulated family drive of classes 14 to 16 with
// four grown defects, identified as the bus scan does, its requests
// recorded from the dump on, and a test's hook called before each of them
// reaches it; the report in the test's temporary folder.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "logdump/les_dump.h"
#include "tests/logdump/dump_bus.h"

// Hands every request to the drive, after the hook where there is one.
class HookedDevice : public ScsiDevice {
public:
    HookedDevice(std::unique_ptr<ScsiDevice> device, std::function<void(const DeviceRequest&)>& hook)
        : device_(std::move(device)), hook_(hook)
    {
    }
    void start(const DeviceRequest& request) override
    {
        if (hook_)
            hook_(request);
        device_->start(request);
    }
    bool poll(DeviceOutcome& outcome) override { return device_->poll(outcome); }
    void abandon() override { device_->abandon(); }

private:
    std::unique_ptr<ScsiDevice> device_;
    std::function<void(const DeviceRequest&)>& hook_;
};

struct LesBus : DumpBus {
    static constexpr uint8_t kDriveId = 2;

    explicit LesBus(FamilyModel model, DiskConfig config)
    {
        auto owned = std::make_unique<FamilyDrive>(model, std::move(config));
        drive = owned.get();
        auto device = std::make_unique<EmulatedDevice>(std::move(owned));
        emulated = device.get();
        bus.attach(0, kDriveId, std::make_unique<HookedDevice>(std::move(device), beforeCommand));
        emulated->recorder().setRecording(true);
        TargetTableScan(&handle, table);
        for (const RecordedRequest& request : emulated->recorder().requests())
            scanCommands += request.kind == deviceExecute ? 1 : 0;
        emulated->recorder().clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = ::testing::TempDir() + "les_" + test->name() + ".out";
        std::remove(path.c_str());
    }
    explicit LesBus(FamilyModel model) : LesBus(model, WithGrownDefects(FamilyDiskConfig(model))) {}

    static DiskConfig WithGrownDefects(DiskConfig config)
    {
        config.grownList = {{70000, 3, 21}, {1021, 0, 7}, {5, 11, 0}, {65535, 15, 400}};
        return config;
    }

    uint16_t run()
    {
        DumpDrive target{status, &handle, table[kDriveId]};
        return LesDump(target, path);
    }
    // The n-th command of the dump (from 1) as the drive counts its commands.
    uint32_t dumpCommand(uint32_t n) const { return scanCommands + n; }

    std::string report() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::function<void(const DeviceRequest&)> beforeCommand;
    FamilyDrive* drive = nullptr;
    EmulatedDevice* emulated = nullptr;
    TargetTable table;
    uint32_t scanCommands = 0;
    std::string path;
};
