#include "emulator/request_recorder.h"

#include <algorithm>

void RequestRecorder::record(const DeviceRequest& request)
{
    if (!recording_)
        return;
    RecordedRequest entry;
    entry.kind = request.kind;
    entry.direction = request.direction;
    entry.length = static_cast<uint32_t>(request.data.size());
    if (request.kind == deviceExecute)
        entry.cdb.assign(request.cdb.begin(), request.cdb.begin() + std::min<size_t>(request.cdbLength, request.cdb.size()));
    if (request.direction == directionOut)
        entry.dataOut.assign(request.data.begin(), request.data.end());
    requests_.push_back(std::move(entry));
}

std::vector<uint8_t> RequestRecorder::opcodes() const
{
    std::vector<uint8_t> list;
    for (const RecordedRequest& entry : requests_)
        if (!entry.cdb.empty())
            list.push_back(entry.cdb[0]);
    return list;
}
