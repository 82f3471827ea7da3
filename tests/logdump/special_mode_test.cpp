#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logdump/special_mode.h"
#include "platform/console.h"
#include "platform/result_code.h"
#include "tests/logdump/answer_device.h"
#include "tests/logdump/dump_bus.h"

namespace {

// A family drive with the keys of the reports its special mode brings.
struct FamilyRun : FamilyBus {
    explicit FamilyRun(FamilyModel model) : FamilyBus(model) { console.type(std::string(8, 'x')); }
    std::vector<uint8_t> buffer = std::vector<uint8_t>(40000, 0);
    DumpDriveChanges changes;
};

TEST(SpecialMode, ADirectFamilyIsSwitchedOnAndOffAgain)
{
    FamilyRun run(emulatedGarnetScsi);
    DumpDrive drive = run.target();
    ASSERT_EQ(drive.entry.driveClass, 12);
    EXPECT_EQ(SpecialModeEnter(drive, run.buffer, run.changes), rcOk);
    EXPECT_TRUE(run.drive->specialMode());
    EXPECT_TRUE(run.changes.modeSet);
    EXPECT_FALSE(run.changes.definitionChanged);
    EXPECT_EQ(SpecialModeLeave(drive, run.buffer, run.changes), rcOk);
    EXPECT_FALSE(run.drive->specialMode());
    EXPECT_FALSE(run.changes.modeSet);
}

TEST(SpecialMode, AFamilyThatNeedsItsDefinitionChangedGetsItBack)
{
    FamilyRun run(emulatedGarnetFcal);
    DumpDrive drive = run.target();
    ASSERT_EQ(drive.entry.driveClass, 11);
    EXPECT_EQ(SpecialModeEnter(drive, run.buffer, run.changes), rcOk);
    EXPECT_TRUE(run.drive->specialMode());
    EXPECT_TRUE(run.changes.definitionChanged);
    EXPECT_EQ(SpecialModeLeave(drive, run.buffer, run.changes), rcOk);
    EXPECT_FALSE(run.drive->specialMode());
    EXPECT_FALSE(run.changes.definitionChanged);
    // The definition is back: special mode is refused again.
    EXPECT_EQ(SpecialModeSwitch(drive, run.buffer, true), rcFailed);
    EXPECT_FALSE(run.drive->specialMode());
}

TEST(SpecialMode, ACodeOnlyFamilyNeedsSpecialCode)
{
    FamilyRun run(emulatedQuartzScsi);
    DumpDrive drive = run.target();
    ASSERT_EQ(drive.entry.driveClass, 9);
    EXPECT_EQ(SpecialModeEnter(drive, run.buffer, run.changes), specialCodeNeeded);
    EXPECT_FALSE(run.changes.modeSet);
    EXPECT_FALSE(run.changes.definitionChanged);
    EXPECT_FALSE(run.drive->specialMode());
}

// Saved vendor page 0 as the stand-alone file answers it: every page, page 0
// last, after an 8-byte block descriptor.
const std::vector<uint8_t> kAllPagesPageZeroLast = {
    0x1B, 0x00, 0x10, 0x08, 0x05, 0x20, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
    0x81, 0x06, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
    0x80, 0x06, 0xA0, 0x00, 0x10, 0x00, 0x05, 0x00,
};

TEST(SpecialMode, PageZeroIsFoundAmongThePagesAndSentAloneWithHeaderAndDescriptor)
{
    AnswerBus bus;
    TargetEntry entry = AnswerBus::Entry(13);
    bus.device->fail(AnswerDevice::Key(0xE0), 0x0130);
    bus.device->answer(AnswerDevice::Key(0x1A, 3, 0x00), kAllPagesPageZeroLast);
    bus.console.type("xx");
    std::vector<uint8_t> buffer(1000, 0xEE);
    DumpDrive drive{bus.status, &bus.handle, entry};
    EXPECT_EQ(SpecialModeSwitch(drive, buffer, true), rcFailed);   // still refused after the Mode Select
    ASSERT_EQ(bus.device->cdbs.size(), 4u);
    EXPECT_EQ(bus.device->cdbs[2][0], 0x15);
    EXPECT_EQ(bus.device->cdbs[2][1], 0x10);   // page format, no save
    EXPECT_EQ(bus.device->cdbs[2][4], 20);
    EXPECT_EQ(bus.device->dataOut[2], (std::vector<uint8_t>{0x00, 0x00, 0x10, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                            0x02, 0x00, 0x00, 0x06, 0xBF, 0x00, 0x10, 0x00, 0x05,
                                                            0x00}));
}

TEST(SpecialMode, OffIsSentWithoutProbingAndMissingPageZeroIsRefused)
{
    AnswerBus bus;
    TargetEntry entry = AnswerBus::Entry(12);
    // Mode data without a block descriptor.
    bus.device->answer(AnswerDevice::Key(0x1A, 3, 0x00), {0x0B, 0x00, 0x00, 0x00, 0x00, 0x06, 0xBF, 0x00, 0x10, 0x00,
                                                          0x05, 0x00});
    std::vector<uint8_t> buffer(1000, 0xEE);
    DumpDrive drive{bus.status, &bus.handle, entry};
    EXPECT_EQ(SpecialModeSwitch(drive, buffer, false), rcOk);
    ASSERT_EQ(bus.device->cdbs.size(), 2u);
    EXPECT_EQ(bus.device->cdbs[0][0], 0x1A);
    EXPECT_EQ(bus.device->dataOut[1], (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0xA0, 0x00, 0x10,
                                                            0x00, 0x05, 0x00}));

