#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/aspi/busfile/bus_file.h"

namespace {

constexpr std::array<std::string_view, 2> kFamilies = {"Kestrel", "Osprey Ultra SCSI"};

bool parse(std::string_view text, BusDescription& description, std::string& message)
{
    return ParseBusDescription("lab.bus", text, kFamilies, description, message);
}

TEST(BusFile, EveryKindOfTarget)
{
    const char* text =
        "# two adapters\r\n"
        "adapter 0\r\n"
        "target 0 disk\n"
        "target 1 DISK 2097152 520\n"
        "  target 2 family kestrel 0x100000   # comment\n"
        "target 3 iscsi iscsi://127.0.0.1:3260/iqn.2026-12.org.example:disk1/1\n"
        "\n"
        "Adapter 1 host 15\n"
        "target 7 sg /dev/sg2\n"
        "target 4 family osprey  ultra SCSI 1000 4096\n";
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(parse(text, bus, message)) << message;
    ASSERT_EQ(bus.adapters.size(), 2u);
    const BusAdapter& first = bus.adapters[0];
    EXPECT_EQ(first.number, 0);
    EXPECT_EQ(first.hostId, 7);
    ASSERT_EQ(first.targets.size(), 4u);
    EXPECT_EQ(first.targets[0].kind, busEmulatedDisk);
    EXPECT_EQ(first.targets[0].capacity, 0u);
    EXPECT_EQ(first.targets[0].blockLength, 0u);
    EXPECT_EQ(first.targets[1].capacity, 2097152u);
    EXPECT_EQ(first.targets[1].blockLength, 520u);
    EXPECT_EQ(first.targets[2].kind, busEmulatedFamily);
    EXPECT_EQ(first.targets[2].family, "Kestrel");
    EXPECT_EQ(first.targets[2].capacity, 0x100000u);
    EXPECT_EQ(first.targets[2].line, 5);
    EXPECT_EQ(first.targets[3].kind, busIscsi);
    EXPECT_EQ(first.targets[3].location, "iscsi://127.0.0.1:3260/iqn.2026-12.org.example:disk1/1");
    const BusAdapter& second = bus.adapters[1];
    EXPECT_EQ(second.number, 1);
    EXPECT_EQ(second.hostId, 15);
    ASSERT_EQ(second.targets.size(), 2u);
    EXPECT_EQ(second.targets[0].id, 7);
    EXPECT_EQ(second.targets[0].kind, busSg);
    EXPECT_EQ(second.targets[0].location, "/dev/sg2");
    EXPECT_EQ(second.targets[1].family, "Osprey Ultra SCSI");
    EXPECT_EQ(second.targets[1].blockLength, 4096u);
}

TEST(BusFile, BoardsInSlotsBesideTheManagersAdapters)
{
    const char* text =
        "adapter 2 vesko\n"
        "target 0 disk\n"
        "target 14 family kestrel\n"
        "adapter 2 host 3\n"    // adapter numbers and slots are counted apart
        "target 7 disk\n"
        "adapter 5 Quillet\n"
        "target 7 disk\n"
        "target 13 disk\n";
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(parse(text, bus, message)) << message;
    ASSERT_EQ(bus.adapters.size(), 3u);
    const BusBoardKind boards[] = {busBoardVesko, busBoardNone, busBoardQuillet};
    const int hosts[] = {7, 3, 15};
    const std::vector<int> ids[] = {{0, 14}, {7}, {7, 13}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bus.adapters[i].board, boards[i]) << i;
        EXPECT_EQ(bus.adapters[i].hostId, hosts[i]) << i;
        std::vector<int> found;
        for (const BusTarget& target : bus.adapters[i].targets) {
            found.push_back(target.id);
        }
        EXPECT_EQ(found, ids[i]) << i;
    }
}

// The message for a text that does not parse.
std::string refusal(const std::string& text)
{
    BusDescription bus;
    std::string message;
    EXPECT_FALSE(parse(text, bus, message)) << text;
    return message;
}

struct FaultCase {
    const char* text;
    const char* message;
};

