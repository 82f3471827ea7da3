#include <array>
#include <string>
#include <vector>

#include "tests/utility/drive_utility_fixture.h"
#include "utility/address_translation.h"
#include "utility/reassign_blocks.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const TranslatePage& page)
{
    return Bytes(page.begin(), page.end());
}

TEST(AddressTranslation, ThePageBothWays)
{
    EXPECT_EQ(bytesOf(TranslatePageFromLba(1000)), (Bytes{0x40, 0, 0, 0x0A, 0, 5, 0, 0, 0x03, 0xE8, 0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(TranslatePageFromPhysical({1, 2, 3})),
              (Bytes{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 0x01, 0x02, 0, 0, 0, 0x03}));
    EXPECT_EQ(bytesOf(TranslatePageFromPhysical({0xFFFFFF, 0xFF, 0xFFFFFFFF})),
              (Bytes{0x40, 0, 0, 0x0A, 5, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(AddressTranslation, ValuesThePageCannotCarryAreRefusedByField)
{
    struct Case {
        int64_t cylinder, head, sector;
        const AddressLimit* refused;
    };
    const Case cases[] = {
        {0xFFFFFF, 255, 0xFFFFFFFF, nullptr}, {16777216, 0, 0, &kCylinderLimit}, {99999999, 0, 0, &kCylinderLimit},
        {-1, 0, 0, &kCylinderLimit},          {0, 256, 0, &kHeadLimit},          {0, 9999, 0, &kHeadLimit},
        {0, 0, 0x100000000, &kSectorLimit},   {0, 0, 9999999999, &kSectorLimit},
    };
    for (const Case& c : cases) {
        PhysicalAddress place{7, 7, 7};
        EXPECT_EQ(PhysicalAddressCheck(c.cylinder, c.head, c.sector, place), c.refused) << c.cylinder << " " << c.head;
        if (c.refused == nullptr) {
            EXPECT_EQ(place.cylinder, 0xFFFFFFu);
            EXPECT_EQ(place.head, 255);
            EXPECT_EQ(place.sector, 0xFFFFFFFFu);
        }
    }
    uint32_t lba = 7;
    EXPECT_EQ(LbaCheck(0x100000000, lba), &kLbaLimit);
    EXPECT_EQ(lba, 7u);
    EXPECT_EQ(LbaCheck(0xFFFFFFFF, lba), nullptr);
    EXPECT_EQ(lba, 0xFFFFFFFFu);
    EXPECT_EQ(AddressLimitMessage(kCylinderLimit), "Cylinder must be 0 to 16777215.");
    EXPECT_EQ(AddressLimitMessage(kHeadLimit), "Head must be 0 to 255.");
    EXPECT_EQ(AddressLimitMessage(kSectorLimit), "Sector must be 0 to 4294967295.");
}

TEST(AddressTranslation, TheAnswerSaysWhereTheAddressLies)
{
    struct Case {
        const char* what;
        Bytes received;
        TranslateArea area;
    };
    const Bytes plain{0x40, 0, 0, 0x0A, 5, 0x00, 0, 0, 0x12, 0x34, 0, 0, 0, 0};
    const Case cases[] = {
        {"plain", plain, translatePlain},
        {"spare sector", {0x40, 0, 0, 0x0A, 5, 0xC0, 0, 0, 0, 0, 0, 0, 0, 0}, translateSpareSector},
        {"spare track", {0x40, 0, 0, 0x0A, 5, 0xA0, 0, 0, 0, 0, 0, 0, 0, 0}, translateSpareTrack},
        {"reserved area", {0x40, 0, 0, 0x0A, 5, 0x80, 0, 0, 0, 0, 0, 0, 0, 0}, translateReservedArea},
        {"nine bytes", Bytes(plain.begin(), plain.begin() + 9), translateUnusable},
        {"ten bytes", Bytes(plain.begin(), plain.begin() + 10), translatePlain},
        {"another page", {0x00, 0, 0, 0x0A, 5, 0, 0, 0, 0x12, 0x34}, translateUnusable},
        {"page length 9", {0x40, 0, 0, 0x09, 5, 0, 0, 0, 0x12, 0x34}, translateUnusable},
        {"nothing", {}, translateUnusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TranslateAreaOf(c.received), c.area);
        EXPECT_EQ(TranslatedLba(c.received), c.area == translatePlain ? std::optional<uint32_t>(0x1234) : std::nullopt);
    }
    EXPECT_STREQ(kDiagnosticAreaTexts[translateSpareSector], "The selected address is a spare sector.");
    EXPECT_STREQ(kDiagnosticAreaTexts[translateSpareTrack], "The selected address is in a spare track.");
    EXPECT_STREQ(kDiagnosticAreaTexts[translateReservedArea],
                 "The selected address is in a reserved or defected area of the drive.");
    EXPECT_STREQ(kReassignAreaTexts[translateReservedArea],
                 "The selected address is in a reserved or defective area of the drive.");
}

TEST(AddressTranslation, PlacesLieWithinThePageLengthAndTheBytesReceived)
{
    Bytes answer{0x40, 0, 0, 0x0A, 0, 5, 0x01, 0x11, 0x70, 3, 0, 0, 0x01, 0x00};
    std::vector<TranslatedPlace> places = TranslatedPlaces(answer);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0].offset, 6u);
    EXPECT_EQ(places[0].place.cylinder, 70000u);
    EXPECT_EQ(places[0].place.head, 3);
    EXPECT_EQ(places[0].place.sector, 256u);
    EXPECT_TRUE(TranslatedPlaces(Bytes(answer.begin(), answer.begin() + 13)).empty());
    answer[3] = 6;   // the first descriptor starts at the page length
    EXPECT_TRUE(TranslatedPlaces(answer).empty());
}

struct ReassignTranslateTest : DriveUtilityTest {
    uint32_t lba = 0xDEADBEEF;
};

TEST_F(ReassignTranslateTest, APhysicalSectorBecomesItsBlock)
{
    ASSERT_EQ(ReassignTranslate(&handle, kDriveId, {1, 2, 3}, lba), rcOk);
    EXPECT_EQ(lba, (1u * 8 + 2) * 128 + 3);   // 8 heads, 128 sectors a track
    ASSERT_EQ(drive->recorder().requests().size(), 2u);
    EXPECT_EQ(cdbs()[0], (Bytes{0x1D, 0x10, 0, 0, 0x0E, 0}));
    EXPECT_EQ(drive->recorder().requests()[0].dataOut, (Bytes{0x40, 0, 0, 0x0A, 5, 0, 0, 0, 1, 2, 0, 0, 0, 3}));
    EXPECT_EQ(cdbs()[1], (Bytes{0x1C, 0, 0, 0, 0x0E, 0}));
}

TEST_F(ReassignTranslateTest, SparesTheReservedAreaAndAShortAnswerAreRefused)
{
    DiskConfig config;
    config.spareSectorsPerTrack = 4;
    config.spareTracks = 8;
    useDisk(config);   // 2048 cylinders of 8 tracks: the spare tracks are cylinder 2048
    struct Case {
        PhysicalAddress place;
        const char* box;
    };
    const Case cases[] = {
        {{5, 1, 129}, "The selected address is a spare sector."},
        {{2048, 7, 0}, "The selected address is in a spare track."},
        {{2049, 0, 0}, "The selected address is in a reserved or defective area of the drive."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        keysscript(console, "x");
        EXPECT_EQ(ReassignTranslate(&handle, kDriveId, c.place, lba), rcFailed);
        EXPECT_TRUE(boxShown(c.box));
    }

    shortanswer(0x1C, 9);
    drive->recorder().clear();
    keysscript(console, "x");
    EXPECT_EQ(ReassignTranslate(&handle, kDriveId, {1, 2, 3}, lba), rcFailed);
    EXPECT_TRUE(boxShown("The drive's translation answer is not usable."));
    EXPECT_EQ(lba, 0xDEADBEEFu);
    EXPECT_EQ(cdbs().back()[0], 0x1C);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST_F(ReassignTranslateTest, AFailedCommandIsReportedByName)
{
    checkcondition(0x1D, 1, sense::kInvalidFieldInParameters);
    keysscript(console, "x");
    EXPECT_EQ(ReassignTranslate(&handle, kDriveId, {1, 2, 3}, lba), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Send Diagnostic."));
    EXPECT_EQ(cdbs().size(), 1u);

    checkcondition(0x1C, 1, sense::kInvalidFieldInCdb);
    keysscript(console, "x");
    EXPECT_EQ(ReassignTranslate(&handle, kDriveId, {1, 2, 3}, lba), rcCommandError);
    EXPECT_TRUE(boxShown("Check condition received on Receive Diagnostic."));

    keysscript(console, "x");
    EXPECT_EQ(ReassignTranslate(&handle, 5, {1, 2, 3}, lba), rcFailed);
    EXPECT_TRUE(boxShown("SCSI Bus or Controller Error"));
    EXPECT_EQ(lba, 0xDEADBEEFu);
}

} // namespace
