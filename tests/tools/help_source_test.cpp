#include <gtest/gtest.h>

#include "forms/help_file.h"
#include "forms/help_hints.h"
#include "forms/help_hooks.h"
#include "forms/screen.h"
#include "tools/help_source.h"

namespace {

TEST(HelpSource, BuildsTheFileByteForByte)
{
    std::vector<HelpSourceTopic> topics;
    std::string error;
    ASSERT_EQ(helpsourceparse({"# hints", "", "topic Read", "  field 3   Start LBA  ", "box 1 Yes or No"},
                              "help.txt", topics, error),
              rcOk)
        << error;
    std::vector<uint8_t> bytes = helpfilebytes(topics);
    std::string expected = "..HelpFile..V1..Tarvoklimsen..1993..";
    expected += std::string("\1\0", 2) + "Read" + std::string(28, '\0') + std::string("\x4A\0\0\0", 4);
    expected += std::string("\2\0\0\0", 4) + std::string("\3\0\3\0", 4) + std::string("Start LBA\0", 10);
    expected += std::string("\1\0\1\0", 4) + std::string("Yes or No\0", 10);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
}

TEST(HelpSource, BadLinesNameTheFileAndLine)
{
    struct Case {
        std::vector<std::string> lines;
        const char* error;
    };
    const Case cases[] = {
        {{"field 0 x"}, "h.txt:1: hint before the first topic"},
        {{"topic A", "entry 0 x"}, "h.txt:2: expected \"topic\", \"field\", \"box\" or \"text\", found \"entry\""},
        {{"topic A", "field x1 x"}, "h.txt:2: item id must be a number from 0 to 65535"},
        {{"topic A", "field 65536 x"}, "h.txt:2: item id must be a number from 0 to 65535"},
        {{"topic A", "field 1"}, "h.txt:2: hint text missing"},
        {{"topic A", "field 1 " + std::string(80, 'h')}, "h.txt:2: hint longer than 79 characters"},
        {{"topic A", "box 1 a", "box 1 b"}, "h.txt:3: second hint for the same item"},
        {{"topic A", "topic A"}, "h.txt:2: topic \"A\" given twice"},
        {{"topic " + std::string(32, 'T')}, "h.txt:1: topic name must have 1 to 31 characters"},
        {{"# nothing"}, "h.txt: no topic"},
    };
    for (const Case& c : cases) {
        std::vector<HelpSourceTopic> topics;
        std::string error;
        EXPECT_EQ(helpsourceparse(c.lines, "h.txt", topics, error), rcFailed) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(HelpSource, ShippedHelpFileLoadsAndAttachesThePickListTopics)
{
    helphintsinstall();
    ASSERT_EQ(screenstartup(ZEPH_SHIPPED_HELP_FILE), rcOk);
    for (const char* topic : {"Target ID", "Filename"}) {
        ColourSet colours;
        colourdefault(colours);
        std::unique_ptr<Screen> screen = screencreate(colours);
        ASSERT_EQ(selectionboxadd(*screen, {0, 17, 5, 3, 1, 3, 1, 3}, colours), rcOk);
        EXPECT_EQ(helptopicattach(screen.get(), topic), rcOk) << topic;
        const Item* box = itemfind(*screen, 0, itemSelectionBox);
        ASSERT_TRUE(box->hint.has_value()) << topic;
        EXPECT_LE(box->hint->size(), 79u);
    }
    screenshutdown();
    helphooksinstall(nullptr);
}

} // namespace
