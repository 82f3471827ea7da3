#include <gtest/gtest.h>

#include <string>

#include "forms/option_store.h"
#include "platform/result_code.h"
#include "scsi/builders.h"
#include "scsi/program_settings.h"
#include "tests/iscsi/tgtd_lun_fixture.h"
#include "tests/support/screen_reading.h"
#include "utility/unit_commands.h"

namespace {

// The simple unit command forms of the main menu.
using TgtdForms = TgtdFormsTest;

TEST_F(TgtdForms, UnitCommandsSucceed)
{
    using FormRun = uint16_t (*)(AdapterHandle*, OptionStore&);
    struct Case {
        const char* name;
        FormRun run;
        const char* keys;
    };
    const Case cases[] = {
        {"test unit ready", TestUnitReadyRun, "<CtrlBS>0<F2>"},
        {"stop, immediate", StartStopUnitRun, "<CtrlBS>0<Tab> <Tab> <F2>"},
        {"start", StartStopUnitRun, "<CtrlBS>0<F2>"},
        {"inquiry", InquiryRun, "<CtrlBS>0<F2><F3>"},
    };
    for (const Case& c : cases) {
        store = OptionStore{};
        optionstoreinit(store);
        keysscript(console, c.keys);
        EXPECT_EQ(c.run(&adapter, store), rcOk) << c.name;
        EXPECT_EQ(console.keysLeft(), 0u) << c.name;
    }
    EXPECT_TRUE(wasShown(8, "VIRTUAL-DISK"));
}

TEST_F(TgtdForms, ReadCapacityShowsTheLun)
{
    keysscript(console, "<CtrlBS>0<F2>x");
    EXPECT_EQ(ReadCapacityRun(&adapter, store), rcOk);
    // The fixture's LUN: 64 MiB of 512-byte blocks.
    EXPECT_EQ(cells(17, 21, 39), "         LBA:  131071        0x1ffff   ");
    EXPECT_EQ(cells(19, 21, 39), "Block Length:  512           0x200     ");
}

} // namespace
