#pragma once

// A form on the headless console over an emulated bus of the test's own
// drives (host at 7), every request block recorded, a target table with the
// IDs, an empty option store and a test clock that the waits move on.

#include <map>
#include <memory>
#include <vector>

#include "emulator/emulated_device.h"
#include "forms/option_store.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "scsi/target_table.h"
#include "tests/forms/forms_fixture.h"
#include "tests/support/recording_manager.h"

struct EmulatedBusForm : FormsTest {
    using Bytes = std::vector<uint8_t>;

    BusManager bus;
    RecordingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    OptionStore store;
    TargetTable table{};
    TestClock clock;
    TestClockScope clockScope{clock};
    std::map<int, EmulatedDevice*> drives;

    void SetUp() override
    {
        FormsTest::SetUp();
        Settings() = ProgramSettings{};
        bus.addAdapter();
        optionstoreinit(store);
        for (uint8_t id = 0; id < kTargetCount; ++id) {
            table[id].targetId = id;
        }
    }
    void TearDown() override
    {
        Settings() = ProgramSettings{};
        FormsTest::TearDown();
    }

    // A drive at the ID, recording, its power-on unit attention taken.
    EmulatedDevice& attach(uint8_t id, std::unique_ptr<EmulatedDevice> device)
    {
        EmulatedDevice* drive = device.get();
        bus.attach(0, id, std::move(device));
        drive->recorder().setRecording(true);
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &handle, id));
        drive->recorder().clear();
        drives[id] = drive;
        return *drive;
    }

    std::vector<Bytes> cdbs(uint8_t id) const
    {
        std::vector<Bytes> sent;
        for (const RecordedRequest& request : drives.at(id)->recorder().requests()) {
            sent.push_back(request.cdb);
        }
        return sent;
    }

    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
    bool boxShown(const std::string& text) const { return wasShown(17, text); }
};
