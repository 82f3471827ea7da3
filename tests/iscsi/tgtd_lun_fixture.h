#pragma once

// One tgtd LUN at a target ID of a bus opened from a bus description, on
// the headless console of the form library, with fresh program settings.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/aspi/busfile/bus_file.h"
#include "scsi/adapter.h"
#include "scsi/program_settings.h"
#include "shell/bus_open.h"
#include "tests/forms/forms_fixture.h"
#include "tests/iscsi/tgtd_target.h"

struct TgtdLunTest : FormsTest {
    std::unique_ptr<BusManager> manager;
    AdapterHandle adapter;

    // Call after TGTD_OR_SKIP in SetUp.
    void openlun(const TgtdTarget& tgtd, int target, int lun)
    {
        BusDescription bus;
        std::string message;
        std::string text = "adapter 0\ntarget " + std::to_string(target) + " iscsi " + tgtd.lunUrl(lun) + "\n";
        ASSERT_TRUE(ParseBusDescription("tgtd.bus", text, {}, bus, message)) << message;
        manager = BusOpenDescription("tgtd.bus", bus, message);
        ASSERT_NE(manager, nullptr) << message;
        adapter.manager = manager.get();
        Settings() = ProgramSettings{};
    }
};
