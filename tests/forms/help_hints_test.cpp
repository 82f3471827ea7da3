/*
 * Checks the hints that appear on row 25 while an item has the focus, and the reading of the help
 * file they come from. SetUp starts the library on a file built from kTopics and makes a screen of
 * two fields and a box; a test attaches a topic and then calls row25, which runs the editors and
 * returns the row as it stood at each key read. The last test needs no screen and hands damaged
 * file images straight to the parser and the topic walk.
 */
#include <string>
#include <vector>

#include "forms/event.h"
#include "forms/help_hints.h"
#include "forms/help_hooks.h"
#include "forms_fixture.h"
#include "help_file_image.h"
#include "tests/platform/scratch_directory.h"

namespace {

const std::string kHint81 = "A hint of eighty-one characters, two more than row 25 can hold: the last two go." "XY";

// Two topics share the name "Inquiry" to show which one is used, and its field 9 has no item on
// the screen. A field and a box both have id 0, so hints must be matched by kind too.
const std::vector<Topic> kTopics = {
    {"Inquiry", {{itemEntryField, 0, "EVPD field"}, {itemEntryField, 1, kHint81},
                 {itemSelectionBox, 0, "Choose the page"}, {itemEntryField, 9, "no such field"}}},
    {"Inquiry", {{itemEntryField, 0, "second Inquiry topic"}}},
    {"Empty", {}},
};

struct HelpHints : FormsTest {
    ScratchDirectory scratch;
    std::unique_ptr<Screen> screen;

