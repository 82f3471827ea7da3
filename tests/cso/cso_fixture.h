#pragma once

// Emulated disks on a bus, a headless console with the form library, a
// test clock and the exerciser's generator from its first state.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cso/cso_random.h"
#include "cso/cso_settings.h"
#include "emulator/emulated_device.h"
#include "forms/screen.h"
#include "platform/aspi/bus_manager.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "scsi/adapter.h"
#include "scsi/program_settings.h"
#include "tests/support/recording_manager.h"

// One Read (10) or Write (10) as the bus saw it.
struct CsoPass {
    uint8_t target;
    uint8_t opcode;
    uint32_t lba;
    uint16_t blocks;
    bool operator==(const CsoPass&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const CsoPass& pass)
{
    return out << "{" << int(pass.target) << ", 0x" << std::hex << int(pass.opcode) << std::dec << ", " << pass.lba
               << ", " << pass.blocks << "}";
}

struct CsoTest : ::testing::Test {
    BusManager bus;
    RecordingManager manager{bus};
    AdapterHandle handle{&manager, nullptr};
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    CsoSettings settings;
    std::filesystem::path directory;

    CsoTest()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        CsoRandomStateSet(1);
        directory = std::filesystem::temp_directory_path() /
                    ("cso_test_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void SetUp() override { screenstartup(""); }
    void TearDown() override
    {
        screenshutdown();
        std::filesystem::remove_all(directory);
    }
    ~CsoTest() override { Settings() = ProgramSettings{}; }

    EmulatedDevice& disk(uint8_t id, uint32_t blockCount = 1000, uint32_t blockLength = 512)
    {
        DiskConfig config;
        config.blockCount = blockCount;
        config.blockLength = blockLength;
        auto device = MakeEmulatedDisk(config);
        EmulatedDevice& drive = *device;
        bus.attach(0, id, std::move(device));
        return drive;
    }

    CsoTargetSettings& target(uint8_t id, uint32_t minLba, uint32_t maxLba, int16_t writeProtect = 0)
    {
        CsoTargetSettings& entry = settings.targets[id];
        entry.selected = 1;
        entry.writeProtect = writeProtect;
        entry.minLba = minLba;
        entry.maxLba = maxLba;
        return entry;
    }

    std::string logPath(uint8_t id) const { return (directory / ("csolog" + std::to_string(id) + ".out")).string(); }

    void logTo(uint8_t id)
    {
        settings.targets[id].log = 1;
        settings.targets[id].logFileName = logPath(id);
    }

    // F3 after this many passes, then the key that closes the finished notice.
    void passes(int count)
    {
        console.pause(count - 1).extended(0x3D).key(' ');
    }

    // Every Read (10) and Write (10) among the blocks sent, in order.
    static std::vector<CsoPass> traceOf(const std::vector<std::vector<uint8_t>>& blocks)
    {
        std::vector<CsoPass> passes;
        for (const std::vector<uint8_t>& block : blocks) {
            const uint8_t* cdb = &block[0x40];
            if (block[0] == 0x02 && (cdb[0] == 0x28 || cdb[0] == 0x2A)) {
                passes.push_back({block[0x08], cdb[0], ReadBe32(cdb + 2), ReadBe16(cdb + 7)});
            }
        }
        return passes;
    }
    // What the run sent.
    std::vector<CsoPass> trace() const { return traceOf(manager.blocks); }

    static std::string fileText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
