#include "emulator/sparse_medium.h"

#include <algorithm>
#include <array>

#include "platform/byte_order.h"

namespace {

constexpr uint64_t kMapWindow = 4096;   // bytes of the written map handled at a time

bool Marked(std::span<const uint8_t> map, uint64_t bit)
{
    return (map[bit / 8] >> (bit % 8) & 1) != 0;
}

// Reads the written map over the blocks from lba a window at a time and
// calls visit(map, mapFirst, from, to): map holds the bits of the blocks
// from mapFirst on, [from, to) is the part of the range it covers.
template <typename Visit> bool ForEachMapWindow(const ScratchFile& written, uint64_t lba, uint64_t count, Visit visit)
{
    std::array<uint8_t, kMapWindow> window;
    const uint64_t end = lba + count;
    for (uint64_t block = lba; block < end;) {
        const uint64_t firstByte = block / 8;
        const uint64_t bytes = std::min(kMapWindow, (end - 1) / 8 - firstByte + 1);
        std::span<uint8_t> map(window.data(), bytes);
        const uint64_t windowEnd = std::min(end, (firstByte + bytes) * 8);
        if (!written.read(firstByte, map) || !visit(map, firstByte * 8, block, windowEnd))
            return false;
        block = windowEnd;
    }
    return true;
}

} // namespace

void MediumPattern(uint32_t lba, std::span<uint8_t> block)
{
    uint8_t word[4];
    WriteBe32(word, lba);
    const size_t start = std::min(block.size(), sizeof word);
    std::copy_n(word, start, block.begin());
    // Each copy doubles the pattern already in place.
    for (size_t done = start; done < block.size(); done *= 2)
        std::copy_n(block.begin(), std::min(done, block.size() - done), block.begin() + static_cast<std::ptrdiff_t>(done));
}

void SparseMedium::clear(uint32_t blockLength)
{
    blockLength_ = blockLength;
    blocks_.clear();
    written_.clear();
    extents_.clear();
}

bool SparseMedium::mark(uint32_t lba, uint64_t count, bool on)
{
    return ForEachMapWindow(written_, lba, count, [&](std::span<uint8_t> map, uint64_t mapFirst, uint64_t from, uint64_t to) {
        for (uint64_t bit = from - mapFirst; bit < to - mapFirst; ++bit) {
            const auto mask = static_cast<uint8_t>(1u << (bit % 8));
            map[bit / 8] = static_cast<uint8_t>(on ? map[bit / 8] | mask : map[bit / 8] & ~mask);
        }
        return written_.write(mapFirst / 8, map);
    });
}

void SparseMedium::readUnwritten(uint32_t lba, std::span<uint8_t> block) const
{
    for (auto extent = extents_.rbegin(); extent != extents_.rend(); ++extent) {
        if (lba >= extent->first && lba - extent->first < extent->count) {
            std::copy(extent->block.begin(), extent->block.end(), block.begin());
            return;
        }
    }
    MediumPattern(lba, block);
}

bool SparseMedium::read(uint32_t lba, std::span<uint8_t> blocks) const
{
    const size_t length = blockLength_;
    auto runs = [&](std::span<uint8_t> map, uint64_t mapFirst, uint64_t from, uint64_t to) {
        // Each run of blocks all written or all not.
        for (uint64_t first = from, end = from; first < to; first = end) {
            const bool stored = Marked(map, first - mapFirst);
            for (end = first + 1; end < to && Marked(map, end - mapFirst) == stored;)
                ++end;
            std::span<uint8_t> room = blocks.subspan((first - lba) * length, (end - first) * length);
            if (stored && !blocks_.read(first * length, room))
                return false;
            for (uint64_t block = first; !stored && block < end; ++block)
                readUnwritten(static_cast<uint32_t>(block), room.subspan((block - first) * length, length));
        }
        return true;
    };
    return ForEachMapWindow(written_, lba, blocks.size() / length, runs);
}

bool SparseMedium::write(uint32_t lba, std::span<const uint8_t> blocks)
{
    const size_t count = blocks.size() / blockLength_;
    return blocks_.write(uint64_t{lba} * blockLength_, blocks.first(count * blockLength_)) && mark(lba, count, true);
}

bool SparseMedium::fill(uint32_t lba, uint32_t count, std::span<const uint8_t> block)
{
    if (count == 0)
        return true;
    // Blocks past the end of the map were never written.
    const uint64_t mapped = written_.size() * 8;
    if (lba < mapped && !mark(lba, std::min<uint64_t>(count, mapped - lba), false))
        return false;
    std::erase_if(extents_, [&](const Extent& e) { return e.first >= lba && e.first + uint64_t{e.count} <= uint64_t{lba} + count; });
    extents_.push_back(Extent{lba, count, std::vector<uint8_t>(block.begin(), block.end())});
    return true;
}
