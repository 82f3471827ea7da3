// The exerciser reading at random from an iSCSI LUN for a while, with one
// fixed transfer length: prints the operations a second, for
// bench/cso_tgtd.sh to set against iscsi-perf on the same LUN.
// Usage: cso_tgtd_bench URL BLOCKS SECONDS

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cso/cso_run.h"
#include "forms/screen.h"
#include "platform/aspi/bus_manager.h"
#include "platform/console.h"
#include "scsi/program_settings.h"

#ifdef ZEPH_HAVE_ISCSI
#include "platform/aspi/iscsi/iscsi_device.h"
#endif

namespace {

using Steady = std::chrono::steady_clock;

// Counts the reads the run sends.
class CountingManager : public ScsiManager {
public:
    explicit CountingManager(BusManager& bus) : bus_(bus) {}
    long reads = 0;
    Steady::time_point firstRead;
    void send(std::span<uint8_t> block, std::span<uint8_t> data) override
    {
        if (block[0] == 0x02 && block[0x40] == 0x28 && reads++ == 0) {
            firstRead = Steady::now();
        }
        bus_.send(block, data);
    }
    void poll() override { bus_.poll(); }

private:
    BusManager& bus_;
};

// No display; F3 once the time is up, then the key that closes the run.
class TimedKeys : public ConsoleBackend {
public:
    explicit TimedKeys(Steady::time_point end) : end_(end) {}
    void show(const ConsoleScreen&, bool) override {}
    int readKey() override
    {
        static constexpr int kKeys[] = {0x00, 0x3D, ' '};
        return kKeys[next_ < 2 ? next_++ : 2];
    }
    bool keyPending() override { return Steady::now() >= end_; }
    int videoMode() override { return kVideoModeColour; }
    void suspend() override {}
    void resume() override {}

private:
    Steady::time_point end_;
    int next_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
#ifndef ZEPH_HAVE_ISCSI
    (void)argc;
    (void)argv;
    std::puts("built without iSCSI");
    return 77;
#else
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s URL BLOCKS SECONDS\n", argv[0]);
        return 2;
    }
    const uint16_t blocks = static_cast<uint16_t>(std::atoi(argv[2]));
    const int seconds = std::atoi(argv[3]);
    Settings() = ProgramSettings{};
    BusManager bus;
    bus.addAdapter();
    bus.attach(0, 0, std::make_unique<IscsiDevice>(argv[1], "iqn.2026-12.org.zephalin:cso-bench"));
    CountingManager manager(bus);
    AdapterHandle handle{&manager, nullptr};

    CsoSettings settings;
    settings.targets[0].selected = 1;
    settings.targets[0].writeProtect = 1;
    settings.targets[0].maxLba = 0xFFFFFFFFu;   // cut to the LUN's last LBA
    settings.readRatio = 100;
    settings.minimumTransfer = blocks;
    settings.maximumTransfer = blocks;

    const Steady::time_point start = Steady::now();
    TimedKeys keys(start + std::chrono::seconds(seconds));
    ConsoleInstall(&keys);
    screenstartup("");
    CsoRun(&handle, settings, true);
    screenshutdown();
    ConsoleInstall(nullptr);
    // From the first read on, as iscsi-perf counts once it is logged in.
    const double elapsed = std::chrono::duration<double>(Steady::now() - manager.firstRead).count();
    std::printf("cso_reads_per_s=%.0f\n", static_cast<double>(manager.reads - 1) / elapsed);
    return 0;
#endif
}
