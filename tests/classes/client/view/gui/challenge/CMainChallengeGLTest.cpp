/*
 * Drives the challenge screen inside a running test city and checks what it shows against the
 * episode records behind it. The tests change those records directly, open the screen through the
 * fixture, let frames run, and then read rows, counters and the top layer. They cover the episode
 * list, the challenge rows of one episode, the single award of a completed episode's prize card,
 * and the list's reaction to a change event. Screen pushes are counted from log lines, so a tap
 * that should do nothing is proved by a count that stays the same.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/challenge/CChallengeEpSlot.h"
#include "classes/client/view/gui/challenge/CChallengeSlot.h"
#include "classes/client/view/gui/challenge/CChallengeSlotTitle.h"
#include "classes/client/view/gui/challenge/CEpisodeCompletedPopup.h"
#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace
{
// In the fresh game 760 already has a record, while 761 is known only by its definition. That is
// why the locked row is identified through GetDefinition() and its GetEpisode() is null.
constexpr int32_t kFirstEpisode = 760;
constexpr int32_t kSecondEpisode = 761;

// A fresh game in its city: episode 1 started with its first challenge open.
class CMainChallengeGLTest : public city_test::CCityGLTest
{
protected:
    static CChallengeMgrData& Challenges() { return *CityLookup::Challenges(); }
    static CChallengeEpData* Episode(int32_t nDefID) { return Challenges().GetEpisodeData(nDefID); }
    static std::string L(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }
    static std::string Text(CShadowLabel* pLabel) { return pLabel ? pLabel->GetMainLabel()->getString() : "<none>"; }
    static bool Same(const sg2d::sgColor3B& a, const sg2d::sgColor3B& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }

    // Without an episode the screen opens in episode list mode; with one it opens on that
    // episode's challenges. The 40 frames let the push finish before a caller looks at the rows or
    // the top layer. The result can be null, so callers assert on it first.
    CMainChallenge* Open(CChallengeEpData* pEpisode = nullptr)
    {
        CMainChallenge::TMCInitInfo info;
        info.episode = pEpisode;
        CMainChallenge* pScreen = CMainChallenge::Show(info);
        Frames(40);
        return pScreen;
    }
    // The list's rows, top down.
    static std::vector<CBaseSGBSlot*> Rows(CMainChallenge* pScreen)
    {
        std::vector<CBaseSGBSlot*> rows;
        CScrollList* pList = pScreen->GetList()->GetList();
        for (int i = 0; i < pList->GetSlotCount(); ++i)
            rows.push_back(pList->GetSlot(i));
        // Slot order is not taken as screen order. Y grows upwards, so the largest Y comes first:
        // rows at 100, 300 and 200 come out as 300, 200, 100. Rows at an equal height keep their
        // slot order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](CBaseSGBSlot* pA, CBaseSGBSlot* pB) { return pA->getPositionY() > pB->getPositionY(); });
        return rows;
    }
    // Wins each challenge with one star, which is enough to complete the episode: the prize does
    // not depend on full stars. Call it before opening the screen, as the prize tests expect the
    // popup to follow from the opening.
    static void CompleteMainChallenges(CChallengeEpData* pEpisode)
    {
        pEpisode->UnlockAllChallenges();
        for (const auto& [nID, pRecord] : pEpisode->GetChallenges())
            pRecord->SetResult(true, 1);
    }
    // Null when the top layer is of another type, so it serves both as a check and as a condition
    // to poll in RunUntil.
    template <class T> T* Top() const { return dynamic_cast<T*>(City()->GetTopLayer()); }
};

TEST_F(CMainChallengeGLTest, TheStadiumRowOpensTheEpisodeListWithTheLockedNextEpisodeAboveTheStartedOne)
{
    CMainChallenge* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    EXPECT_EQ(pScreen, Top<CMainChallenge>());
    EXPECT_EQ(CMainChallenge::kEpisodeList, pScreen->GetMode());
    EXPECT_EQ(CMainChallenge::kEpisodeListTag, pScreen->GetList()->getTag());
    EXPECT_TRUE(Shown(pScreen->GetListGroup()));
    EXPECT_FALSE(Shown(pScreen->GetEpisodeGroup()));
    EXPECT_EQ(L("##IDS_CHALL_DESC##"), pScreen->GetListText()->getString());
    // Nine is three challenges at up to three stars each. The locked episode has three challenges
    // of its own, but they add nothing to this total.
    EXPECT_EQ("0/9", std::string(pScreen->GetStarCounter()->getString()));

    const std::vector<CBaseSGBSlot*> rows = Rows(pScreen);
    // An assert rather than an expectation, because the rows are indexed right after it.
    ASSERT_EQ(2u, rows.size());
    auto* pLocked = dynamic_cast<CChallengeEpSlot*>(rows[0]);
    auto* pFirst = dynamic_cast<CChallengeEpSlot*>(rows[1]);
    ASSERT_NE(nullptr, pLocked);
    ASSERT_NE(nullptr, pFirst);
    // The next episode: locked, its counter out of its main challenges, the hint naming the episode before.
    EXPECT_EQ(nullptr, pLocked->GetEpisode());
    EXPECT_EQ(kSecondEpisode, pLocked->GetDefinition()->GetID());
    EXPECT_FALSE(pLocked->IsSelectable());
    EXPECT_TRUE(Shown(pLocked->GetLock()));
    EXPECT_FALSE(Shown(pLocked->GetCompletedLabel()));
    EXPECT_EQ("0/3", Text(pLocked->GetChallengeCounter()));
    EXPECT_TRUE(Same(CChallengeEpSlot::kLockedBarColour, pLocked->GetBar()->getColor()));
    // The expected hint is built as the row should build it: the localized name of episode 1 is
    // put into the localized hint as its parameter.
    EXPECT_EQ(IGameLocalization::Get().LocalizeParam("##IDS_CHALL_SLOT_BLK##", L("##IDS_EPISODE_1##")),
              Text(pLocked->GetUnlockHint()));
    // The started one: open, counters, a blank hint for the first episode.
    EXPECT_EQ(Episode(kFirstEpisode), pFirst->GetEpisode());
    EXPECT_TRUE(pFirst->IsSelectable());
    EXPECT_FALSE(Shown(pFirst->GetLock()));
    EXPECT_FALSE(Shown(pFirst->GetCompletedLabel()));
    EXPECT_EQ("0/9", Text(pFirst->GetStarCounter()));
    EXPECT_EQ("0/3", Text(pFirst->GetChallengeCounter()));
    // The blank hint is a single space, not an empty string, so a comparison with "" would fail.
    EXPECT_EQ(" ", Text(pFirst->GetUnlockHint()));
    EXPECT_EQ(L("##IDS_GEN_LAB_GHALLENGE2##") + " 1", Text(pFirst->GetNumber()));
    EXPECT_TRUE(Same(CChallengeEpSlot::kOpenBarColour, pFirst->GetBar()->getColor()));

    // A tap on the locked row does nothing; on the started one it opens the episode above the list.
    pLocked->OnTapped();
    pFirst->OnTapped();
    Frames(40);
    auto* pEpisode = Top<CMainChallenge>();
    ASSERT_NE(nullptr, pEpisode);
    // The tap must push a second screen rather than switch the list screen to the other mode.
    EXPECT_NE(pScreen, pEpisode);
    EXPECT_EQ(CMainChallenge::kEpisode, pEpisode->GetMode());
    EXPECT_EQ(Episode(kFirstEpisode), pEpisode->GetShownEpisode());
    // One push comes from Open() and one from the tap on the started row. A third would mean that
    // the tap on the locked row had opened something too.
    EXPECT_EQ(2u, LinesWith("screen: push CMainChallenge").size());
}

TEST_F(CMainChallengeGLTest, AnEpisodeListsItsChallengesUnderNumberedTitlesAndOpensThemAsTheyUnlock)
{
    CChallengeEpData* pEpisode = Episode(kFirstEpisode);
    CMainChallenge* pScreen = Open(pEpisode);
    ASSERT_NE(nullptr, pScreen);
    EXPECT_EQ(CMainChallenge::kChallengeListTag, pScreen->GetList()->getTag());
    EXPECT_EQ(L("##IDS_EPISODE_1##"), pScreen->GetTitle()->GetText());
    EXPECT_EQ("0/9", std::string(pScreen->GetStarCounter()->getString()));
    EXPECT_EQ(1, pScreen->GetFlag()->getChildrenCount());
    EXPECT_FALSE(pScreen->IsPrizePending());

    const std::vector<CBaseSGBSlot*> rows = Rows(pScreen);
    // Three challenges, each a title row followed by its challenge row.
    ASSERT_EQ(6u, rows.size());
    std::vector<CChallengeSlot*> challenges;
    // Steps over title and challenge pairs: i = 0, 2, 4 gives the titles "1/3", "2/3", "3/3"
    // through i / 2 + 1.
    for (size_t i = 0; i < rows.size(); i += 2)
    {
        auto* pTitle = dynamic_cast<CChallengeSlotTitle*>(rows[i]);
        auto* pRow = dynamic_cast<CChallengeSlot*>(rows[i + 1]);
        ASSERT_NE(nullptr, pTitle) << i;
        ASSERT_NE(nullptr, pRow) << i;
        EXPECT_EQ(std::to_string(i / 2 + 1) + "/3", Text(pTitle->GetNumber()));
        EXPECT_EQ(Player()->GetProfile().teamName, Text(pTitle->GetLeftTeam()));
        EXPECT_TRUE(Same(CChallengeSlotTitle::kNormalColour, pTitle->GetBar()->getColor()));
        challenges.push_back(pRow);
    }
    EXPECT_EQ(700, challenges[0]->GetInfo().challengeID);
    EXPECT_FALSE(challenges[0]->IsLocked());
    EXPECT_TRUE(challenges[0]->GetPlayButton()->GetControlButton()->isEnabled());
    for (CChallengeSlot* pRow : {challenges[1], challenges[2]})
    {
        EXPECT_TRUE(pRow->IsLocked());
        EXPECT_FALSE(pRow->GetPlayButton()->GetControlButton()->isEnabled());
        EXPECT_TRUE(Same(CChallengeSlot::kLockedColour, pRow->GetRivalName()->getColor()));
        EXPECT_EQ(1u, pRow->GetShieldContainer()->getChildrenCount());
    }

    // The first challenge won with two stars: the row follows its record; the second opens while shown.
    pEpisode->GetChallengeData(700)->SetResult(true, 2);
    // No frame runs between the change of the record and these checks, so the row has to follow at
    // once. The row pointers collected earlier are used again, which holds only while rows are
    // updated in place and the list is not rebuilt.
    EXPECT_EQ(2, challenges[0]->GetStarsShown());
    EXPECT_TRUE(Shown(challenges[0]->GetCompletedMark()));
    pEpisode->UnlockChallengesForId(700);
    EXPECT_FALSE(challenges[1]->IsLocked());
    EXPECT_TRUE(challenges[1]->GetPlayButton()->GetControlButton()->isEnabled());
    // Still one child: unlocking must replace what the container held while the row was locked,
    // not add a second shield to it.
    EXPECT_EQ(1u, challenges[1]->GetShieldContainer()->getChildrenCount());
    EXPECT_TRUE(challenges[2]->IsLocked());

    // A locked row's Play does nothing; an open one's opens the pre-match screen.
    challenges[2]->Play();
    // Play() was called directly, past the disabled button, so the row itself has to refuse while
    // it is locked.
    Frames(10);
    EXPECT_TRUE(LinesWith("screen: push CMatchStatistics").empty());
    challenges[0]->Play();
    Frames(40);
    EXPECT_EQ(1u, LinesWith("screen: push CMatchStatistics").size());
}

// Each challenge row's texts, the rival's name and the condition to win (long in German), end before its Play button.
TEST_F(CMainChallengeGLTest, EachRowsTextsEndBeforeItsPlayButton)
{
    CChallengeEpData* pEpisode = Episode(kFirstEpisode);
    // Unlocked before the screen opens, so the rows are measured in their open state.
    pEpisode->UnlockAllChallenges();
    CMainChallenge* pScreen = Open(pEpisode);
    ASSERT_NE(nullptr, pScreen);
    int nRows = 0;
    for (CBaseSGBSlot* pSlot : Rows(pScreen))
    {
        auto* pRow = dynamic_cast<CChallengeSlot*>(pSlot);
        // Title rows come through the same list and have no Play button; they are passed over and
        // not counted.
        if (pRow == nullptr)
            continue;
        ++nRows;
        const NodeBounds::SBox button = NodeBounds::BoxOf(pRow->GetPlayButton()->GetControlButton());
        for (CShadowLabel* pText : {pRow->GetRivalName(), pRow->GetCondition()})
        {
            const NodeBounds::SBox text = NodeBounds::TextBox(pText);
            // An empty box could pass the overlap check without any text having been measured, so
            // it is ruled out first.
            EXPECT_FALSE(text.IsEmpty()) << pRow->GetInfo().challengeID;
            EXPECT_FALSE(text.Overlaps(button)) << pRow->GetInfo().challengeID << " " << text << " " << button;
        }
    }
    // Guards against a loop that found no challenge rows and therefore checked nothing.
    EXPECT_EQ(3, nRows);
}

TEST_F(CMainChallengeGLTest, ACompletedEpisodeGivesItsPrizeOnceWhenItReachesTheTop)
{
    CChallengeEpData* pEpisode = Episode(kFirstEpisode);
    CompleteMainChallenges(pEpisode);
    // -1 stands for no prize card yet. Completing the challenges does not award one by itself; the
    // card is given once the screen is up.
    ASSERT_EQ(-1, pEpisode->GetPrizeCardID());
    // Created before the screen opens, so that it is already listening when the completion event
    // is sent.
    match_test::CMetricsLog metrics;
    CMainChallenge* pScreen = Open(pEpisode);
    ASSERT_NE(nullptr, pScreen);
    ASSERT_TRUE(RunUntil([this] { return Top<CEpisodeCompletedPopup>() != nullptr; }));
    // The pending flag is already down while the popup is showing, so the same completion cannot
    // ask for a second popup.
    EXPECT_FALSE(pScreen->IsPrizePending());
    ASSERT_NE(-1, pEpisode->GetPrizeCardID());
    auto* pPopup = Top<CEpisodeCompletedPopup>();
    ASSERT_NE(nullptr, pPopup->GetCard());
    EXPECT_EQ(L("##IDS_EPISODE_1##"), pPopup->GetEpisodeName()->GetText());
    EXPECT_EQ(L("##IDS_DES_SUPERADO_HEADER##"), Text(pPopup->GetHeadline()));
    const auto* pSent = metrics.Find("SP Challenge Episode Completed");
    ASSERT_NE(nullptr, pSent);
    EXPECT_EQ("EP1", pSent->strParamValue);
    const int32_t nCard = pPopup->GetCard()->GetCardData()->GetDefID();
    const auto& pending = CGameWorld::GetPlayer()->GetPendingNewCards();
    EXPECT_NE(pending.end(), std::find(pending.begin(), pending.end(), nCard));

    // Accepted before the reveal: the popup closes, the new marks go, no later step runs.
    EXPECT_TRUE(pPopup->IsCardCovered());
    pPopup->Accept();
    // Closing takes effect within Accept(), before any frame runs. The popup pointer is not used
    // after this line.
    EXPECT_TRUE(pPopup->IsClosed());
    // Long enough for a reveal step left scheduled by the closed popup to run and show itself in
    // the checks below.
    Frames(120);
    EXPECT_EQ(pScreen, Top<CMainChallenge>());
    EXPECT_TRUE(CGameWorld::GetPlayer()->GetPendingNewCards().empty());
    EXPECT_EQ(1u, LinesWith("screen: push CEpisodeCompletedPopup").size());

    // Shown again, the rewarded episode asks for nothing.
    pScreen->OnUncoverBegin();
    // The uncover call before this stands for the old screen coming back to the top, and this
    // opens a new one. Neither may push the popup again, so the count below stays at one.
    CMainChallenge* pAgain = Open(pEpisode);
    ASSERT_NE(nullptr, pAgain);
    EXPECT_FALSE(pAgain->IsPrizePending());
    Frames(40);
    EXPECT_EQ(1u, LinesWith("screen: push CEpisodeCompletedPopup").size());
}

// Follows the popup through its stages in order: covered without an effect, covered with the
// effect playing, uncovered during "anim2", then looping in "ciclo". Each RunUntil waits for the
// next stage, so the checks between them hold only in this order.
TEST_F(CMainChallengeGLTest, ThePrizeCardUncoversAfterTheEffectsFirstPartAndThePopupLoopsAfterItsSecond)
{
    CChallengeEpData* pEpisode = Episode(kFirstEpisode);
    CompleteMainChallenges(pEpisode);
    ASSERT_NE(nullptr, Open(pEpisode));
    ASSERT_TRUE(RunUntil([this] { return Top<CEpisodeCompletedPopup>() != nullptr; }));
    auto* pPopup = Top<CEpisodeCompletedPopup>();
    EXPECT_TRUE(pPopup->IsCardCovered());
    ASSERT_TRUE(RunUntil([pPopup] { return pPopup->GetEffect() != nullptr; }));
    EXPECT_TRUE(pPopup->IsCardCovered());
    ASSERT_TRUE(RunUntil([pPopup] { return !pPopup->IsCardCovered(); }));
    // The uncovered card stands in its middle on its node (the effect carried it off the panel once).
    sg2d::SGNode* pNode = pPopup->GetCardNode();
    CCardFlowCard* pCard = pPopup->GetCardView();
    ASSERT_NE(nullptr, pNode);
    ASSERT_NE(nullptr, pCard);
    const sg2d::SGPoint node = pNode->convertToWorldSpace(sg2d::SGPoint(0, 0));
    // Both points are taken to world space because card and node may have different parents. A
    // card of 100 by 140 has its middle at (50, 70) in its own space, and that must land within
    // one point of the node's origin.
    const sg2d::SGPoint middle = pCard->convertToWorldSpace(
        sg2d::SGPoint(pCard->getContentSize().width / 2, pCard->getContentSize().height / 2));
    EXPECT_NEAR(node.x, middle.x, 1.0f);
    EXPECT_NEAR(node.y, middle.y, 1.0f);
    EXPECT_EQ("anim2", pPopup->GetEffect()->GetCurrentTimeline());
    EXPECT_NE("ciclo", pPopup->GetCurrentTimeline());
    ASSERT_TRUE(RunUntil([pPopup] { return pPopup->GetCurrentTimeline() == "ciclo"; }));
    EXPECT_TRUE(pPopup->GetEffect()->GetCurrentTimeline().empty());
    pPopup->Accept();
    Frames(60);
    EXPECT_EQ(nullptr, Top<CEpisodeCompletedPopup>());
}

TEST_F(CMainChallengeGLTest, TheListRebuildsOnAnEpisodeChangeAndForgetsTheRecordsOnceReleased)
{
    CMainChallenge* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CChallengeEpData* pEpisode = Episode(kFirstEpisode);
    pEpisode->GetChallengeData(700)->SetResult(true, 3);
    Challenges().EpisodeChanged.Fire(pEpisode);
    // The star counter changes inside the event itself, while the rows are only marked for a
    // rebuild that a later frame carries out. One challenge won with three stars gives "3/9".
    EXPECT_EQ("3/9", std::string(pScreen->GetStarCounter()->getString()));
    EXPECT_TRUE(pScreen->IsListRefreshPending());
    Frames(2);
    EXPECT_FALSE(pScreen->IsListRefreshPending());
    // Two rows as before: the rebuild replaces the old rows. Appending to them would give four.
    EXPECT_EQ(2u, Rows(pScreen).size());

    // The screen is still read after this call, so Release() has to drop its listeners without
    // destroying the object. Were it still listening, the next event would set the pending flag
    // again, as the first one did.
    pScreen->Release();
    Challenges().EpisodeChanged.Fire(pEpisode);
    EXPECT_FALSE(pScreen->IsListRefreshPending());
}
} // namespace
