#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "emulator/demo_bus.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "tests/logdump/les_bus.h"
#include "tests/support/file_size_limit.h"

namespace {

// The report of the class 14 drive, section by section.
const std::string kHead =
    "Zephalin LES LogDump Version ZEPHALIN Version 11.0E Beta\r\n"
    "  (c) Orvane Storage Systems Division\r\n"
    "\r\n"
    "Internal Log File created on 12/23/26 09:30:00\r\n"
    "\r\n";

const std::string kInquirySection =
    "Standard Inquiry Data\r\n"
    "---------------------\r\n"
    "Drive Serial Number: BS140966\r\n"
    "Vendor ID: ORVANE  \r\n"
    "Product ID: DBR-914S        \r\n"
    "Product Revision Level: R141\r\n"
    "\r\n"
    "0000 : 00 00 02 02 99 00 00 12 4F 52 56 41 4E 45 20 20 : ....\x99""...ORVANE  \r\n"
    "0010 : 44 42 52 2D 39 31 34 53 20 20 20 20 20 20 20 20 : DBR-914S        \r\n"
    "0020 : 52 31 34 31 42 53 31 34 30 39 36 36 20 20 38 36 : R141BS140966  86\r\n"
    "0030 : 48 34 31 37 32 4D 43 4C 00 00 00 00 00 00 00 00 : H4172MCL........\r\n"
    "0040 : 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 : ................\r\n"
    "0050 : 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 : ................\r\n"
    "0060 : 00 00 30 39 38 30 39 38 30 36 30 00 00 00 00 00 : ..098098060.....\r\n"
    "0070 : 00 00 30 39 4E 33 39 30 34 41 53 53 59 31 45 43 : ..09N3904ASSY1EC\r\n"
    "0080 : 20 48 31 32 33 34 35 20 30 39 4E 33 39 31 31 43 :  H12345 09N3911C\r\n"
    "0090 : 41 52 44 31 45 43 20 46 35 34 33 32 31 20       : ARD1EC F54321 \r\n"
    "\r\n";

const std::string kPage03Section =
    "Inquiry Data Page 0x03\r\n"
    "---------------------\r\n"
    "0000 : 00 03 00 24 00 00 00 00 51 0E 0F 01 00 00 00 00 : ...$....Q.......\r\n"
    "0010 : 00 00 00 00 00 00 00 00 37 35 47 33 30 39 30 52 : ........75G3090R\r\n"
    "\r\n";

const std::string kModeSection =
    "Mode Pages - Current\r\n"
    "--------------------\r\n"
    "header:  9F 00 00 08 00 20 00 00 00 00 02 00\r\n"
    "Pg 01: 81 0A C0 08 0B 00 00 00 08 00 00 00 \r\n"
    "Pg 02: 82 0E 80 80 00 00 00 00 00 00 00 00 00 00 00 00 \r\n"
    "Pg 03: 83 16 00 0A 00 00 00 00 00 00 00 80 02 00 00 01 00 00 00 00 40 00 00 00 \r\n"
    "Pg 04: 84 16 00 06 67 0A 00 06 67 00 06 67 00 00 00 00 00 00 00 00 1C 20 00 00 \r\n"
    "Pg 07: 87 0A 00 08 0B 00 00 00 00 00 00 00 \r\n"
    "Pg 08: 88 0A 04 00 FF FF 00 00 FF FF FF FF \r\n"
    "Pg 09: 89 0E 00 00 00 00 00 00 00 00 00 00 00 00 08 1C \r\n"
    "Pg 0A: 8A 06 00 00 00 00 00 00 \r\n"
    "Pg 1C: 9C 0A 00 06 00 00 17 70 00 00 00 01 \r\n"
    "Pg 00: 80 0A A0 00 10 00 05 00 00 00 00 00 \r\n"
    "\r\n"
    "Block Size = 512\r\n"
    "File Capacity (Blocks) = 2097152\r\n"
    "\r\n";

const std::string kGrownSection =
    "<<< Grown Defect List >>>\n"
    "Total Number of defects: 4\n"
    "Grown Defect List was returned\n"
    "Defect list is in bytes from index format\n"
    "\n"
    "\n"
    "  Defect                    Defect                    Defect                 \n"
    "  Number Cyl  Head  BFI     Number Cyl  Head  BFI     Number Cyl  Head  BFI  \n"
    "  ------ ---- ---- ------   ------ ---- ---- ------   ------ ---- ---- ------\n"
    "      0 70000    3  12096       1  1021    0   4032       2     5   11      0 \n"
    "      3 65535   15 230400 ";

const std::string kStatisticsSection =
    "\n"
    "\n"
    "Drive Statistics\n"
    "----------------\n"
    "Write Retry  12 (Prev   9) on 2148683648 sectors\n"
    "Read  Retry  31 (Prev  27) on 2149883648 sectors\n"
    "Seek  Retry   4 (Prev   2) on 2151083648 sectors\n"
    "CSS count = 2147484166 \n"
    "Spinup time 60/61/62/63/64/65/66/67/68/69 \n"
    "RDM   240 available in total 256 (16 used)\n"
    "Power_On_Hour = 17532:20:34 \n"
    "Temperature = 38/39/40/41\n"
    "Fly Height = 040e/041e/042e/043e/044e/045e/046e/047e/048e/049e \n";

const std::string kInternalLogSection =
    "\r\n"
    " <<< Internal Log >>>>>   Ptr=01E0 [016] \r\n"
    "[nnn] hhhh:mm:ss LBA     Cyl   H Sec  DErp ESta DErr RWSt SpnS DrvS VGA  Cnt Tp ST\r\n"
    "[001] 0000:00:00 001F400 01021 3 117  100E 200E 300E 700E 400E 500E 600E 001 30 0111 RSE\n"
    "[002] 0001:00:05 003E800 02042 1 009  101E 201E 301E 701E 401E 501E 601E 002 31 0212 RHE\n"
    "[003] 0002:36:00 0A00000 03063 7 200  102E 202E 302E 702E 402E 502E 602E 003 32 0321 WSE\n"
    "[004] 0003:29:59 0A00010 03063 7 216  103E 203E 303E 703E 403E 503E 603E 004 33 0422 WHE\n"
    "[005] 0003:30:01 0000400 00004 0 024  104E 204E 304E 704E 404E 504E 604E 005 34 0531 ADR RSE\n"
    "[006] 0004:00:02 0000800 00008 1 048  105E 205E 305E 705E 405E 505E 605E 006 35 0632 ADR RHE\n"
    "[007] 0004:30:01 FFFFFFF 65535 15 4095  106E 206E 306E 706E 406E 506E 606E 007 36 0740 TAR\n"
    "[008] 0005:00:03 0001000 00016 2 064  107E 207E 307E 707E 407E 507E 607E 008 37 0842 ADR WHE\n"
    "[009] 0005:30:04 0000000 00000 0 000  108E 208E 308E 708E 408E 508E 608E 009 38 09C1 SND DIA\n"
    "[010] 0006:00:05 0000000 00000 0 000  109E 209E 309E 709E 409E 509E 609E 010 39 0AC2 LOG SEL\n"
    "[011] 0006:30:06 0000000 00000 0 000  10AE 20AE 30AE 70AE 40AE 50AE 60AE 011 40 0BC3 MDSL\n"
    "[012] 0007:00:07 0123456 00291 4 086  10BE 20BE 30BE 70BE 40BE 50BE 60BE 012 41 0CC4 REAS\n"
    "[013] 0007:30:08 0000000 00000 0 000  10CE 20CE 30CE 70CE 40CE 50CE 60CE 013 42 0DCF FMT\n"
    "[014] 0008:00:09 \n"
    "[015] 0008:30:00 Previous Code: R140    New Code: R141 uCHG\n"
    "=== Log end ===\n";
const std::string kReport14 = kHead + kInquirySection + kPage03Section + kModeSection + kGrownSection +
                              kStatisticsSection + kInternalLogSection;

// The commands of a dump, CDB by CDB; bytes 3 and 4 of the Log Sense CDBs and the internal log's length differ.
std::vector<std::vector<uint8_t>> DumpCdbs(uint8_t qualifierHigh, uint8_t qualifierLow, uint8_t logLengthHigh,
                                           uint8_t logLengthLow)
{
    return {
        {0x00, 0, 0, 0, 0, 0},
        {0x03, 0, 0, 0, 32, 0},
        {0x1B, 0, 0, 0, 1, 0},
        {0x00, 0, 0, 0, 0, 0},
        {0x12, 0, 0, 0, 255, 0},
        {0x12, 1, 0x03, 0, 255, 0},
        {0x1A, 0, 0x3F, 0, 255, 0},
        {0x37, 0, 0x0C, 0, 0, 0, 0, 0, 4, 0},
        {0x37, 0, 0x0C, 0, 0, 0, 0, 0, 36, 0},
        {0x4D, 0, 0x7F, qualifierHigh, qualifierLow, 0, 0, 0, 4, 0},
        {0x4D, 0, 0x7F, qualifierHigh, qualifierLow, 0, 0, 0, 179, 0},
        {0x4D, 0, 0x7A, qualifierHigh, qualifierLow, 0, 0, logLengthHigh, logLengthLow, 0},
    };
}

std::vector<std::vector<uint8_t>> Cdbs(const LesBus& bus)
{
    std::vector<std::vector<uint8_t>> cdbs;
    for (const RecordedRequest& request : bus.emulated->recorder().requests())
        cdbs.push_back(request.cdb);
    return cdbs;
}

TEST(LesDump, AClass14DriveByteForByte)
{
    LesBus bus(emulatedBerylScsi);
    EXPECT_EQ(bus.run(), rcOk);
    EXPECT_EQ(bus.report(), kReport14);
    EXPECT_EQ(Cdbs(bus), DumpCdbs(0, 0, 0x14, 0x00));   // no qualifier; 32 + 159 entries of 32 bytes
}

TEST(LesDump, Classes15And16AskWithTheQualifierAndShowNoFlyHeights)
{
    struct Case {
        FamilyModel model;
        const char* identity;
        const char* codeChange;
    };
    const Case cases[] = {
        {emulatedTopazSsa, "Drive Serial Number: TA151077\r\nVendor ID: ORVANE  \r\nProduct ID: DTP-915A        \r\n"
                           "Product Revision Level: T151\r\n\r\n",
         "[015] 0008:30:00 Previous Code: T150    New Code: T151 uCHG\n=== Log end ===\n"},
        {emulatedJasperFcal, "Drive Serial Number: JF161188\r\nVendor ID: ORVANE  \r\nProduct ID: XJS-916F        \r\n"
                             "Product Revision Level: J161\r\n\r\n",
         "[015] 0008:30:00 Previous Code: J160    New Code: J161 uCHG\n=== Log end ===\n"},
    };
    const std::string statistics = kStatisticsSection.substr(0, kStatisticsSection.find("Fly Height"));
    for (const Case& c : cases) {
        LesBus bus(c.model);
        SCOPED_TRACE(bus.table[LesBus::kDriveId].familyName);
        EXPECT_EQ(bus.run(), rcOk);
        const std::string report = bus.report();
        EXPECT_EQ(report.substr(0, kHead.size()), kHead);
        EXPECT_NE(report.find(c.identity), std::string::npos);
        EXPECT_NE(report.find(kGrownSection + statistics + "\r\n <<< Internal Log >>>>>   Ptr=01E0 [016] \r\n"),
                  std::string::npos);
        EXPECT_EQ(report.find("Fly Height"), std::string::npos);
        EXPECT_EQ(report.substr(report.size() - std::strlen(c.codeChange)), c.codeChange);
        EXPECT_EQ(Cdbs(bus), DumpCdbs(0x5A, 0x4C, 0x1F, 0xE0));   // 32 + 254 entries of 32 bytes
    }
}

// Hardware error 44h, unit error 0A1Bh, as the report dumps it.
constexpr SenseCondition kFailure{keyHardwareError, 0x44, 0x00, 0x0A1B};
const std::string kFailureSense =
    "0000 : 70 00 04 00 00 00 00 18 00 00 00 00 44 00 00 00 : p...........D...\r\n"
    "0010 : 00 00 00 00 0A 1B 00 00 00 00 00 00 00 00 00 00 : ................\r\n"
    "\r\n";

TEST(LesDump, AFailingStepEndsTheReportWithItsErrorLine)
{
    struct Case {
        uint32_t command;      // of the dump, from 1
        std::string before;    // the report before the error line
        const char* line;
    };
    const Case cases[] = {
        {3, kHead, "Error occured on Start Unit. Sense Data follows...\r\n"},
        {5, kHead, "Error occured on Inquiry. Sense Data follows...\r\n"},
        {7, kHead + kInquirySection + kPage03Section, "Error occured on Mode Sense. Sense Data follows...\r\n"},
        {8, kHead + kInquirySection + kPage03Section + kModeSection,
         "Error occured on Read Defect Data while reading glist size. Sense Data follows...\r\n"},
        {9, kHead + kInquirySection + kPage03Section + kModeSection,
         "Error occured on Read Defect Data while reading glist. Sense Data follows...\r\n"},
        {10, kHead + kInquirySection + kPage03Section + kModeSection + kGrownSection,
         "Error occured on Log Sense 3F length . Sense Data may follow...\r\n"},
        {11, kHead + kInquirySection + kPage03Section + kModeSection + kGrownSection,
         "Error occured on Log Sense 3F. Sense Data may follow...\r\n"},
        {12, kHead + kInquirySection + kPage03Section + kModeSection + kGrownSection + kStatisticsSection,
         "Error occured on Log Sense 3A. Sense Data may follow...\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        for (FaultKind kind : {faultCheckCondition, faultDropOut}) {
            LesBus bus(emulatedBerylScsi);
            FaultRule rule;
            rule.kind = kind;
            rule.nth = bus.dumpCommand(c.command);
            rule.sense = kFailure;
            rule.dropMilliseconds = 60000;
            bus.emulated->faults().add(rule);
            EXPECT_EQ(bus.run(), rcFailed);
            // A transport failure has no sense to show.
            EXPECT_EQ(bus.report(), c.before + c.line + (kind == faultCheckCondition ? kFailureSense : ""));
            EXPECT_EQ(bus.emulated->recorder().requests().size(), c.command);
        }
    }
}

TEST(LesDump, ADriveWithoutPage03IsDumpedOn)
{
    LesBus bus(emulatedBerylScsi);
    FaultRule rule;
    rule.nth = bus.dumpCommand(6);
    rule.sense = kFailure;
    bus.emulated->faults().add(rule);
    EXPECT_EQ(bus.run(), rcOk);
    EXPECT_EQ(bus.report(), kHead + kInquirySection + "Error occured on Inquiry Page 0x03. Sense Data follows...\r\n" +
                                kFailureSense + kModeSection + kGrownSection + kStatisticsSection +
                                kInternalLogSection);
}

TEST(LesDump, LengthsPastTheBufferAskForTheBufferAndShowWhatCame)
{
    for (uint16_t length : {uint16_t{0xFFFF}, uint16_t{0xFFFC}}) {
        LesBus bus(emulatedBerylScsi);
        std::vector<uint8_t> page = FamilyStatisticsPage(bus.drive->profile());
        WriteBe16(&page[2], length);
        bus.drive->setVendorLogPage(0x3F, page);
        EXPECT_EQ(bus.run(), rcOk);
        EXPECT_EQ(bus.emulated->recorder().requests()[10].cdb,
                  (std::vector<uint8_t>{0x4D, 0, 0x7F, 0, 0, 0, 0, 0xF0, 0x00, 0}));
        EXPECT_EQ(bus.report(), kReport14);
    }

    // 8000 grown defects, 64000 bytes: 7679 of them reach the buffer.
    DiskConfig config = FamilyDiskConfig(emulatedBerylScsi);
    config.grownList.assign(8000, PhysicalSector{12, 1, 3});
    LesBus bus(emulatedBerylScsi, config);
    EXPECT_EQ(bus.run(), rcOk);
    EXPECT_EQ(bus.emulated->recorder().requests()[8].cdb, (std::vector<uint8_t>{0x37, 0, 0x0C, 0, 0, 0, 0, 0xF0, 0x00, 0}));
    const std::string report = bus.report();
    EXPECT_NE(report.find("<<< Grown Defect List >>>\nTotal Number of defects: 8000\n"), std::string::npos);
    EXPECT_NE(report.find("   7677    12    1   1728    7678    12    1   1728 \n\nDrive Statistics"), std::string::npos);
    EXPECT_EQ(report.find("   7679 "), std::string::npos);
}

TEST(LesDump, TheInternalLogIsAskedAndWalkedToTheClassLimit)
{
    std::vector<uint8_t> page(32 + 300 * 32, 0);
    std::memcpy(page.data(), "ERLG", 4);
    for (size_t i = 0; i < 300; ++i) {
        WriteLe16(&page[32 + 32 * i], static_cast<uint16_t>(i + 1));
        page[32 + 32 * i + 12] = 0x40;
    }
    struct Case {
        FamilyModel model;
        const char* last;
    };
    for (const Case& c : {Case{emulatedBerylScsi, "[159] 0079:30:00 "}, Case{emulatedTopazSsa, "[254] 0127:00:00 "}}) {
        LesBus bus(c.model);
        bus.drive->setVendorLogPage(0x3A, page);
        EXPECT_EQ(bus.run(), rcOk);
        const std::string report = bus.report();
        const size_t last = report.rfind('[');
        EXPECT_EQ(report.substr(last, 17), c.last);
        EXPECT_EQ(report.substr(report.size() - 16), "=== Log end ===\n");
    }
}

TEST(LesDump, AReportThatCannotBeCreatedOrWrittenGivesItsMessage)
{
    {
        LesBus bus(emulatedBerylScsi);
        bus.console.type("x");
        bus.path = ::testing::TempDir() + "no such folder/les.out";
        EXPECT_EQ(bus.run(), rcFileError);
        EXPECT_NE(ConsoleRowText(17).find("Could not open output file:"), std::string::npos);
        EXPECT_NE(ConsoleRowText(18).find("no such folder/les.out"), std::string::npos);
        EXPECT_TRUE(bus.emulated->recorder().requests().empty());
    }
    {
        LesBus bus(emulatedBerylScsi);
        bus.console.type("x");
        FileSizeLimit limit(kHead.size() + 100);
        EXPECT_EQ(bus.run(), rcFileError);
        EXPECT_NE(ConsoleRowText(17).find("Could not write output file:"), std::string::npos);
        EXPECT_EQ(bus.report(), kHead + kInquirySection.substr(0, 100));
        EXPECT_EQ(bus.emulated->recorder().requests().size(), 5u);   // nothing sent after the failed section
    }
}

TEST(LesDump, AReportThatCannotBeOpenedAgainEndsThatDumpAlone)
{
    LesBus bus(emulatedBerylScsi);
    bus.console.type("x");
    // Once the Inquiry section is written, the report becomes a folder.
    bus.beforeCommand = [&bus](const DeviceRequest& request) {
        if (request.cdb[0] == 0x12 && request.cdb[1] == 1) {
            std::remove(bus.path.c_str());
            mkdir(bus.path.c_str(), 0700);
        }
    };
    EXPECT_EQ(bus.run(), rcFileError);
    EXPECT_NE(ConsoleRowText(17).find("Could not open output file:"), std::string::npos);
    rmdir(bus.path.c_str());

    // The next drive's dump goes on as ever.
    bus.beforeCommand = nullptr;
    bus.path += ".next";
    EXPECT_EQ(bus.run(), rcOk);
    EXPECT_EQ(bus.report(), kReport14);
}

TEST(LesDump, TheDemoBusDumpsItsLogPageDrives)
{
    DumpBus demo;
    Settings().targetCount = 16;
    std::unique_ptr<BusManager> bus = BuildDemoBus();
    AdapterHandle handle{bus.get(), nullptr};
    TargetTable table;
    TargetTableScan(&handle, table);
    for (uint8_t id : {10, 11, 12}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(table[id].driveClass, id + 4);
        ScsiStatus status;
        DumpDrive drive{status, &handle, table[id]};
        const std::string path = ::testing::TempDir() + "les_demo" + std::to_string(id) + ".out";
        EXPECT_EQ(LesDump(drive, path), rcOk);
        std::remove(path.c_str());
    }
}

} // namespace
