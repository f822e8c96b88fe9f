#include "KeloFramework/classes/core/CKeloWriteFailures.h"

#include <gtest/gtest.h>

namespace
{
// The first file still unwritten is told, with its latest reason; a file written since is no longer unwritten.
TEST(CKeloWriteFailuresTest, TellsTheFirstFileStillUnwrittenWithItsLatestReason)
{
    CKeloWriteFailures::Clear();
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), "");
    CKeloWriteFailures::Failed("/d/a", "a: full");
    CKeloWriteFailures::Failed("/d/b", "b: full");
    CKeloWriteFailures::Failed("/d/a", "a: gone");
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), "a: gone");
    CKeloWriteFailures::Written("/d/c");
    CKeloWriteFailures::Written("/d/a");
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), "b: full");
    CKeloWriteFailures::Written("/d/b");
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), "");
    CKeloWriteFailures::Failed("/d/b", "b: full");
    CKeloWriteFailures::Clear();
    EXPECT_EQ(CKeloWriteFailures::GetFirst(), "");
}
} // namespace
