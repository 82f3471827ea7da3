// Resident memory while emulated drives are written: one 1 GiB demo drive
// written whole through the builders, then the exerciser on the four drives
// of a bus description file for a time (default ten minutes; the first
// argument gives seconds). Prints the resident memory before, at the end
// and at its highest, and its growth against the bytes written.
//
// Usage: memory_bench [seconds]

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cso/cso_run.h"
#include "forms/screen.h"
#include "platform/aspi/srb.h"
#include "platform/byte_order.h"
#include "platform/headless_console.h"
#include "platform/scratch_file.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "shell/command_line.h"
#include "shell/manager_open.h"

namespace {

using Steady = std::chrono::steady_clock;

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kGoalBytes = 100e6;
constexpr uint8_t kDemoDrive = 0;               // 1 GiB, 512-byte blocks
constexpr uint16_t kChunkBlocks = 128;          // 64 KiB a command
constexpr uint32_t kBlockLength = 512;
constexpr uint8_t kBusDrives[] = {0, 1, 2, 3};
constexpr int kDefaultSeconds = 600;
constexpr uint8_t kWrite10 = 0x2A;

// VmRSS of this process in bytes.
double Resident()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        std::getline(status, key);
    }
    return 0;
}

struct Figures {
    double before = 0;
    double highest = 0;
    double after = 0;
    uint64_t written = 0;   // bytes the drives took

    void sample()
    {
        const double now = Resident();
        highest = std::max(highest, now);
        after = now;
    }
};

void Print(const char* what, const Figures& f)
{
    std::printf("%s\n", what);
    std::printf("  written %.0f MiB; resident %.1f MiB before, %.1f MiB at the end, %.1f MiB at most (goal: below %.0f MB)\n",
                static_cast<double>(f.written) / kMiB, f.before / kMiB, f.after / kMiB, f.highest / kMiB, kGoalBytes / 1e6);
    std::printf("  resident growth against bytes written: ratio %.4f\n",
                f.written > 0 ? (f.highest - f.before) / static_cast<double>(f.written) : 0.0);
}

std::unique_ptr<ScsiManager> Open(const std::vector<std::string>& arguments)
{
    Settings() = ProgramSettings{};
    std::string message;
    std::unique_ptr<ScsiManager> manager = ManagerOpen(CommandLineParse(arguments), message);
    if (manager == nullptr) {
        std::fprintf(stderr, "memory_bench: %s\n", message.c_str());
        std::exit(1);
    }
    return manager;
}

Figures WholeDriveWrite()
{
    std::unique_ptr<ScsiManager> manager = Open({"zephalin", "/DEMO"});
    AdapterHandle handle{manager.get(), nullptr};
    ScsiStatus status;
    std::vector<uint8_t> capacity(8);
    static_cast<void>(ScsiTestUnitReady(status, &handle, kDemoDrive));   // the power-on unit attention
    if (ScsiReadCapacity(status, &handle, kDemoDrive, 0, 0, capacity) != 0) {
        std::fprintf(stderr, "memory_bench: demo drive %d does not answer\n", kDemoDrive);
        std::exit(1);
    }
    const uint32_t blocks = ReadBe32(capacity.data()) + 1;
    std::vector<uint8_t> chunk(size_t{kChunkBlocks} * kBlockLength);
    Figures figures;
    figures.before = Resident();
    figures.highest = figures.before;
    for (uint32_t lba = 0; lba < blocks; lba += kChunkBlocks) {
        const auto count = static_cast<uint16_t>(std::min<uint32_t>(kChunkBlocks, blocks - lba));
        WriteBe32(chunk.data(), lba);   // each chunk tells itself apart
        if (ScsiWrite10(status, &handle, kDemoDrive, 0, 0, lba, count, chunk, kBlockLength) != 0) {
            std::fprintf(stderr, "memory_bench: write at LBA %u failed\n", lba);
            std::exit(1);
        }
        figures.written += uint64_t{count} * kBlockLength;
        if (lba % (1024 * kChunkBlocks) == 0) {
            figures.sample();
        }
    }
    std::vector<uint8_t> back(chunk.size());
    const uint32_t last = (blocks - 1) / kChunkBlocks * kChunkBlocks;
    if (ScsiRead10(status, &handle, kDemoDrive, last, 1, back, kBlockLength) != 0 || ReadBe32(back.data()) != last) {
        std::fprintf(stderr, "memory_bench: the last chunk does not read back\n");
        std::exit(1);
    }
    figures.sample();
    return figures;
}

