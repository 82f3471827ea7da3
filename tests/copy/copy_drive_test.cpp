#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "copy/copy_drive.h"
#include "emulator/family_drive.h"
#include "logdump/log_layout.h"
#include "platform/dos_format.h"
#include "tests/copy/copy_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scripted_device.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Blocks = CopyTest::Blocks;

constexpr uint8_t kRead10 = 0x28;
constexpr uint8_t kWrite10 = 0x2A;
constexpr uint8_t kModeSelect = 0x15;
constexpr size_t kFlagsByte = 14;   // page 01h byte 2, after the header and the block descriptor

// Commands of count blocks from first up to (not including) end.
std::vector<Blocks> runof(uint32_t first, uint32_t end, uint16_t count)
{
    std::vector<Blocks> run;
    for (uint32_t lba = first; lba < end; lba += count) {
        run.push_back({lba, count});
    }
    return run;
}
std::vector<Blocks> joined(std::vector<Blocks> a, const std::vector<Blocks>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The flags of page 01h in each Mode Select the drive got.
Bytes selectedflags(EmulatedDevice& drive)
{
    Bytes flags;
    for (const RecordedRequest& request : drive.recorder().requests()) {
        if (request.cdb[0] == kModeSelect) {
            flags.push_back(request.dataOut.at(kFlagsByte));
        }
    }
    return flags;
}

FaultRule faultat(FaultKind kind, uint8_t opcode, uint32_t lba)
{
    FaultRule rule;
    rule.kind = kind;
    rule.opcode = opcode;
    rule.firstLba = lba;
    rule.lastLba = lba;
    rule.times = 0;
    rule.sense = {keyMediumError, 0x11, 0x00, 0x0113};
    return rule;
}

struct ChunkCase {
    uint32_t blocks;
    std::vector<Blocks> commands;
};

TEST_F(CopyTest, ChunksRunWhileTheyFitAndSingleBlocksFinishTheDrive)
{
    const ChunkCase cases[] = {
        {1024, runof(0, 1024, 64)},
        {40, runof(0, 40, 1)},   // smaller than one chunk: block by block from the start
        {1000, joined(runof(0, 960, 64), runof(960, 1000, 1))},
    };
    uint8_t id = 0;
    for (const ChunkCase& c : cases) {
        SCOPED_TRACE(c.blocks);
        const uint8_t source = id++;
        const uint8_t target = id++;
        EmulatedDevice& from = disk(source, c.blocks);
        EmulatedDevice& onto = disk(target, c.blocks);
        console.shown.clear();
        EXPECT_EQ(copy(source, target), rcOk);
        EXPECT_EQ(blocks(source, kRead10), joined(c.commands, c.commands));
        EXPECT_EQ(blocks(target, kWrite10), c.commands);
        EXPECT_EQ(blocks(target, kRead10), c.commands);
        EXPECT_EQ(selectedflags(from), (Bytes{0x00, 0xC0}));
        EXPECT_EQ(selectedflags(onto), (Bytes{0x00, 0xC0}));
        EXPECT_TRUE(wasShown(19, DosFormat("                Maximum LBA: %u ", c.blocks)));
        EXPECT_TRUE(boxShown("All data on target " + std::to_string(target) + " will be overwritten by target " +
                             std::to_string(source) + "."));
    }
    std::vector<Bytes> sent = cdbs(0);
    std::vector<Bytes> setup(sent.begin(), sent.begin() + 7);
    EXPECT_EQ(setup, (std::vector<Bytes>{
                         {0x1B, 0, 0, 0, 1, 0},
                         {0x1A, 0, 0x01, 0, 0x04, 0},
                         {0x1A, 0, 0x01, 0, 0x0E, 0},
                         {0x1A, 0, 0x01, 0, 0x18, 0},
                         {0x1A, 0, 0x41, 0, 0x18, 0},
                         {0x15, 0x10, 0, 0, 0x18, 0},
                         {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                     }));
    EXPECT_EQ(cdbs(1)[0], (Bytes{0x1B, 0, 0, 0, 1, 0}));
    EXPECT_EQ(cdbs(1).back(), (Bytes{0x15, 0x10, 0, 0, 0x18, 0}));
    EXPECT_EQ(cdbs(1)[7], (Bytes{0x2A, 0, 0, 0, 0, 0, 0, 0, 0x40, 0}));   // FUA and DPO clear
    EXPECT_TRUE(wasShown(16, std::string(35, ' ') + "Copying"));
    EXPECT_TRUE(wasShown(16, std::string(34, ' ') + "Verifying"));
    EXPECT_TRUE(wasShown(18, std::string(16, ' ') + "Reading/Writing LBA: 999"));
    EXPECT_TRUE(wasShown(18, std::string(16, ' ') + "Reading/Verifying LBA: 960"));
    EXPECT_TRUE(wasShown(24, std::string(23, ' ') + "F3 Abort"));
}

TEST_F(CopyTest, AnUnreadableBlockIsSkippedCountedInBothPhasesAndNotCalledASuccess)
{
    EmulatedDevice& source = disk(0, 1000);
    disk(1, 1000);
    source.faults().add(faultat(faultCheckCondition, kRead10, 500));
    EXPECT_EQ(copy(0, 1, "<F2>y", "<Enter>"), copyIncomplete);
    EXPECT_EQ(log(), "Copy Phase:\r\n***********\r\n"
                     "Read failed.  LBA: 448  Length:64\r\n"
                     "Hard Read Error: 03 11 00 0113  500  0000 00 00\r\n"
                     "Scrubbing\r\n---------\r\n"
                     "\r\n\r\n\r\nVerify Phase:\r\n*************\r\n"
                     "Source Hard Read Error: 03 11 00 0113  500\r\n");
    EXPECT_TRUE(wasShown(21, std::string(16, ' ') + "Error Count: 1 "));
    EXPECT_TRUE(wasShown(21, std::string(16, ' ') + "Error Count: 2 "));
    // The LBA line whole as its text turns inside the verify's failed chunk and back.
    for (const char* text : {"Reading/Verifying LBA: 384", "Reading/Writing LBA: 511", "Reading/Verifying LBA: 512"}) {
        std::string row = std::string(16, ' ') + text;
        EXPECT_TRUE(wasShown(18, row + std::string(80 - row.size(), ' '))) << text;
    }
    EXPECT_TRUE(boxShown("File Copy finished: 1 source blocks could not be read (see log)."));
    std::vector<Blocks> writes = blocks(1, kWrite10);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), Blocks{500, 1}), 0);
    EXPECT_EQ(std::count(writes.begin(), writes.end(), Blocks{501, 1}), 1);
}

