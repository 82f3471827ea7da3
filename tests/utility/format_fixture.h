#pragma once

// The Format Unit form on the headless console over an emulated bus of the
// test's own drives (host at 7), a target table that names each drive's
// class, and a test clock that the waits move on.

#include <map>
#include <memory>
#include <string>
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

struct FormatTest : FormsTest {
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

    // A drive at the ID, recording, its power-on unit attention taken; the table names its class.
    EmulatedDevice& attach(uint8_t id, std::unique_ptr<EmulatedDevice> device, int16_t driveClass = 10)
    {
        EmulatedDevice* drive = device.get();
        bus.attach(0, id, std::move(device));
        table[id].driveClass = driveClass;
        drive->recorder().setRecording(true);
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &handle, id));
        drive->recorder().clear();
        drives[id] = drive;
        return *drive;
    }
    EmulatedDevice& disk(uint8_t id, DiskConfig config = {}, int16_t driveClass = 10)
    {
        return attach(id, MakeEmulatedDisk(config), driveClass);
    }

    std::vector<Bytes> cdbs(uint8_t id) const
    {
        std::vector<Bytes> sent;
        for (const RecordedRequest& request : drives.at(id)->recorder().requests()) {
            sent.push_back(request.cdb);
        }
        return sent;
    }
    // The data of the drive's Mode Selects, in order.
    std::vector<Bytes> selected(uint8_t id) const
    {
        std::vector<Bytes> lists;
        for (const RecordedRequest& request : drives.at(id)->recorder().requests()) {
            if (request.cdb[0] == 0x15) {
                lists.push_back(request.dataOut);
            }
        }
        return lists;
    }
    // A check condition for every matching command (times 0) or the first ones.
    static FaultRule checkcondition(uint8_t opcode, uint32_t times, SenseCondition sense)
    {
        FaultRule rule;
        rule.opcode = opcode;
        rule.times = times;
        rule.sense = sense;
        return rule;
    }

    // Keys that arrive only once the run waits for one: a key read while
    // the drives format is taken (and dropped unless it is F3).
    void afterrun(std::string_view keys)
    {
        console.pause(1 << 30);
        keysscript(console, keys);
    }

    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
    bool boxShown(const std::string& text) const { return wasShown(17, text); }
    uint32_t stored(const std::string& key) const
    {
        uint32_t value = 0;
        EXPECT_GT(optionget(store, key, 4, &value), 0) << key;
        return value;
    }
};