    bus.device->answer(AnswerDevice::Key(0x1A, 3, 0x00), {0x0B, 0x00, 0x00, 0x00, 0x08, 0x06, 0xBF, 0x00, 0x10, 0x00,
                                                          0x05, 0x00});
    EXPECT_EQ(SpecialModeSwitch(drive, buffer, false), rcFailed);
    EXPECT_EQ(bus.device->cdbs.size(), 3u);
}

TEST(SpecialMode, ModeSelectRefusalsByUnitErrorCode)
{
    struct Case {
        uint16_t unitError;
        uint16_t result;
        const char* shown;
    };
    const Case cases[] = {
        {0x0122, rcCommandError, "Error On Mode Select"},
        {0x0138, rcFailed, "mdsl"},
        {0x0113, rcFailed, "mdsl"},
    };
    for (const Case& c : cases) {
        AnswerBus bus;
        TargetEntry entry = AnswerBus::Entry(12);
        bus.device->answer(AnswerDevice::Key(0x1A, 3, 0x00), kAllPagesPageZeroLast);
        bus.device->fail(AnswerDevice::Key(0x15), c.unitError);
        bus.console.type("x");
        std::vector<uint8_t> buffer(1000, 0);
        DumpDrive drive{bus.status, &bus.handle, entry};
        EXPECT_EQ(SpecialModeSwitch(drive, buffer, false), c.result) << c.unitError;
        EXPECT_NE(ConsoleRowText(17).find(c.shown), std::string::npos) << c.unitError;
    }
}

TEST(SpecialMode, TheDefinitionIsPutBackWhenSpecialModeStaysRefused)
{
    AnswerBus bus;
    TargetEntry entry = AnswerBus::Entry(11);
    bus.device->fail(AnswerDevice::Key(0xE0), 0x0130);
    bus.device->answer(AnswerDevice::Key(0x1A, 3, 0x00), kAllPagesPageZeroLast);
    bus.device->fail(AnswerDevice::Key(0x15), 0x0139);
    bus.device->answer(AnswerDevice::Key(0x40), {});
    bus.console.type(std::string(8, 'x'));
    std::vector<uint8_t> buffer(1000, 0);
    DumpDrive drive{bus.status, &bus.handle, entry};
    DumpDriveChanges changes;
    EXPECT_EQ(SpecialModeEnter(drive, buffer, changes), rcFailed);
    EXPECT_TRUE(changes.definitionChanged);
    EXPECT_FALSE(changes.modeSet);
    size_t sent = bus.device->cdbs.size();
    EXPECT_EQ(SpecialModeLeave(drive, buffer, changes), rcOk);
    ASSERT_EQ(bus.device->cdbs.size(), sent + 1);
    EXPECT_EQ(bus.device->cdbs.back()[0], 0x40);
    EXPECT_EQ(bus.device->cdbs.back()[3], 0x01);
    EXPECT_FALSE(changes.definitionChanged);
}

} // namespace
