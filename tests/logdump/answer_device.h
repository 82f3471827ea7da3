#pragma once

// A drive for the section tests on a bus of its own: it answers a command
// from the bytes the test gave for it (Inquiry by EVPD and page, Mode Sense
// by page control and page), with check condition and the test's unit error
// code where the test said so, takes any data sent, and answers check
// condition 05h/20h for anything else it was given nothing for. A short answer leaves the rest of the
// caller's buffer as it was. Every CDB is kept.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "logdump/log_layout.h"
#include "platform/aspi/device.h"
#include "tests/logdump/dump_bus.h"

class AnswerDevice : public ScsiDevice {
public:
    static uint32_t Key(uint8_t opcode, uint8_t qualifier = 0, uint8_t page = 0)
    {
        return uint32_t{opcode} << 16 | uint32_t{qualifier} << 8 | page;
    }
    void answer(uint32_t key, std::vector<uint8_t> bytes) { answers_[key] = std::move(bytes); }
    void fail(uint32_t key, uint16_t unitError) { failures_[key] = unitError; }
    void inquiry(uint8_t evpd, uint8_t page, std::vector<uint8_t> bytes) { answer(Key(0x12, evpd, page), bytes); }

    void start(const DeviceRequest& request) override
    {
        cdbs.push_back(request.cdb);
        dataOut.emplace_back();
        if (request.direction == directionOut)
            dataOut.back().assign(request.data.begin(), request.data.end());
        const auto& cdb = request.cdb;
        uint32_t key = Key(cdb[0]);
        if (cdb[0] == 0x12)
            key = Key(cdb[0], cdb[1] & 1, cdb[2]);
        else if (cdb[0] == 0x1A)
            key = Key(cdb[0], cdb[2] >> 6, cdb[2] & 0x3F);
        outcome_ = DeviceOutcome{};
        if (auto failure = failures_.find(key); failure != failures_.end()) {
            checkCondition(0x05, failure->second);
            return;
        }
        if (request.direction == directionOut)
            return;
        auto found = answers_.find(key);
        if (found == answers_.end()) {
            checkCondition(0x05, 0x2000);
            return;
        }
        size_t count = std::min(found->second.size(), request.data.size());
        std::copy_n(found->second.begin(), count, request.data.begin());
    }
    bool poll(DeviceOutcome& outcome) override
    {
        outcome = outcome_;
        return true;
    }
    void abandon() override {}

    std::vector<std::array<uint8_t, 12>> cdbs;
    std::vector<std::vector<uint8_t>> dataOut;   // per command; empty where nothing went out

private:
    void checkCondition(uint8_t key, uint16_t unitError)
    {
        outcome_.completion = srbDoneWithError;
        outcome_.targetStatus = targetCheckCondition;
        outcome_.sense[0] = 0x70;
        outcome_.sense[2] = key;
        outcome_.sense[7] = 0x18;
        outcome_.sense[20] = static_cast<uint8_t>(unitError >> 8);
        outcome_.sense[21] = static_cast<uint8_t>(unitError);
    }

    std::map<uint32_t, std::vector<uint8_t>> answers_;
    std::map<uint32_t, uint16_t> failures_;
    DeviceOutcome outcome_;
};

// The bus with the answer device at ID 3.
struct AnswerBus : DumpBus {
    static constexpr uint8_t kDriveId = 3;

    AnswerBus()
    {
        auto owned = std::make_unique<AnswerDevice>();
        device = owned.get();
        bus.attach(0, kDriveId, std::move(owned));
    }
    // A target entry of the class for the drive's ID.
    static TargetEntry Entry(int16_t driveClass)
    {
        TargetEntry entry;
        entry.targetId = kDriveId;
        entry.driveClass = driveClass;
        LogLayoutFill(entry);
        return entry;
    }

    AnswerDevice* device = nullptr;
};