    explicit HelpHints(int videoMode = kVideoModeColour) : FormsTest(videoMode) {}
    void SetUp() override
    {
        scratch.write("Zephalin.Hlp", helpfile(kTopics));
        helphintsinstall();
        ASSERT_EQ(screenstartup(scratch.file("Zephalin.Hlp")), rcOk);
        ConsoleClear();
        screen = screencreate(defaults());
        ASSERT_EQ(entryfieldadd(*screen, {0, 10, 3, 4, 4, fieldText}, defaults()), rcOk);
        ASSERT_EQ(entryfieldadd(*screen, {1, 10, 4, 4, 4, fieldText}, defaults()), rcOk);
        ASSERT_EQ(selectionboxadd(*screen, {0, 10, 5, 1, 1, 4, 1, 1}, defaults()), rcOk);
        ASSERT_EQ(selectionboxentryadd(*itemfind(*screen, 0, itemSelectionBox), {0, "Std"}), rcOk);
    }
    // The screen goes first, then the library, and the hooks last, so that they are still
    // installed during the shutdown.
    void TearDown() override
    {
        screendestroy(screen);
        FormsTest::TearDown();
        helphooksinstall(nullptr);
    }
    // Row 25 as shown while each of count editors waited for its key.
    std::vector<std::string> row25(std::string_view keys, int count)
    {
        keysscript(console, keys);
        // Cleared just before the editors run, so that the rows returned belong to these keys and
        // not to earlier drawing.
        console.shown.clear();
        for (int i = 0; i < count; ++i) {
            EventRecord event;
            screengetevent(event, *screen);
        }
        std::vector<std::string> rows;
        for (const ConsoleScreen& shown : console.shown) {
            std::string row;
            // Index 24 is row 25. Only characters are collected; tests that check colours read
            // console.shown themselves.
            for (const ConsoleCell& cell : shown.cells[24]) {
                row += static_cast<char>(cell.character);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

// The text may have at most 80 characters: with more, the unsigned subtraction would wrap to a
// huge count.
std::string padded(std::string text) { return text.append(80 - text.size(), ' '); }

TEST_F(HelpHints, EachFocusedItemShowsItsHintAndRowIsBlankBetween)
{
    ASSERT_EQ(helptopicattach(screen.get(), "Inquiry"), rcOk);
    EXPECT_EQ(row25("<Tab><Tab><Tab>", 3),
              (std::vector<std::string>{padded("EVPD field"), padded(kHint81.substr(0, 79)),
                                        padded("Choose the page")}));
    // The hint is taken away when its editor ends, so the row is blank after the last event.
    EXPECT_EQ(ConsoleRowText(25), std::string(80, ' '));
    EXPECT_EQ(console.shown[0].cells[24][0], (ConsoleCell{'E', 7, 1}));
    // Blanks after a short hint carry the hint's colours as far as column 79.
    EXPECT_EQ(console.shown[0].cells[24][78], (ConsoleCell{' ', 7, 1}));
    EXPECT_EQ(console.shown[0].cells[24][79], (ConsoleCell{' ', 7, 0}));   // the 80th cell is never written
}

TEST_F(HelpHints, RowIsLeftAloneWithoutAnAttachedTopic)
{
    ConsoleMoveTo(25, 1);
    ConsoleWrite("form's own message");
    struct Case {
        const char* topic;
        ResultCode answer;
    };
    // Topic names are matched with their case: "inquiry" does not find "Inquiry". A failed call
    // attaches nothing, and so the form's own message stays.
    for (const Case& c : {Case{"inquiry", rcFailed}, Case{"Other", rcFailed}, Case{nullptr, rcFailed}}) {
        EXPECT_EQ(helptopicattach(screen.get(), c.topic), c.answer);
    }
    EXPECT_EQ(helptopicattach(nullptr, "Inquiry"), rcFailed);
    EXPECT_EQ(row25("<Tab>", 1), std::vector<std::string>{padded("form's own message")});
}

TEST_F(HelpHints, EmptyTopicAttachesAndBlanksTheRow)
{
    ConsoleMoveTo(25, 1);
    ConsoleWrite("old");
    // A topic without hints still counts as attached, so the row is blanked for an item that has
    // no hint and "old" disappears.
    ASSERT_EQ(helptopicattach(screen.get(), "Empty"), rcOk);
    EXPECT_EQ(row25("<Tab>", 1), std::vector<std::string>{padded("")});
}

TEST_F(HelpHints, AttachingAgainReplacesHintsAndTheImageOutlivesScreens)
{
    ASSERT_EQ(helptopicattach(screen.get(), "Inquiry"), rcOk);
    itemfind(*screen, 0, itemEntryField)->hint = "changed";
    ASSERT_EQ(helptopicattach(screen.get(), "Inquiry"), rcOk);
    EXPECT_EQ(itemfind(*screen, 0, itemEntryField)->hint, "EVPD field");   // the first topic wins
    // TearDown passes this pointer to screendestroy again, so the call has to accept a screen that
    // is already gone.
    screendestroy(screen);
    std::unique_ptr<Screen> other = screencreate(defaults());
    ASSERT_EQ(entryfieldadd(*other, {0, 1, 1, 4, 4, fieldText}, defaults()), rcOk);
    // No new startup comes between the two screens, so the loaded help file must not belong to the
    // first one.
    EXPECT_EQ(helptopicattach(other.get(), "Inquiry"), rcOk);
    EXPECT_EQ(itemfind(*other, 0, itemEntryField)->hint, "EVPD field");
}

struct HelpHintsMonochrome : HelpHints {
    HelpHintsMonochrome() : HelpHints(kVideoModeMonochrome) {}
};

TEST_F(HelpHintsMonochrome, HintIsBlackOnBlue)
{
    ASSERT_EQ(helptopicattach(screen.get(), "Inquiry"), rcOk);
    // Called for the screens it records; the returned text is not needed.
    row25("<Tab>", 1);
    EXPECT_EQ(console.shown[0].cells[24][0], (ConsoleCell{'E', 0, 1}));
}

TEST(HelpFile, DamagedFilesLoadNoImageOrEndTheWalk)
{
    std::string good = helpfile(kTopics);
    std::string oneCharacterOff = good;
    oneCharacterOff[20] = 'x';
    // One byte over the limit of 65512. The case "largest" fills the file to exactly that size and
    // loads, which also shows that extra bytes after the bodies do no harm.
    std::string tooLarge = good + std::string(65512 - good.size() + 1, '\0');
    struct Case {
        const char* what;
        std::string file;
        ResultCode load;
    };
    // The count takes bytes 36 and 37, so the first 37 bytes hold only half of it. Index 20 lies
    // in the signature before it.
    const Case cases[] = {
        {"good", good, rcOk},
        {"largest", good + std::string(65512 - good.size(), '\0'), rcOk},
        {"too large", tooLarge, rcFailed},
        {"signature off by one character", oneCharacterOff, rcFailed},
        {"no count", good.substr(0, 37), rcFailed},
        {"empty", "", rcFailed},
    };
    for (const Case& c : cases) {
        HelpImage image;
        auto bytes = reinterpret_cast<const uint8_t*>(c.file.data());
        EXPECT_EQ(helpimageparse(image, {bytes, c.file.size()}), c.load) << c.what;
        // A refused file must leave no bytes in the image, and a loaded one must leave some.
        EXPECT_EQ(image.bytes.empty(), c.load != rcOk) << c.what;
    }

    // Cut inside the third record of "Inquiry": the two whole records are walked.
    std::string cut = good.substr(0, 38 + 3 * 36 + 4 + 15 + 86 + 6);
    std::string countTooHigh = good;
    // Nine entries would need 38 + 9 * 36 = 362 bytes, which is more than the whole file has.
    countTooHigh[36] = 9;   // directory runs into the bodies: no tenth entry is read past the end
    for (const std::string& file : {cut, countTooHigh}) {
        HelpImage image;
        helpimageparse(image, {reinterpret_cast<const uint8_t*>(file.data()), file.size()});
        std::vector<std::string> texts;
        // A topic that breaks off is still found: the walk gives its whole records, stops at the
        // incomplete one and returns rcOk.
        EXPECT_EQ(helptopicforeach(image, "Inquiry", [&](const HintRecord& r) { texts.emplace_back(r.text); }),
                  rcOk);
        // The wrong count does not disturb the first entry, so all four records of the first
        // "Inquiry" topic are read.
        EXPECT_EQ(texts.size(), file == cut ? 2u : 4u);
        // A name that matches nothing sends the search through the whole directory, past the three
        // real entries when the count says nine.
        EXPECT_EQ(helptopicforeach(image, "Missing", [](const HintRecord&) {}), rcFailed);
    }
}

} // namespace
