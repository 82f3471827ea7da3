#include "logdump/log_walk.h"

#include "platform/byte_order.h"
#include "platform/result_code.h"

namespace {

uint16_t ReadOneBlock(LogWalk& walk, uint32_t block, int index)
{
    return walk.source.readBlocks(block, block, walk.buffers.directory[index]);
}

uint16_t ReadPointedBlock(LogWalk& walk, uint32_t pointerOffset, int index)
{
    if ((pointerOffset >> 16) != 0 || pointerOffset + 2 > walk.layout.blockSize)
        return rcFailed;
    uint16_t pointer = ReadLe16(walk.buffers.directory[directoryBlock0].data() + pointerOffset);
    return ReadOneBlock(walk, walk.layout.baseAddress + pointer, index);
}

} // namespace

uint16_t LogReadDirectory(LogWalk& walk)
{
    if (walk.layout.blockSize == 0 || walk.layout.blockSize > kDirectoryBufferSize)
        return rcFailed;
    for (auto& block : walk.buffers.directory)
        block.fill(0);
    uint16_t result = ReadOneBlock(walk, walk.layout.directoryAddress, directoryBlock0);
    if (result == rcOk)
        result = ReadPointedBlock(walk, walk.layout.directory1PointerOffset, directoryBlock1);
    if (result == rcOk)
        result = ReadPointedBlock(walk, walk.layout.directory2PointerOffset, directoryBlock2);
    return result;
}
