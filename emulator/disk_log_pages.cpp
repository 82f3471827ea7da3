#include "emulator/disk_log_pages.h"

#include <algorithm>

#include "platform/byte_order.h"

namespace {

constexpr size_t kPageHeader = 4;
constexpr size_t kParameterHeader = 4;
constexpr uint8_t kWriteErrors = 0x02;
constexpr uint8_t kReadErrors = 0x03;
constexpr uint8_t kTemperature = 0x0D;
constexpr uint8_t kBinaryCounter = 0x02;   // parameter control: LBIN clear, format binary

struct Parameter {
    uint16_t code;
    uint64_t value;
    uint8_t length;
};

std::vector<uint8_t> PageOf(uint8_t code, std::span<const Parameter> parameters)
{
    std::vector<uint8_t> page(kPageHeader, 0);
    page[0] = code;
    for (const Parameter& parameter : parameters) {
        page.push_back(static_cast<uint8_t>(parameter.code >> 8));
        page.push_back(static_cast<uint8_t>(parameter.code));
        page.push_back(kBinaryCounter);
        page.push_back(parameter.length);
        for (int byte = parameter.length - 1; byte >= 0; --byte) {
            page.push_back(static_cast<uint8_t>(parameter.value >> (8 * byte)));
        }
    }
    WriteBe16(&page[2], static_cast<uint16_t>(page.size() - kPageHeader));
    return page;
}

// Errors corrected without and with delay, rewrites or rereads, errors
// corrected, times the correction ran, bytes processed, errors not corrected.
constexpr Parameter kWriteCounters[] = {
    {0x0000, 12, 4}, {0x0001, 3, 4}, {0x0002, 0, 4},          {0x0003, 15, 4},
    {0x0004, 15, 4}, {0x0005, 0x3A2F1C0000, 8}, {0x0006, 0, 4},
};
// The same counters for reads, and a vendor parameter that holds no value.
constexpr Parameter kReadCounters[] = {
    {0x0000, 208, 4}, {0x0001, 17, 4}, {0x0002, 5, 4},           {0x0003, 225, 4},
    {0x0004, 230, 4}, {0x0005, 0x9C41B30000, 8}, {0x0006, 1, 4}, {0x8000, 0, 0},
};
// Temperature and reference temperature, degrees Celsius.
constexpr Parameter kTemperatures[] = {{0x0000, 38, 2}, {0x0001, 65, 2}};

} // namespace

std::map<uint8_t, std::vector<uint8_t>> StandardLogPages()
{
    std::vector<uint8_t> vendor(kPageHeader + 40);
    vendor[0] = kVendorLogPage;
    WriteBe16(&vendor[2], static_cast<uint16_t>(vendor.size() - kPageHeader));
    for (size_t i = kPageHeader; i < vendor.size(); ++i) {
        vendor[i] = static_cast<uint8_t>('A' + (i - kPageHeader) % 26);
    }
    return {
        {kWriteErrors, PageOf(kWriteErrors, kWriteCounters)},
        {kReadErrors, PageOf(kReadErrors, kReadCounters)},
        {kTemperature, PageOf(kTemperature, kTemperatures)},
        {kVendorLogPage, vendor},
    };
}

std::vector<uint8_t> LogPageZeroed(std::span<const uint8_t> page)
{
    std::vector<uint8_t> zeroed(page.begin(), page.end());
    if (zeroed.size() < kPageHeader || zeroed[0] >= kVendorLogPage) {
        return zeroed;
    }
    const size_t end = std::min(zeroed.size(), kPageHeader + ReadBe16(&zeroed[2]));
    for (size_t offset = kPageHeader; offset + kParameterHeader <= end;) {
        const size_t value = offset + kParameterHeader;
        const size_t next = std::min(end, value + zeroed[offset + 3]);
        std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(value), zeroed.begin() + static_cast<std::ptrdiff_t>(next), 0);
        offset = value + zeroed[offset + 3];
    }
    return zeroed;
}
