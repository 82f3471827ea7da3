#pragma once

// The bus the section tests send their commands over: one host adapter, a
// headless console for the message boxes of failed commands (the test gives
// their keys) and a test clock; and the same with one emulated family drive,
// identified as the bus scan does.

#include <memory>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "logdump/dump_sections.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "scsi/adapter.h"
#include "scsi/program_settings.h"
#include "scsi/scsi_status.h"
#include "shell/bus_scan.h"

struct DumpBus {
    DumpBus()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
    }
    ~DumpBus() { Settings() = ProgramSettings{}; }

    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    BusManager bus;
    AdapterHandle handle{&bus, nullptr};
    ScsiStatus status;
};

struct FamilyBus : DumpBus {
    static constexpr uint8_t kDriveId = 2;

    explicit FamilyBus(FamilyModel model)
    {
        auto owned = std::make_unique<FamilyDrive>(model);
        drive = owned.get();
        bus.attach(0, kDriveId, std::make_unique<EmulatedDevice>(std::move(owned)));
        TargetTableScan(&handle, table);
    }
    DumpDrive target() { return DumpDrive{status, &handle, table[kDriveId]}; }

    FamilyDrive* drive = nullptr;
    TargetTable table;
};
