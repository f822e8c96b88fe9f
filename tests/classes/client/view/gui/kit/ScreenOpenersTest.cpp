#include "classes/client/view/gui/kit/ScreenOpeners.h"

#include <gtest/gtest.h>

namespace
{
// Screens named by class alone, as a family that does not own them names them.
class CDeclaredOnly;
class COtherDeclared;
class CNeverRegistered;

// A screen opens through the opener registered under its own class, the last one registered, and reports what
// the opener reported; a class without an opener does not open.
TEST(ScreenOpenersTest, AScreenOpensThroughTheOpenerRegisteredUnderItsClass)
{
    EXPECT_FALSE(ScreenOpeners::Open<CNeverRegistered>());

    int nFirst = 0;
    int nOther = 0;
    ScreenOpeners::Register<CDeclaredOnly>([&nFirst] { return ++nFirst > 0; });
    ScreenOpeners::Register<COtherDeclared>(
        [&nOther]
        {
            ++nOther;
            return false;
        });
    EXPECT_TRUE(ScreenOpeners::Open<CDeclaredOnly>());
    EXPECT_FALSE(ScreenOpeners::Open<COtherDeclared>());
    EXPECT_EQ(nFirst, 1);
    EXPECT_EQ(nOther, 1);

    int nReplacement = 0;
    ScreenOpeners::Register<CDeclaredOnly>([&nReplacement] { return ++nReplacement > 0; });
    EXPECT_TRUE(ScreenOpeners::Open<CDeclaredOnly>());
    EXPECT_EQ(nFirst, 1);
    EXPECT_EQ(nReplacement, 1);

    // An empty opener counts as none.
    ScreenOpeners::Register<COtherDeclared>(ScreenOpeners::TOpener());
    EXPECT_FALSE(ScreenOpeners::Open<COtherDeclared>());
    EXPECT_EQ(nOther, 1);

    // The openers hold references to this test's counters: leave none behind.
    ScreenOpeners::Register<CDeclaredOnly>(ScreenOpeners::TOpener());
}
} // namespace
