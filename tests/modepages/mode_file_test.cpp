#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modepages/mode_file.h"
#include "tests/modepages/mode_items.h"
#include "tests/platform/scratch_directory.h"
#include "tests/support/file_size_limit.h"

namespace {

// Held data as a sense leaves it: the bytes walked, their pages recorded.
ModeSensed Held(std::vector<uint8_t> bytes)
{
    ModeSensed held;
    std::copy(bytes.begin(), bytes.end(), held.data.begin());
    EXPECT_EQ(ModeLayoutParse(held.data, held.layout), modeOk);
    held.sensed = true;
    return held;
}

// Header, descriptor and page 01h (PS set as a drive sends it).
const std::vector<uint8_t> kSensed{0x17, 0x00, 0x00, 0x08, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x02, 0x00,
                                   0x81, 0x0A, 0xC0, 0x08, 0x0B, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
const std::string kText = "17 00 00 08 00 00 10 00 00 00 02 00 \r\n"
                          "01 0A C0 08 0B 00 00 00 08 00 00 00 \r\n";

struct ModeFile : ::testing::Test {
    ScratchDirectory scratch;
    ModeSensed held = Held(kSensed);
};

TEST_F(ModeFile, SavedByteForByteAndLoadedBack)
{
    ASSERT_EQ(ModeFileSave(scratch.file("MODEFILE.DAT"), held), modeOk);
    EXPECT_EQ(scratch.read("MODEFILE.DAT"), kText);

    ModeSensed edited = held;
    edited.data[15] = 0x03;
    ASSERT_EQ(ModeFileLoad(scratch.file("MODEFILE.DAT"), edited), modeOk);
    EXPECT_EQ(edited, held);

    // Any white space between the bytes, one digit a byte allowed, PS bits cleared.
    scratch.write("loose.dat", "17 0 0 8\t0 0 10 0 0 0 2 0 81 A\n\n C0 8 0B 0 0 0 8 0 0 0");
    edited.data[15] = 0x03;
    ASSERT_EQ(ModeFileLoad(scratch.file("loose.dat"), edited), modeOk);
    EXPECT_EQ(edited, held);
}

TEST_F(ModeFile, FilesThatCannotBeTakenLeaveTheDataAsItWas)
{
    struct Case {
        const char* name;
        std::string text;
        ModeResult result;
    };
    const Case cases[] = {
        {"a word", "17 00 00 08 zz", modeFileToken},
        {"a prefix", "0x17 00", modeFileToken},
        {"a value above FFh", "17 00 00 08 100", modeFileToken},
        {"another page length", "17 00 00 08 00 00 10 00 00 00 02 00 01 08 C0 08 0B 00 00 00 08 00 00 00", modeFileLayout},
        {"another page", "17 00 00 08 00 00 10 00 00 00 02 00 02 0A C0 08 0B 00 00 00 08 00 00 00", modeFileLayout},
        {"no descriptor", "13 00 00 00 01 0A C0 08 0B 00 00 00 08 00 00 00 00 00 00 00", modeFileLayout},
        {"fewer bytes than its length", kText.substr(0, 60), modeFileLayout},
        {"nothing", "", modeFileLayout},
    };
    ModeSensed before = held;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scratch.write("bad.dat", c.text);
        EXPECT_EQ(ModeFileLoad(scratch.file("bad.dat"), held), c.result);
        EXPECT_EQ(held, before);
        EXPECT_NE(ModeResultText(c.result), nullptr);
    }
    EXPECT_EQ(ModeFileLoad(scratch.file("missing.dat"), held), modeFileOpen);
    EXPECT_EQ(ModeFileLoad(scratch.path(), held), modeFileOpen);
    EXPECT_STREQ(ModeResultText(modeFileOpen), "Cout not open file");
    EXPECT_EQ(held, before);

    ModeSensed unsensed;
    scratch.write("good.dat", kText);
    EXPECT_EQ(ModeFileLoad(scratch.file("good.dat"), unsensed), modeNotSensed);
    EXPECT_EQ(unsensed, ModeSensed{});
}

TEST_F(ModeFile, DataCutAt255BytesKeepsItsLastBytesOnALineOfTheirOwn)
{
    // Page 08h, then a page 00h that runs past the 255 bytes held.
    std::vector<uint8_t> bytes(255, 0x11);
    std::vector<uint8_t> head{0xFF, 0x00, 0x00, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x0A};
    std::copy(head.begin(), head.end(), bytes.begin());
    bytes[24] = 0x80;
    bytes[25] = 0xF0;
    held = Held(bytes);
    ASSERT_EQ(held.layout.pages.size(), 1u);
    std::string text = ModeFileText(held);
    std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(last.substr(0, 9), "80 F0 11 ");   // as held: the page was never walked, its PS stays
    EXPECT_EQ(last.size(), 231u * 3 + 1);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);

    ASSERT_EQ(ModeFileSave(scratch.file("cut.dat"), held), modeOk);
    ModeSensed edited = held;
    edited.data[254] = 0;
    ASSERT_EQ(ModeFileLoad(scratch.file("cut.dat"), edited), modeOk);
    EXPECT_EQ(edited, held);

    // More than 255 values: the rest is never read.
    scratch.write("long.dat", scratch.read("cut.dat") + "22 33 zz\n");
    edited.data[254] = 0;
    ASSERT_EQ(ModeFileLoad(scratch.file("long.dat"), edited), modeOk);
    EXPECT_EQ(edited, held);
}

TEST_F(ModeFile, AWriteThatFailsIsSaid)
{
    {
        FileSizeLimit full(16);   // as a full disk stops the write
        EXPECT_EQ(ModeFileSave(scratch.file("full.dat"), held), modeFileWrite);
    }
    EXPECT_EQ(ModeFileSave(scratch.file("no/such/folder.dat"), held), modeFileOpen);
    EXPECT_EQ(ModeFileSave("/dev/full", held), modeFileOpen);   // a device is never written
}

} // namespace
