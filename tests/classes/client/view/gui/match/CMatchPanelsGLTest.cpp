/*
 * Drives the panels and popups around a match on a live city scene and checks what the player
 * would see. The fixtures build on CMatchPanelsGLTest, which creates a panel, keeps it alive and
 * can hang it on the city's overlay. A test then calls the panel's handlers directly, steps frames
 * so that timelines and stack changes can run, and reads back texts, colours, the layer stack and
 * the screen log. City, player, match and log come from the base fixture, so a test sets the
 * balances or incidents it depends on before it opens its panel.
 */
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CFinishInfoReward.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/match/CFinishInfoSimple.h"
#include "classes/client/view/gui/match/CGoalEventSlot.h"
#include "classes/client/view/gui/match/CSanctionCardComp.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CMatchEvent.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
// Waits are counted in frames, not in time: Frames(kSecond / 2) steps 30 of them.
constexpr int kSecond = 60;

// Widens the byte channels to int, so a failed comparison prints numbers such as 249 instead of
// characters, and one == covers all three channels.
std::vector<int> Rgb(const sg2d::sgColor3B& colour)
{
    return {colour.r, colour.g, colour.b};
}

class CMatchPanelsGLTest : public match_test::CMatchGLTest
{
protected:
    // Adds a reference of the test's own and notes the panel in m_taken, so the panel outlives its
    // removal from the scene and can still be queried or shown again. The null check is an EXPECT
    // because ASSERT macros can't be used in a function that returns a value; callers therefore
    // have to test the pointer themselves before using it.
    template <class T> T* Take(const char* szName)
    {
        T* pPanel = GetOrCreateLayer<T>(m_pDirector, szName, nullptr);
        EXPECT_NE(pPanel, nullptr);
        if (pPanel != nullptr)
        {
            pPanel->retain();
            m_taken.push_back(pPanel);
        }
        return pPanel;
    }
    // The panel must have no parent at this point; a test that shows the same panel twice removes
    // it from the overlay in between.
    void Show(CBaseSGBLayer* pPanel) { City()->GetOverlayNode()->addChild(pPanel); }
    static CSceneLayer* Top() { return CCityScene::GetCurrent()->GetTopLayer(); }
};

// ---- Members lost ----

struct LostCase
{
    const char* name;
    int lost;
    bool fromDuel;
    // A localisation key like body below; the test passes both through L() so that the expectation
    // follows the loaded language.
    const char* noun;
    const char* body;
};

// The fixture base is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base. The other parameterised fixtures here do the
// same.
class CMembersLostGLTest : public CMatchPanelsGLTest, public ::testing::WithParamInterface<LostCase>
{
};

