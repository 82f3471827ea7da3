// The exerciser reading at random from iSCSI LUNs for a while, with one
// fixed transfer length: one LUN in a sequential run, or several (at IDs
// 0, 1, ...) in an overlapped run. Prints the reads a second as
// "cso_reads_per_s=", for bench/cso_tgtd.sh to set against iscsi-perf.
// Usage: cso_tgtd_bench SECONDS BLOCKS URL [URL...]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/exerciser_rig.h"
#include "platform/aspi/bus_manager.h"
#include "scsi/program_settings.h"

#ifdef ZEPH_HAVE_ISCSI
#include "platform/aspi/iscsi/iscsi_device.h"
#endif

int main(int argc, char** argv)
{
#ifndef ZEPH_HAVE_ISCSI
    (void)argc;
    (void)argv;
    std::puts("built without iSCSI");
    return 77;
#else
    if (argc < 4 || argc - 3 > 7) {
        std::fprintf(stderr, "usage: %s SECONDS BLOCKS URL [URL...] (at most 7 LUNs)\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const auto blocks = static_cast<uint16_t>(std::atoi(argv[2]));
    Settings() = ProgramSettings{};
    BusManager bus;
    bus.addAdapter();
    OperationCounter counter(bus);
    AdapterHandle handle{&counter, nullptr};
    CsoSettings settings;
    for (int lun = 0; lun < argc - 3; ++lun) {
        const auto id = static_cast<uint8_t>(lun);
        bus.attach(0, id, std::make_unique<IscsiDevice>(argv[3 + lun], kIscsiInitiatorName));
        CsoTargetSettings& target = settings.targets[id];
        target.selected = 1;
        target.writeProtect = 1;
        target.maxLba = 0xFFFFFFFFu;   // cut to the LUN's last LBA
    }
    settings.readRatio = 100;
    settings.minimumTransfer = blocks;
    settings.maximumTransfer = blocks;
    settings.overlapTargets = argc - 3 > 1 ? 1 : 0;
    TimedKeys keys;
    std::printf("cso_reads_per_s=%.0f\n", TimedExerciserRate(counter, handle, settings, seconds, keys));
    return 0;
#endif
}
