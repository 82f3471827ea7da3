#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/fake_sg.h"
#include "tests/utility/format_fixture.h"
#include "utility/format_unit_form.h"

namespace {

// Mode Sense of page 0: header, one block descriptor (1000 blocks of 512
// bytes) and a vendor page 0 of 14 bytes; every other command answered good.
SgAnswer formattable(const std::vector<uint8_t>& cdb)
{
    SgAnswer answer;
    if (cdb[0] == 0x1A) {
        constexpr uint8_t kHead[] = {27, 0, 0, 8, 0, 0, 0x03, 0xE8, 0, 0, 0x02, 0x00, 0x00, 14};
        answer.data.assign(28, 0);
        std::copy(std::begin(kHead), std::end(kHead), answer.data.begin());
    }
    return answer;
}

struct FormatOfMounted : FakeKernel, FormatTest {};

TEST_F(FormatOfMounted, IsRefusedBeforeAnythingChanges)
{
    std::unique_ptr<ScsiDevice> device = FakeMountedDevice(sg, formattable);
    ASSERT_NE(device, nullptr);
    bus.attach(0, 1, std::move(device));
    table[1].driveClass = 10;

    keysscript(console, "<Tab> <F2>y<Enter><Enter>");
    EXPECT_EQ(FormatScreen(table, &handle, store), rcFailed);
    EXPECT_TRUE(boxShown("Check condition received on Mode Select - Target 1."));
    EXPECT_TRUE(wasShown(21, "DATA PROTECT: Write protected"));
    EXPECT_TRUE(wasShown(7, "Error"));
    // The reads reached the device; the Mode Select and the Format Unit never did.
    std::vector<uint8_t> opcodes;
    for (const std::vector<uint8_t>& cdb : sg.cdbs) {
        opcodes.push_back(cdb[0]);
    }
    EXPECT_EQ(opcodes, (std::vector<uint8_t>{0x1A, 0x00, 0x1A}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
