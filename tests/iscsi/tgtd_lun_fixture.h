#pragma once

// One tgtd LUN at a target ID of a bus opened from a bus description, on
// the headless console of the form library, with fresh program settings.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "forms/option_store.h"
#include "platform/aspi/busfile/bus_file.h"
#include "scsi/adapter.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "shell/bus_open.h"
#include "tests/forms/forms_fixture.h"
#include "tests/iscsi/tgtd_target.h"
#include "tests/support/screen_reading.h"

struct TgtdLunTest : FormsTest {
    std::unique_ptr<BusManager> manager;
    AdapterHandle adapter;

    // Call after TGTD_OR_SKIP in SetUp: the LUN of the fixture at the target ID.
    void openlun(const TgtdTarget& tgtd, int target, int lun) { openluns(tgtd, {{target, lun}}); }
    // Each pair: a target ID and the fixture's LUN at it.
    void openluns(const TgtdTarget& tgtd, std::initializer_list<std::pair<int, int>> luns)
    {
        BusDescription bus;
        std::string message;
        std::string text = "adapter 0\n";
        for (auto [target, lun] : luns) {
            text += "target " + std::to_string(target) + " iscsi " + tgtd.lunUrl(lun) + "\n";
        }
        ASSERT_TRUE(ParseBusDescription("tgtd.bus", text, {}, bus, message)) << message;
        manager = BusOpenDescription("tgtd.bus", bus, message);
        ASSERT_NE(manager, nullptr) << message;
        adapter.manager = manager.get();
        Settings() = ProgramSettings{};
    }

    // The SetUp of a test on one LUN: skipped without tgtd; the unit
    // attention of the new session taken.
    void startlun(int target, int lun)
    {
        FormsTest::SetUp();
        const TgtdTarget& tgtd = SharedTgtd();
        TGTD_OR_SKIP(tgtd);
        openlun(tgtd, target, lun);
        if (HasFatalFailure()) {
            return;
        }
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &adapter, static_cast<uint8_t>(target)));
    }
};

// The forms of the main menu run by keys against the first tgtd LUN at ID 0.
struct TgtdFormsTest : TgtdLunTest {
    OptionStore store;

    void SetUp() override
    {
        FormsTest::SetUp();
        const TgtdTarget& tgtd = SharedTgtd();
        TGTD_OR_SKIP(tgtd);
        openlun(tgtd, 0, 1);
        if (HasFatalFailure()) {
            return;
        }
        optionstoreinit(store);
        ScsiStatus status;
        static_cast<void>(ScsiTestUnitReady(status, &adapter, 0));   // the unit attention of the new session
    }

    bool wasShown(int row, const std::string& text) const { return ::wasShown(console.shown, row, text); }
};
