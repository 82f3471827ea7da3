#include "logdump/mode_data.h"

#include <algorithm>

namespace {

constexpr size_t kHeaderLength = 4;
constexpr size_t kPageHeaderLength = 2;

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

std::vector<ModePageSpan> ModePages(std::span<const uint8_t> data)
{
    std::vector<ModePageSpan> pages;
    size_t end = ModeDataEnd(data);
    for (size_t at = ModeFirstPage(data); at + kPageHeaderLength <= end;) {
        size_t length = kPageHeaderLength + data[at + 1];
        if (at + length > end)
            break;
        pages.push_back({at, length});
        at += length;
    }
    return pages;
}
