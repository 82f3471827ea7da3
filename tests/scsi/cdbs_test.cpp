#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "scsi/cdbs.h"

namespace {

struct CdbCase {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> expected;
};

template <size_t N>
std::vector<uint8_t> bytesof(const std::array<uint8_t, N>& cdb)
{
    return {cdb.begin(), cdb.end()};
}

// The CDBs as the commands' fields name them, without a bus.
TEST(Cdbs, EachCommandLaysOutItsNamedFields)
{
    const CdbCase cases[] = {
        {"Read (10)", bytesof(CdbRead10({.lba = 0x01020304, .blockCount = 0x0506})),
         {0x28, 0, 1, 2, 3, 4, 0, 5, 6, 0}},
        // The same fields, whatever order the builder takes them in.
        {"Verify (10)", bytesof(CdbVerify10({.lba = 0x01020304, .blockCount = 0x0506})),
         {0x2F, 0, 1, 2, 3, 4, 0, 5, 6, 0}},
        {"Write (10) FUA DPO", bytesof(CdbWrite10({.fua = 1, .dpo = 1, .lba = 7, .blockCount = 1})),
         {0x2A, 0x18, 0, 0, 0, 7, 0, 0, 1, 0}},
        {"Write and Verify BYTCHK", bytesof(CdbWriteAndVerify({.byteCheck = 1, .lba = 9, .blockCount = 2})),
         {0x2E, 0x02, 0, 0, 0, 9, 0, 0, 2, 0}},
        {"Pre-Fetch immediate", bytesof(CdbPreFetch({.immediate = 1, .blockCount = 255, .lba = 0x10})),
         {0x34, 0x02, 0, 0, 0, 0x10, 0, 0, 0xFF, 0}},
        {"Read Capacity PMI 0 sends LBA 0", bytesof(CdbReadCapacity({.pmi = 0, .lba = 0xFFFF})),
         {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Read Capacity PMI 1", bytesof(CdbReadCapacity({.pmi = 1, .lba = 0x1234})),
         {0x25, 0, 0, 0, 0x12, 0x34, 0, 0, 1, 0}},
        {"Inquiry page 80h", bytesof(CdbInquiry({.evpd = 1, .pageCode = 0x80, .allocationLength = 255})),
         {0x12, 1, 0x80, 0, 0xFF, 0}},
        {"Start Stop Unit", bytesof(CdbStartStopUnit({.immediate = 1, .start = 1})), {0x1B, 1, 0, 0, 1, 0}},
        {"Write Buffer 24-bit fields",
         bytesof(CdbWriteBuffer({.mode = 0x15, .bufferId = 3, .offset = 0xAA123456, .length = 0x8000})),
         {0x3B, 0x05, 3, 0x12, 0x34, 0x56, 0x00, 0x80, 0x00, 0}},
        {"Send Diagnostic self-test", bytesof(CdbSendDiagnostic({.selfTest = 1})), {0x1D, 0x14, 0, 0, 0, 0}},
        {"Send Diagnostic page", bytesof(CdbSendDiagnostic({.selfTest = 0})), {0x1D, 0x10, 0, 0, 0x0E, 0}},
        {"Format Unit complete list", bytesof(CdbFormatUnit({.completeList = 1})), {0x04, 0x18, 0, 0, 0, 0}},
        {"Read Defect Data (10) bytes from index",
         bytesof(CdbReadDefectData10({.allocationLength = 0x1000, .glist = 1, .plist = 0, .format = 4})),
         {0x37, 0, 0x0C, 0, 0, 0, 0, 0x10, 0x00, 0}},
        {"Read Defect Data (12) physical sector",
         bytesof(CdbReadDefectData12({.allocationLength = 0x10000, .glist = 0, .plist = 1})),
         {0xB7, 0x15, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"Log Sense vendor", bytesof(CdbLogSense({.pageControl = 1, .pageCode = 0x3A, .parameterPointer = 2,
                                                  .allocationLength = 0x200, .vendor = 1})),
         {0x4D, 0, 0x7A, static_cast<uint8_t>(kVendorLogQualifier >> 8), static_cast<uint8_t>(kVendorLogQualifier), 0,
          2, 0x02, 0x00, 0}},
        {"Mode Sense (6) changeable", bytesof(CdbModeSense6({.pageControl = 1, .pageCode = 8, .allocationLength = 36})),
         {0x1A, 0, 0x48, 0, 36, 0}},
        {"Drive log read", bytesof(CdbReadDriveLog({.selector = 0x00000102, .recordCount = 3})),
         {0xE0, 0x02, 0, 0, 1, 2, 0, 0, 3, 0}},
        {"Change Definition other", bytesof(CdbChangeDefinition({.selector = 2})),
         {0x40, 0, 0x01, 0x03, 0, 0, 0, 0, 0, 0}},
    };
    for (const CdbCase& c : cases) {
        EXPECT_EQ(c.bytes, c.expected) << c.name;
    }
}

// The CDB functions are evaluated at compile time.
static_assert(CdbRead10({.lba = 1, .blockCount = 2})[5] == 1);
static_assert(CdbVerify10({.lba = 1, .blockCount = 2})[8] == 2);

} // namespace
