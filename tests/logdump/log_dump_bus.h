#pragma once

// Family drives on a bus for the tests of the log dump's driver and form: a
// recording console (the boxes shown), a fixed clock (12/23/26 09:30:00),
// every request of the drives recorded from the bus scan on, an option store
// and a scratch folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "emulator/emulated_device.h"
#include "emulator/family_drive.h"
#include "emulator/family_pages.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "logdump/log_dump_target.h"
#include "platform/aspi/bus_manager.h"
#include "platform/clock.h"
#include "scsi/program_settings.h"
#include "shell/bus_scan.h"
#include "tests/forms/forms_fixture.h"
#include "tests/platform/scratch_directory.h"

// A recording console that can look at the program's state before each key is read.
struct DumpConsole : RecordingConsole {
    std::function<void()> beforeKey;
    int readKey() override
    {
        if (beforeKey)
            beforeKey();
        return RecordingConsole::readKey();
    }
};

struct LogDumpBus {
    DumpConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    BusManager bus;
    AdapterHandle handle{&bus, nullptr};
    TargetTable table;
    ScratchDirectory scratch;
    OptionStore store;

    LogDumpBus()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        screenstartup("");
        optionstoreinit(store);
    }
    ~LogDumpBus()
    {
        screenshutdown();
        Settings() = ProgramSettings{};
    }
    LogDumpBus(const LogDumpBus&) = delete;
    LogDumpBus& operator=(const LogDumpBus&) = delete;

    // A family drive whose logs and histories are empty, recording.
    FamilyDrive* attach(uint8_t id, FamilyModel model, EmulatedDevice** device = nullptr)
    {
        auto owned = std::make_unique<FamilyDrive>(model);
        FamilyDrive* drive = owned.get();
        auto emulated = std::make_unique<EmulatedDevice>(std::move(owned));
        emulated->recorder().setRecording(true);
        if (device != nullptr)
            *device = emulated.get();
        bus.attach(0, id, std::move(emulated));
        ReservedAreaFixture area = FamilyReservedArea(drive->profile());
        for (LogFixture& log : area.logs)
            log.entries.clear();
        for (HistoryFixture& history : area.histories)
            history.entries.clear();
        drive->setReservedArea(area);
        return drive;
    }
    void scan() { TargetTableScan(&handle, table); }
    // The special code image, and the name the Special Code form starts with.
    void specialCodeFile(const std::string& name)
    {
        scratch.write("SP4ST.BIN", std::string(32768, 'S'));
        std::string path = scratch.file(name);
        optionput(store, "SP4", static_cast<uint16_t>(path.size() + 1), path.c_str());
    }
    bool boxShown(const std::string& text) const { return wasShown(console.shown, 17, text); }
};

// The status lines a dump shows, and how often it has the form drawn again.
class RecordingDisplay : public DumpDisplay {
public:
    void show(uint16_t id, std::string_view text) override { lines.push_back(std::to_string(id) + "=" + std::string(text)); }
    void blank(uint16_t id) override { lines.push_back(std::to_string(id) + " off"); }
    void redraw() override { ++redraws; }
    std::vector<std::string> lines;
    int redraws = 0;
};

// A family drive at ID 2 and a standard disk at ID 4 that no dump of ID 2
// may reach.
struct TargetDump : LogDumpBus {
    static constexpr uint8_t kDriveId = 2;
    static constexpr uint8_t kOtherId = 4;

    FamilyDrive* drive = nullptr;
    EmulatedDevice* device = nullptr;
    EmulatedDevice* other = nullptr;
    RecordingDisplay display;

    explicit TargetDump(FamilyModel model)
    {
        auto disk = MakeEmulatedDisk(DiskConfig{});
        other = disk.get();
        other->recorder().setRecording(true);
        bus.attach(0, kOtherId, std::move(disk));
        drive = attach(kDriveId, model, &device);
        scan();
        other->recorder().clear();
    }
    uint16_t dump(bool includeHistory = false)
    {
        DumpRequest request{scratch.file("report.out"), scratch.file("table.out"), includeHistory};
        return LogDumpTarget(&handle, display, table[kDriveId], request, store);
    }
    std::vector<std::vector<uint8_t>> cdbs(uint8_t opcode) const
    {
        std::vector<std::vector<uint8_t>> found;
        for (const RecordedRequest& request : device->recorder().requests())
            if (!request.cdb.empty() && request.cdb[0] == opcode)
                found.push_back(request.cdb);
        return found;
    }
};

// The number of the command (counted from the bus scan) that is the n-th
// with the opcode in a dump of a drive of the family, on the keys given.
inline uint32_t CommandNumberOf(FamilyModel model, uint8_t opcode, int occurrence, const char* keys)
{
    TargetDump clean(model);
    keysscript(clean.console, keys);
    EXPECT_EQ(clean.dump(), rcOk);
    uint32_t number = 0;
    int found = 0;
    for (const RecordedRequest& request : clean.device->recorder().requests()) {
        ++number;
        if (request.cdb[0] == opcode && ++found == occurrence)
            return number;
    }
    return 0;
}

