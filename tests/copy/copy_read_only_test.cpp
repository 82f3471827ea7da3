#include <string>
#include <vector>

#include "tests/copy/copy_fixture.h"
#include "tests/support/fake_sg.h"

namespace {

// Read Capacity of 100 blocks of 512 bytes; every other command answered good without data.
SgAnswer smalldrive(const std::vector<uint8_t>& cdb)
{
    SgAnswer answer;
    if (cdb[0] == 0x25) {
        answer.data = {0, 0, 0, 99, 0, 0, 2, 0};
    }
    return answer;
}

struct CopyOntoMounted : FakeKernel, CopyTest {};

TEST_F(CopyOntoMounted, IsRefusedBeforeAnyDataMoves)
{
    std::unique_ptr<ScsiDevice> device = FakeMountedDevice(sg, smalldrive);
    ASSERT_NE(device, nullptr);
    bus.attach(0, 1, std::move(device));
    disk(0, 100);

    EXPECT_EQ(copy(0, 1, "<F2>y", "<Enter><F3>"), rcLeft);
    EXPECT_TRUE(boxShown("Check condition received on StartStopUnit - Target."));
    EXPECT_TRUE(wasShown(21, "DATA PROTECT: Write protected"));
    // The refused start was the copy's only command to the device; the source was only started.
    EXPECT_TRUE(sg.cdbs.empty());
    EXPECT_EQ(cdbs(0), (std::vector<Bytes>{{0x1B, 0, 0, 0, 1, 0}}));
}

} // namespace
