#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logdump/drive_identify.h"
#include "shell/bus_scan.h"
#include "platform/aspi/bus_manager.h"
#include "platform/console.h"
#include "platform/headless_console.h"
#include "platform/clock.h"
#include "scsi/program_settings.h"

namespace {

// Answers Test Unit Ready and Inquiry: standard data and pages by code.
// A page's bytes shorter than the allocation end the transfer early.
class InquiryDrive : public ScsiDevice {
public:
    std::vector<uint8_t> standard;
    std::map<uint8_t, std::vector<uint8_t>> pages;
    bool unitAttention = false;      // the first command gets a check condition
    bool failStandard = false;       // standard Inquiry gets a check condition
    std::vector<std::vector<uint8_t>> cdbs;

    void start(const DeviceRequest& request) override
    {
        cdbs.emplace_back(request.cdb.begin(), request.cdb.begin() + request.cdbLength);
        outcome_ = DeviceOutcome{};
        if (unitAttention) {
            unitAttention = false;
            checkCondition();
            return;
        }
        if (request.cdb[0] != 0x12)
            return;
        bool evpd = (request.cdb[1] & 1) != 0;
        if (!evpd && failStandard) {
            checkCondition();
            return;
        }
        auto page = pages.find(request.cdb[2]);
        if (evpd && page == pages.end()) {
            checkCondition();
            return;
        }
        const std::vector<uint8_t>& data = evpd ? page->second : standard;
        size_t length = std::min(data.size(), request.data.size());
        std::copy_n(data.begin(), length, request.data.begin());
        if (length < request.data.size()) {
            outcome_.completion = srbDoneWithError;
            outcome_.hostStatus = hostDataOverUnderrun;
        }
    }
    bool poll(DeviceOutcome& outcome) override
    {
        outcome = outcome_;
        return true;
    }
    void abandon() override {}

private:
    void checkCondition()
    {
        outcome_.completion = srbDoneWithError;
        outcome_.targetStatus = targetCheckCondition;
        outcome_.sense[0] = 0x70;
    }
    DeviceOutcome outcome_;
};

std::vector<uint8_t> Standard(const std::string& product)
{
    std::vector<uint8_t> data(36, ' ');
    data[0] = 0;
    std::copy(product.begin(), product.end(), data.begin() + 16);
    return data;
}

std::vector<uint8_t> LoadIdPage(uint32_t loadId)
{
    return {0, 0x03, 0, 8, 0, 0, 0, 0, uint8_t(loadId >> 24), uint8_t(loadId >> 16), uint8_t(loadId >> 8),
            uint8_t(loadId)};
}

// Page 83h with one NAA 5 designator of 8 bytes.
std::vector<uint8_t> IdentifierPage(const std::vector<uint8_t>& name)
{
    std::vector<uint8_t> page(8 + name.size());
    page[1] = 0x83;
    page[3] = static_cast<uint8_t>(4 + name.size());
    page[4] = 0x01;
    page[5] = 0x03;
    page[7] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); ++i)
        page[8 + i] = name[i];
    return page;
}

struct DriveIdentifyTest : ::testing::Test {
    HeadlessConsole console;
    HeadlessConsoleScope consoleScope{console};
    TestClock clock;
    TestClockScope clockScope{clock};
    BusManager bus;
    AdapterHandle handle{&bus, nullptr};
    ScsiStatus status;

    DriveIdentifyTest()
    {
        Settings() = ProgramSettings{};
        bus.addAdapter();
        ConsoleTranscriptClear();
    }
    ~DriveIdentifyTest() override { Settings() = ProgramSettings{}; }

    InquiryDrive* attach(uint8_t id)
    {
        auto drive = std::make_unique<InquiryDrive>();
        InquiryDrive* raw = drive.get();
        bus.attach(0, id, std::move(drive));
        return raw;
    }
};