TEST_F(CopyTest, AWriteErrorEndsTheCopyWithItsLine)
{
    struct Case {
        const char* name;
        uint32_t unreadable;   // a source block (the copy then goes block by block), or none
        uint32_t unwritable;
        const char* logEnd;
    };
    const Case cases[] = {
        {"a chunk", 0, 130, "Write Error: 03 0C 00 0C00  128\r\n"},
        {"a single block", 5, 6,
         "Read failed.  LBA: 0  Length:64\r\nHard Read Error: 03 11 00 0113  5  0000 00 00\r\n"
         "Write Error: 03 0C 00 0C00  6\r\n  0000 00 00\r\n"},
    };
    uint8_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t source = id++;
        const uint8_t target = id++;
        EmulatedDevice& from = disk(source, 1000);
        EmulatedDevice& onto = disk(target, 1000);
        if (c.unreadable != 0) {
            from.faults().add(faultat(faultCheckCondition, kRead10, c.unreadable));
        }
        FaultRule refuse = faultat(faultCheckCondition, kWrite10, c.unwritable);
        refuse.sense = {keyMediumError, 0x0C, 0x00, 0x0C00};
        onto.faults().add(refuse);
        console.shown.clear();
        EXPECT_EQ(copy(source, target, "<F2>y", "<Enter><F3>"), rcLeft);
        EXPECT_TRUE(boxShown("Check condition received on Write."));
        const std::string text = log();
        const std::string end = c.logEnd;
        EXPECT_EQ(text.substr(text.size() - end.size()), end);
        EXPECT_EQ(selectedflags(from), (Bytes{0x00, 0xC0}));
        EXPECT_EQ(selectedflags(onto), (Bytes{0x00, 0xC0}));
    }
}

