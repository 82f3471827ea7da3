// The stand-alone file parser and its answers on any file contents.

#include <cstdio>
#include <vector>

#include "platform/byte_order.h"
#include "scsi/stand_alone.h"

namespace {

struct Probe {
    uint8_t cdb[10];
    uint32_t transferLength;
};

constexpr Probe kProbes[] = {
    {{0x12, 0, 0, 0, 255, 0}, 255},
    {{0x12, 1, 0x03, 0, 40, 0}, 40},
    {{0x1A, 0, 0x3F, 0, 255, 0}, 255},
    {{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 8},
    {{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
    {{0x03, 0, 0, 0, 32, 0}, 32},
    {{0x3C, 0x01, 0xF2, 0x00, 0x02, 0xFE, 0, 0x02, 0, 0}, 512},
    {{0x3C, 0x01, 0xF2, 0x00, 0x03, 0xFF, 0, 0, 2, 0}, 2},
    {{0xC4, 0, 0x03, 0xFE, 0, 0}, 2},
    {{0xE0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0}, 746},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    std::vector<uint8_t> bytes(data, data + size);
    std::unique_ptr<StandAloneHandle> handle;
    if (StandAloneAttach(fmemopen(bytes.data(), bytes.size(), "rb"), "fuzz", handle) != standAloneOpened) {
        return 0;
    }
    for (const Probe& probe : kProbes) {
        std::vector<uint8_t> buffer(probe.transferLength);
        ScsiStatus status;
        StandAloneExecute(status, *handle, 0, 10, probe.cdb, directionIn, probe.transferLength, buffer.data());
    }
    for (uint32_t selector : {handle->singleSelector, handle->baseSelector, handle->baseSelector + 1}) {
        uint8_t cdb[10] = {0xE0, 2};
        WriteBe32(&cdb[2], selector);
        std::vector<uint8_t> buffer(1024);
        ScsiStatus status;
        StandAloneExecute(status, *handle, 0, 10, cdb, directionIn, 1024, buffer.data());
    }
    return 0;
}
