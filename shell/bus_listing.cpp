#include "shell/bus_listing.h"

#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "platform/aspi/srb.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/host_adapter.h"
#include "scsi/scsi_status.h"

namespace {

constexpr uint8_t kListedTargets = 16;

// Standard Inquiry data: identification fields.
constexpr uint8_t kInquiryLength = 36;
constexpr size_t kVendorOffset = 8;
constexpr size_t kVendorLength = 8;
constexpr size_t kProductOffset = 16;
constexpr size_t kProductLength = 16;
constexpr size_t kRevisionOffset = 32;
constexpr size_t kRevisionLength = 4;
constexpr uint8_t kQualifierMask = 0xE0;
constexpr uint8_t kQualifierNoUnit = 0x60;

// Bytes of drive data as text: NUL as a blank, what else is not printable as '.'.
std::string printable(std::span<const uint8_t> bytes)
{
    std::string text;
    for (uint8_t b : bytes) {
        text.push_back(b == 0 ? ' ' : b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.');
    }
    return text;
}

std::string describe(AdapterHandle* adapter, uint8_t target, uint8_t hostId, uint16_t targetCount)
{
    if (target == hostId) {
        return "Host";
    }
    if (target >= targetCount) {
        return "No Connection";
    }
    ScsiStatus status;
    ScsiTestUnitReady(status, adapter, target);   // takes a pending unit attention
    if (ScsiTestUnitReady(status, adapter, target) != rcOk && status.targetStatus != targetCheckCondition) {
        return "No Connection";
    }
    std::array<uint8_t, kInquiryLength> inquiry{};
    if (ScsiInquiry(status, adapter, target, 0, 0, kInquiryLength, inquiry) != rcOk) {
        return "Unknown";
    }
    if ((inquiry[0] & kQualifierMask) == kQualifierNoUnit) {
        return "No Connection";
    }
    std::span<const uint8_t> data(inquiry);
    return printable(data.subspan(kVendorOffset, kVendorLength)) + " " +
           printable(data.subspan(kProductOffset, kProductLength)) + " " +
           printable(data.subspan(kRevisionOffset, kRevisionLength));
}

} // namespace

void BusListingPrint(AdapterHandle* adapter, uint16_t targetCount)
{
    uint8_t hostId = ScsiHostAdapterId(adapter);
    for (uint8_t target = 0; target < kListedTargets; ++target) {
        char label[16];
        std::snprintf(label, sizeof label, "Target %2d: ", target);
        ConsolePrint(label + describe(adapter, target, hostId, targetCount) + "\n");
    }
}
