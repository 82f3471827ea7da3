#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scsi/sense_names.h"

namespace {

TEST(SenseNames, EveryKeyHasItsName)
{
    const char* names[] = {"NO SENSE",       "RECOVERED ERROR", "NOT READY",      "MEDIUM ERROR",
                           "HARDWARE ERROR", "ILLEGAL REQUEST", "UNIT ATTENTION", "DATA PROTECT",
                           "BLANK CHECK",    "VENDOR SPECIFIC", "COPY ABORTED",   "ABORTED COMMAND",
                           "EQUAL",          "VOLUME OVERFLOW", "MISCOMPARE",     "COMPLETED"};
    for (uint8_t key = 0; key < 16; ++key) {
        EXPECT_EQ(SenseKeyName(key), names[key]) << int{key};
    }
    EXPECT_EQ(SenseKeyName(0xE3), "MEDIUM ERROR");   // the flag bits beside the key do not count
}

TEST(SenseNames, CodesAndQualifiersInWords)
{
    struct Case {
        uint8_t asc, ascq;
        const char* text;
    };
    const Case cases[] = {
        {0x00, 0x00, "No additional sense information"},
        {0x00, 0x06, "I/O process terminated"},
        {0x00, 0x22, "Deferred microcode is pending"},
        {0x01, 0x00, "No index/sector signal"},
        {0x02, 0x00, "No seek complete"},
        {0x03, 0x00, "Peripheral device write fault"},
        {0x04, 0x00, "Logical unit not ready, cause not reportable"},
        {0x04, 0x01, "Logical unit is in process of becoming ready"},
        {0x04, 0x02, "Logical unit not ready, initializing command required"},
        {0x04, 0x04, "Logical unit not ready, format in progress"},
        {0x04, 0x25, "Depopulation restoration in progress"},
        {0x0C, 0x00, "Write error"},
        {0x0C, 0x02, "Write error - auto reallocation failed"},
        {0x11, 0x00, "Unrecovered read error"},
        {0x11, 0x04, "Unrecovered read error - auto reallocate failed"},
        {0x14, 0x01, "Record not found"},
        {0x15, 0x01, "Mechanical positioning error"},
        {0x17, 0x01, "Recovered data with retries"},
        {0x18, 0x00, "Recovered data with error correction applied"},
        {0x19, 0x00, "Defect list error"},
        {0x1A, 0x00, "Parameter list length error"},
        {0x1C, 0x02, "Grown defect list not found"},
        {0x1D, 0x00, "Miscompare during verify operation"},
        {0x20, 0x00, "Invalid command operation code"},
        {0x21, 0x00, "Logical block address out of range"},
        {0x24, 0x00, "Invalid field in CDB"},
        {0x25, 0x00, "Logical unit not supported"},
        {0x26, 0x00, "Invalid field in parameter list"},
        {0x26, 0x02, "Parameter value invalid"},
        {0x27, 0x00, "Write protected"},
        {0x28, 0x00, "Not ready to ready change, medium may have changed"},
        {0x29, 0x00, "Power on, reset, or bus device reset occurred"},
        {0x29, 0x02, "SCSI bus reset occurred"},
        {0x2A, 0x01, "Mode parameters changed"},
        {0x31, 0x00, "Medium format corrupted"},
        {0x32, 0x00, "No defect spare location available"},
        {0x3A, 0x00, "Medium not present"},
        {0x3F, 0x01, "Microcode has been changed"},
        {0x3F, 0x02, "Changed operating definition"},
        {0x40, 0x00, "RAM failure"},
        {0x44, 0x00, "Internal target failure"},
        {0x47, 0x00, "SCSI parity error"},
        {0x4E, 0x00, "Overlapped commands attempted"},
        {0x5D, 0x00, "Failure prediction threshold exceeded"},
        {0x5D, 0x12, "Hardware impending failure, data error rate high"},
        {0x5D, 0x6C, "Firmware impending failure, calibration retries"},
        {0x5D, 0xFF, "Failure prediction threshold exceeded (false)"},
        {0x74, 0x79, "Security conflict in translated device"},
        // Numbered ranges: the qualifier is the number.
        {0x40, 0x01, "Diagnostic failure on component 01h"},
        {0x40, 0x85, "Diagnostic failure on component 85h"},
        {0x40, 0xFF, "Diagnostic failure on component FFh"},
        {0x4D, 0x00, "Tagged overlapped commands, task tag 00h"},
        {0x4D, 0x3C, "Tagged overlapped commands, task tag 3Ch"},
        {0x70, 0x07, "Decompression exception short algorithm ID 07h"},
        // Vendor codes and qualifiers, and codes the list leaves unassigned.
        {0x80, 0x00, "Vendor specific additional sense 80h/00h"},
        {0xC4, 0x12, "Vendor specific additional sense C4h/12h"},
        {0x11, 0x81, "Vendor specific additional sense 11h/81h"},
        {0x7F, 0x00, "Unknown additional sense code 7Fh/00h"},
        {0x04, 0x0F, "Unknown additional sense code 04h/0Fh"},
        {0x3C, 0x00, "Unknown additional sense code 3Ch/00h"},
        {0x75, 0x00, "Unknown additional sense code 75h/00h"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdditionalSenseText(c.asc, c.ascq), c.text) << std::hex << int{c.asc} << "/" << int{c.ascq};
    }
}

TEST(SenseNames, EveryDescriptionFitsTheRowItIsShownOn)
{
    for (int asc = 0; asc < 256; ++asc) {
        for (int ascq = 0; ascq < 256; ++ascq) {
            std::string text = AdditionalSenseText(static_cast<uint8_t>(asc), static_cast<uint8_t>(ascq));
            ASSERT_LE(text.size() + 2 + std::string_view("ILLEGAL REQUEST").size(), kSenseDescriptionLimit)
                << text;
        }
    }
}

std::vector<uint8_t> fixedsense(uint8_t responseCode, uint8_t key, uint8_t asc, uint8_t ascq)
{
    std::vector<uint8_t> sense(32, 0);
    sense[0] = responseCode;
    sense[2] = key;
    sense[7] = 0x18;
    sense[12] = asc;
    sense[13] = ascq;
    return sense;
}

TEST(SenseNames, FixedAndDescriptorSenseAreNamed)
{
    EXPECT_EQ(SenseDescription(fixedsense(0x70, 0x03, 0x11, 0x00)), "MEDIUM ERROR: Unrecovered read error");
    EXPECT_EQ(SenseDescription(fixedsense(0xF0, 0x06, 0x29, 0x00)),   // valid bit set
              "UNIT ATTENTION: Power on, reset, or bus device reset occurred");
    EXPECT_EQ(SenseDescription(fixedsense(0x71, 0x04, 0x44, 0x00)), "HARDWARE ERROR: Internal target failure");
    const std::vector<uint8_t> descriptor = {0x72, 0x05, 0x24, 0x00, 0, 0, 0, 0};
    EXPECT_EQ(SenseDescription(descriptor), "ILLEGAL REQUEST: Invalid field in CDB");
    EXPECT_EQ(SenseDescription(std::vector<uint8_t>{0x73, 0x01, 0x5D, 0x00}),
              "RECOVERED ERROR: Failure prediction threshold exceeded");
}

TEST(SenseNames, SenseThatStopsShortOrIsNoStandardFormatIsNamedAsFarAsItGoes)
{
    std::vector<uint8_t> noCodes = fixedsense(0x70, 0x02, 0x04, 0x01);
    noCodes[7] = 5;   // the additional length stops before the codes
    EXPECT_EQ(SenseDescription(noCodes), "NOT READY");
    EXPECT_EQ(SenseDescription(std::vector<uint8_t>{0x70, 0x00, 0x03, 0, 0, 0, 0, 0x0A}), "MEDIUM ERROR");
    EXPECT_EQ(SenseDescription(std::vector<uint8_t>{0x72, 0x07}), "DATA PROTECT");
    EXPECT_EQ(SenseDescription(std::vector<uint8_t>{0x70, 0x00}), "");
    EXPECT_EQ(SenseDescription(std::vector<uint8_t>{}), "");
    EXPECT_EQ(SenseDescription(std::vector<uint8_t>(32, 0)), "");          // nothing was returned
    EXPECT_EQ(SenseDescription(fixedsense(0x7F, 0x03, 0x11, 0x00)), "");  // vendor specific format
}

} // namespace
