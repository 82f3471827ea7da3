#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logdump/dump_sections.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "tests/logdump/answer_device.h"
#include "tests/logdump/string_writer.h"

namespace {

void Put(std::vector<uint8_t>& bytes, size_t at, const std::string& text)
{
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Standard Inquiry data of a drive of the later classes; the serial number
// holds a quote and a control byte, the EC levels end in a zero byte.
std::vector<uint8_t> LaterInquiry(const std::string& dayOfYear = "060", const std::string& year = "98")
{
    std::vector<uint8_t> data(158, 0);
    Put(data, 8, "ORVANE  DGN-712S        ");
    Put(data, 32, "G721");
    Put(data, 36, std::string("GS12'007\x01" "4"));
    Put(data, 46, "86H4172MCL");
    Put(data, 98, "09RI");
    Put(data, 102, year);
    Put(data, 104, dayOfYear);
    Put(data, 114, "09N3904ASSY1");
    Put(data, 126, "EC H12345");
    Put(data, 136, "09N3911CARD1");
    Put(data, 148, "EC F54321");
    return data;
}

std::vector<uint8_t> Page(uint8_t code, size_t length, size_t at, const std::string& text)
{
    std::vector<uint8_t> page(length, 0);
    page[1] = code;
    page[3] = static_cast<uint8_t>(length - 4);
    Put(page, at, text);
    return page;
}

std::vector<uint8_t> Page03(uint32_t loadId, const std::string& servo)
{
    std::vector<uint8_t> page = Page(0x03, 40, 24, "75G3090ROS01" + servo);
    page[8] = static_cast<uint8_t>(loadId >> 24);
    page[9] = static_cast<uint8_t>(loadId >> 16);
    page[10] = static_cast<uint8_t>(loadId >> 8);
    page[11] = static_cast<uint8_t>(loadId);
    return page;
}

struct IdentityRun : AnswerBus {
    explicit IdentityRun(int16_t driveClass) : entry(Entry(driveClass))
    {
        entry.loadId = 0x510C0D01;
        summary.timeText = "10:20:30";
        summary.month = 5;
        summary.day = 14;
        summary.year = 24;
    }
    uint16_t run()
    {
        DumpDrive drive{status, &handle, entry};
        DumpFiles files{report, &csv};
        return DumpIdentification(drive, files, buffer, summary);
    }
    TargetEntry entry;
    DumpSummary summary;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(40000, 0xEE);
    StringWriter report;
    StringWriter csv{"logcsv3.out"};
};

TEST(IdentificationSection, LaterClassesShowTheirFieldsAndVitalProductPages)
{
    IdentityRun run(12);
    run.device->inquiry(0, 0, LaterInquiry());
    run.device->inquiry(1, 0x03, Page03(0x510C0D01, "S1B7"));
    run.device->inquiry(1, 0x80, Page(0x80, 40, 4, "      GS12000744"));
    std::vector<uint8_t> d1 = Page(0xD1, 84, 4, "MEDIA 95MM 3D");
    Put(d1, 20, "MTR0000744");
    Put(d1, 36, "FLX0000744");
    Put(d1, 52, "ACT0000744");
    run.device->inquiry(1, 0xD1, d1);
    run.device->inquiry(1, 0xD2, Page(0xD2, 36, 4, "CRD0000744"));
    EXPECT_EQ(run.run(), rcOk);
    EXPECT_EQ(run.report.text(), "                 Serial No. = GS12'007 4"
                                 "\n         Page 80 Serial No. =       GS12000744"
                                 "\n   Microcode Revision Level = G721"
                                 "\n         Microcode Load P/N = 86H4172MCL"
                                 "\n   ROS Servo Revision Level = S1B7"
                                 "\n          Vendor/Product ID = ORVANE  DGN-712S        "
                                 "\n       Plant of Manufacture = 09RI"
                                 "\n        Date of Manufacture = 03/01/98"
                                 "\n               Assembly P/N = 09N3904ASSY1"
                                 "\n                Assembly EC = EC H12345 "
                                 "\n          Card Assembly P/N = 09N3911CARD1"
                                 "\n           Card Assembly EC = EC F54321 "
                                 "\n      Media Disk Definition = MEDIA 95MM 3D   "
                                 "\n        Motor Serial Number = MTR0000744      "
                                 "\nFlex Assembly Serial Number = FLX0000744      "
                                 "\n     Actuator Serial Number = ACT0000744      "
                                 "\n         Card Serial Number = CRD0000744      "
                                 "\n");
    EXPECT_EQ(run.csv.text(), "'0000' '09N3904ASSY1 ' '09RI' 'GS12 007 4' '05/14/24' '10:20:30' '1'\n"
                              "'0001' 'ZEPHALIN_11.0E' 'Beta ' '05/14/24' '10:20:30' 'GS12 007 4' 'G721' '86H4172MCL'"
                              " 'S1B7' 'ORVANE  DGN-712S        ' '09RI' '03/01/98' '09N3904ASSY1' 'EC H12345 '"
                              " '09N3911CARD1' 'EC F54321 ' \n"
                              "'0002' '510C0D01'\n");
    EXPECT_EQ(std::string(run.summary.serial.begin(), run.summary.serial.begin() + 11),
              std::string("GS12'007\x01" "4\0", 11));
}

TEST(IdentificationSection, EarlyClassesShowRevisionsAndNoVitalProductPagesBeyondSerial)
{
    IdentityRun run(9);
    std::vector<uint8_t> inquiry(158, 0);
    Put(inquiry, 8, "ORVANE  DQT-409S        ");
    Put(inquiry, 32, "A1B2QS90000475G3091RAM01");
    Put(inquiry, 98, "0980961000");   // plant, year 96, day 100 of a leap year
    run.device->inquiry(0, 0, inquiry);
    run.device->inquiry(1, 0x03, Page03(0x51090A01, "S0A4"));
    run.device->inquiry(1, 0x80, Page(0x80, 40, 12, "QS900004"));
    EXPECT_EQ(run.run(), rcOk);
    EXPECT_EQ(run.report.text(), "               Serial No. = QS900004"
                                 "\n       Page 80 Serial No. = QS900004"
                                 "\n       ROS Revision Level = A1"
                                 "\n  RAM Load Revision Level = B2"
                                 "\n       RAM uCode Load P/N = 75G3091RAM01"
                                 "\n       ROS uCode Load P/N = 75G3090ROS01"
                                 "\n   ROS Servo Revision Level = S0A4"
                                 "\n          Vendor/Product ID = ORVANE  DQT-409S        "
                                 "\n       Plant of Manufacture = 0980"
                                 "\n        Date of Manufacture = 04/09/96"
                                 "\n               Assembly P/N =             "
                                 "\n                Assembly EC =           "
                                 "\n          Card Assembly P/N =             "
                                 "\n           Card Assembly EC =           ");
    EXPECT_EQ(run.csv.text(), "'0000' ' ' '0980' 'QS90000475' '05/14/24' '10:20:30' '1'\n"
                              "'0001' 'ZEPHALIN_11.0E' 'Beta ' '05/14/24' '10:20:30' 'QS90000475' 'A1' 'B2'"
                              " '75G3091RAM01' '75G3090ROS01' 'S0A4' 'ORVANE  DQT-409S        ' '0980' '04/09/96'"
                              " '            ' '          ' '            ' '          ' \n"
                              "'0002' '510C0D01'\n");
    for (const auto& cdb : run.device->cdbs)
        EXPECT_FALSE(cdb[0] == 0x12 && (cdb[2] == 0xD1 || cdb[2] == 0xD2));
}

TEST(IdentificationSection, MissingVitalProductPagesAreSaidAndZeroedBuffersShowBlanks)
{
    // Page D1h refused; page D2h "answered" without data, as the stand-alone
    // file does; a standard Inquiry that ends after the assembly number.
    IdentityRun run(13);
    std::vector<uint8_t> inquiry = LaterInquiry();
    inquiry.resize(126);
    run.device->inquiry(0, 0, inquiry);
    run.device->inquiry(1, 0x03, Page03(0x510D0E01, "S1B7"));
    run.device->inquiry(1, 0x80, {});
    run.device->inquiry(1, 0xD2, {});
    EXPECT_EQ(run.run(), rcOk);
    const std::string& text = run.report.text();
    EXPECT_NE(text.find("\n         Page 80 Serial No. =                 \n"), std::string::npos);
    EXPECT_NE(text.find("\n                Assembly EC =           \n          Card Assembly P/N =             \n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 94), "\n      Inq Page 0xD1 information not available"
                                              "\n         Card Serial Number =                 \n");
}

TEST(IdentificationSection, DatesOfManufactureByDayOfYear)
{
    struct Case {
        const char* day;
        const char* year;
        const char* date;
    };
    const Case cases[] = {
        {"060", "00", "02/29/00"}, {"060", "97", "03/01/97"}, {"000", "97", "13/99/97"},
        {"366", "97", "13/99/97"}, {"366", "96", "12/31/96"}, {"001", "01", "01/01/01"},
    };
    for (const Case& c : cases) {
        IdentityRun run(11);
        run.device->inquiry(0, 0, LaterInquiry(c.day, c.year));
        run.device->inquiry(1, 0x03, Page03(1, "S1B7"));
        run.device->inquiry(1, 0x80, {});
        run.device->inquiry(1, 0xD1, {});
        run.device->inquiry(1, 0xD2, {});
        EXPECT_EQ(run.run(), rcOk) << c.day;
        EXPECT_NE(run.report.text().find(std::string("Date of Manufacture = ") + c.date + "\n"), std::string::npos)
            << c.day << "/" << c.year;
    }
}

TEST(IdentificationSection, AFailedInquiryIsReportedAndNothingIsWritten)
{
    IdentityRun run(12);
    run.device->inquiry(0, 0, LaterInquiry());
    run.device->inquiry(1, 0x03, Page03(1, "S1B7"));
    run.device->fail(AnswerDevice::Key(0x12, 1, 0x80), 0x0134);
    run.console.type("x");
    EXPECT_EQ(run.run(), rcCommandError);
    EXPECT_NE(ConsoleRowText(17).find("Inquiry"), std::string::npos);
    EXPECT_EQ(run.report.text(), "");
    EXPECT_EQ(run.csv.text(), "");
}

TEST(IdentificationSection, AFailedWriteEndsTheSectionWithItsMessage)
{
    IdentityRun run(11);
    run.device->inquiry(0, 0, LaterInquiry());
    run.device->inquiry(1, 0x03, Page03(1, "S1B7"));
    run.device->inquiry(1, 0x80, {});
    run.csv.failFrom = 0;
    run.console.type("x");
    EXPECT_EQ(run.run(), rcFileError);
    EXPECT_NE(ConsoleRowText(17).find("Could not write output file:"), std::string::npos);
    EXPECT_NE(ConsoleRowText(18).find("logcsv3.out"), std::string::npos);
}

// Mode Sense data: header, the block descriptor when there is one, pages.
struct ModeRun : AnswerBus {
    ModeRun() : entry(Entry(12)) {}
    uint16_t run(std::vector<uint8_t> data)
    {
        device->answer(AnswerDevice::Key(0x1A, 0, 0x3F), std::move(data));
        DumpDrive drive{status, &handle, entry};
        DumpFiles files{report, &csv};
        return DumpModeParameters(drive, files, buffer, values);
    }
    TargetEntry entry;
    std::vector<uint8_t> buffer = std::vector<uint8_t>(40000, 0xEE);
    StringWriter report;
    StringWriter csv;
    ModeValues values{7, 7};
};

const std::string kModeHead = "\n            Current Mode Parameters\n            -----------------------\n header: ";

TEST(ModeSection, HeaderDescriptorAndEachPage)
{
    ModeRun run;
    EXPECT_EQ(run.run({0x1F, 0x00, 0x10, 0x08, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x81, 0x0A, 0x00,
                       0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x08, 0x06, 0x10, 0x00, 0xFF, 0xFF,
                       0x00, 0x00}),
              rcOk);
    EXPECT_EQ(run.report.text(), kModeHead + " 1F 00 10 08 00 20 00 00 00 00 02 00\n"
                                             "Pg 01: 81 0A 00 01 02 03 04 05 06 07 08 09 \n"
                                             "Pg 08: 08 06 10 00 FF FF 00 00 \n"
                                             "\n\n\n               Block Size = 512"
                                             "\n   File Capacity (Blocks) = 2097152\n");
    EXPECT_EQ(run.csv.text(), "'0199' '1F' '00' '10' '08' '00' '20' '00' '00' '00' '00' '02' '00' \n"
                              "'0101' '81' '0A' '00' '01' '02' '03' '04' '05' '06' '07' '08' '09' \n"
                              "'0108' '08' '06' '10' '00' 'FF' 'FF' '00' '00' \n");
    EXPECT_EQ(run.values.blockSize, 512u);
    EXPECT_EQ(run.values.capacity, 2097152u);
}

TEST(ModeSection, DataWithoutABlockDescriptorHasItsPagesFromByteFour)
{
    ModeRun run;
    EXPECT_EQ(run.run({0x0B, 0x00, 0x00, 0x00, 0x00, 0x06, 0xA0, 0x00, 0x10, 0x00, 0x05, 0x00}), rcOk);
    EXPECT_EQ(run.report.text(), kModeHead + " 0B 00 00 00\n"
                                             "Pg 00: 00 06 A0 00 10 00 05 00 \n"
                                             "\n\n\n               Block Size = 0"
                                             "\n   File Capacity (Blocks) = 0\n");
    EXPECT_EQ(run.csv.text(), "'0199' '0B' '00' '00' '00' \n'0100' '00' '06' 'A0' '00' '10' '00' '05' '00' \n");
    EXPECT_EQ(run.values.blockSize, 0u);
}

TEST(ModeSection, OnlyPagesWhollyWithinTheDataArePrinted)
{
    ModeRun run;
    // A second page whose length runs past the 24 bytes returned; then no page at all.
    EXPECT_EQ(run.run({0x17, 0x00, 0x00, 0x08, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08, 0x04, 0x11,
                       0x22, 0x33, 0x44, 0x01, 0x0A, 0x55, 0x66, 0x77, 0x88}),
              rcOk);
    EXPECT_EQ(run.report.text(), kModeHead + " 17 00 00 08 00 00 10 00 00 00 02 00\n"
                                             "Pg 08: 08 04 11 22 33 44 \n"
                                             "\n\n\n               Block Size = 512"
                                             "\n   File Capacity (Blocks) = 4096\n");
    ModeRun empty;
    EXPECT_EQ(empty.run({0x0B, 0x00, 0x00, 0x08, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x02, 0x00}), rcOk);
    EXPECT_EQ(empty.report.text(), kModeHead + " 0B 00 00 08 00 00 10 00 00 00 02 00\n"
                                               "\n\n\n               Block Size = 512"
                                               "\n   File Capacity (Blocks) = 4096\n");
    EXPECT_EQ(empty.csv.text(), "'0199' '0B' '00' '00' '08' '00' '00' '10' '00' '00' '00' '02' '00' \n");
}

TEST(ModeSection, AFailedModeSenseIsSaidInTheReportAndTheDumpGoesOn)
{
    ModeRun run;
    run.device->fail(AnswerDevice::Key(0x1A, 0, 0x3F), 0x0130);
    run.console.type("x");
    DumpDrive drive{run.status, &run.handle, run.entry};
    DumpFiles files{run.report, &run.csv};
    EXPECT_EQ(DumpModeParameters(drive, files, run.buffer, run.values), rcOk);
    EXPECT_NE(ConsoleRowText(17).find("Mode Sense (I)"), std::string::npos);
    EXPECT_EQ(run.report.text(), "\n ****************************************"
                                 "\n *Unable to dump Current Mode Parameters*"
                                 "\n ****************************************"
                                 "\n ");
    EXPECT_EQ(run.csv.text(), "");
    EXPECT_EQ(run.values.blockSize, 0u);
    EXPECT_EQ(run.values.capacity, 0u);
}

} // namespace
