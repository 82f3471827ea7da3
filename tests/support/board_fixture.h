#pragma once

// A slot-bus machine installed behind the port seam, a headless console
// and a test clock, with fresh program settings. Every test ends with no
// protocol fault recorded by the boards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulator/board_machine.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "scsi/program_settings.h"
#include "scsi/scsi_status.h"
#include "tests/support/simulated_ports.h"

struct BoardFixture : ::testing::Test {
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    BoardMachine machine;
    PortIoScope portScope{machine};
    ScsiStatus status;

    explicit BoardFixture(int16_t adapterType)
    {
        Settings() = ProgramSettings{};
        Settings().adapterType = adapterType;
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleClear();
        ConsoleTranscriptClear();
    }
    ~BoardFixture() override { Settings() = ProgramSettings{}; }
    void TearDown() override { EXPECT_EQ(machine.faultsText(), ""); }

    // The accesses of what follows, as lines.
    void traceFromHere()
    {
        machine.clearTrace();
        machine.setTracing(true);
    }
    // status as "completion host target".
    std::string outcome() const
    {
        char text[32];
        std::snprintf(text, sizeof text, "%02X %02X %02X", status.completion, status.hostStatus, status.targetStatus);
        return text;
    }
};
