#pragma once

// The single command runs on the headless console over an emulated bus: the
// drive utility fixture (a disk at ID 2, a scratch working directory) and
// what the tests read of the drive and of the files.

#include <algorithm>
#include <string>
#include <vector>

#include "single/command_run.h"
#include "tests/utility/drive_utility_fixture.h"

// The refusal of the request's values; empty when every value is within its limit.
template <typename Request>
std::string refusalOf(std::span<const ValueLimit<Request>> limits, const Request& request)
{
    const char* refusal = ValueRefusal(limits, request);
    return refusal == nullptr ? "" : refusal;
}

struct SingleCommandTest : DriveUtilityTest {
    const std::vector<RecordedRequest>& requests() const { return drive->recorder().requests(); }
    const RecordedRequest& last() const { return requests().back(); }

    std::vector<uint8_t> bytesOf(const std::string& name) const
    {
        std::string text = scratch.read(name);
        return std::vector<uint8_t>(text.begin(), text.end());
    }
    static std::vector<uint8_t> bytes(size_t count, uint8_t first = 0)
    {
        std::vector<uint8_t> made(count);
        for (size_t i = 0; i < count; ++i) {
            made[i] = static_cast<uint8_t>(first + i);
        }
        return made;
    }
    // The block times over, as a Write Same leaves the blocks.
    static std::vector<uint8_t> repeated(const std::vector<uint8_t>& block, size_t times)
    {
        std::vector<uint8_t> all(block.size() * times);
        for (size_t i = 0; i < times; ++i) {
            std::copy(block.begin(), block.end(), all.begin() + static_cast<std::ptrdiff_t>(i * block.size()));
        }
        return all;
    }
    void writeFile(const std::string& name, const std::vector<uint8_t>& data) const
    {
        scratch.write(name, std::string(data.begin(), data.end()));
    }
    // The drive's blocks, read back through the emulated disk itself.
    std::vector<uint8_t> medium(uint32_t lba, uint32_t count)
    {
        std::vector<uint8_t> data(size_t{count} * drive->disk().config().blockLength);
        EXPECT_TRUE(drive->disk().medium().read(lba, data));
        return data;
    }
};
