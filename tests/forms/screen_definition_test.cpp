#include "forms/event.h"
#include "forms/screen_definition.h"
#include "forms_fixture.h"

namespace {

// A menu form written the way every form is: constant tables and one build.
constexpr char kChoices[][25] = {"1)  Code Update", "2)  Start/Stop Unit", "3)  Inquiry", "4)  Test Unit Ready"};

constexpr FormItem kItems[] = {
    formfield(0, 40, 20, 3, 2, fieldNumeric, {.key = "SampleOption"}),
    formbox(1, 2, 13, 25, {2, 2, 2, 2}, kChoices, {.key = "SampleChoice"}),
    formtext(0, 26, 1, "Orvane Storage Systems Division", kHeading),
    formtext(1, 30, 2, "Sample Menu", kHeading),
    formtext(2, 30, 3, "", kPlain),
    formtext(3, 15, 20, "Enter Option Number ==>", kHeading),
    formtext(4, 24, 23, "F3", kHeading),
    formtext(5, 26, 23, " Exit", kPlain),
    formtext(0, 0, 4, "Target  0:", kHeading),
    formtext(1, 0, 5, "Target  1:", kHeading),
    formtext(2, 40, 4, "Target  2:", kHeading),
};
constexpr FormSection kSections[] = {{.items = kItems}};
constexpr FormDefinition kMenu = {kSections, "Sample"};

struct ScreenDefinitionTest : FormsTest {
    OptionStore store;
    void SetUp() override
    {
        FormsTest::SetUp();
        optionstoreinit(store);
    }
    void remember(const char* key, uint16_t value) { optionput(store, key, 2, &value); }
};

TEST_F(ScreenDefinitionTest, BuildsFieldsBoxesThenLabelsAndDraws)
{
    remember("SampleOption", 12);
    remember("SampleChoice", 3);
    std::unique_ptr<Screen> screen = screenbuild(kMenu, &store);
    ASSERT_NE(screen, nullptr);

    std::vector<std::pair<int, int>> ring;
    for (const auto& item : screen->items) {
        ring.emplace_back(item->kind(), item->id);
    }
    using P = std::pair<int, int>;
    EXPECT_EQ(ring, (std::vector<P>{{3, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 0}, {2, 1},
                                    {2, 2}}));
    EXPECT_EQ(selectionboxvalue(*screen, 1), 3);

    screendraw(*screen, true);
    EXPECT_EQ(cells(1, 26, 31), "Orvane Storage Systems Division");
    EXPECT_EQ(ConsoleCellAt(1, 26), (ConsoleCell{'O', 7, 1}));
    EXPECT_EQ(cells(4, 1, 10), "Target  0:");
    EXPECT_EQ(cells(5, 1, 10), "Target  1:");
    EXPECT_EQ(cells(4, 40, 10), "Target  2:");
    EXPECT_EQ(cells(23, 24, 7), "F3 Exit");
    EXPECT_EQ(ConsoleCellAt(23, 25), (ConsoleCell{'3', 7, 1}));
    EXPECT_EQ(ConsoleCellAt(23, 27), (ConsoleCell{'E', 7, 0}));
    EXPECT_EQ(cells(20, 40, 3), "12 ");
    EXPECT_EQ(ConsoleCellAt(20, 40), (ConsoleCell{'1', 15, 7}));
    // The remembered choice is the current entry, shown in the unfocused current colours.
    EXPECT_EQ(cells(13, 2, 50), std::string("1)  Code Update          3)  Inquiry              "));
    EXPECT_EQ(cells(14, 27, 19), "4)  Test Unit Ready");
    EXPECT_EQ(ConsoleCellAt(14, 27), (ConsoleCell{'4', 15, 7}));
    EXPECT_EQ(ConsoleCellAt(14, 2), (ConsoleCell{'2', 0, 7}));

    screendestroy(screen);
    EXPECT_EQ(screen, nullptr);
}

TEST_F(ScreenDefinitionTest, AChoiceTheBoxDoesNotHaveLeavesTheFirstEntry)
{
    remember("SampleChoice", 40);
    std::unique_ptr<Screen> screen = screenbuild(kMenu, &store);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(selectionboxvalue(*screen, 1), 0);
    screen = screenbuild(kMenu);
    ASSERT_NE(screen, nullptr);
    EXPECT_STREQ(entryfieldtext(*screen, 0), "");
    screendestroy(screen);
}

// One visit of the sample form: F2 reads the values, F3 leaves.
struct Visit {
    std::vector<std::pair<int32_t, int32_t>> executed;   // option number, menu value
    ResultCode left = rcOk;
};

Visit samplevisit()
{
    Visit visit;
    std::unique_ptr<Screen> screen = screenbuild(kMenu);
    if (screen == nullptr) {
        visit.left = rcFailed;
        return visit;
    }
    screendraw(*screen, true);
    EventRecord event;
    do {
        screengetevent(event, *screen);
        if (event.status == 0 && event.key == eventF2) {
            visit.executed.emplace_back(entryfieldnumber(*screen, 0), selectionboxvalue(*screen, 1));
        }
    } while (!(event.status == 0 && event.key == eventF3));
    visit.left = rcLeft;
    screendestroy(screen);
    return visit;
}

TEST_F(ScreenDefinitionTest, AVisitRunsTheLoopUntilF3)
{
    keysscript(console, "26<F2><Tab><Down><Right><F2><Esc><F3>");
    Visit visit = samplevisit();
    EXPECT_EQ(visit.left, rcLeft);
    EXPECT_EQ(visit.executed, (std::vector<std::pair<int32_t, int32_t>>{{26, 0}, {26, 3}}));
    EXPECT_EQ(console.keysLeft(), 0u);
}

} // namespace
