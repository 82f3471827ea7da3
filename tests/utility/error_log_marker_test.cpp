#include <string>
#include <vector>

#include "emulator/drive_catalog.h"
#include "emulator/family_drive.h"
#include "emulator/family_profile.h"
#include "platform/clock.h"
#include "tests/utility/drive_utility_fixture.h"
#include "utility/error_log_marker.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const ErrorLogMarkerBytes& marker)
{
    return Bytes(marker.begin(), marker.end());
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

TEST(ErrorLogMarker, TheDateAndTimeWithoutSecondsOrTheTextZeroFilled)
{
    TestClock clock(CalendarTime{1996, 3, 5, 14, 7, 33, 2});
    TestClockScope scope(clock);
    EXPECT_EQ(bytesOf(ErrorLogMarkerOf(errorLogDateTime, "ignored")), bytesOf("03/05/96 14:07  "));
    EXPECT_EQ(bytesOf(ErrorLogMarkerOf(errorLogText, "Hello World")), bytesOf(std::string("Hello World\0\0\0\0\0", 16)));
    EXPECT_EQ(bytesOf(ErrorLogMarkerOf(errorLogText, "ABCDEFGHIJKLMNOP")), bytesOf("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(bytesOf(ErrorLogMarkerOf(errorLogText, "ABCDEFGHIJKLMNOPQRST")), bytesOf("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(bytesOf(ErrorLogMarkerOf(errorLogText, std::string_view("ab\0cd", 5))), bytesOf(std::string("ab", 2) + std::string(14, '\0')));

    TestClock newYear(CalendarTime{2007, 12, 31, 0, 5, 0, 1});
    TestClockScope again(newYear);
    EXPECT_EQ(bytesOf(ErrorLogMarkerOf(errorLogDateTime, "")), bytesOf("12/31/07 00:05  "));
}

TEST_F(DriveUtilityTest, TheMarkerGoesOutInOneVendorWriteBuffer)
{
    std::string message;
    auto device = MakeEmulatedDrive(kFamilyModelNames[0], 0, 0, message);
    ASSERT_NE(device, nullptr) << message;
    auto* family = dynamic_cast<FamilyDrive*>(&device->disk());
    ASSERT_NE(family, nullptr);
    useDrive(std::move(device));

    const ErrorLogMarkerBytes marker = ErrorLogMarkerOf(errorLogText, "Hello World");
    ASSERT_EQ(ErrorLogMarkerSend(&handle, kDriveId, marker), rcOk);
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x3B, 0x01, 0xF6, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00}}));
    EXPECT_EQ(drive->recorder().requests()[0].dataOut, bytesOf(marker));
    ASSERT_EQ(family->markers().size(), 1u);
    EXPECT_EQ(bytesOf(family->markers()[0]), bytesOf(marker));
}

TEST_F(DriveUtilityTest, AMarkerTheDriveRefusesIsReported)
{
    keysscript(console, "xx");
    EXPECT_EQ(ErrorLogMarkerSend(&handle, kDriveId, ErrorLogMarkerOf(errorLogText, "x")), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Mark Error Log."));
    console.shown.clear();
    EXPECT_EQ(ErrorLogMarkerSend(&handle, 5, ErrorLogMarkerOf(errorLogText, "x")), rcFailed);
    EXPECT_TRUE(boxShown("SCSI Bus or Controller Error"));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
