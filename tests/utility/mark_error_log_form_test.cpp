#include <cstring>
#include <string>
#include <vector>

#include "emulator/drive_catalog.h"
#include "emulator/family_profile.h"
#include "platform/clock.h"
#include "tests/utility/drive_utility_fixture.h"
#include "utility/utility_forms.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A family drive, which keeps the markers it is sent, at the drive's ID.
struct MarkErrorLogFormTest : DriveUtilityTest {
    void SetUp() override
    {
        DriveUtilityTest::SetUp();
        std::string message;
        auto device = MakeEmulatedDrive(kFamilyModelNames[0], 0, 0, message);
        ASSERT_NE(device, nullptr) << message;
        useDrive(std::move(device));
    }
    std::string markerSent() const
    {
        const auto& requests = drive->recorder().requests();
        return requests.empty() ? std::string() : std::string(requests[0].dataOut.begin(), requests[0].dataOut.end());
    }
    std::string storedText(const char* key) const
    {
        char text[200] = {};
        return optionget(store, key, sizeof text, text) > 0 ? std::string(text) : std::string("(none)");
    }
    bool has(const char* key) const
    {
        uint32_t value = 0;
        return optionget(store, key, 4, &value) > 0;
    }
};

TEST_F(MarkErrorLogFormTest, ANewcomerSeesTheDateFormatAndF3StoresNothingMore)
{
    keysscript(console, "<F3>");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), kFormLeft);
    EXPECT_EQ(cells(8, 30, 13), "Target ID 0  ");
    EXPECT_EQ(cells(11, 30, 27), "Format    System Date/Time ");
    EXPECT_EQ(cells(13, 1, 80), std::string(80, ' '));
    EXPECT_EQ(store.entries.size(), 2u);   // read while the form was built
    EXPECT_EQ(storedText("LogMsg"), "Your message");
    char message[200];
    EXPECT_EQ(optionget(store, "LogMsg", sizeof message, message), 13);
    EXPECT_FALSE(has("LogFormat"));
    EXPECT_TRUE(cdbs().empty());
}

TEST_F(MarkErrorLogFormTest, SpaceAndTabShowTheMessageAndASecondTabReachesIt)
{
    keysscript(console, "<CtrlBS>2<Tab> <Tab><Tab><CtrlBS>Hello World<F2>");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), rcOk);
    EXPECT_TRUE(wasShown(13, "                             Message   Your message"));
    EXPECT_EQ(cdbs(), (std::vector<Bytes>{{0x3B, 0x01, 0xF6, 0, 0, 0, 0, 0, 0x10, 0}}));
    EXPECT_EQ(markerSent(), std::string("Hello World\0\0\0\0\0", 16));
    EXPECT_EQ(stored("LogFormat"), 1u);
    EXPECT_EQ(storedText("LogMsg"), "Hello World");
    EXPECT_EQ(stored("TargetID"), 2u);
}

TEST_F(MarkErrorLogFormTest, BackOnTheDateTheRowIsBlankedAndTheTextKept)
{
    TestClock clock(CalendarTime{1996, 3, 5, 14, 7, 33, 2});
    TestClockScope scope(clock);
    keysscript(console, "<CtrlBS>2<Tab> <Tab><Tab><CtrlBS>Kept text<ShiftTab> <Tab><F2>");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), rcOk);
    EXPECT_EQ(markerSent(), "03/05/96 14:07  ");
    EXPECT_EQ(cells(13, 1, 80), std::string(80, ' '));
    EXPECT_EQ(stored("LogFormat"), 0u);
    EXPECT_EQ(storedText("LogMsg"), "Kept text");
}

TEST_F(MarkErrorLogFormTest, TheStoredFormatIsNotReadAndALongMessageIsCutTo16)
{
    uint16_t text = 1;
    optionput(store, "LogFormat", 2, &text);
    const char* longMessage = "ABCDEFGHIJKLMNOPQRST";
    optionput(store, "LogMsg", static_cast<uint16_t>(std::strlen(longMessage) + 1), longMessage);
    keysscript(console, "<CtrlBS>2<Tab> <Tab><F2>");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), rcOk);
    EXPECT_TRUE(wasShown(11, "Format    System Date/Time"));
    EXPECT_EQ(markerSent(), "ABCDEFGHIJKLMNOP");
    char message[200];
    EXPECT_EQ(optionget(store, "LogMsg", sizeof message, message), 17);
    EXPECT_EQ(std::string(message), "ABCDEFGHIJKLMNOP");
}

TEST_F(MarkErrorLogFormTest, AnInvalidTargetStoresAndSendsNothing)
{
    keysscript(console, "<CtrlBS>16<F2> <F3>");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), kFormLeft);
    EXPECT_TRUE(boxShown("Invalid target"));
    EXPECT_FALSE(has("LogFormat"));
    EXPECT_EQ(stored("TargetID"), 0u);
    EXPECT_TRUE(cdbs().empty());
}

TEST_F(MarkErrorLogFormTest, ARefusedMarkerIsReportedAfterTheValuesAreStored)
{
    checkcondition(0x3B, 1, sense::kInvalidFieldInCdb);
    keysscript(console, "<CtrlBS>2<F2> ");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Mark Error Log."));
    EXPECT_EQ(stored("LogFormat"), 0u);
    keysscript(console, "<CtrlBS>5<F2> ");
    EXPECT_EQ(MarkErrorLogRun(&handle, store), rcFailed);
    EXPECT_TRUE(boxShown("SCSI Bus or Controller Error"));
}

} // namespace