TEST_F(DriveIdentifyTest, FamilyFromLoadIdProductOrWorldWideName)
{
    struct Case {
        const char* name;
        std::string product;
        uint32_t loadId;            // 0: no page 03h
        std::vector<uint8_t> page83;
        const char* family;
        int16_t driveClass;
        uint16_t interfaceKind;
        uint16_t blockSize;
    };
    const std::vector<uint8_t> beryl = {0x50, 0x05, 0xD7, 0xC0, 0x14, 0x01, 0x00, 0x01};
    const Case cases[] = {
        {"load ID", "SOMETHING", 0x510D0E01, {}, "Onyx FC-AL", 13, interfaceFcal, 708},
        {"load ID before product", "DGN-711", 0x51090A01, {}, "Quartz Ultra SCSI", 9, interfaceParallelScsi, 746},
        {"product prefix", "DGN-711X", 0, {}, "Garnet FC-AL", 11, interfaceFcal, 728},
        {"world-wide name", "OTHER", 0, IdentifierPage(beryl), "Beryl Ultra SCSI", 14, interfaceParallelScsi, 0},
        {"nothing known", "OTHER", 0x12345678, {}, "Unknown", 0, interfaceNone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InquiryDrive* drive = attach(3);
        drive->standard = Standard(c.product);
        if (c.loadId != 0)
            drive->pages[0x03] = LoadIdPage(c.loadId);
        if (!c.page83.empty())
            drive->pages[0x83] = c.page83;
        TargetEntry entry;
        entry.updateFlag = 1;
        DriveIdentify(status, &handle, entry, 3, 7);
        EXPECT_EQ(entry.targetId, 3);
        EXPECT_STREQ(entry.familyName, c.family);
        EXPECT_EQ(entry.driveClass, c.driveClass);
        EXPECT_EQ(entry.interfaceKind, c.interfaceKind);
        EXPECT_EQ(entry.layout.blockSize, c.blockSize);
        EXPECT_EQ(entry.loadId, c.loadId);
        EXPECT_EQ(entry.updateFlag, 0);
        const std::vector<std::vector<uint8_t>> expectedCdbs = {
            {0x00, 0, 0, 0, 0, 0},    {0x00, 0, 0, 0, 0, 0},    {0x12, 0, 0, 0, 255, 0},
            {0x12, 1, 0x03, 0, 12, 0}, {0x12, 1, 0x83, 0, 255, 0}};
        EXPECT_EQ(drive->cdbs, expectedCdbs);
    }
}

TEST_F(DriveIdentifyTest, HostAbsentAndUnansweringIds)
{
    Settings().targetCount = 8;
    attach(2)->standard = Standard("DOX-813");
    attach(9)->standard = Standard("DOX-813");   // beyond the target count
    TargetTable table;
    TargetTableScan(&handle, table);
    EXPECT_STREQ(table[7].familyName, "Host");
    EXPECT_STREQ(table[0].familyName, "No Connection");
    EXPECT_STREQ(table[9].familyName, "No Connection");
    EXPECT_STREQ(table[2].familyName, "Onyx FC-AL");
    EXPECT_EQ(table[2].updateFlag, 1);
    EXPECT_EQ(table[2].layout.historyFlag, 1);
    EXPECT_EQ(table[0].updateFlag, 0);
    for (uint8_t id = 0; id < kTargetCount; ++id)
        EXPECT_EQ(table[id].targetId, id);
}

TEST_F(DriveIdentifyTest, UnitAttentionOnTheFirstTestUnitReadyIsPresent)
{
    InquiryDrive* drive = attach(2);
    drive->unitAttention = true;
    drive->standard = Standard("DOX-813");
    TargetEntry entry;
    DriveIdentify(status, &handle, entry, 2, 7);
    EXPECT_STREQ(entry.familyName, "Onyx FC-AL");
}

TEST_F(DriveIdentifyTest, IdsAtOrAboveTheTargetCountAreNeverAddressed)
{
    Settings().targetCount = 8;
    InquiryDrive* drive = attach(9);
    drive->standard = Standard("DOX-813");
    TargetEntry entry;
    DriveIdentify(status, &handle, entry, 9, 7);
    EXPECT_STREQ(entry.familyName, "No Connection");
    EXPECT_TRUE(drive->cdbs.empty());
    Settings().targetCount = 16;
    DriveIdentify(status, &handle, entry, 9, 7);
    EXPECT_STREQ(entry.familyName, "Onyx FC-AL");
}

TEST_F(DriveIdentifyTest, WorldWideNameOnlyWithinTheBytesThePageReturned)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> page;
        const char* family;
    };
    std::vector<uint8_t> name = {0x50, 0x05, 0xD7, 0xC0, 0x14, 0x01, 0x00, 0x01};
    std::vector<uint8_t> cut = {0, 0x83, 0, 7, 0, 0, 0, 0x50, 0x05, 0xD7, 0xC0, 0x14, 0x01, 0x00, 0x01};
    const Case cases[] = {
        {"whole", IdentifierPage(name), "Beryl Ultra SCSI"},
        {"name runs past the page length", cut, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InquiryDrive* drive = attach(4);
        drive->standard = Standard("OTHER");
        drive->pages[0x83] = c.page;
        TargetEntry entry;
        DriveIdentify(status, &handle, entry, 4, 7);
        EXPECT_STREQ(entry.familyName, c.family);
    }
}

TEST_F(DriveIdentifyTest, FailedStandardInquiryKeepsNoEarlierProduct)
{
    attach(1)->standard = Standard("DGN-711");
    InquiryDrive* failing = attach(2);
    failing->failStandard = true;
    TargetTable table;
    TargetTableScan(&handle, table);
    EXPECT_STREQ(table[1].familyName, "Garnet FC-AL");
    EXPECT_STREQ(table[2].familyName, "Unknown");
    EXPECT_NE(ConsoleTranscript().find("Inquiry error on Target 2\n"), std::string::npos);
}

TEST_F(DriveIdentifyTest, DebugModePrintsTheFailedPageInquiryStatus)
{
    Settings().debugMode = 1;
    console.type("xxxxxxxxxxxxxxxxxxxx");
    InquiryDrive* drive = attach(5);
    drive->standard = Standard("OTHER");
    TargetEntry entry;
    DriveIdentify(status, &handle, entry, 5, 7);
    EXPECT_NE(ConsoleTranscript().find("Inquiry error on Target 5\nhost: 00\ntarget: 02\nscsi: 04\n"),
              std::string::npos);
}

} // namespace
