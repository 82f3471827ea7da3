#include "logdump/mode_data.h"

#include <algorithm>

namespace {

constexpr size_t kHeaderLength = 4;
constexpr size_t kPageHeaderLength = 2;
constexpr size_t kSubpageHeaderLength = 4;
constexpr uint8_t kSubpageFormat = 0x40;

} // namespace

size_t ModeDataEnd(std::span<const uint8_t> data)
{
    return data.empty() ? 0 : std::min<size_t>(size_t{data[0]} + 1, data.size());
}

size_t ModeFirstPage(std::span<const uint8_t> data)
{
    size_t end = ModeDataEnd(data);
    return end < kHeaderLength ? end : std::min(kHeaderLength + data[3], end);
}

size_t ModePageLength(std::span<const uint8_t> data, size_t at, size_t end)
{
    end = std::min(end, data.size());
    if (at < end && (data[at] & kSubpageFormat) != 0)
        return at + kSubpageHeaderLength <= end ? kSubpageHeaderLength + (size_t{data[at + 2]} << 8 | data[at + 3]) : 0;
    return at + kPageHeaderLength <= end ? kPageHeaderLength + data[at + 1] : 0;
}

std::vector<ModePageSpan> ModePages(std::span<const uint8_t> data)
{
    std::vector<ModePageSpan> pages;
    size_t end = ModeDataEnd(data);
    for (size_t at = ModeFirstPage(data); at < end;) {
        size_t length = ModePageLength(data, at, end);
        if (length == 0 || at + length > end)
            break;
        pages.push_back({at, length});
        at += length;
    }
    return pages;
}
