// The emulated disk on any run of commands: CDBs, directions and data out
// as the bytes give them, one command after the other on one disk.

#include <algorithm>
#include <vector>

#include "emulator/disk_model.h"

namespace {

constexpr DirectionCode kDirections[] = {directionIn, directionOut, directionNone};
constexpr size_t kMaxData = 4096;

DiskConfig FuzzDisk()
{
    DiskConfig config;
    config.blockCount = 64;
    config.heads = 2;
    config.sectorsPerTrack = 8;
    config.bufferCapacity = 1024;
    config.formatMilliseconds = 0;
    return config;
}

} // namespace

// Each command: CDB length (low nibble, 1 to 12), the CDB, direction, data
// length (two bytes), then the data out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DiskModel disk(FuzzDisk());
    size_t at = 0;
    while (at < size) {
        size_t cdbLength = std::clamp<size_t>(data[at++] & 0x0F, 1, 12);
        if (size - at < cdbLength + 3)
            break;
        std::vector<uint8_t> cdb(data + at, data + at + cdbLength);
        at += cdbLength;
        DirectionCode direction = kDirections[data[at++] % 3];
        size_t length = std::min<size_t>((size_t{data[at]} << 8 | data[at + 1]), kMaxData);
        at += 2;
        std::vector<uint8_t> buffer(length, 0);
        if (direction == directionOut) {
            size_t given = std::min(length, size - at);
            std::copy_n(data + at, given, buffer.begin());
            at += given;
        }
        DiskAnswer answer = disk.execute(cdb, direction, buffer);
        if (answer.transferred > buffer.size())
            __builtin_trap();
    }
    return 0;
}
