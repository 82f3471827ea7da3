#pragma once

// The Format Unit form over an emulated bus of the test's own drives, a
// target table that names each drive's class.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/emulated_bus_form.h"

struct FormatTest : EmulatedBusForm {
    // A drive at the ID (see EmulatedBusForm::attach); the table names its class.
    EmulatedDevice& attach(uint8_t id, std::unique_ptr<EmulatedDevice> device, int16_t driveClass = 10)
    {
        table[id].driveClass = driveClass;
        return EmulatedBusForm::attach(id, std::move(device));
    }
    EmulatedDevice& disk(uint8_t id, DiskConfig config = {}, int16_t driveClass = 10)
    {
        return attach(id, MakeEmulatedDisk(config), driveClass);
    }

    // The data of the drive's Mode Selects, in order.
    std::vector<Bytes> selected(uint8_t id) const
    {
        std::vector<Bytes> lists;
        for (const RecordedRequest& request : drives.at(id)->recorder().requests()) {
            if (request.cdb[0] == 0x15) {
                lists.push_back(request.dataOut);
            }
        }
        return lists;
    }
    // A check condition for every matching command (times 0) or the first ones.
    static FaultRule checkcondition(uint8_t opcode, uint32_t times, SenseCondition sense)
    {
        FaultRule rule;
        rule.opcode = opcode;
        rule.times = times;
        rule.sense = sense;
        return rule;
    }

    // Keys that arrive only once the run waits for one: a key read while
    // the drives format is taken (and dropped unless it is F3).
    void afterrun(std::string_view keys)
    {
        console.pause(1 << 30);
        keysscript(console, keys);
    }

    uint32_t stored(const std::string& key) const
    {
        uint32_t value = 0;
        EXPECT_GT(optionget(store, key, 4, &value), 0) << key;
        return value;
    }
};
