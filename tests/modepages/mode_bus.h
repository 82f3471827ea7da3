#pragma once

// One emulated drive at ID 3 on a bus opened as the ASPI transport, its
// power-on unit attention taken, its requests recorded from then on; and
// the editor's buffers for the tests of the engine.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "modepages/mode_data.h"
#include "platform/aspi/bus_manager.h"
#include "platform/result_code.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"

struct ModeDriveBus {
    static constexpr uint8_t kDrive = 3;

    BusManager bus;
    AdapterHandle handle{&bus, nullptr};
    ScsiStatus status;
    EmulatedDevice* drive = nullptr;

    ModeDriveBus() { Settings() = ProgramSettings{}; }
    ~ModeDriveBus() { Settings() = ProgramSettings{}; }

    // A drive attached again replaces the one before.
    void attach(std::unique_ptr<DiskModel> disk)
    {
        if (bus.adapterCount() == 0)
            bus.addAdapter();
        auto device = std::make_unique<EmulatedDevice>(std::move(disk));
        drive = device.get();
        bus.attach(0, kDrive, std::move(device));
        EXPECT_EQ(ScsiTestUnitReady(status, &handle, kDrive), rcCommandError);   // the power-on unit attention
        drive->recorder().setRecording(true);
    }
    void family(FamilyModel model) { attach(std::make_unique<FamilyDrive>(model)); }
    void standard(DiskConfig config = {}) { attach(std::make_unique<DiskModel>(config)); }

    std::vector<std::vector<uint8_t>> cdbs() const
    {
        std::vector<std::vector<uint8_t>> list;
        for (const RecordedRequest& request : drive->recorder().requests())
            list.push_back(request.cdb);
        return list;
    }
};

struct ModeBus : ::testing::Test, ModeDriveBus {
    ModeBuffers buffers;
};
