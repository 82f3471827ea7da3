#include <gtest/gtest.h>

#include "logdump/log_layout.h"

namespace {

TEST(LogLayout, ClassesWithoutReservedAreaLogsGetEveryLogAbsent)
{
    struct Case {
        int16_t driveClass;
        uint16_t updateFlag;
    };
    for (Case c : {Case{0, 0}, Case{3, 0}, Case{14, 1}, Case{16, 1}, Case{17, 0}}) {
        SCOPED_TRACE(c.driveClass);
        TargetEntry entry;
        entry.layout.historyFlag = 1;
        entry.driveClass = c.driveClass;
        LogLayoutFill(entry);
        EXPECT_EQ(entry.updateFlag, c.updateFlag);
        EXPECT_EQ(entry.layout.historyFlag, 0);
        EXPECT_EQ(entry.layout.blockSize, 0);
        EXPECT_EQ(entry.layout.specialCodeFlag, 0);
        for (const LogDescriptor& log : entry.layout.logs)
            EXPECT_EQ(log.flags, logFlagAbsent);
    }
}

TEST(LogLayout, ReservedAreaClassesGetSpecialCodeHistoryAndTheirLogs)
{
    struct Case {
        int16_t driveClass;
        uint16_t blockSize;
        uint16_t heads;
        std::array<bool, kLogCount> present;
    };
    const Case cases[] = {
        {9, 746, 16, {false, true, true, true, true, true, true, true, true, false}},
        {10, 746, 18, {false, true, true, true, true, true, true, true, true, false}},
        {11, 728, 20, {false, true, true, true, true, true, true, true, true, true}},
        {12, 728, 20, {false, true, true, true, true, true, true, true, true, true}},
        {13, 708, 20, {true, true, true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveClass);
        TargetEntry entry;
        entry.driveClass = c.driveClass;
        LogLayoutFill(entry);
        EXPECT_EQ(entry.layout.blockSize, c.blockSize);
        EXPECT_EQ(entry.layout.headCount, c.heads);
        EXPECT_EQ(entry.layout.specialCodeFlag, 1);
        EXPECT_STREQ(entry.layout.specialCodeFile, "SP4ST.BIN");
        EXPECT_EQ(entry.layout.historyFlag, 1);
        EXPECT_EQ(entry.updateFlag, 1);
        for (int i = 0; i < kLogCount; ++i)
            EXPECT_EQ((entry.layout.logs[i].flags & logFlagAbsent) == 0, c.present[i]) << i;
        // The small fixed logs are indexed.
        for (int i : {5, 6, 7})
            EXPECT_EQ(entry.layout.logs[i].flags, logFlagIndexed) << i;
    }
}

} // namespace
