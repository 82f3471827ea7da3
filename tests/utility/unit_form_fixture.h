#pragma once

// A unit command form on the headless console over an emulated bus: one
// disk at ID 2, host at 7, nothing at the other IDs.

#include <optional>
#include <string>
#include <vector>

#include "emulator/emulated_device.h"
#include "forms/option_store.h"
#include "platform/aspi/bus_manager.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "tests/forms/forms_fixture.h"
#include "tests/support/recording_manager.h"

struct UnitFormTest : FormsTest {
    static constexpr uint8_t kDriveId = 2;
    BusManager bus;
    RecordingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    EmulatedDevice* drive = nullptr;
    OptionStore store;

    void SetUp() override
    {
        FormsTest::SetUp();
        Settings() = ProgramSettings{};
        bus.addAdapter();
        DiskConfig config;
        auto device = MakeEmulatedDisk(config);
        drive = device.get();
        drive->recorder().setRecording(true);
        bus.attach(0, kDriveId, std::move(device));
        optionstoreinit(store);
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &handle, kDriveId));   // takes the power-on unit attention
        drive->recorder().clear();
    }

    // CDBs the drive got, as sent.
    std::vector<std::vector<uint8_t>> cdbs() const
    {
        std::vector<std::vector<uint8_t>> sent;
        for (const RecordedRequest& request : drive->recorder().requests()) {
            sent.push_back(request.cdb);
        }
        return sent;
    }

    // True when some screen shown while the form waited for a key held the text on the row.
    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }

    // Every matching command (times 0) or the first one ends in a check condition.
    void checkcondition(std::optional<uint8_t> opcode, uint32_t times, SenseCondition sense)
    {
        FaultRule rule;
        rule.kind = faultCheckCondition;
        rule.opcode = opcode;
        rule.times = times;
        rule.sense = sense;
        drive->faults().add(rule);
    }
    // The first command of the opcode moves only its first bytes (host status 12h).
    void shortanswer(uint8_t opcode, uint32_t bytes)
    {
        FaultRule rule;
        rule.kind = faultShortTransfer;
        rule.opcode = opcode;
        rule.shortBytes = bytes;
        drive->faults().add(rule);
    }

    uint32_t stored(const char* key) const
    {
        uint32_t value = 0;
        EXPECT_GT(optionget(store, key, 4, &value), 0) << key;
        return value;
    }
};