TEST(BusFile, FaultsNameTheLineAndWhatWasExpected)
{
    const FaultCase cases[] = {
        {"target 0 disk\n", "Bus file \"lab.bus\", line 1: expected an \"adapter\" line before the first target line."},
        {"adapter 0\nbogus 1\n", "Bus file \"lab.bus\", line 2: expected \"adapter\", \"target\" or \"fault\", found \"bogus\"."},
        {"adapter 8\n", "Bus file \"lab.bus\", line 1: expected an adapter number from 0 to 7, found \"8\"."},
        {"adapter\n", "Bus file \"lab.bus\", line 1: expected an adapter number from 0 to 7, found the end of the line."},
        {"adapter 0 hots 7\n",
         "Bus file \"lab.bus\", line 1: expected \"host\" and the host's own ID, \"vesko\", \"quillet\" or the end of the line, found \"hots\"."},
        {"adapter 0 host 16\n", "Bus file \"lab.bus\", line 1: expected the host's own ID from 0 to 15, found \"16\"."},
        {"adapter 0\nadapter 0\n", "Bus file \"lab.bus\", line 2: adapter 0 is already given on line 1."},
        {"adapter 0\ntarget 16 disk\n", "Bus file \"lab.bus\", line 2: expected a target ID from 0 to 15, found \"16\"."},
        {"adapter 0\ntarget x1 disk\n", "Bus file \"lab.bus\", line 2: expected a target ID from 0 to 15, found \"x1\"."},
        {"adapter 0\ntarget 7 disk\n", "Bus file \"lab.bus\", line 2: target ID 7 is the host's own ID."},
        {"adapter 0\ntarget 1 disk\n\ntarget 1 disk\n",
         "Bus file \"lab.bus\", line 4: target ID 1 is already given on line 2."},
        {"adapter 0\ntarget 1\n",
         "Bus file \"lab.bus\", line 2: expected a device: disk, family, iscsi or sg, found the end of the line."},
        {"adapter 0\ntarget 1 tape\n",
         "Bus file \"lab.bus\", line 2: expected a device: disk, family, iscsi or sg, found \"tape\"."},
        {"adapter 0\ntarget 1 disk 0\n",
         "Bus file \"lab.bus\", line 2: expected a capacity in blocks from 1 to 4294967295, found \"0\"."},
        {"adapter 0\ntarget 1 disk 100 128\n",
         "Bus file \"lab.bus\", line 2: expected a block length in bytes from 256 to 65535, found \"128\"."},
        {"adapter 0\ntarget 1 disk 100 512 9\n",
         "Bus file \"lab.bus\", line 2: expected the end of the line, found \"9\"."},
        {"adapter 0\ntarget 1 disk 0x\n",
         "Bus file \"lab.bus\", line 2: expected a capacity in blocks from 1 to 4294967295, found \"0x\"."},
        {"adapter 0\ntarget 1 family Heron\n",
         "Bus file \"lab.bus\", line 2: expected a drive family name (Kestrel, Osprey Ultra SCSI), found \"Heron\"."},
        {"adapter 0\ntarget 1 iscsi http://host/iqn/1\n",
         "Bus file \"lab.bus\", line 2: expected an iSCSI URL iscsi://HOST[:PORT]/TARGET-NAME/LUN, found "
         "\"http://host/iqn/1\"."},
        {"adapter 0\ntarget 1 iscsi iscsi://host/iqn\n",
         "Bus file \"lab.bus\", line 2: expected an iSCSI URL iscsi://HOST[:PORT]/TARGET-NAME/LUN, found "
         "\"iscsi://host/iqn\"."},
        {"adapter 0\ntarget 1 sg sg2\n",
         "Bus file \"lab.bus\", line 2: expected an sg device path such as /dev/sg1, found \"sg2\"."},
        {"adapter 0\ntarget 1 sg\n",
         "Bus file \"lab.bus\", line 2: expected an sg device path such as /dev/sg1, found the end of the line."},
        {"adapter 0\ntarget 1 sg /dev/sg\x1b[2J\n",
         "Bus file \"lab.bus\", line 2: expected an sg device path such as /dev/sg1, found \"/dev/sg\\x1B[2J\"."},
        {"adapter 0\n\x01\xff\n",
         "Bus file \"lab.bus\", line 2: expected \"adapter\", \"target\" or \"fault\", found \"\\x01\\xFF\"."},
        {"adapter 2 vesko\ntarget 7 disk\n", "Bus file \"lab.bus\", line 2: target ID 7 is the host's own ID."},
        {"adapter 2 vesko\ntarget 15 disk\n",
         "Bus file \"lab.bus\", line 2: expected a target ID from 0 to 14, found \"15\"."},
        {"adapter 2 quillet\ntarget 14 disk\n",
         "Bus file \"lab.bus\", line 2: expected a target ID from 0 to 13, found \"14\"."},
        {"adapter 2 vesko host 6\n", "Bus file \"lab.bus\", line 1: expected the end of the line, found \"host\"."},
        {"adapter 8 quillet\n", "Bus file \"lab.bus\", line 1: expected an adapter number from 0 to 7, found \"8\"."},
        {"adapter 3 vesko\nadapter 3 QUILLET\n", "Bus file \"lab.bus\", line 2: slot 3 is already given on line 1."},
        {"", "Bus file \"lab.bus\": expected at least one \"adapter\" line."},
        {"# nothing\n\n", "Bus file \"lab.bus\": expected at least one \"adapter\" line."},
    };
    for (const FaultCase& c : cases) {
        BusDescription bus;
        bus.adapters.resize(3);
        std::string message;
        EXPECT_FALSE(parse(c.text, bus, message)) << c.text;
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(bus.adapters.size(), 3u) << "a failed parse leaves the description alone";
    }
}

