// A hostile drive: every answer byte (status, host status, sense, data-in
// bytes and counts) from the input, driven through the bus scan and one of
// the recorder, Code Update and the exerciser (hostile_drive/hostile_run.h).
// Byte 0 picks the surface, byte 1 holds its options, the answers follow
// (hostile_drive/hostile_answers.h). Seeds: hostile_drive_seeds DIRECTORY.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz/hostile_drive/hostile_answers.h"
#include "fuzz/hostile_drive/hostile_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    auto drive = std::make_unique<HostileDrive>(std::span<const uint8_t>(data + 2, size - 2));
    const HostileDrive* hostile = drive.get();
    HostileRun(static_cast<HostileSurface>(data[0] % kHostileSurfaceCount), data[1], std::move(drive), hostile);
    return 0;
}
