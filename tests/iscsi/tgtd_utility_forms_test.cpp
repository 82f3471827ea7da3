#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/option_store.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "tests/iscsi/tgtd_lun_fixture.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/screen_reading.h"
#include "utility/utility_forms.h"

namespace {

// The drive utility forms: what a LUN keeps comes back, what tgtd does not
// offer is refused and reported. Output files go to a scratch directory.
struct TgtdUtilityForms : TgtdFormsTest {
    ScratchDirectory scratch;

    void SetUp() override
    {
        TgtdFormsTest::SetUp();
        for (const char* key : {"ReadName", "RdBufFName", "RDDFName"}) {
            std::string path = scratch.file(key);
            optionput(store, key, static_cast<uint16_t>(path.size() + 1), path.c_str());
        }
    }

    bool boxShown(const std::string& text) const { return wasShown(17, text); }
    bool senseShown(const std::string& text) const { return wasShown(21, text); }
};

TEST_F(TgtdUtilityForms, ReadTenReadsTheBlocksWrittenIntoABinaryFile)
{
    constexpr uint32_t kLba = 70000;
    constexpr uint16_t kBlocks = 8;
    std::vector<uint8_t> written(kBlocks * 512);
    for (size_t i = 0; i < written.size(); ++i) {
        written[i] = static_cast<uint8_t>(i * 7 + i / 512);
    }
    ScsiStatus status;
    ASSERT_EQ(ScsiWrite10(status, &adapter, 0, 0, 0, kLba, kBlocks, written, 512), rcOk);
    keysscript(console, "<CtrlBS>0<Tab><CtrlBS>70000<Tab><CtrlBS>8<Tab> <F2><F3>");
    EXPECT_EQ(Read10Run(&adapter, store), rcOk);
    EXPECT_EQ(scratch.read("ReadName"), std::string(written.begin(), written.end()));
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(TgtdUtilityForms, WhatTgtdDoesNotOfferIsReportedByName)
{
    using FormRun = uint16_t (*)(AdapterHandle*, OptionStore&);
    struct Case {
        const char* name;
        FormRun run;
        const char* keys;
        const char* box;
        const char* sense;
        uint16_t result;
    };
    const Case cases[] = {
        {"read defect data", ReadDefectDataRun, "<CtrlBS>0<Tab><Tab><Tab><Tab><CtrlBS>10<F2> ",
         "Check condition received on Read Defect Data.", "ILLEGAL REQUEST: Invalid command operation code",
         rcCommandError},
        {"read buffer", ReadBufferRun, "<CtrlBS>0<F2> ", "Check condition received on Read Buffer.",
         "ILLEGAL REQUEST: Invalid command operation code", rcCommandError},
        {"translate a block", DiagnosticScreen, "<CtrlBS>0<Tab> <Tab><Tab><Tab><CtrlBS>1000<F2> ",
         "Check condition received on Send Diagnostic.", "ILLEGAL REQUEST: Invalid field in CDB", rcCommandError},
        {"reassign a place", ReassignScreen, "<CtrlBS>0<Tab> <Tab><CtrlBS>1<F2> ",
         "Check condition received on Send Diagnostic.", "ILLEGAL REQUEST: Invalid field in CDB", rcCommandError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.shown.clear();
        keysscript(console, c.keys);
        EXPECT_EQ(c.run(&adapter, store), c.result);
        EXPECT_TRUE(boxShown(c.box));
        EXPECT_TRUE(senseShown(c.sense));
        EXPECT_EQ(console.keysLeft(), 0u);
    }
    EXPECT_TRUE(scratch.names().empty());
}

} // namespace
