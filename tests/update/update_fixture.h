#pragma once

// One emulated drive of a family at ID 2 behind the bus manager, opened as
// the ASPI transport, on a headless console and a test clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "forms/screen.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "scsi/adapter.h"
#include "scsi/program_settings.h"
#include "scsi/target_table.h"
#include "tests/forms/forms_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "update/microcode_load.h"

struct UpdateFixture : ::testing::Test {
    static constexpr uint8_t kDriveId = 2;

    RecordingConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    BusManager bus;
    AdapterHandle handle{&bus, nullptr};
    EmulatedDevice* device = nullptr;
    FamilyDrive* drive = nullptr;
    ScratchDirectory scratch;
    ProgressLines progress{kMicrocodeProgress};

    UpdateFixture()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        screenstartup("");
    }
    ~UpdateFixture() override
    {
        screenshutdown();
        Settings() = ProgramSettings{};
    }

    // A drive of a family at id, and its target-table entry.
    TargetEntry attach(FamilyModel family, int16_t driveClass, uint16_t interfaceKind, uint8_t id = kDriveId)
    {
        auto model = std::make_unique<FamilyDrive>(family);
        drive = model.get();
        auto emulated = std::make_unique<EmulatedDevice>(std::move(model));
        device = emulated.get();
        device->recorder().setRecording(true);
        bus.attach(0, id, std::move(emulated));
        TargetEntry entry;
        entry.targetId = id;
        entry.driveClass = driveClass;
        entry.interfaceKind = interfaceKind;
        entry.updateFlag = 1;
        return entry;
    }

    // A code file of chunks x 32768 bytes (plus extra), each byte its offset's low byte
    // mixed with the chunk number so that chunks differ.
    std::string codefile(const std::string& name, size_t bytes)
    {
        std::string data(bytes, '\0');
        for (size_t i = 0; i < bytes; ++i) {
            data[i] = static_cast<char>((i & 0xFF) ^ (i >> 15));
        }
        scratch.write(name, data);
        return scratch.file(name);
    }
};