TEST(BusFile, LongTokensAreShortenedInMessages)
{
    std::string text = "adapter 0\ntarget 1 " + std::string(60, 'z') + "\n";
    BusDescription bus;
    std::string message;
    EXPECT_FALSE(parse(text, bus, message));
    EXPECT_EQ(message, "Bus file \"lab.bus\", line 2: expected a device: disk, family, iscsi or sg, found \"" +
                           std::string(40, 'z') + "...\".");
}

TEST(BusFile, MessagesShowUrlsWithoutCredentials)
{
    const std::string expectedUrl =
        "Bus file \"lab.bus\", line 2: expected an iSCSI URL iscsi://HOST[:PORT]/TARGET-NAME/LUN, found ";
    const FaultCase cases[] = {
        {"target 1 iscsi iscsi://user%secret@host", "\"iscsi://host\"."},
        {"target 1 iscsi iscsi://user%secret@host/iqn.2026-12.org.example:a", "\"iscsi://host/iqn.2026-12.org.example:a\"."},
        {"target 1 iscsi iscsi://user%secret@host:3260/iqn/x", "\"iscsi://host:3260/iqn/x\"."},
        {"target 1 iscsi iscsi://%secret@host/iqn", "\"iscsi://host/iqn\"."},
        {"target 1 iscsi iscsi://user%se@cret@host//1", "\"iscsi://host//1\"."},
        {"target 1 iscsi iscsi://user%se%40cret@host/iqn%3Aa", "\"iscsi://host/iqn%3Aa\"."},
        {"target 1 iscsi iscsi://user%@host", "\"iscsi://host\"."},
        {"target 1 iscsi iscsi://user%secret", "\"iscsi://\"."},
        {"target 1 iscsi iscsi:/user%secret@host/iqn/1", "\"host/iqn/1\"."},
        {"target 1 iscsi iscsi://user%qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqsecret@host.example.org/iqn.2026-12.org.example:a",
         "\"iscsi://host.example.org/iqn.2026-12.org...\"."},
    };
    for (const FaultCase& c : cases) {
        EXPECT_EQ(refusal(std::string("adapter 0\n") + c.text + "\n"), expectedUrl + c.message);
    }
    // A URL where another word belongs.
    const FaultCase elsewhere[] = {
        {"adapter 0\ntarget 1 iscsi://user%secret@host/iqn/1\n",
         "Bus file \"lab.bus\", line 2: expected a device: disk, family, iscsi or sg, found \"iscsi://host/iqn/1\"."},
        {"adapter 0\ntarget 1 disk iscsi://user%secret@host/iqn/1\n",
         "Bus file \"lab.bus\", line 2: expected a capacity in blocks from 1 to 4294967295, found \"iscsi://host/iqn/1\"."},
        {"adapter 0\ntarget 1 iscsi iscsi://user%secret@host/iqn/1 iscsi://user%secret@host/iqn/2\n",
         "Bus file \"lab.bus\", line 2: expected the end of the line, found \"iscsi://host/iqn/2\"."},
        {"iscsi://user%secret@host/iqn/1\n",
         "Bus file \"lab.bus\", line 1: expected \"adapter\", \"target\" or \"fault\", found \"iscsi://host/iqn/1\"."},
    };
    for (const FaultCase& c : elsewhere) {
        EXPECT_EQ(refusal(c.text), c.message);
    }
}

TEST(BusFile, FaultLinesBelongToTheDriveAbove)
{
    const char* text =
        "adapter 0\n"
        "target 1 disk\n"
        "fault check 3 0x11 0x00 opcode 0x28 lba 100-199 times 1\n"
        "  FAULT Busy command 3 times 0   # every time it matches\n"
        "target 2 family Kestrel\n"
        "fault dropout 2500 lba 0x10\n"
        "fault short 0 opcode 0x12\n"
        "fault corrupt\n"
        "fault lostwrite times 4294967295 lba 0-0xFFFFFFFF\n"
        "fault hang opcode 0 command 4294967295\n"
        "target 3 disk\n";
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(parse(text, bus, message)) << message;
    const std::vector<BusTarget>& targets = bus.adapters[0].targets;
    ASSERT_EQ(targets.size(), 3u);

    EXPECT_EQ(targets[0].faults,
              (std::vector<BusFault>{
                  {.kind = busFaultCheck, .senseKey = 3, .asc = 0x11, .opcode = 0x28, .firstLba = 100, .lastLba = 199},
                  {.kind = busFaultBusy, .command = 3, .times = 0},
              }));
    EXPECT_EQ(targets[1].faults,
              (std::vector<BusFault>{
                  {.kind = busFaultDropOut, .milliseconds = 2500, .firstLba = 16, .lastLba = 16},
                  {.kind = busFaultShort, .opcode = 0x12},
                  {.kind = busFaultCorrupt},
                  {.kind = busFaultLostWrite, .firstLba = 0, .lastLba = 0xFFFFFFFF, .times = 0xFFFFFFFF},
                  {.kind = busFaultHang, .opcode = 0, .command = 0xFFFFFFFF},
              }));
    EXPECT_TRUE(targets[2].faults.empty());
}

