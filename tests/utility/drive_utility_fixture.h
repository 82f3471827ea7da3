#pragma once

// The drive utility logic on the headless console over an emulated bus: the
// unit form fixture with a disk of the test's own configuration at ID 2,
// run in a scratch directory of its own (debug files land there).

#include <string>

#include "tests/platform/scratch_directory.h"
#include "tests/support/current_directory_scope.h"
#include "tests/utility/unit_form_fixture.h"

struct DriveUtilityTest : UnitFormTest {
    ScratchDirectory scratch;
    CurrentDirectoryScope here{scratch.path()};

    void TearDown() override
    {
        Settings() = ProgramSettings{};
        UnitFormTest::TearDown();
    }

    // A standard disk of this configuration.
    void useDisk(const DiskConfig& config) { useDrive(MakeEmulatedDisk(config)); }

    // Puts the drive at the drive's ID, recording, its power-on unit attention taken.
    void useDrive(std::unique_ptr<EmulatedDevice> device)
    {
        drive = device.get();
        drive->recorder().setRecording(true);
        bus.attach(0, kDriveId, std::move(device));
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &handle, kDriveId));
        drive->recorder().clear();
    }

    // True when a message box showed the text on its first line (row 17).
    bool boxShown(const std::string& text) const { return wasShown(17, text); }
};