// "\n%02X:  " and sixteen "%02x " a line, with CR LF as the log holds it.
std::string dumped(const Bytes& block)
{
    std::string text;
    for (size_t i = 0; i < block.size(); ++i) {
        text += (i % 16 == 0 ? DosFormat("\r\n%02X:  ", static_cast<unsigned>(i / 16)) : "") +
                DosFormat("%02x ", block[i]);
    }
    return text;
}

TEST_F(CopyTest, ADifferenceIsLoggedAtItsChunkWithTheFirstDifferentBlockOfBothDrives)
{
    disk(0, 1000);
    EmulatedDevice& target = disk(1, 1000);
    // Block 700 as never written (its LBA, 000002BCh, repeated) on the target; on the source byte 5 differs.
    Bytes unwritten;
    for (int i = 0; i < 128; ++i) {
        unwritten.insert(unwritten.end(), {0x00, 0x00, 0x02, 0xBC});
    }
    Bytes written = unwritten;
    written[5] = 0xFF;
    ScsiStatus status;
    ASSERT_EQ(ScsiWrite10(status, &handle, 0, 0, 0, 700, 1, written, 512), rcOk);
    drives[0]->recorder().clear();
    target.faults().add(faultat(faultLostWrite, kWrite10, 700));
    EXPECT_EQ(copy(0, 1, "<F2>y", "<Enter><F3>"), rcLeft);
    EXPECT_EQ(log(), "Copy Phase:\r\n***********\r\nScrubbing\r\n---------\r\n"
                     "\r\n\r\n\r\nVerify Phase:\r\n*************\r\n"
                     "Data Mismatch at LBA:  640\r\nFirst difference at LBA 700, byte 5\r\n"
                     "read data buffer...\r\n" +
                         dumped(written) + "\r\nwrite data buffer...\r\n" + dumped(unwritten) + "\r\n");
    EXPECT_TRUE(boxShown("Data Mismatch at LBA:  640"));
    EXPECT_TRUE(wasShown(18, "First difference at LBA 700, byte 5."));
    EXPECT_EQ(selectedflags(*drives[0]), (Bytes{0x00, 0xC0}));
    EXPECT_EQ(selectedflags(target), (Bytes{0x00, 0xC0}));
}

TEST_F(CopyTest, ALogThatCannotBeWrittenWholeIsSaid)
{
    disk(0, 1);
    EmulatedDevice& target = disk(1, 1);
    Bytes written(512, 0xAB);
    ScsiStatus status;
    ASSERT_EQ(ScsiWrite10(status, &handle, 0, 0, 0, 0, 1, written, 512), rcOk);
    target.faults().add(faultat(faultLostWrite, kWrite10, 0));
    // The difference's two dumps do not fit: the log stops at the limit, as on a full disk.
    FileSizeLimit limit(2048);
    EXPECT_EQ(copy(0, 1, "<F2>y", "<Enter><Enter><F3>"), rcLeft);
    EXPECT_TRUE(boxShown("Data Mismatch at LBA:  0"));
    EXPECT_TRUE(boxShown("The copy log could not be written whole (is the disk full?):"));
    EXPECT_TRUE(wasShown(18, scratch.file("copy.log")));
    EXPECT_LE(log().size(), 2048u);
}

struct RefusalCase {
    const char* name;
    uint32_t sourceBlocks;
    uint32_t sourceLength;
    uint32_t targetBlocks;
    uint32_t targetLength;
    uint16_t source;
    uint16_t target;
    const char* keys;
    const char* after;
    const char* box;
    const char* second;   // the box's second line or its prompt, if any
    bool targetAsked;     // the target got commands (but never a write)
    const char* log = nullptr;   // a log name in the scratch directory, in place of the fixture's
};

