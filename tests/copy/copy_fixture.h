#pragma once

// The Copy Entire Drive form on the headless console over an emulated bus
// (host at 7) of the test's own drives, with the IDs and the log file in
// the option store, a scratch directory for the log and a test clock.

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "copy/copy_drive_form.h"
#include "emulator/emulated_device.h"
#include "forms/option_store.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "tests/forms/forms_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/recording_manager.h"

struct CopyTest : FormsTest {
    using Bytes = std::vector<uint8_t>;
    static constexpr int kForever = 1 << 30;   // key checks a pause outlasts
    // A command's LBA and block count.
    using Blocks = std::pair<uint32_t, uint16_t>;

    BusManager bus;
    RecordingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    OptionStore store;
    TargetTable table{};
    TestClock clock;
    TestClockScope clockScope{clock};
    ScratchDirectory scratch;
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
        std::string log = scratch.file("copy.log");
        optionput(store, "CopyLog", static_cast<uint16_t>(log.size() + 1), log.c_str());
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
    EmulatedDevice& disk(uint8_t id, uint32_t blocks, uint32_t blockLength = 512)
    {
        DiskConfig config;
        config.blockCount = blocks;
        config.blockLength = blockLength;
        config.blockLengths = {blockLength};
        return attach(id, MakeEmulatedDisk(config));
    }

    // The form with these IDs and the keys; the keys after arrive only once
    // the copy waits for one (a key read while it runs is taken as an abort).
    uint16_t copy(uint16_t source, uint16_t target, std::string_view keys = "<F2>y", std::string_view after = "")
    {
        optionput(store, "CopySource", 2, &source);
        optionput(store, "CopyTarget", 2, &target);
        keysscript(console, keys);
        console.pause(kForever);
        keysscript(console, after);
        uint16_t result = CopyDriveScreen(&handle, store, table);
        EXPECT_EQ(console.keysLeft(), 0u);
        return result;
    }

    std::vector<Bytes> cdbs(uint8_t id) const
    {
        std::vector<Bytes> sent;
        for (const RecordedRequest& request : drives.at(id)->recorder().requests()) {
            sent.push_back(request.cdb);
        }
        return sent;
    }
    // LBA and count of each command of the opcode the drive got, in order.
    std::vector<Blocks> blocks(uint8_t id, uint8_t opcode) const
    {
        std::vector<Blocks> sent;
        for (const RecordedRequest& request : drives.at(id)->recorder().requests()) {
            if (request.cdb[0] == opcode) {
                const Bytes& c = request.cdb;
                sent.push_back({static_cast<uint32_t>(c[2] << 24 | c[3] << 16 | c[4] << 8 | c[5]),
                                static_cast<uint16_t>(c[7] << 8 | c[8])});
            }
        }
        return sent;
    }
    std::string log() const { return scratch.read("copy.log"); }

    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
    bool boxShown(const std::string& text) const { return wasShown(17, text); }
};
