#include "fuzz/hostile_drive/hostile_run.h"

#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cso/cso_random.h"
#include "cso/cso_run.h"
#include "forms/option_store.h"
#include "forms/screen.h"
#include "logdump/drive_identify.h"
#include "platform/aspi/bus_manager.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/result_code.h"
#include "platform/scsi_opcodes.h"
#include "scsi/builders.h"
#include "scsi/drive_models.h"
#include "scsi/program_settings.h"
#include "scsi/stand_alone.h"
#include "shell/bus_scan.h"
#include "tools/drive_recorder.h"
#include "update/code_download.h"
#include "update/microcode_update_form.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t kShortTimeout = 200;   // milliseconds of the test clock
constexpr int64_t kLongTimeout = 1000;
constexpr int kExerciserPasses = 12;
constexpr uint32_t kExerciserLastLba = 199;
constexpr uint16_t kExerciserBlocks = 8;
constexpr uint16_t kExerciserMiscompareEvery = 3;   // operations
constexpr int16_t kExerciserRestartSeconds = 2;
constexpr int kExerciserStatusRow = 22;
constexpr std::string_view kExerciserTesting = "Performing Miscompare Test";
constexpr int kFormKeys = 6;
constexpr uint8_t kStandardInquiryLength = 255;
constexpr uint8_t kAllPages = 0x3F;

void require(bool sound)
{
    if (!sound) {
        std::abort();
    }
}

// The files of the runs, in a directory of their own for the life of the process.
struct HostileFiles {
    fs::path directory;
    std::string codeFile;
    std::string recordFile;
    std::string logFile;

    HostileFiles()
    {
        directory = fs::temp_directory_path() / ("zeph_hostile_" + std::to_string(::getpid()));
        fs::create_directories(directory);
        codeFile = (directory / "CODE.BIN").string();
        recordFile = (directory / "drive.alone").string();
        logFile = (directory / "csolog2.out").string();
        std::ofstream code(codeFile, std::ios::binary);
        std::vector<char> chunk(kCodeChunkLength);
        for (size_t i = 0; i < chunk.size(); ++i) {
            chunk[i] = static_cast<char>(i * 7);
        }
        code.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    }
    ~HostileFiles()
    {
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
};

const HostileFiles& Files()
{
    static const HostileFiles files;
    return files;
}

// Passes every request on and notes what was asked; with the hostile drive
// beside it, also what it answered.
class WatchedDevice : public ScsiDevice {
public:
    WatchedDevice(std::unique_ptr<ScsiDevice> device, const HostileDrive* hostile)
        : device_(std::move(device)), hostile_(hostile)
    {
    }

    void start(const DeviceRequest& request) override
    {
        const bool blocks =
            request.kind == deviceExecute && (request.cdb[0] == opRead10 || request.cdb[0] == opWrite10);
        // A read while the exerciser's status line says it checks what it wrote.
        testRead_ = blocks && request.cdb[0] == opRead10 &&
                    ConsoleRowText(kExerciserStatusRow).find(kExerciserTesting) != std::string::npos;
        if (request.kind == deviceExecute) {
            opcodes_.set(request.cdb[0]);
        }
        if (blocks) {
            blocksEnd_ = std::max(blocksEnd_, uint64_t{ReadBe32(&request.cdb[2])} + ReadBe16(&request.cdb[7]));
        }
        device_->start(request);
    }
    bool poll(DeviceOutcome& outcome) override
    {
        if (!device_->poll(outcome)) {
            return false;
        }
        if (testRead_ && hostile_ != nullptr && hostile_->shortDataIn() && outcome.completion == srbDone) {
            ++shortTestReads_;
        }
        return true;
    }
    void abandon() override { device_->abandon(); }

