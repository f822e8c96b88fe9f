#include "classes/client/view/gui/kit/ScreenOpeners.h"

#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "sg2d/cocoa/SGRef.h"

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

namespace
{
class CTakesArguments;

struct TCountArgs
{
    int count = 0;
    bool flag = false;
};
struct TOtherArgs
{
    int count = 0;
};

// A screen opened with arguments reaches the opener registered under its class and that argument type, with the
// caller's arguments; an opener of other arguments, or of the class without arguments, is not reached.
TEST(ScreenOpenersTest, ArgumentsReachOnlyTheOpenerOfTheirType)
{
    EXPECT_FALSE((ScreenOpeners::Open<CTakesArguments, TCountArgs>({3, true})));

    TCountArgs seen;
    int nOther = 0;
    int nBare = 0;
    ScreenOpeners::Register<CTakesArguments, TCountArgs>(
        [&seen](const TCountArgs& args)
        {
            seen = args;
            return args.count > 0;
        });
    ScreenOpeners::Register<CTakesArguments, TOtherArgs>([&nOther](const TOtherArgs&) { return ++nOther > 0; });
    ScreenOpeners::Register<CTakesArguments>([&nBare] { return ++nBare > 0; });

    EXPECT_TRUE((ScreenOpeners::Open<CTakesArguments, TCountArgs>({3, true})));
    EXPECT_EQ(seen.count, 3);
    EXPECT_TRUE(seen.flag);
    EXPECT_FALSE((ScreenOpeners::Open<CTakesArguments, TCountArgs>({0, false})));
    EXPECT_EQ(nOther, 0);
    EXPECT_EQ(nBare, 0);

    ScreenOpeners::Register<CTakesArguments, TCountArgs>(ScreenOpeners::TOpenerWith<TCountArgs>());
    EXPECT_FALSE((ScreenOpeners::Open<CTakesArguments, TCountArgs>({3, true})));
    ScreenOpeners::Register<CTakesArguments, TOtherArgs>(ScreenOpeners::TOpenerWith<TOtherArgs>());
    ScreenOpeners::Register<CTakesArguments>(ScreenOpeners::TOpener());
}

// A screen that answers gives its answer; without an opener, or when the opener gives none, the caller still gets
// an answer that has ended failed, so that a wait on it ends.
TEST(ScreenOpenersTest, AnAskedScreenAlwaysAnswers)
{
    const CKeloLatentResult* pMissing = ScreenOpeners::Ask<CTakesArguments, TCountArgs>({1, false});
    ASSERT_NE(pMissing, nullptr);
    EXPECT_EQ(pMissing->GetState(), CKeloLatentObject::STATE_FAILED);

    CKeloLatentResult answer;
    ASSERT_TRUE(answer.Start());
    TCountArgs seen;
    ScreenOpeners::RegisterAsk<CTakesArguments, TCountArgs>(
        [&answer, &seen](const TCountArgs& args) -> CKeloLatentResult*
        {
            seen = args;
            return args.flag ? &answer : nullptr;
        });
    // An asker is not an opener of the same arguments.
    EXPECT_FALSE((ScreenOpeners::Open<CTakesArguments, TCountArgs>({2, true})));

    EXPECT_EQ((ScreenOpeners::Ask<CTakesArguments, TCountArgs>({2, true})), &answer);
    EXPECT_EQ(seen.count, 2);
    EXPECT_EQ(answer.GetState(), CKeloLatentObject::STATE_PENDING);
    const CKeloLatentResult* pNone = ScreenOpeners::Ask<CTakesArguments, TCountArgs>({4, false});
    ASSERT_NE(pNone, nullptr);
    EXPECT_EQ(pNone->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(seen.count, 4);

    ScreenOpeners::RegisterAsk<CTakesArguments, TCountArgs>(ScreenOpeners::TAsker<TCountArgs>());
    answer.Complete(false, -1);
}
} // namespace

namespace
{
class CPageOfOtherFamily;

struct TPageArgs
{
    int id = 0;
};

// A page of another family is made by the maker registered under its class and argument type, with the caller's
// arguments and parent, and is handed back as the maker made it; without a maker, or with an opener of the same
// arguments only, no page is made.
TEST(ScreenOpenersTest, APageIsMadeOnlyByTheMakerOfItsClassAndArguments)
{
    const sg2d::SGRef<CSceneLayer> pParent = sg2d::SGRef<CSceneLayer>::adopt(new CSceneLayer());
    const sg2d::SGRef<CSceneLayer> pMade = sg2d::SGRef<CSceneLayer>::adopt(new CSceneLayer());
    EXPECT_EQ((ScreenOpeners::MakePage<CPageOfOtherFamily, TPageArgs>({1}, pParent.get())), nullptr);

    int nOpened = 0;
    ScreenOpeners::Register<CPageOfOtherFamily, TPageArgs>([&nOpened](const TPageArgs&) { return ++nOpened > 0; });
    EXPECT_EQ((ScreenOpeners::MakePage<CPageOfOtherFamily, TPageArgs>({1}, pParent.get())), nullptr);

    TPageArgs seen;
    sg2d::SGNode* pSeenParent = nullptr;
    ScreenOpeners::RegisterPage<CPageOfOtherFamily, TPageArgs>(
        [&](const TPageArgs& args, sg2d::SGNode* pUnder) -> CSceneLayer*
        {
            seen = args;
            pSeenParent = pUnder;
            return args.id > 0 ? pMade.get() : nullptr;
        });
    EXPECT_EQ((ScreenOpeners::MakePage<CPageOfOtherFamily, TPageArgs>({7}, pParent.get())), pMade.get());
    EXPECT_EQ(seen.id, 7);
    EXPECT_EQ(pSeenParent, pParent.get());
    EXPECT_EQ((ScreenOpeners::MakePage<CPageOfOtherFamily, TPageArgs>({0}, nullptr)), nullptr);
    EXPECT_EQ(pSeenParent, nullptr);
    EXPECT_TRUE((ScreenOpeners::Open<CPageOfOtherFamily, TPageArgs>({2})));
    EXPECT_EQ(nOpened, 1);

    ScreenOpeners::RegisterPage<CPageOfOtherFamily, TPageArgs>(ScreenOpeners::TPageMaker<TPageArgs>());
    EXPECT_EQ((ScreenOpeners::MakePage<CPageOfOtherFamily, TPageArgs>({7}, pParent.get())), nullptr);
    ScreenOpeners::Register<CPageOfOtherFamily, TPageArgs>(ScreenOpeners::TOpenerWith<TPageArgs>());
}
} // namespace
