// A whole Log Dump of a class 13 drive whose log rings and head histories
// are full and wrapped (more than 1 MB of reserved area): the blocks the
// drive-log reads fetch against the blocks the logs and histories occupy,
// counted by the drive's request recorder. Prints the ratio (goal: at most
// 1.1: each block is read about once).

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "emulator/family_pages.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "logdump/log_dump_target.h"
#include "platform/aspi/bus_manager.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "scsi/program_settings.h"
#include "shell/bus_scan.h"

namespace {

constexpr uint8_t kDriveId = 2;
constexpr uint16_t kRingBlocks = 200;
constexpr uint16_t kDefectListBlocks = 50;
constexpr uint16_t kHistoryBlocks = 56;   // 56 blocks of 708 bytes fill the 40000-byte buffer
constexpr uint8_t kDriveLogRead = 0xE0;
constexpr double kGoal = 1.1;

class QuietDisplay : public DumpDisplay {
public:
    void show(uint16_t, std::string_view) override {}
    void blank(uint16_t) override {}
    void redraw() override {}
};

// The entries the family ships, repeated to fill count slots.
std::vector<std::vector<uint8_t>> Filled(const std::vector<std::vector<uint8_t>>& shipped, size_t count)
{
    std::vector<std::vector<uint8_t>> entries;
    for (size_t n = 0; n < count && !shipped.empty(); ++n)
        entries.push_back(shipped[n % shipped.size()]);
    return entries;
}

// The shipped layout with every ring and history grown and written past its
// end (the grown defect list nearly full); answers the blocks they occupy.
uint32_t FullReservedArea(FamilyDrive& drive)
{
    const FamilyProfile& profile = drive.profile();
    ReservedAreaFixture area = FamilyReservedArea(profile);
    uint16_t block = 8;
    uint32_t occupied = 0;
    for (LogFixture& log : area.logs) {
        if (log.kind != logIndexed) {
            const bool defects = log.kind == logEndFromStart;
            log.blockCount = defects ? kDefectListBlocks : kRingBlocks;
            const size_t slots = size_t{log.blockCount} * profile.logBlockSize / log.entryLength;
            log.entries = Filled(log.entries, defects ? slots - 1 : slots + slots / 3);
        }
        log.firstBlock = block;
        block = static_cast<uint16_t>(block + log.blockCount);
        occupied += log.blockCount;
    }
    for (HistoryFixture& history : area.histories) {
        history.blockCount = kHistoryBlocks;
        history.firstBlock = block;
        const size_t slots = size_t{kHistoryBlocks} * profile.logBlockSize / history.entryLength;
        history.entries = Filled(history.entries.empty() ? FamilyHistoryEntries(profile, 0, history.entryLength, 1)
                                                         : history.entries,
                                 slots + 3);
        block = static_cast<uint16_t>(block + history.blockCount);
        occupied += history.blockCount;
    }
    drive.setReservedArea(area);
    return occupied;
}

} // namespace

int main()
{
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope(console);
    TestClock clock;
    TestClockScope clockScope(clock);
    Settings() = ProgramSettings{};
    screenstartup("");
    BusManager bus;
    bus.addAdapter();
    auto owned = std::make_unique<FamilyDrive>(emulatedOnyxFcal);
    FamilyDrive& drive = *owned;
    auto device = std::make_unique<EmulatedDevice>(std::move(owned));
    EmulatedDevice& emulated = *device;
    bus.attach(0, kDriveId, std::move(device));
    AdapterHandle handle{&bus, nullptr};
    TargetTable table;
    TargetTableScan(&handle, table);
    const uint32_t occupied = FullReservedArea(drive);
    emulated.recorder().setRecording(true);

    std::string folder = (std::filesystem::temp_directory_path() / "zeph-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    OptionStore store;
    optionstoreinit(store);
    QuietDisplay display;
    console.key('\r');   // the box of the drive-log read before special mode
    DumpRequest request{folder + "/logdmp2.out", folder + "/logcsv2.out", true};
    const uint16_t result = LogDumpTarget(&handle, display, table[kDriveId], request, store);
    const auto reportBytes = std::filesystem::file_size(request.reportPath);
    std::filesystem::remove_all(folder);
    screenshutdown();
    if (result != 0) {
        std::printf("the dump failed with %u\n", result);
        return 1;
    }

    uint32_t read = 0;
    for (const RecordedRequest& recorded : emulated.recorder().requests())
        if (!recorded.cdb.empty() && recorded.cdb[0] == kDriveLogRead)
            read += ReadBe16(&recorded.cdb[7]);
    const double ratio = static_cast<double>(read) / occupied;
    std::printf("Log dump of a class 13 drive: logs and histories in %u blocks (%u bytes), %llu bytes of report\n",
                occupied, occupied * drive.profile().logBlockSize, static_cast<unsigned long long>(reportBytes));
    std::printf("blocks read with E0h / blocks occupied: %u / %u = %.3f (goal at most %.1f)\n", read, occupied, ratio,
                kGoal);
    return 0;
}
