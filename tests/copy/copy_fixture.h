#pragma once

// The Copy Entire Drive form over an emulated bus of the test's own drives,
// with the IDs and the log file in the option store and a scratch directory
// for the log.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "copy/copy_drive_form.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/emulated_bus_form.h"

struct CopyTest : EmulatedBusForm {
    static constexpr int kForever = 1 << 30;   // key checks a pause outlasts
    // A command's LBA and block count.
    using Blocks = std::pair<uint32_t, uint16_t>;

    ScratchDirectory scratch;

    void SetUp() override
    {
        EmulatedBusForm::SetUp();
        std::string log = scratch.file("copy.log");
        optionput(store, "CopyLog", static_cast<uint16_t>(log.size() + 1), log.c_str());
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
};
