#pragma once

// Runs CDBs against an emulated disk the way the tests read them back.

#include <cstdint>
#include <vector>

#include "emulator/disk_model.h"

struct DiskRun {
    DiskAnswer answer;
    std::vector<uint8_t> data;   // the whole buffer after the command
};

inline DiskRun RunCdb(DiskModel& disk, std::vector<uint8_t> cdb, DirectionCode direction = directionNone,
                      std::vector<uint8_t> data = {})
{
    DiskRun run;
    run.data = std::move(data);
    run.answer = disk.execute(cdb, direction, run.data);
    return run;
}

inline DiskRun RunIn(DiskModel& disk, std::vector<uint8_t> cdb, size_t length)
{
    return RunCdb(disk, std::move(cdb), directionIn, std::vector<uint8_t>(length, 0));
}

inline DiskRun RunOut(DiskModel& disk, std::vector<uint8_t> cdb, std::vector<uint8_t> data)
{
    return RunCdb(disk, std::move(cdb), directionOut, std::move(data));
}

// A small started disk whose power-on unit attention has been taken.
inline DiskConfig SmallDisk()
{
    DiskConfig config;
    config.blockCount = 1000;
    config.heads = 2;
    config.sectorsPerTrack = 50;
    config.vendor = "TESTVEND";
    config.product = "SMALL DISK";
    config.revision = "R1.0";
    return config;
}

inline void TakeAttention(DiskModel& disk)
{
    RunCdb(disk, {0x00, 0, 0, 0, 0, 0});
}