TEST_P(CMembersLostGLTest, TheCountTakesItsNounAndTheTextItsOpener)
{
    const LostCase& c = GetParam();
    CMembersLostPopup* pPopup = CMembersLostPopup::Show(c.lost, c.fromDuel);
    ASSERT_NE(pPopup, nullptr);
    Frames(2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CMembersLostPopup"));
    // The count and its noun share one label: for 2 lost it is "2 ", followed by the plural noun.
    EXPECT_EQ(Text(pPopup->GetCount()), std::to_string(c.lost) + " " + L(c.noun));
    EXPECT_EQ(Text(pPopup->GetText()), L(c.body));
    EXPECT_EQ(Text(pPopup->GetLostCaption()), L("##IDS_PERDIDASOCIOS_PERDISTE##"));
    pPopup->OnAccept();
    Frames(2);
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CMembersLostPopup"));
    // Only the address is compared. The popup has been popped by now, so it must not be
    // dereferenced here.
    EXPECT_NE(Top(), pPopup);
}

// Zero shares the singular with one, and the plural starts at two. The body text depends on
// fromDuel, not on the count.
const LostCase kLostCases[] = {
    {"NoneTakesTheSingular", 0, false, "##IDS_PERDIDASOCIOS_SOCIO##", "##IDS_PERDIDASOCIOS_DESC##"},
    {"OneTakesTheSingular", 1, false, "##IDS_PERDIDASOCIOS_SOCIO##", "##IDS_PERDIDASOCIOS_DESC##"},
    {"TwoFromADuelReport", 2, true, "##IDS_PERDIDASOCIOS_SOCIOS##", "##IDS_DUEL_WARNING_SUPS_LOST_BODY##"},
};
INSTANTIATE_TEST_SUITE_P(Lost, CMembersLostGLTest, ::testing::ValuesIn(kLostCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Crest node ----

struct CrestTouchCase
{
    const char* name;
    // Where the touch goes after it began on the crest's centre, in points; it ends there.
    float dx;
    bool opens;
};

class CProfileNodeGLTest : public CMatchPanelsGLTest, public ::testing::WithParamInterface<CrestTouchCase>
{
protected:
    // The new node's first reference belongs to the test through m_nodes, and addChild takes
    // another for the overlay; TearDown gives back both. The crest is a square of fSize points,
    // and the node takes its touch area from it, so a size of 0 yields a node that can't be
    // pressed.
    CProfileNode* MakeNode(float fSize)
    {
        auto* pNode = new CProfileNode();
        m_nodes.push_back(pNode);
        // Placed by its host's layout before the host initialises it.
        pNode->setPosition(sg2d::SGPoint(160, 240));
        sg2d::SGNode* pCrest = sg2d::SGNode::create();
        pCrest->setContentSize(sg2d::SGSize(fSize, fSize));
        CProfileNode::SPNInitInfo info;
        info.strUserId = "u-7";
        info.strMainDataId = "m-9";
        info.pCrest = pCrest;
        EXPECT_TRUE(pNode->Init(info));
        City()->GetOverlayNode()->addChild(pNode);
        return pNode;
    }
    // The order matters: the profile's lookup ends first, then the stack is popped, then requests
    // and transitions run out, and only then do the nodes go and the base fixture come down. The
    // results of the waits are dropped so that the cleanup goes on however a wait ends.
    void TearDown() override
    {
        // The public profile a tap opened, once its lookup ended.
        if (auto* pProfile = dynamic_cast<CPublicProfileLayer*>(City()->GetTopLayer()))
            (void)RunUntil([pProfile] { return !pProfile->IsLoading(); });
        City()->PopToFirstLayer();
        (void)RunUntil([] { return !City()->HasPendingRequests() && !City()->IsTransitionRunning(); });
        for (CProfileNode* pNode : m_nodes)
        {
            pNode->removeFromParentAndCleanup(true);
            pNode->release();
        }
        CMatchPanelsGLTest::TearDown();
    }
    // Touch positions count y from the top of the 480-point screen while node positions count it
    // from the bottom, hence the flip: y 100 is stored as 380. A single static touch is reused, so
    // each call overwrites the position of the one before, and the pointer should be used at once.
    static sg2d::SGTouch* TouchAt(float x, float y)
    {
        static sg2d::SGTouch touch;
        touch.setTouchInfo(1, x, 480.0f - y);
        return &touch;
    }
    // The crest tests never use m_pMatch, so the base fixture need not set one up.
    bool PreparesMatch() const override { return false; }
    std::vector<CProfileNode*> m_nodes;
};

TEST_P(CProfileNodeGLTest, ATapOpensThePublicProfileAndADragOffRestoresTheScale)
{
    const CrestTouchCase& c = GetParam();
    CProfileNode* pNode = MakeNode(40);
    EXPECT_FLOAT_EQ(pNode->getContentSize().width, 40);
    ASSERT_TRUE(pNode->sgTouchBegan(TouchAt(160, 240), nullptr));
    EXPECT_FLOAT_EQ(pNode->getScale(), 1.05f);
    // The crest is 40 wide around x 160, so it spans 140 to 180. With dx 0 the touch stays on it
    // and counts as a tap; with dx 60 it ends at 220, outside, and must open nothing. The scale
    // goes back to 1 in both cases.
    pNode->sgTouchMoved(TouchAt(160 + c.dx, 240), nullptr);
    pNode->sgTouchEnded(TouchAt(160 + c.dx, 240), nullptr);
    EXPECT_FLOAT_EQ(pNode->getScale(), 1.0f);
    EXPECT_FALSE(pNode->IsPressed());
    (void)RunUntil([] { return !City()->HasPendingRequests() && !City()->IsTransitionRunning(); });
    // The cast gives null when the top layer is something else, which is the expected result for
    // the drag.
    auto* pProfile = dynamic_cast<CPublicProfileLayer*>(City()->GetTopLayer());
    EXPECT_EQ(pProfile != nullptr, c.opens);
    if (pProfile != nullptr)
    {
        EXPECT_EQ(pProfile->GetOpenedWith().userId, "u-7");
        // Both ids must travel unchanged from the node's init record to the profile. The nick
        // stays empty because the record was given none.
        EXPECT_EQ(pProfile->GetOpenedWith().mainDataId, "m-9");
        EXPECT_EQ(pProfile->GetOpenedWith().nick, "");
    }
}

const CrestTouchCase kCrestTouchCases[] = {{"ATapOpens", 0, true}, {"ADragOffOpensNothing", 60, false}};
INSTANTIATE_TEST_SUITE_P(Touches, CProfileNodeGLTest, ::testing::ValuesIn(kCrestTouchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A crest of size 0 leaves no area to hit, so the touch is refused. Calling Init again on the same
// node has to remove the old crest, or the child count would be 2, and has to take the new size,
// or the touch at the centre would still be refused.
TEST_F(CProfileNodeGLTest, AnEmptyCrestTakesNoTouchAndASecondInitReplacesTheCrest)
{
    CProfileNode* pNode = MakeNode(0);
    EXPECT_FALSE(pNode->sgTouchBegan(TouchAt(160, 240), nullptr));
    CProfileNode::SPNInitInfo info;
    info.pCrest = sg2d::SGNode::create();
    info.pCrest->setContentSize(sg2d::SGSize(30, 30));
    ASSERT_TRUE(pNode->Init(info));
    EXPECT_EQ(pNode->getChildrenCount(), 1u);
    EXPECT_EQ(pNode->GetCrest(), info.pCrest);
    EXPECT_TRUE(pNode->sgTouchBegan(TouchAt(160, 240), nullptr));
}

// ---- Result panels ----

struct OutcomeCase
{
    const char* name;
    int own;
    int rival;
    const char* text;
    // Index of the one glow that must be visible: 0 for a win, 1 for a draw, 2 for a defeat.
    int glow;
};

class CFinishShieldsGLTest : public CMatchPanelsGLTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(CFinishShieldsGLTest, TheOutcomeTextAndOnlyItsGlowShow)
{
    const OutcomeCase& c = GetParam();
    CFinishInfoShields* pPanel = Take<CFinishInfoShields>(TLayoutClassName<CFinishInfoShields>::kName);
    ASSERT_NE(pPanel, nullptr);
    CFinishInfoShields::TFISInitInfo info;
    info.rivalTeamName = "Rivales FC";
    // The percent signs are deliberate: the nick has to reach its label character for character,
    // which fails if it is ever used as a format string.
    info.rivalNick = "rival%s%n";
    info.ownPower = 980;
    info.rivalPower = 1500;
    info.ownGoals = c.own;
    info.rivalGoals = c.rival;
    ASSERT_TRUE(pPanel->SetupResult(info));
    Show(pPanel);
    EXPECT_EQ(Text(pPanel->GetLabel("ganaste_lbl")), L(c.text));
    // Checks all three glows, so one left visible beside the right one fails too; the streamed
    // index tells which it was.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pPanel->GetGlow(i)->isVisible(), i == c.glow) << i;
    EXPECT_EQ(pPanel->GetOwnPower()->GetText(), "980");
    EXPECT_EQ(pPanel->GetRivalPower()->GetText(), "1500");
    // The label called rivalName carries the nick, not the team name set above.
    EXPECT_EQ(Text(pPanel->GetLabel("rivalName")), "rival%s%n");
    // The player's own team name isn't in the init record; the panel reads it from the profile.
    EXPECT_EQ(Text(pPanel->GetLabel("playerTeamName")), Player()->GetProfile().teamName);
    EXPECT_EQ(pPanel->GetOwnCrest()->getChildrenCount(), 1u);
}

const OutcomeCase kOutcomeCases[] = {{"Won", 2, 1, "##IDS_FINPARTIDO_RES_WIN##", 0},
                                     {"Drawn", 1, 1, "##IDS_FINPARTIDO_RES_DRAW##", 1},
                                     {"Lost", 0, 3, "##IDS_FINPARTIDO_RES_LOSE##", 2}};
INSTANTIATE_TEST_SUITE_P(Outcomes, CFinishShieldsGLTest, ::testing::ValuesIn(kOutcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// SetupResult accepts the base init record but needs its own derived one. Given the plain base
// record it throws std::bad_cast rather than returning false, so a caller can't detect the mistake
// from the return value.
TEST_F(CMatchPanelsGLTest, ShieldsRefuseAnotherRecordWithABadCast)
{
    CFinishInfoShields* pPanel = Take<CFinishInfoShields>(TLayoutClassName<CFinishInfoShields>::kName);
    ASSERT_NE(pPanel, nullptr);
    EXPECT_THROW((void)pPanel->SetupResult(CBaseSGBLayer::TSGBInitInfo()), std::bad_cast);
}

TEST_F(CMatchPanelsGLTest, TheSimplePanelShowsTheMatchScore)
{
    // Two incidents for the home side and one for the visitors must read 2 and 1. The init record
    // holds only the match, so the panel has to work out the score from it.
    AddIncident(0, true, Players(true)[0], 1, 5);
    AddIncident(0, true, Players(true)[1], 1, 9);
    AddIncident(0, false, Players(false)[1], 2, 9);
    CFinishInfoSimple* pPanel = Take<CFinishInfoSimple>(TLayoutClassName<CFinishInfoSimple>::kName);
    ASSERT_NE(pPanel, nullptr);
    CFinishInfoSimple::TFISInitInfo info;
    info.match = m_pMatch;
    ASSERT_TRUE(pPanel->Init(info));
    EXPECT_EQ(Text(pPanel->GetHomeGoals()), "2");
    EXPECT_EQ(Text(pPanel->GetAwayGoals()), "1");
    EXPECT_EQ(Text(pPanel->GetCaption()), L("##IDS_PARTIDO_RESULTADO##"));
}

class CFinishRewardGLTest : public CMatchPanelsGLTest
{
protected:
    // Initialises the panel with an empty record, so it starts without rows and each test adds its
    // own. A null return has already been reported as a failure by Take.
    CFinishInfoReward* Open()
    {
        CFinishInfoReward* pPanel = Take<CFinishInfoReward>(TLayoutClassName<CFinishInfoReward>::kName);
        if (pPanel == nullptr)
            return nullptr;
        EXPECT_TRUE(pPanel->Init(CFinishInfoReward::TFIRInitInfo()));
        Show(pPanel);
        return pPanel;
    }
    // Reads the rows in display order. The static_cast relies on the list holding CResourceSlot
    // rows and nothing else.
    static std::vector<std::string> RowTexts(CFinishInfoReward* pPanel)
    {
        std::vector<std::string> texts;
        for (CBaseSGBSlot* pRow : Rows(pPanel->GetList()))
            texts.push_back(Text(static_cast<CResourceSlot*>(pRow)->GetTypeLabel()));
        return texts;
    }
    // The definition is dereferenced unchecked, so pass only item ids that exist in the loaded
    // content.
    static std::string Name(int nItem) { return L(CGameContentMgr::FindDef<CItemDef>(nItem)->GetName().c_str()); }
};

TEST_F(CFinishRewardGLTest, RowsReadTheAmountAndNameAndTheHiddenItemIsNeverListed)
{
    CFinishInfoReward* pPanel = Open();
    ASSERT_NE(pPanel, nullptr);
    // Four calls leave two rows. An empty text makes the row build its own from the formatted
    // amount and the item's name, while a given text replaces both, as "Three tickets" does. The
    // hidden item and the unknown id 999999 add no row, even with a text.
    pPanel->AddResourceRow(106, 2500, "");
    pPanel->AddResourceRow(CFinishInfoReward::kHiddenItem, 5, "anything");
    pPanel->AddResourceRow(999999, 5, "unknown");
    pPanel->AddResourceRow(102, 3, "Three tickets");
    EXPECT_EQ(RowTexts(pPanel),
              (std::vector<std::string>{GameUtils::FormatNumber(2500, 0) + " " + Name(106), "Three tickets"}));
    CQuestDef::TRewards reward;
    reward.nXp = 50;
    reward.items = {{110, 1}, {102, 2}};
    // Init on the same panel must empty the list; otherwise the two rows from above would come
    // before the quest's rewards.
    ASSERT_TRUE(pPanel->Init(CFinishInfoReward::TFIRInitInfo()));
    pPanel->AddQuestRewards(reward);
    // Row 100 is listed even though its amount is 0, followed by the experience as item 105. The
    // items come after these two, with 102 ahead of 110 although the reward names 110 first.
    EXPECT_EQ(RowTexts(pPanel),
              (std::vector<std::string>{"0 " + Name(100), "50 " + Name(105), "2 " + Name(102), "1 " + Name(110)}));
}

TEST_F(CFinishRewardGLTest, CollectRunsRowByRowAndCompletesOnceAfterTheLast)
{
    // Records the sounds played during the test, so the effect can be counted: one for each of the
    // three rows.
    city_test::CRecordingSound sound;
    CFinishInfoReward* pPanel = Open();
    ASSERT_NE(pPanel, nullptr);
    for (int nItem : {100, 105, 106})
        pPanel->AddResourceRow(nItem, 10, "");
    int nCompleted = 0;
    // Declared after nCompleted, which its callback captures by reference, so it is destroyed
    // first and can't outlive the counter.
    CAwaitedCommand wait;
    ASSERT_TRUE(wait.Wait(pPanel->StartCollect(),
                          [&nCompleted](bool bDone, CKeloLatentResult*)
                          {
                              EXPECT_TRUE(bDone);
                              ++nCompleted;
                          }));
    EXPECT_EQ(pPanel->GetCollectIndex(), 0);
    std::vector<int> indexes;
    for (int i = 0; i < 3; ++i)
    {
        // One row takes about 18 frames, and the 2 extra make sure its step is over. The slack
        // adds up to 6 frames after three rounds, still less than one row, so each reading finds
        // the index exactly one further: 1, 2, 3. The final 3 equals the row count and means that
        // nothing is left.
        Frames(kSecond * 3 / 10 + 2);
        indexes.push_back(pPanel->GetCollectIndex());
    }
    EXPECT_EQ(indexes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(nCompleted, 1);
    EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), "FX_QUEST_COLLECT"), 3);
}

TEST_F(CFinishRewardGLTest, CollectOnAPanelWithoutRowsCompletesAtOnce)
{
    CFinishInfoReward* pPanel = Open();
    ASSERT_NE(pPanel, nullptr);
    // With nothing to animate the result still isn't null, and it is already done when
    // StartCollect returns, with no frame stepped. A caller can wait on it in the same way as for
    // a full panel.
    CKeloLatentResult* pResult = pPanel->StartCollect();
    ASSERT_NE(pResult, nullptr);
    EXPECT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
}

TEST_F(CFinishRewardGLTest, ATapOpensOneTooltipWhichLeavesWithThePanel)
{
    CFinishInfoReward* pPanel = Open();
    ASSERT_NE(pPanel, nullptr);
    pPanel->AddResourceRow(106, 10, "");
    pPanel->AddResourceRow(102, 10, "");
    const std::vector<CBaseSGBSlot*> rows = Rows(pPanel->GetList());
    // With tooltips off, a touch on a row must open nothing.
    pPanel->SetTooltipsEnabled(false);
    pPanel->OnSlotTouched(rows[0]);
    EXPECT_EQ(pPanel->GetTooltip().Get(), nullptr);
    pPanel->SetTooltipsEnabled(true);
    pPanel->OnSlotTouched(rows[0]);
    CTooltipResources* pFirst = pPanel->GetTooltip().Get();
    ASSERT_NE(pFirst, nullptr);
    // Touching another row reuses the open tooltip, so the pointer stays the same and tooltips
    // don't pile up.
    pPanel->OnSlotTouched(rows[1]);
    EXPECT_EQ(pPanel->GetTooltip().Get(), pFirst);
    // The reference taken in Take keeps the panel alive here, so it can still be asked for its
    // tooltip after leaving the scene.
    pPanel->removeFromParentAndCleanup(false);
    EXPECT_EQ(pPanel->GetTooltip().Get(), nullptr);
}

// ---- Match-hour popup ----

// A league day row that only counts the popup's play-now calls.
class CPlayNowRecorder : public CLeagueDayPlaySlot
{
public:
    // Doesn't call the base method, so no real match starts; the count is the only effect.
    void PlayNow() override { ++nPlayed; }
    int nPlayed = 0;
};

class CSelectMatchHourGLTest : public CMatchPanelsGLTest
{
protected:
    bool PreparesMatch() const override { return false; }
    void SetUp() override
    {
        CMatchPanelsGLTest::SetUp();
        // Its first reference belongs to the fixture. The popup gets it as opener and calls
        // PlayNow on it when it decides to play.
        m_pOpener = new CPlayNowRecorder();
        ASSERT_TRUE(m_pOpener->Init(CLeagueDayPlaySlot::TLSInitInfo()));
    }
    void TearDown() override
    {
        // These are two different calls: Release hands the slot back, and release drops the
        // fixture's reference. The second must come last because the row may be gone after it. One
        // test has already called Release itself, so it then runs twice on the same row.
        m_pOpener->Release();
        m_pOpener->release();
        CMatchPanelsGLTest::TearDown();
    }
    CSelectMatchHour* Open()
    {
        CSelectMatchHour::TSHInitInfo info;
        info.opener = m_pOpener;
        info.day = 3;
        info.match = 1;
        CSelectMatchHour* pPopup = CSelectMatchHour::Show(info);
        EXPECT_NE(pPopup, nullptr);
        // Lets 30 frames pass so that a test doesn't act on a popup that was pushed only this
        // moment.
        Frames(kSecond / 2);
        return pPopup;
    }
    // Sets exact balances. ChangeResource takes a difference, so the wanted amount minus the held
    // one is passed: holding 4 and wanting 1 gives -3. Item 102 is the ticket.
    void Give(int nHourItems, int nTickets)
    {
        Player()->ChangeResource(CSelectMatchHour::kHourChangeItem,
                                 nHourItems - Player()->GetItemCountById(CSelectMatchHour::kHourChangeItem));
        Player()->ChangeResource(102, nTickets - Player()->GetTickets());
    }
    // A player without a league counts as cost 0. The test for missing tickets has to skip then,
    // since it would otherwise ask for -1 tickets.
    int Cost() const
    {
        const CLeagueDef* pLeague = Player()->GetLeagueDef();
        return pLeague != nullptr ? pLeague->GetTicketsCost() : 0;
    }
    bool PlayedNow() const { return m_pOpener->nPlayed > 0; }

    CPlayNowRecorder* m_pOpener = nullptr;
};

TEST_F(CSelectMatchHourGLTest, WithoutTheItemPlayNowOpensTheItemListAndTheHourPopupStays)
{
    // There are tickets but no hour-change item, so the missing item alone must stop play-now. The
    // item list goes on top and the hour popup stays in the stack beneath it.
    Give(0, 10);
    CSelectMatchHour* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetTitle()), L("##IDS_MATCH_HOUR_CHANGE_TEXT##"));
    pPopup->OnPlayNow();
    Frames(kSecond);
    EXPECT_EQ(LinesWith("screen: push CListPopUp").size(), 1u);
    EXPECT_TRUE(CCityScene::GetCurrent()->IsInStack(pPopup));
    EXPECT_FALSE(PlayedNow());
}

TEST_F(CSelectMatchHourGLTest, WithTheItemAndExactlyTheCostItClosesAndPlaysWithoutAsking)
{
    // The boundary case: tickets equal to the cost are enough, so no question may appear.
    Give(1, Cost());
    CSelectMatchHour* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnPlayNow();
    Frames(kSecond);
    EXPECT_TRUE(LinesWith("screen: push CConfirmationPopup").empty());
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CSelectMatchHour"));
    EXPECT_TRUE(PlayedNow());
}

struct ShortCase
{
    const char* name;
    bool continues;
};

class CSelectMatchHourShortGLTest : public CSelectMatchHourGLTest, public ::testing::WithParamInterface<ShortCase>
{
};

TEST_P(CSelectMatchHourShortGLTest, ShortOfTicketsItAsksFirst)
{
    if (Cost() < 1)
        GTEST_SKIP() << "the player's league costs no ticket";
    // The item is there and exactly one ticket is missing, so the question can only be about
    // tickets. At a cost of 3 the player gets 2.
    Give(1, Cost() - 1);
    CSelectMatchHour* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnPlayNow();
    Frames(kSecond / 2);
    auto* pQuestion = dynamic_cast<CConfirmationPopup*>(Top());
    ASSERT_NE(pQuestion, nullptr);
    EXPECT_EQ(Text(pQuestion->GetText()), L("##IDS_NO_TICKETS_PLAYNOW##"));
    // The buttons are the reverse of what their handlers suggest: OnCancel goes on and plays
    // without the tickets, while OnAccept goes back and keeps the hour popup open.
    if (GetParam().continues)
        pQuestion->OnCancel();
    else
        pQuestion->OnAccept();
    Frames(kSecond);
    EXPECT_EQ(PlayedNow(), GetParam().continues);
    EXPECT_EQ(CCityScene::GetCurrent()->IsInStack(pPopup), !GetParam().continues);
}

const ShortCase kShortCases[] = {{"BackKeepsThePopup", false}, {"ContinueClosesAndPlays", true}};
INSTANTIATE_TEST_SUITE_P(Tickets, CSelectMatchHourShortGLTest, ::testing::ValuesIn(kShortCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CSelectMatchHourGLTest, CloseLeavesByReferenceAfterItsTimelineWhateverIsOnTop)
{
    // Without the item, the OnPlayNow below opens another popup instead of playing. That covers
    // the hour popup while it is still hiding, so popping whatever is on top would remove the
    // wrong one; it has to leave the stack by its own pointer.
    Give(0, 10);
    CSelectMatchHour* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnClose();
    // A popup opens over it while it hides.
    pPopup->OnPlayNow();
    Frames(kSecond);
    EXPECT_FALSE(CCityScene::GetCurrent()->IsInStack(pPopup));
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CSelectMatchHour"));
    EXPECT_FALSE(PlayedNow());
}

TEST_F(CSelectMatchHourGLTest, AnOpenerReleasedMeanwhileIsNotAskedToPlay)
{
    // Item and tickets are both plentiful, so neither a question nor the item list can be the
    // reason that nothing is played; only the opener's state is left. The popup must close all the
    // same.
    Give(1, 10 + Cost());
    CSelectMatchHour* pPopup = Open();
    ASSERT_NE(pPopup, nullptr);
    // The league list gave its row back while the popup was open: the popup still holds it.
    m_pOpener->Release();
    pPopup->OnPlayNow();
    Frames(kSecond);
    EXPECT_TRUE(m_log.Contains("INFO: screen: pop CSelectMatchHour"));
    EXPECT_FALSE(PlayedNow());
}

// ---- Small match components ----

TEST_F(CMatchPanelsGLTest, ARedCardIsTintedRedEvenWhenThePooledCardWasYellow)
{
    CSanctionCardComp* pCard = Take<CSanctionCardComp>(TLayoutClassName<CSanctionCardComp>::kName);
    ASSERT_NE(pCard, nullptr);
    CSanctionCardComp::TSanctionCardInitInfo info;
    ASSERT_TRUE(pCard->Init(info));
    Show(pCard);
    EXPECT_EQ(Rgb(pCard->GetCard()->getColor()), (std::vector<int>{249, 250, 10}));
    // Detached but still retained, the card is initialised again as a pooled one would be. Init
    // has to set the tint for both colours, or the yellow of the first use would remain.
    pCard->removeFromParentAndCleanup(false);
    info.red = true;
    ASSERT_TRUE(pCard->Init(info));
    Show(pCard);
    EXPECT_TRUE(pCard->IsRed());
    EXPECT_EQ(Rgb(pCard->GetCard()->getColor()), (std::vector<int>{236, 28, 26}));
}

struct GoalCase
{
    const char* name;
    bool home;
    std::vector<int> tint;
    std::vector<int> text;
};

class CGoalEventGLTest : public CMatchPanelsGLTest, public ::testing::WithParamInterface<GoalCase>
{
};

TEST_P(CGoalEventGLTest, TheScoringSideShowsItsNodeAndTheBarTakesItsColour)
{
    const GoalCase& c = GetParam();
    // The scoring side is passed first and its opponent second, so the two swap for a visitors'
    // goal.
    CMatchEvent* pEvent = m_pMatch->CreateEvent(m_pMatch->ChooseEventDef(0, &m_pMatch->GetHome()),
                                                c.home ? &m_pMatch->GetHome() : &m_pMatch->GetAway(),
                                                c.home ? &m_pMatch->GetAway() : &m_pMatch->GetHome(), false);
    if (pEvent == nullptr)
        GTEST_SKIP() << "no event definition to build a goal from";
    CGoalEventSlot::TSlotInitInfo info;
    info.event = pEvent;
    CGoalEventSlot* pSlot = MakeSlot<CGoalEventSlot>(TLayoutClassName<CGoalEventSlot>::kName, info);
    ASSERT_NE(pSlot, nullptr);
    // A home goal shows the right node and a visitors' goal the left one, the opposite of what one
    // might expect.
    EXPECT_EQ(pSlot->GetRightNode()->isVisible(), c.home);
    EXPECT_EQ(pSlot->GetLeftNode()->isVisible(), !c.home);
    EXPECT_EQ(Rgb((c.home ? pSlot->GetRightShine() : pSlot->GetLeftShine())->getColor()), c.tint);
    // The bar's colour sits on its first child sprite, not on the bar node, so that child is the
    // one to compare.
    auto* pBarSprite = dynamic_cast<sg2d::SGSprite*>(pSlot->GetBar()->getChildren()->objectAtIndex(0));
    ASSERT_NE(pBarSprite, nullptr);
    EXPECT_EQ(Rgb(pBarSprite->getColor()), c.tint);
    EXPECT_EQ(Rgb(pSlot->GetGoalLabel()->getColor()), c.text);
    EXPECT_EQ(std::string(pSlot->GetGoalLabel()->getString()), L("##IDS_MATCH_GOAL##"));
    // The event belongs to the test, which frees it only after the last check on the slot built
    // from it.
    delete pEvent;
}

const GoalCase kGoalCases[] = {{"Home", true, {125, 201, 46}, {155, 223, 57}},
                               {"Visitors", false, {229, 55, 2}, {235, 79, 2}}};
INSTANTIATE_TEST_SUITE_P(Goals, CGoalEventGLTest, ::testing::ValuesIn(kGoalCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
