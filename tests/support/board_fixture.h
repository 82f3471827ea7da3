#pragma once

// A slot-bus machine installed behind the port seam, a headless console
// and a test clock, with fresh program settings for an adapter type.
// BoardFixture ends every test asserting no protocol fault of the boards.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "emulator/board_machine.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "scsi/program_settings.h"
#include "scsi/scsi_status.h"
#include "tests/support/simulated_ports.h"

struct BoardBench {
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    BoardMachine machine;
    PortIoScope portScope{machine};
    ScsiStatus status;

    explicit BoardBench(int16_t adapterType)
    {
        Settings() = ProgramSettings{};
        Settings().adapterType = adapterType;
        ConsoleSetForeground(7);
        ConsoleSetBackground(0);
        ConsoleClear();
        ConsoleTranscriptClear();
    }
    ~BoardBench() { Settings() = ProgramSettings{}; }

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
    // Fixed-format sense of a key, bytes long (70h, 71h, ... with the key at 2), zeros after.
    static std::array<uint8_t, 32> senseOf(uint8_t key, size_t bytes)
    {
        std::array<uint8_t, 32> sense{};
        for (size_t i = 0; i < bytes; ++i) {
            sense[i] = static_cast<uint8_t>(0x70 + i);
        }
        sense[2] = key;
        return sense;
    }
};

struct BoardFixture : ::testing::Test, BoardBench {
    using BoardBench::BoardBench;
    void TearDown() override { EXPECT_EQ(machine.faultsText(), ""); }
};
