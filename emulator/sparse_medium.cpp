#include "emulator/sparse_medium.h"

#include <algorithm>

#include "platform/byte_order.h"

void MediumPattern(uint32_t lba, std::span<uint8_t> block)
{
    uint8_t word[4];
    WriteBe32(word, lba);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = word[i % 4];
}

void SparseMedium::clear(uint32_t blockLength)
{
    blockLength_ = blockLength;
    blocks_.clear();
    extents_.clear();
}

void SparseMedium::read(uint32_t lba, std::span<uint8_t> block) const
{
    if (auto found = blocks_.find(lba); found != blocks_.end()) {
        std::copy(found->second.begin(), found->second.end(), block.begin());
        return;
    }
    for (auto extent = extents_.rbegin(); extent != extents_.rend(); ++extent) {
        if (lba >= extent->first && lba - extent->first < extent->count) {
            std::copy(extent->block.begin(), extent->block.end(), block.begin());
            return;
        }
    }
    MediumPattern(lba, block);
}

void SparseMedium::write(uint32_t lba, std::span<const uint8_t> block)
{
    blocks_[lba].assign(block.begin(), block.end());
}

void SparseMedium::fill(uint32_t lba, uint32_t count, std::span<const uint8_t> block)
{
    if (count == 0)
        return;
    blocks_.erase(blocks_.lower_bound(lba), blocks_.upper_bound(lba + (count - 1)));
    std::erase_if(extents_, [&](const Extent& e) { return e.first >= lba && e.first + uint64_t{e.count} <= uint64_t{lba} + count; });
    extents_.push_back(Extent{lba, count, std::vector<uint8_t>(block.begin(), block.end())});
}
