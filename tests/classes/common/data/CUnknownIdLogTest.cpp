#include "classes/common/data/CUnknownIdLog.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"

TEST(CUnknownIdLogTest, EachIdIsLoggedOnceAndTheLinesAreBounded)
{
    CLogCapture log;
    CUnknownIdLog unknown("CThing::Draw()", "thing");
    EXPECT_TRUE(unknown.Report(-7));
    EXPECT_FALSE(unknown.Report(-7));
    EXPECT_TRUE(unknown.Report(INT64_MAX, "the largest"));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0], "WARN: CThing::Draw(): unknown thing: -7");
    EXPECT_EQ(log.Lines()[1], "WARN: CThing::Draw(): unknown thing: the largest");

    // A flood of different ids: the first ones, then one line saying the rest go unlogged, and nothing more kept.
    for (int64_t i = 0; i < 1000; ++i)
        (void)unknown.Report(1000 + i % 500);
    EXPECT_TRUE(unknown.IsFull());
    EXPECT_EQ(unknown.GetCount(), CUnknownIdLog::kMaxIds);
    ASSERT_EQ(log.Lines().size(), CUnknownIdLog::kMaxIds + 1);
    EXPECT_EQ(log.Lines().back(), "WARN: CThing::Draw(): unknown thing: more than " +
                                      std::to_string(CUnknownIdLog::kMaxIds) + " ids, no more are logged");
    EXPECT_FALSE(unknown.Report(-8));
    EXPECT_EQ(log.Lines().size(), CUnknownIdLog::kMaxIds + 1);

    // Cleared (a new game, a new sheet), ids are logged again.
    unknown.Clear();
    EXPECT_FALSE(unknown.IsFull());
    EXPECT_TRUE(unknown.Report(-7));
    EXPECT_EQ(log.Lines().back(), "WARN: CThing::Draw(): unknown thing: -7");
}
