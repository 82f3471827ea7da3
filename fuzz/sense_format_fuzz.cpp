// Any bytes as the sense a device wrote: the fixed-format result holds only
// what the bytes gave, keeps the current/deferred kind of descriptor sense,
// and reads back as itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/aspi/sense_format.h"

namespace {

void require(bool sound)
{
    if (!sound) {
        std::abort();
    }
}

bool zero(std::span<const uint8_t> bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::span<const uint8_t> raw(data, size);
    const FixedSense fixed = FixedSenseFrom(raw);
    const std::span<const uint8_t> out(fixed);
    require(FixedSenseFrom(out) == fixed);
    if (raw.empty()) {
        require(zero(out));
        return 0;
    }
    const uint8_t code = raw[0] & 0x7F;
    if (code != 0x72 && code != 0x73) {
        // Fixed format (or anything else): the bytes as they came, zeros after.
        const size_t copied = std::min(raw.size(), fixed.size());
        require(std::equal(raw.begin(), raw.begin() + copied, fixed.begin()));
        require(zero(out.subspan(copied)));
        return 0;
    }
    require((fixed[0] & 0x7F) == (code == 0x73 ? 0x71 : 0x70));
    require(fixed[1] == 0 && fixed[7] == 0x18 && fixed[14] == 0 && zero(out.subspan(18)));
    if (raw.size() >= 4) {
        require(fixed[2] == (raw[1] & 0x0F) && fixed[12] == raw[2] && fixed[13] == raw[3]);
    } else {
        require(fixed[2] == 0 && fixed[12] == 0 && fixed[13] == 0);
    }
    if (raw.size() < 8) {
        require(zero(out.subspan(3, 4)) && zero(out.subspan(8, 4)) && zero(out.subspan(15, 3)));
    }
    return 0;
}