TEST_F(CopyTest, RefusalsLeaveTheTargetUnwritten)
{
    const RefusalCase cases[] = {
        {"same IDs", 100, 512, 100, 512, 3, 3, "<F2>", "<Enter><F3>", "Cannot specify same source and target id.",
         nullptr, false},
        {"the host's ID", 100, 512, 100, 512, 7, 3, "<F2>", "<Enter><F3>", "Invalid Source ID.",
         "ID 7 is the host adapter's own.", false},
        {"an ID past 15", 100, 512, 100, 512, 2, 16, "<F2>", "<Enter><F3>", "Invalid Target ID.", nullptr,
         false},
        {"other block length", 100, 512, 100, 1024, 2, 3, "<F2>y", "<Enter><F3>",
         "Target not formatted to same block length as Source", nullptr, true},
        {"fewer blocks", 1000, 512, 999, 512, 2, 3, "<F2>y", "<Enter><F3>", "Target has fewer LBA's than Source", nullptr,
         true},
        {"fewer blocks past 24 bits", 20000000, 512, 17000000, 512, 2, 3, "<F2>y", "<Enter><F3>",
         "Target has fewer LBA's than Source", nullptr,
         true},
        {"block length 40000", 100, 40000, 100, 40000, 2, 3, "<F2>y", "<Enter><F3>",
         "Target 2 has a block length of 40000 bytes:", "only 1 to 32768 bytes can be copied.", true},
        {"answered N", 100, 512, 100, 512, 2, 3, "<F2>n", "<F3>", "All data on target 3 will be overwritten by target 2.",
         "Press Y to copy, any other key to go back.", false},
        {"a log that cannot be created", 100, 512, 100, 512, 2, 3, "<F2>y", "<Enter><F3>", "Invalid filename ", nullptr,
         false, "missing/copy.log"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        disk(2, c.sourceBlocks, c.sourceLength);
        disk(3, c.targetBlocks, c.targetLength);
        console.shown.clear();
        std::filesystem::remove(scratch.file("copy.log"));
        std::string log = scratch.file(c.log != nullptr ? c.log : "copy.log");
        optionput(store, "CopyLog", static_cast<uint16_t>(log.size() + 1), log.c_str());
        EXPECT_EQ(copy(c.source, c.target, c.keys, c.after), rcLeft);
        EXPECT_TRUE(boxShown(c.log != nullptr ? c.box + log + "." : c.box));
        EXPECT_EQ(!cdbs(2).empty(), c.targetAsked);
        if (c.second != nullptr) {
            EXPECT_TRUE(wasShown(18, c.second) || wasShown(24, c.second));
        }
        EXPECT_TRUE(blocks(3, kWrite10).empty());
        EXPECT_EQ(!cdbs(3).empty(), c.targetAsked);
        EXPECT_EQ(std::filesystem::exists(scratch.file("copy.log")), c.targetAsked);
        if (c.targetAsked) {
            EXPECT_EQ(selectedflags(*drives[3]), (Bytes{0x00, 0xC0}));   // set and put back
        }
    }
}

TEST_F(CopyTest, ABlockLengthOfZeroIsRefusedBeforeAnyBlockMoves)
{
    auto scripted = std::make_unique<ScriptedDevice>();
    scripted->fill = 0;   // Read Capacity: one block of 0 bytes
    ScriptedDevice& source = *scripted;
    bus.attach(0, 2, std::move(scripted));
    disk(3, 100);
    EXPECT_EQ(copy(2, 3, "<F2>y", "<Enter><F3>"), rcLeft);
    EXPECT_TRUE(boxShown("Target 2 has a block length of 0 bytes:"));
    EXPECT_TRUE(wasShown(18, "only 1 to 32768 bytes can be copied."));
    EXPECT_EQ(source.requests.back().cdb[0], 0x25);
    EXPECT_TRUE(blocks(3, kWrite10).empty());
    EXPECT_EQ(log(), "Error recovery page of target 2 cannot be used; flags left as they are.\r\n");
}

TEST_F(CopyTest, ADriveWithoutTheErrorRecoveryPageIsCopiedWithItsFlagsAsTheyAre)
{
    DiskConfig config;
    config.blockCount = 40;
    config.absentModePages = {0x01};
    EmulatedDevice& source = attach(0, MakeEmulatedDisk(config));
    disk(1, 40);
    EXPECT_EQ(copy(0, 1), rcOk);
    EXPECT_TRUE(selectedflags(source).empty());
    const std::string line = "Error recovery page not supported on target 0; flags left as they are.\r\n";
    EXPECT_EQ(log().substr(0, line.size()), line);
}

TEST_F(CopyTest, ASourceThatDoesNotStartIsGivenSpecialCodeAndStartedAgain)
{
    DiskConfig small = FamilyDiskConfig(emulatedQuartzScsi);
    small.blockCount = 100;
    auto family = std::make_unique<FamilyDrive>(emulatedQuartzScsi, small);
    FamilyDrive& quartz = *family;
    EmulatedDevice& source = attach(2, std::make_unique<EmulatedDevice>(std::move(family)));
    table[2].driveClass = 9;
    LogLayoutFill(table[2]);
    disk(3, 100);
    FaultRule refuse;
    refuse.opcode = 0x1B;
    refuse.sense = {keyNotReady, 0x04, 0x00, 0x0104};
    source.faults().add(refuse);
    scratch.write("SP4ST.BIN", std::string(32768, 'S'));
    std::string code = scratch.file("SP4ST.BIN");
    optionput(store, "SP4", static_cast<uint16_t>(code.size() + 1), code.c_str());
    // The start's report, the two boxes on the way to special code, F2 on
    // the Special Code form; the power-cycle notice after the copy.
    keysscript(console, "<F2>y");
    console.pause(kForever);
    keysscript(console, "<Enter><Enter><Enter><F2>");
    EXPECT_EQ(copy(2, 3, "", "<Enter>"), rcOk);
    EXPECT_TRUE(boxShown("StartStopUnit - Source"));
    EXPECT_TRUE(quartz.specialCode());
    EXPECT_TRUE(boxShown("Target 2 runs special code: cycle its power to load its product code again."));
    std::vector<Bytes> units;
    for (const Bytes& cdb : cdbs(2)) {
        if (cdb[0] == 0x1B || cdb[0] == 0x3B) {
            units.push_back(Bytes(cdb.begin(), cdb.begin() + 6));
        }
    }
    EXPECT_EQ(units, (std::vector<Bytes>{{0x1B, 0, 0, 0, 1, 0},
                                         {0x1B, 0, 0, 0, 0, 0},
                                         {0x3B, 0x04, 0, 0, 0, 0},
                                         {0x1B, 0, 0, 0, 1, 0}}));
    EXPECT_GE(clock.slept(), 4000);
    EXPECT_EQ(blocks(3, kWrite10), joined(runof(0, 64, 64), runof(64, 100, 1)));
}

struct AbortCase {
    const char* name;
    uint32_t blocks;
    int chunks;   // chunks copied or verified before F3 is seen at the top of the next
    const char* logEnd;
    const char* box;
};

TEST_F(CopyTest, F3AbortsAtTheTopOfAChunkAndPutsTheFlagsBack)
{
    const AbortCase cases[] = {
        {"copying", 128, 1, "Copy Phase:\r\n***********\r\nCopy aborted at LBA 64.\r\n",
         "File Copy aborted at LBA 64."},
        {"verifying", 128, 2, "*************\r\nCopy aborted at LBA 0.\r\n", "File Copy aborted at LBA 0."},
        {"past 24 bits", 20000000, 0, "Copy Phase:\r\n***********\r\nCopy aborted at LBA 0.\r\n",
         "File Copy aborted at LBA 0."},
    };
    uint8_t id = 0;
    for (const AbortCase& c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t source = id++;
        const uint8_t target = id++;
        EmulatedDevice& from = disk(source, c.blocks);
        EmulatedDevice& onto = disk(target, c.blocks);
        console.shown.clear();
        keysscript(console, "<F2>y");
        console.pause(c.chunks);
        EXPECT_EQ(copy(source, target, "<F3>", "<Enter>"), copyAborted);
        std::string text = log();
        EXPECT_EQ(text.substr(text.size() - std::string(c.logEnd).size()), c.logEnd);
        EXPECT_EQ(selectedflags(from), (Bytes{0x00, 0xC0}));
        EXPECT_EQ(selectedflags(onto), (Bytes{0x00, 0xC0}));
        EXPECT_EQ(from.disk().modePages().find(0x01)->current[2], 0xC0);
        EXPECT_EQ(onto.disk().modePages().find(0x01)->current[2], 0xC0);
        EXPECT_TRUE(wasShown(19, DosFormat("Maximum LBA: %u ", c.blocks)));
        EXPECT_TRUE(boxShown(c.box));
    }
}

TEST_F(CopyTest, FlagsThatCannotBePutBackAreLoggedAndFailTheCopy)
{
    disk(0, 64);
    EmulatedDevice& target = disk(1, 64);
    // The target's eleventh command since it was attached: the Mode Select after the verify.
    FaultRule refuse;
    refuse.opcode = kModeSelect;
    refuse.nth = 11;
    refuse.sense = {keyIllegalRequest, 0x26, 0x00, 0};
    target.faults().add(refuse);
    EXPECT_EQ(copy(0, 1, "<F2>y", "<Enter><F3>"), rcLeft);
    EXPECT_EQ(selectedflags(target), (Bytes{0x00, 0xC0}));
    EXPECT_EQ(target.disk().modePages().find(0x01)->current[2], 0x00);
    EXPECT_TRUE(boxShown("Check condition received on Mode Select (restore) - Target."));
    const std::string line = "Error recovery flags of target 1 could not be put back.\r\n";
    const std::string text = log();
    EXPECT_EQ(text.substr(text.size() - line.size()), line);
    EXPECT_FALSE(wasShown(21, "Successful"));
}

TEST_F(CopyTest, EnterOnAnIdListsTheIdsPast15AndRefusesTheHostsId)
{
    // 16 on Source ID: the list, 7 chosen from it (the host's); 3 on Target ID, the focus after it, passes.
    keysscript(console, "<CtrlBS>16<Enter><Right><Right><Right><Right><Right><Right><Right><Enter><Enter>"
                        "<CtrlBS>3<Enter><F3>");
    EXPECT_EQ(CopyDriveScreen(&handle, store, table), rcLeft);
    int refusals = 0;
    for (const ConsoleScreen& screen : console.shown) {
        if (screenrow(screen, 17).find("INVALID TARGET") != std::string::npos) {
            ++refusals;
            EXPECT_EQ(screenrow(screen, 8).substr(24, 3), "7  ");   // the chosen ID stands in the field
            EXPECT_EQ(screenrow(screen, 9), std::string(80, ' '));  // and the list is gone
        }
    }
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(wasShown(9, "0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15"));
    uint16_t source = 0;
    uint16_t target = 0;
    EXPECT_GT(optionget(store, "CopySource", 2, &source), 0);
    EXPECT_GT(optionget(store, "CopyTarget", 2, &target), 0);
    EXPECT_EQ(source, 7);
    EXPECT_EQ(target, 3);
}

TEST_F(CopyTest, AKeyTypedDuringTheLastChunkIsDroppedWithTheCopy)
{
    disk(0, 64);
    disk(1, 64);
    // Unseen at the tops of the two chunks (copy, verify); waiting once they are done.
    keysscript(console, "<F2>y");
    console.pause(2);
    EXPECT_EQ(copy(0, 1, "<F3>"), rcOk);
    EXPECT_EQ(log().find("aborted"), std::string::npos);
}

} // namespace
