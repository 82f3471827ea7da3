#include "emulator/reserved_area.h"

#include <algorithm>

void ReservedArea::read(uint32_t first, std::span<uint8_t> out) const
{
    for (size_t done = 0; done < out.size(); done += blockSize_) {
        const uint32_t address = first + static_cast<uint32_t>(done / blockSize_);
        std::span<uint8_t> piece = out.subspan(done, std::min<size_t>(blockSize_, out.size() - done));
        auto found = blocks_.find(address);
        if (found == blocks_.end()) {
            std::fill(piece.begin(), piece.end(), kErasedByte);
        } else {
            std::copy_n(found->second.begin(), piece.size(), piece.begin());
        }
    }
}

std::vector<uint8_t>& ReservedArea::block(uint32_t address)
{
    auto [found, added] = blocks_.try_emplace(address);
    if (added) {
        found->second.assign(blockSize_, kErasedByte);
    }
    return found->second;
}

void ReservedArea::write(uint32_t first, size_t offset, std::span<const uint8_t> bytes)
{
    uint32_t address = first + static_cast<uint32_t>(offset / blockSize_);
    size_t inBlock = offset % blockSize_;
    while (!bytes.empty()) {
        const size_t count = std::min<size_t>(blockSize_ - inBlock, bytes.size());
        std::copy_n(bytes.begin(), count, block(address).begin() + static_cast<std::ptrdiff_t>(inBlock));
        bytes = bytes.subspan(count);
        ++address;
        inBlock = 0;
    }
}

void ReservedArea::erase(uint32_t first, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        blocks_.erase(first + i);
    }
}
