// Writes the seeds of hostile_drive_fuzz into a directory: each run of
// hostile_run.h against an emulated drive, its answers taped. A tape that
// the hostile drive does not play back to the same answers is refused.
//   hostile_drive_seeds fuzz/corpus/hostile_drive_fuzz

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "fuzz/hostile_drive/hostile_answers.h"
#include "fuzz/hostile_drive/hostile_run.h"

namespace {

struct Seed {
    const char* name;
    HostileSurface surface;
    uint8_t options;
    int family;   // a FamilyModel, or kPlainDisk
};

constexpr int kPlainDisk = -1;

constexpr Seed kSeeds[] = {
    {"scan_garnet_scsi", surfaceScan, 0, emulatedGarnetScsi},
    {"record_garnet_scsi", surfaceRecorder, 0, emulatedGarnetScsi},
    {"record_beryl_scsi", surfaceRecorder, 0, emulatedBerylScsi},
    {"update_garnet_fcal", surfaceCodeUpdate, optionInquiryFirst, emulatedGarnetFcal},
    {"update_quartz_scsi", surfaceCodeUpdate, 0, emulatedQuartzScsi},
    {"exercise_read_only", surfaceExerciser, 0, kPlainDisk},
    {"exercise_writes", surfaceExerciser, optionWrites | optionMiscompare | optionLog | optionRestart, kPlainDisk},
    {"exercise_zeros", surfaceExerciser, optionWrites | optionMiscompare | optionLog | optionZeros, kPlainDisk},
};

std::unique_ptr<ScsiDevice> emulated(int family)
{
    if (family == kPlainDisk) {
        DiskConfig config;
        config.blockCount = 1000;
        return MakeEmulatedDisk(config);
    }
    return std::make_unique<EmulatedDevice>(std::make_unique<FamilyDrive>(static_cast<FamilyModel>(family)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    for (const Seed& seed : kSeeds) {
        std::vector<uint8_t> tape{seed.surface, seed.options};
        HostileRun(seed.surface, seed.options, std::make_unique<TapedDevice>(emulated(seed.family), tape), nullptr);
        std::vector<uint8_t> replayed{seed.surface, seed.options};
        auto hostile = std::make_unique<HostileDrive>(std::span<const uint8_t>(tape).subspan(2));
        const HostileDrive* drive = hostile.get();
        HostileRun(seed.surface, seed.options, std::make_unique<TapedDevice>(std::move(hostile), replayed), drive);
        if (replayed != tape) {
            std::fprintf(stderr, "%s: the tape does not play back\n", seed.name);
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(tape.data()), static_cast<std::streamsize>(tape.size()));
        if (!file) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), tape.size());
    }
    return 0;
}