TEST(BusFile, MalformedFaultLines)
{
    const std::string drive = "adapter 0\ntarget 1 disk\n";
    const std::string line3 = "Bus file \"lab.bus\", line 3: ";
    const std::string above = "expected a \"disk\" or \"family\" target line above a fault line, found ";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"fault busy\n", "Bus file \"lab.bus\", line 1: " + above + "none."},
        {"adapter 0\nfault busy\n", "Bus file \"lab.bus\", line 2: " + above + "none."},
        {drive + "adapter 1\nfault busy\n", "Bus file \"lab.bus\", line 4: " + above + "none."},
        {"adapter 0\ntarget 1 sg /dev/sg1\nfault busy\n", line3 + above + "the sg target of line 2."},
        {"adapter 0\ntarget 1 disk\ntarget 2 iscsi iscsi://host/iqn/1\n\nfault busy\n",
         "Bus file \"lab.bus\", line 5: " + above + "the iscsi target of line 3."},
        {drive + "fault\n",
         line3 + "expected a fault: check, busy, dropout, short, corrupt, lostwrite or hang, found the end of the line."},
        {drive + "fault crash\n",
         line3 + "expected a fault: check, busy, dropout, short, corrupt, lostwrite or hang, found \"crash\"."},
        {drive + "fault check 16 0 0\n", line3 + "expected a sense key from 0 to 15, found \"16\"."},
        {drive + "fault check 3 0x100 0\n",
         line3 + "expected an additional sense code (ASC) from 0 to 255, found \"0x100\"."},
        {drive + "fault check 3 0x11\n",
         line3 + "expected an additional sense code qualifier (ASCQ) from 0 to 255, found the end of the line."},
        {drive + "fault dropout 0\n", line3 + "expected a drop-out in milliseconds from 1 to 3600000, found \"0\"."},
        {drive + "fault dropout\n",
         line3 + "expected a drop-out in milliseconds from 1 to 3600000, found the end of the line."},
        {drive + "fault short -1\n", line3 + "expected a byte count from 0 to 4294967295, found \"-1\"."},
        {drive + "fault busy opcode 0x100\n", line3 + "expected an operation code from 0 to 255, found \"0x100\"."},
        {drive + "fault busy command 0\n", line3 + "expected a command number from 1 to 4294967295, found \"0\"."},
        {drive + "fault busy times\n",
         line3 + "expected a number of times from 0 to 4294967295, found the end of the line."},
        {drive + "fault busy times 1 times 2\n", line3 + "\"times\" is given twice."},
        {drive + "fault busy when 3\n",
         line3 + "expected a condition (opcode, lba, command or times) or the end of the line, found \"when\"."},
        {drive + "fault check 3 0x11 0 5\n",
         line3 + "expected a condition (opcode, lba, command or times) or the end of the line, found \"5\"."},
    };
    const std::string range = "expected an LBA or a range FIRST-LAST of LBAs from 0 to 4294967295, found ";
    for (const char* lba : {"200-100", "1-", "-5", "0x100000000", "1-2-3", "x"}) {
        EXPECT_EQ(refusal(drive + "fault busy lba " + lba + "\n"), line3 + range + "\"" + lba + "\".");
    }
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.text), c.message);
    }
}

TEST(BusFile, ReadsAFile)
{
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zeph-bus-" + std::to_string(::getpid()) + ".bus");
    {
        std::ofstream file(path, std::ios::binary);
        file << "adapter 0 host 6\ntarget 0 disk\n";
    }
    BusDescription bus;
    std::string message;
    ASSERT_TRUE(ReadBusFile(path.string(), kFamilies, bus, message)) << message;
    EXPECT_EQ(bus.adapters[0].hostId, 6);
    std::filesystem::remove(path);
    EXPECT_FALSE(ReadBusFile(path.string(), kFamilies, bus, message));
    EXPECT_EQ(message, "Bus file \"" + path.string() + "\" cannot be opened.");
    // A FIFO is no bus file: refused without waiting for a writer.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadBusFile(path.string(), kFamilies, bus, message));
    EXPECT_EQ(message, "Bus file \"" + path.string() + "\" cannot be opened.");
    std::filesystem::remove(path);
}

} // namespace
