#include "platform/aspi/sense_format.h"

#include <algorithm>

namespace {

constexpr uint8_t kFixedCurrent = 0x70;
constexpr uint8_t kFixedDeferred = 0x71;
constexpr uint8_t kDescriptorCurrent = 0x72;
constexpr uint8_t kDescriptorDeferred = 0x73;
constexpr uint8_t kValid = 0x80;
constexpr uint8_t kFixedAdditionalLength = 0x18;   // bytes 8-31
constexpr size_t kDescriptorHeader = 8;

enum DescriptorType : uint8_t {
    descriptorInformation = 0x00,
    descriptorCommandSpecific = 0x01,
    descriptorSenseKeySpecific = 0x02,
};

// Copies the low four bytes of a descriptor's 64-bit field; a value that
// does not fit four bytes leaves the field zero and reports false.
bool lowFourBytes(std::span<const uint8_t> field, uint8_t* to)
{
    if (field.size() < 8 || std::any_of(field.begin(), field.begin() + 4, [](uint8_t b) { return b != 0; })) {
        return false;
    }
    std::copy(field.begin() + 4, field.begin() + 8, to);
    return true;
}

void carryDescriptor(uint8_t type, std::span<const uint8_t> body, FixedSense& fixed)
{
    switch (type) {
    case descriptorInformation:
        // body: VALID byte, reserved, 8-byte information
        if (body.size() >= 10 && lowFourBytes(body.subspan(2), &fixed[3]) && (body[0] & kValid) != 0) {
            fixed[0] |= kValid;
        }
        break;
    case descriptorCommandSpecific:
        if (body.size() >= 10) {
            lowFourBytes(body.subspan(2), &fixed[8]);
        }
        break;
    case descriptorSenseKeySpecific:
        // body: two reserved bytes, then SKSV and the two field bytes
        if (body.size() >= 5) {
            std::copy(body.begin() + 2, body.begin() + 5, &fixed[15]);
        }
        break;
    default:
        break;
    }
}

FixedSense fromDescriptor(uint8_t code, std::span<const uint8_t> raw)
{
    FixedSense fixed{};
    fixed[0] = code == kDescriptorDeferred ? kFixedDeferred : kFixedCurrent;
    fixed[7] = kFixedAdditionalLength;
    if (raw.size() >= 4) {
        fixed[2] = raw[1] & 0x0F;
        fixed[12] = raw[2];
        fixed[13] = raw[3];
    }
    if (raw.size() < kDescriptorHeader) {
        return fixed;
    }
    size_t end = std::min(raw.size(), kDescriptorHeader + raw[7]);
    size_t at = kDescriptorHeader;
    while (at + 2 <= end) {
        size_t length = raw[at + 1];
        size_t bodyEnd = std::min(end, at + 2 + length);
        carryDescriptor(raw[at], raw.subspan(at + 2, bodyEnd - (at + 2)), fixed);
        at += 2 + length;
    }
    return fixed;
}

} // namespace

FixedSense FixedSenseFrom(std::span<const uint8_t> raw)
{
    if (raw.empty()) {
        return FixedSense{};
    }
    uint8_t code = raw[0] & 0x7F;
    if (code == kDescriptorCurrent || code == kDescriptorDeferred) {
        return fromDescriptor(code, raw);
    }
    FixedSense fixed{};
    std::copy_n(raw.begin(), std::min(raw.size(), fixed.size()), fixed.begin());
    return fixed;
}

FixedSense FixedSenseOf(uint8_t key, uint8_t asc, uint8_t ascq)
{
    FixedSense fixed{};
    fixed[0] = kFixedCurrent;
    fixed[2] = key & 0x0F;
    fixed[7] = kFixedAdditionalLength;
    fixed[12] = asc;
    fixed[13] = ascq;
    return fixed;
}
