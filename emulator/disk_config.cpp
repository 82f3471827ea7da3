#include "emulator/disk_config.h"

PhysicalSector PhysicalOf(const DiskConfig& config, uint32_t lba)
{
    uint32_t perTrack = config.sectorsPerTrack == 0 ? 1 : config.sectorsPerTrack;
    uint32_t heads = config.heads == 0 ? 1 : config.heads;
    uint32_t track = lba / perTrack;
    return {track / heads, static_cast<uint8_t>(track % heads), lba % perTrack};
}