    bool asked(uint8_t opcode) const { return opcodes_.test(opcode); }
    // Any command that changes the medium: writes and formats.
    bool mediumWritten() const
    {
        return asked(opWrite10) || asked(opWriteAndVerify) || asked(opFormatUnit) || asked(opWriteLong) ||
               asked(opWriteSame) || asked(opReassignBlocks);
    }
    // One past the last block a Read (10) or Write (10) reached.
    uint64_t blocksEnd() const { return blocksEnd_; }
    // Reads of a written check that the drive called done with fewer bytes than asked.
    int shortTestReads() const { return shortTestReads_; }

private:
    std::unique_ptr<ScsiDevice> device_;
    const HostileDrive* hostile_;
    std::bitset<256> opcodes_;
    uint64_t blocksEnd_ = 0;
    bool testRead_ = false;
    int shortTestReads_ = 0;
};

std::string fileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

int occurrences(const std::string& text, const std::string& what)
{
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        ++count;
    }
    return count;
}

bool familyNamed(const char* name)
{
    std::span<const DriveFamily> families = DriveFamilies();
    return std::any_of(families.begin(), families.end(), [&](const DriveFamily& f) { return f.name == name; });
}

void checkScan(const TargetTable& table)
{
    for (uint8_t id = 0; id < kTargetCount; ++id) {
        const TargetEntry& entry = table[id];
        require(entry.targetId == id);
        if (id == kDefaultHostId) {
            require(entry.familyName == kFamilyHost);
        } else if (id != kHostileTarget) {
            require(entry.familyName == kFamilyNoConnection);
        }
        const bool named = familyNamed(entry.familyName);
        require(named || entry.familyName == kFamilyHost || entry.familyName == kFamilyNoConnection ||
                entry.familyName == kFamilyUnknown);
        require(named == IsRecognisedClass(entry.driveClass) && entry.updateFlag == (named ? 1 : 0));
    }
}

// The recorded file opens, holds whole areas, answers the Inquiry the
// drive gave, and bears a scan through the stand-alone transport.
void readBack(const std::string& path, const HostileDrive* hostile)
{
    std::unique_ptr<StandAloneHandle> file;
    require(StandAloneOpen(path, file) == standAloneOpened);
    const uint64_t areas = (file->fileSize - standalone::kHeaderSize) / file->areaSize;
    require((file->fileSize - standalone::kHeaderSize) % file->areaSize == 0 &&
            areas > standalone::kSingleLogArea);
    Settings().adapterType = adapterStandAlone;
    Settings().targetCount = 1;
    AdapterHandle adapter{nullptr, file.get()};
    ScsiStatus status;
    std::vector<uint8_t> inquiry(kStandardInquiryLength, 0);
    require(ScsiInquiry(status, &adapter, 0, 0, 0, kStandardInquiryLength, inquiry) == rcOk);
    if (hostile != nullptr) {
        const std::vector<uint8_t>& given = hostile->standardInquiry();
        const size_t compared = std::min<size_t>(file->areaSize, given.size());
        require(std::equal(given.begin(), given.begin() + compared, inquiry.begin()));
    }
    std::vector<uint8_t> modes(kStandardInquiryLength, 0);
    static_cast<void>(ScsiModeSense6(status, &adapter, 0, 0, kAllPages, kStandardInquiryLength, modes));
    TargetTable table;
    TargetTableScan(&adapter, table);
}

// Nothing is written when the recording fails; a recorded file reads back.
void record(AdapterHandle& adapter, const WatchedDevice& drive, uint8_t options, const HostileDrive* hostile)
{
    const HostileFiles& files = Files();
    std::remove(files.recordFile.c_str());
    RecordRequest request;
    request.adapter = &adapter;
    request.target = kHostileTarget;
    request.outputPath = files.recordFile;
    request.specialCodePath = (options & optionSpecialCode) != 0 ? files.codeFile : "";
    std::string message;
    const RecordResult result = DriveRecord(request, message);
    require(!drive.mediumWritten());
    if (result != recordDone) {
        require(!message.empty() && !fs::exists(files.recordFile));
        return;
    }
    readBack(files.recordFile, hostile);
}

