#include "modepages/mode_data.h"

#include <algorithm>

namespace {

std::span<uint8_t> PageBytes(ModeBuffer& buffer, const ModeDirectoryEntry& page)
{
    return std::span(buffer).subspan(page.offset, page.size);
}

} // namespace

ModeResult ModeLayoutParse(ModeBuffer& bytes, ModeLayout& layout)
{
    layout = {};
    size_t end = std::min<size_t>(size_t{bytes[0]} + 1, kModeBufferLength);
    if (end < kModeHeaderLength)
        return modeDataShort;
    size_t descriptorLength = bytes[3];
    if (descriptorLength != 0 && descriptorLength != kModeDescriptorLength)
        return modeDescriptorRefused;
    size_t start = kModeHeaderLength + descriptorLength;
    if (end < start)
        return modeDataShort;
    layout.end = static_cast<uint8_t>(end);
    layout.pagesStart = static_cast<uint8_t>(start);
    size_t at = start;
    while (at + kModePageHeaderLength <= end && layout.pages.size() < kModeDirectoryMaximum) {
        size_t size = kModePageHeaderLength + bytes[at + 1];
        if (at + size > end)
            break;
        bytes[at] &= static_cast<uint8_t>(~kModePsBit);
        layout.pages.push_back({static_cast<uint8_t>(bytes[at] & kModePageCodeMask), static_cast<uint8_t>(at),
                                static_cast<uint8_t>(size)});
        at += size;
    }
    // A length byte of 255 says 256 bytes: one more than the buffer holds.
    layout.whole = bytes[0] < kModeBufferLength && at == end;
    return modeOk;
}

ModeFormBytes ModeFormBytesOf(ModeSensed& sensed, const ModePageForm& form)
{
    if (form.flags & modeFormHeader)
        return {std::span(sensed.data).first(sensed.layout.pagesStart), {}};
    std::span<uint8_t> page = ModeCurrentPage(sensed);
    if (page.empty())
        return {};
    const auto& masks = sensed.maskLayout.pages;
    auto mask = std::find_if(masks.begin(), masks.end(),
                             [&](const ModeDirectoryEntry& entry) { return entry.code == (page[0] & kModePageCodeMask); });
    if (mask == masks.end())
        return {page, {}};
    return {page, PageBytes(sensed.mask, *mask)};
}

std::span<uint8_t> ModeCurrentPage(ModeSensed& sensed)
{
    if (sensed.current >= sensed.layout.pages.size())
        return {};
    return PageBytes(sensed.data, sensed.layout.pages[sensed.current]);
}

void ModeCurrentStep(ModeSensed& sensed, int step)
{
    size_t count = sensed.layout.pages.size();
    if (count == 0)
        return;
    sensed.current = (sensed.current + (step < 0 ? count - 1 : 1)) % count;
}
