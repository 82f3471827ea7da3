#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "shell/bus_scan.h"
#include "logdump/log_read.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "tests/logdump/memory_area.h"
#include "tests/logdump/recording_printer.h"
#include "tests/logdump/string_writer.h"

namespace {

constexpr uint8_t kDriveId = 3;
constexpr uint8_t kSpecialCodeMode = 4;

// A class-10 drive on the emulated bus: its directory and a wrapped media
// error log laid out from the layout rules, read through the builders.
TEST(FamilyWalk, WrappedMediaLogOfAnEmulatedDriveNewestFirst)
{
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope(console);
    TestClock clock;
    TestClockScope clockScope(clock);
    Settings() = ProgramSettings{};
    BusManager bus;
    bus.addAdapter();
    auto family = std::make_unique<FamilyDrive>(emulatedQuartzSsa);
    FamilyDrive* drive = family.get();
    bus.attach(0, kDriveId, std::make_unique<EmulatedDevice>(std::move(family)));

    // 60 blocks of 746 bytes hold 1721 entries of 26 bytes; 1800 written.
    ReservedAreaFixture area;
    area.baseAddress = 0xC0000000;
    area.directoryAddress = 0xC2000001;
    area.directory1Block = 0x10;
    area.directory2Block = 0x11;
    area.directory1PointerOffset = 0x28;
    area.directory2PointerOffset = 0x2E;
    LogFixture media;
    media.kind = logRing;
    media.start = {2, 0x98};
    media.write = {2, 0x80};
    media.fill = {2, 0xC8};
    media.end = {2, 0xB0};
    media.entryLength = 26;
    media.firstBlock = 0x200;
    media.blockCount = 60;
    for (uint32_t n = 1; n <= 1800; ++n)
        media.entries.push_back(RingWriter::EntryBytes(n, 26));
    area.logs.push_back(media);
    drive->setReservedArea(area);

    AdapterHandle handle{&bus, nullptr};
    TargetTable table;
    TargetTableScan(&handle, table);
    const TargetEntry& entry = table[kDriveId];
    ASSERT_EQ(entry.driveClass, 10);

    ScsiStatus status;
    std::vector<uint8_t> specialCode(100, 0x5C);   // one short chunk ends the download
    ASSERT_EQ(ScsiWriteBuffer(status, &handle, kDriveId, kSpecialCodeMode, 0, 0, 100, specialCode), rcOk);

    LogDumpBuffers buffers;
    DriveLogSource source(status, &handle, entry);
    LogWalk walk{entry.layout, buffers, source};
    ASSERT_EQ(LogReadDirectory(walk), rcOk);
    LogProcessors processors;
    RecordingPrinters printers;
    LogProcessorsInstall(processors, entry.driveClass, printers);
    RecordingStatus statusLines;
    StringWriter report;
    LogOutput output{report, nullptr, statusLines};
    EXPECT_EQ(LogProcess(walk, processors[1], output), rcOk);
    auto* printer = static_cast<RecordingPrinter*>(processors[1].printer);
    EXPECT_EQ(printer->delivered, NewestFirst(1800, 1721));
    EXPECT_EQ(printer->damaged, 0);
    Settings() = ProgramSettings{};
}

} // namespace