// The form with every row's code file set; F2 sends it where the scan allows.
void codeUpdate(AdapterHandle& adapter, const TargetTable& table, const WatchedDevice& drive, uint8_t options,
                HeadlessConsole& console)
{
    OptionStore store;
    const std::string& file = Files().codeFile;
    for (int id = 0; id < kTargetCount; ++id) {
        optionput(store, "UPDTMicroFile" + std::to_string(id), static_cast<uint16_t>(file.size() + 1), file.c_str());
    }
    if ((options & optionInquiryFirst) != 0) {
        console.extended(scanF4).key(' ');
    }
    console.extended(scanF2);
    for (int k = 0; k < kFormKeys; ++k) {
        console.key(' ');
    }
    console.extended(scanF3);
    const uint16_t rc = CodeUpdateForm(table, &adapter, store);
    require(rc == rcOk || rc == rcLeft || rc == rcFailed);
    require(!drive.asked(opWriteBuffer) || table[kHostileTarget].updateFlag == 1);
    require(!drive.mediumWritten());
}

// A short run; the drive is written only where the operator allowed it, and
// read and written only within the range given, whatever capacity it claims.
void exercise(AdapterHandle& adapter, const WatchedDevice& drive, uint8_t options, HeadlessConsole& console)
{
    CsoSettings settings;
    CsoTargetSettings& target = settings.targets[kHostileTarget];
    target.selected = 1;
    target.writeProtect = (options & optionWrites) != 0 ? 0 : 1;
    target.minLba = 0;
    target.maxLba = kExerciserLastLba;
    if ((options & optionLog) != 0) {
        target.log = 1;
        target.logFileName = Files().logFile;
    }
    settings.maximumTransfer = kExerciserBlocks;
    settings.miscomparePattern = (options & optionZeros) != 0 ? dataZeros : dataRandom;
    settings.miscomparePerform = (options & optionMiscompare) != 0 ? 1 : 0;
    settings.miscompareUnit = unitOps;
    settings.miscomparePeriod = kExerciserMiscompareEvery;
    settings.restartDrives = (options & optionRestart) != 0 ? 1 : 0;
    settings.restartTimeout = kExerciserRestartSeconds;
    settings.stopOnError = (options & optionStopOnError) != 0 ? 1 : 0;
    console.pause(kExerciserPasses - 1).extended(scanF3).key(' ');
    CsoRandomStateSet(1);
    CsoRun(&adapter, settings, true);
    require(target.writeProtect == 0 || !drive.mediumWritten());
    require(drive.blocksEnd() <= uint64_t{kExerciserLastLba} + 1);
    // A check whose read brought back less than was written is a miscompare.
    if (target.log != 0) {
        require(occurrences(fileText(target.logFileName), "A Miscompare Occured") >= drive.shortTestReads());
    }
}

} // namespace

void HostileRun(HostileSurface surface, uint8_t options, std::unique_ptr<ScsiDevice> drive,
                const HostileDrive* hostile)
{
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope(console);
    TestClock clock;
    clock.setAutoAdvance(1);
    TestClockScope clockScope(clock);
    Settings() = ProgramSettings{};
    screenstartup("");

    BusManager bus;
    bus.addAdapter();
    bus.setTimeouts(BusTimeouts{kShortTimeout, kLongTimeout, kLongTimeout});
    auto watched = std::make_unique<WatchedDevice>(std::move(drive), hostile);
    WatchedDevice& watch = *watched;
    bus.attach(0, kHostileTarget, std::move(watched));
    AdapterHandle adapter{&bus, nullptr};

    TargetTable table;
    TargetTableScan(&adapter, table);
    checkScan(table);
    require(!watch.mediumWritten() && !watch.asked(opWriteBuffer) && !watch.asked(opModeSelect6));
    try {
        switch (surface) {
        case surfaceScan:
            break;
        case surfaceRecorder:
            record(adapter, watch, options, hostile);
            break;
        case surfaceCodeUpdate:
            codeUpdate(adapter, table, watch, options, console);
            break;
        case surfaceExerciser:
            exercise(adapter, watch, options, console);
            break;
        }
    } catch (const HeadlessKeysExhausted&) {
        // A form that wants more keys than the script has: it ends here.
    }
    screenshutdown();
    Settings() = ProgramSettings{};
}