// Counts the bytes the exerciser writes.
class CountingManager : public ScsiManager {
public:
    explicit CountingManager(ScsiManager& bus) : bus_(bus) {}
    uint64_t written = 0;
    void send(std::span<uint8_t> block, std::span<uint8_t> data) override
    {
        if (block[srb::kCommand] == srbExecuteIo && block[srb::kCdb] == kWrite10) {
            written += uint64_t{ReadBe16(&block[srb::kCdb + 7])} * kBlockLength;
        }
        bus_.send(block, data);
    }
    void poll() override { bus_.poll(); }

private:
    ScsiManager& bus_;
};

// No key until the time is up, then F3 and a key for the finished notice;
// the resident memory is sampled once a second meanwhile.
class TimedConsole : public HeadlessConsole {
public:
    TimedConsole(Figures& figures, int seconds)
        : figures_(figures), end_(Steady::now() + std::chrono::seconds(seconds)), nextSample_(Steady::now())
    {
    }
    bool keyPending() override
    {
        const Steady::time_point now = Steady::now();
        if (now >= nextSample_) {
            figures_.sample();
            nextSample_ = now + std::chrono::seconds(1);
        }
        if (!stopped_ && now >= end_) {
            stopped_ = true;
            extended(0x3D).key(' ');
        }
        return HeadlessConsole::keyPending();
    }

private:
    Figures& figures_;
    Steady::time_point end_;
    Steady::time_point nextSample_;
    bool stopped_ = false;
};

Figures ExerciserRun(int seconds)
{
    const std::string busFile = ScratchFolder() + "/memory_bench.bus";
    std::ofstream(busFile) << "adapter 0\n"
                              "target 0 disk\n"
                              "target 1 disk\n"
                              "target 2 family Garnet Ultra SCSI\n"
                              "target 3 family Beryl Ultra SCSI\n";
    std::unique_ptr<ScsiManager> bus = Open({"zephalin", "/BUS", busFile});
    std::remove(busFile.c_str());
    CountingManager counting(*bus);
    AdapterHandle handle{&counting, nullptr};
    CsoSettings settings;
    for (uint8_t id : kBusDrives) {
        ScsiStatus status;
        std::vector<uint8_t> capacity(8);
        static_cast<void>(ScsiTestUnitReady(status, &handle, id));
        static_cast<void>(ScsiReadCapacity(status, &handle, id, 0, 0, capacity));
        CsoTargetSettings& target = settings.targets[id];
        target.selected = 1;
        target.writeProtect = 0;
        target.maxLba = ReadBe32(capacity.data());
    }
    Figures figures;
    figures.before = Resident();
    figures.highest = figures.before;
    TimedConsole console(figures, seconds);
    HeadlessConsoleScope scope(console);
    screenstartup("");
    CsoRun(&handle, settings, true);
    screenshutdown();
    figures.sample();
    figures.written = counting.written;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: memory_bench [seconds]\n");
        return 2;
    }
    std::printf("scratch files in %s\n", ScratchFolder().c_str());
    Print("whole-drive write of demo drive 0 (1 GiB, Write (10) of 64 KiB):", WholeDriveWrite());
    char title[128];
    std::snprintf(title, sizeof title, "exerciser on the four drives of a bus file, %d s:", seconds);
    Print(title, ExerciserRun(seconds));
    return 0;
}
