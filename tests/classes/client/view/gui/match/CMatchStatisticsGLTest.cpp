/*
 * Checks the way into a match: the statistics screen of a challenge or event stage, the checks and
 * the ticket payment behind its play button, and the pre-match screen that starts or simulates the
 * match. The tests mostly call the screens' handlers directly, then read the outcome from the top
 * layer, the ticket count and the logged push and pop lines. Derived fixtures carry on to the
 * pre-match screen or control the ads and the random draw behind the video offers. Screens arrive
 * through requests and transitions, so tests wait for those to end before they look.
 */
#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CPlayerSlotL.h"
#include "classes/client/view/gui/match/CPlayerSlotR.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/control/commands/GameCmdPrepareMatch.h"
#include "classes/common/control/commands/GameCmdStartMatch.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CEventChallenge.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGRecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
std::string Localized(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}
// A missing label gives a text of its own instead of a crash, so a comparison with the expected
// text fails readably and a missing label is not mistaken for an empty one.
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

// Fails every added command of the type at once, as a refusing back end would.
template <class TCommand> class CFailAtOnce
{
public:
    // Listens from the moment it is built, so a test creates it right before the step whose
    // command should fail; commands of the same type added earlier go through untouched.
    CFailAtOnce() { m_listener.Connect(CGameCmdMgr::OnCommandAdded, this, &CFailAtOnce::OnAdded); }
    // Tests expect exactly 1 here, which shows both that the command was really sent and that it
    // was not sent again after the refusal.
    int failed = 0;

private:
    // The result is completed inside the added event itself, which is the earliest a sender can
    // meet a failure. Commands of other types are left alone, and types derived from TCommand
    // count as matches.
    void OnAdded(CGameCommand* pCommand)
    {
        if (dynamic_cast<TCommand*>(pCommand) == nullptr)
            return;
        ++failed;
        pCommand->GetLatentResult().Complete(false, 1);
    }
    TEventListener<CGameCommand*> m_listener;
};

class CMatchStatisticsGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // The music the screens ask for, on an engine that only records.
        sg2d::SGAudioEngine::setSharedEngine(&m_audio);
        // Put in after the recording engine is shared, so that what the manager plays reaches the
        // recorder.
        CSoundMgr::SetInstance(&m_sound);
    }
    void TearDown() override
    {
        // Both globals point at members of this fixture, so they are cleared here before those
        // members are destroyed, in the reverse order of SetUp.
        CSoundMgr::SetInstance(nullptr);
        sg2d::SGAudioEngine::setSharedEngine(nullptr);
        cards_test::CCardGLTest::TearDown();
    }
    static std::string OpenByScript(const std::vector<std::string>& args)
    {
        // Goes through the same registry the scripts use. An empty text means the screen was
        // opened; anything else is the reason it was not.
        const CScreenOpeners::TOpener* pOpener = CScreenOpeners::Find("CMatchStatistics");
        return pOpener != nullptr ? (*pOpener)(args) : "no opener";
    }
    CMatchStatistics* Open()
    {
        // A helper that returns a value cannot use ASSERT, so a refusal is recorded here and the
        // caller stops on the null it gets back.
        EXPECT_EQ("", OpenByScript({"challenge"}));
        (void)RunUntil([] { return dynamic_cast<CMatchStatistics*>(City()->GetTopLayer()) != nullptr && IsSettled(); });
        return dynamic_cast<CMatchStatistics*>(City()->GetTopLayer());
    }
    // The statistics of the first stage of a running event, once on top; null when it could not be opened.
    CMatchStatistics* OpenEventStage(CEventChallenge*& pStage)
    {
        // Each step runs only if the one before gave something, so the caller's single null check
        // covers a missing event, stage or screen. pStage is filled in even when the screen itself
        // does not come up.
        CEventData* pEvent = match_test::AddRunningEvent(1800, "rivals");
        pStage = pEvent != nullptr ? CGameWorld::GetChallengeMgr()->MakeEventChallenge(pEvent, 0) : nullptr;
        CMatchStatistics* pScreen = pStage != nullptr ? CMatchStatistics::Show(pStage) : nullptr;
        // The screen returned by Show has to be the very one that ends on top; another statistics
        // screen there counts as a failure.
        return pScreen != nullptr && pScreen == Top<CMatchStatistics>() ? pScreen : nullptr;
    }
    // Both have to be over: a queued request can still change the stack although no transition is
    // running yet.
    static bool IsSettled() { return !City()->HasPendingRequests() && !City()->IsTransitionRunning(); }
    template <class T> T* Top()
    {
        (void)RunUntil([] { return dynamic_cast<T*>(City()->GetTopLayer()) != nullptr && IsSettled(); }, 120);
        // Looked up afresh after the wait, whether it ended by success or by its limit. Null
        // therefore means that no such layer came up in time, which some tests expect.
        return dynamic_cast<T*>(City()->GetTopLayer());
    }
    static void FillLineup() { match_test::FillLineup(); }
    // Presses play and answers "continue" to each warning, until no question is left on top.
    void PlayThroughWarnings(CMatchStatistics* pScreen)
    {
        pScreen->OnPlay();
        // The limit keeps a question that returns after every answer from holding the test for
        // ever. The loop ends early at the first round without a question, so a press that raises
        // no warning costs one round.
        for (int i = 0; i < 4; ++i)
        {
            Frames(30);
            auto* pQuestion = dynamic_cast<CConfirmationPopup*>(City()->GetTopLayer());
            if (pQuestion == nullptr)
                break;
            // On these questions the cancel side is "continue" and the accept side is "back".
            pQuestion->OnCancel();
        }
        Frames(30);
    }

    // Declared before the sound manager, so the engine is destroyed after it.
    sg2d::SGRecordingAudioEngine m_audio;
    CSoundMgr m_sound;
};

TEST_F(CMatchStatisticsGLTest, TheScriptEntryOpensAChallengeAndRefusesTheRest)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        // The same reason is checked twice: as the opener's return value and, behind the screen's
        // name, as the logged warning.
        std::string strWhy;
    };
    const Case cases[] = {
        {"no argument", {}, "open takes one of challenge, league, duel"},
        {"unknown competition", {"cup"}, "unknown competition \"cup\""},
        {"league before joining one", {"league"}, "the player is in no league yet"},
    };
    for (const Case& c : cases)
    {
        // Each case starts with an empty log, so the comparison below sees the warning of this
        // case alone.
        m_log.Clear();
        EXPECT_EQ(c.strWhy, OpenByScript(c.args)) << c.name;
        // The colon after the name matters: it keeps the "screen: push CMatchStatistics" lines out
        // of the match, and the whole-vector comparison also rules out a second warning.
        EXPECT_EQ(std::vector<std::string>{"WARN: CMatchStatistics: " + c.strWhy}, LinesWith("CMatchStatistics:"))
            << c.name;
    }
    EXPECT_TRUE(LinesWith("screen: push CMatchStatistics").empty());
    ASSERT_NE(nullptr, Open());
    EXPECT_EQ(1u, LinesWith("screen: push CMatchStatistics").size());
}

// Each member of the screen's layout is bound to a node of its own and answered by its name, the typed accessors
// and the labels by name agreeing with it; other names, and none, answer nothing.
TEST_F(CMatchStatisticsGLTest, AnswersEachLayoutMemberByNameAndItsTypedAccessorsAgree)
{
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    const char* const kLabels[] = {"teamName",
                                   "rivalName",
                                   "lbl_win",
                                   "lbl_draw",
                                   "lbl_lose",
                                   "winValue_lbl",
                                   "drawValue_lbl",
                                   "loseValue_lbl",
                                   "statsDescriptor",
                                   "rivalStatsDescriptor",
                                   "formationName",
                                   "rivalFormationName",
                                   "strategy",
                                   "rivalStrategy",
                                   "lbl_premiumBtn",
                                   "lbl_precio",
                                   "SGLabelCondicionTitulo",
                                   "SGLabelCondicion",
                                   "SGLabelCondicion1",
                                   "SGLabelCondicion2",
                                   "SGLabelCondicion3",
                                   "SGLabelTTFJugar",
                                   "SGLabelTTFTickets",
                                   "cantidad_v2"};
    // Nodes that are no labels for the screen: Member finds them but Label answers null, even for
    // "vs_lbl", whose name looks like a label's.
    const char* const kOthers[] = {"vs_lbl",
                                   "escudo1",
                                   "escudo2",
                                   "localStar",
                                   "rivalStar",
                                   "barGraph",
                                   "rivalBarGraph",
                                   "premiumNode",
                                   "rachas",
                                   "historico",
                                   "SGNodeCondiciones",
                                   "SGNodeEnfrentamientos",
                                   "duelosPremiosLista",
                                   "editBtn",
                                   "playButton",
                                   "btn_mejoraInmediata",
                                   "nodebtnjugartickets",
                                   "headerBack"};
    // Collects every node found. With 24 labels and 18 other members it must end with 42 entries;
    // two names bound to the same node would leave 41.
    std::set<sg2d::SGNode*> distinct;
    for (const char* szName : kLabels)
    {
        EXPECT_NE(nullptr, pScreen->Label(szName)) << szName;
        EXPECT_EQ(pScreen->Member(szName), static_cast<sg2d::SGNode*>(pScreen->Label(szName))) << szName;
        distinct.insert(pScreen->Member(szName));
    }
    for (const char* szName : kOthers)
    {
        EXPECT_NE(nullptr, pScreen->Member(szName)) << szName;
        EXPECT_EQ(nullptr, pScreen->Label(szName)) << szName;
        distinct.insert(pScreen->Member(szName));
    }
    EXPECT_EQ(std::size(kLabels) + std::size(kOthers), distinct.size());
    EXPECT_EQ(pScreen->Member("rachas"), static_cast<sg2d::SGNode*>(pScreen->GetStreak()));
    EXPECT_EQ(pScreen->Member("historico"), static_cast<sg2d::SGNode*>(pScreen->GetHistoric()));
    // One past the last condition label, so a name that merely resembles the known ones is refused
    // as well.
    EXPECT_EQ(nullptr, pScreen->Member("SGLabelCondicion4"));
    EXPECT_EQ(nullptr, pScreen->Member(nullptr));
    EXPECT_EQ(nullptr, pScreen->Label(nullptr));
}

TEST_F(CMatchStatisticsGLTest, AChallengeShowsItsConditionsTheRivalTacticAndTheTickets)
{
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    ASSERT_EQ(CMatchStatistics::kChallenge, pScreen->GetType());
    auto* pChallenge = dynamic_cast<CChallenge*>(pScreen->GetChampionship());
    ASSERT_NE(nullptr, pChallenge);
    struct Case
    {
        const char* name;
        bool bVisible;
    };
    const Case groups[] = {{"SGNodeCondiciones", true},
                           {"nodebtnjugartickets", true},
                           {"SGNodeEnfrentamientos", false},
                           {"duelosPremiosLista", false},
                           {"rachas", false},
                           {"historico", false},
                           {"premiumNode", false}};
    for (const Case& c : groups)
    {
        sg2d::SGNode* pNode = pScreen->Member(c.name);
        if (std::string(c.name) == "rachas" || std::string(c.name) == "historico")
            continue;
        ASSERT_NE(nullptr, pNode) << c.name;
        EXPECT_EQ(c.bVisible, pNode->isVisible()) << c.name;
    }
    EXPECT_TRUE(pScreen->IsTacticRevealed());
    EXPECT_EQ(Localized("##IDS_CHAMP_COND_LBL##"), TextOf(pScreen->Label("SGLabelCondicionTitulo")));
    EXPECT_EQ(pChallenge->GetChallengeDef()->GetStarObjectiveText(1), TextOf(pScreen->Label("SGLabelCondicion1")));
    // A revealed rival must show a real formation in place of the question marks.
    EXPECT_NE("?-?-?", TextOf(pScreen->Label("rivalFormationName")));
    EXPECT_EQ(std::to_string(pChallenge->GetChallengeDef()->GetTickets()), TextOf(pScreen->Label("SGLabelTTFTickets")));
    EXPECT_EQ(Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(Player()->GetTickets()),
              TextOf(pScreen->Label("cantidad_v2")));
    // A new game holds the balance's initial tickets plus one: the new city's stadium is built to level 1.
    ASSERT_NE(nullptr, Player()->GetBalanceDef());
    EXPECT_EQ(static_cast<int>(Player()->GetBalanceDef()->GetInitTickets()) + 1, Player()->GetTickets());
    // The tickets of a new game are at their maximum, including the one the stadium adds.
    EXPECT_EQ(Player()->GetTickets(), Player()->GetMaxTickets());
    for (const char* szValue : {"winValue_lbl", "drawValue_lbl", "loseValue_lbl"})
        EXPECT_EQ("0", TextOf(pScreen->Label(szValue))) << szValue;
    // A challenge is played with the player's active team itself, the same object and not a copy,
    // unlike an event stage.
    EXPECT_EQ(CGameWorld::GetPlayer()->GetActiveTeam(), pScreen->GetLocalTeam());
    // Both crests are drawn, the rival's from its design team.
    for (const char* szCrest : {"escudo1", "escudo2"})
        EXPECT_GT(match_test::DrawnSprites(pScreen->Member(szCrest)), 0) << szCrest;
}

// An event stage shows its conditions, its revealed rival, one ticket and the event's badge in the header; its local
// team is a team of its own, let go with the screen, never the player's active team.
TEST_F(CMatchStatisticsGLTest, AnEventStageShowsItsConditionsAndOneTicket)
{
    CEventChallenge* pStage = nullptr;
    CMatchStatistics* pScreen = OpenEventStage(pStage);
    ASSERT_NE(nullptr, pScreen);
    EXPECT_EQ(CMatchStatistics::kEventChallenge, pScreen->GetType());
    for (const auto& [szName, bVisible] : std::vector<std::pair<const char*, bool>>{{"SGNodeCondiciones", true},
                                                                                    {"nodebtnjugartickets", true},
                                                                                    {"duelosPremiosLista", false},
                                                                                    {"SGNodeEnfrentamientos", false}})
    {
        ASSERT_NE(nullptr, pScreen->Member(szName)) << szName;
        EXPECT_EQ(bVisible, pScreen->Member(szName)->isVisible()) << szName;
    }
    EXPECT_TRUE(pScreen->IsTacticRevealed());
    EXPECT_EQ(1, pScreen->GetTicketCost());
    EXPECT_EQ("1", TextOf(pScreen->Label("SGLabelTTFTickets")));
    EXPECT_EQ(Localized("##IDS_CHAMP_COND_LBL##"), TextOf(pScreen->Label("SGLabelCondicionTitulo")));
    EXPECT_EQ(pStage->GetStageConditionText(), TextOf(pScreen->Label("SGLabelCondicion")));
    const char* const stars[] = {"SGLabelCondicion1", "SGLabelCondicion2", "SGLabelCondicion3"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pStage->GetStarConditionText(i + 1), TextOf(pScreen->Label(stars[i]))) << i;
    EXPECT_TRUE(pScreen->GetHeaderConfig().eventBadgeVisible);
    // Taken before the screen leaves, to compare with the active team afterwards.
    CTeam* pActive = CGameWorld::GetPlayer()->GetActiveTeam();
    ASSERT_NE(nullptr, pScreen->GetLocalTeam());
    EXPECT_NE(pActive, pScreen->GetLocalTeam());
    City()->PopTopLayer();
    Frames(30);
    // Letting the stage's own team go with its screen must neither change which team is active nor
    // take away that team's data or formation.
    EXPECT_EQ(pActive, CGameWorld::GetPlayer()->GetActiveTeam());
    ASSERT_NE(nullptr, pActive->GetTeamData());
    EXPECT_NE(nullptr, pActive->GetTeamData()->GetFormation());
}

// An event stage's own team changing its formation and strategy shows them on its side; the player's active team,
// set out differently, is not what the labels follow.
TEST_F(CMatchStatisticsGLTest, AnEventStageTeamChangeShowsTheStageTeamsFormationAndStrategy)
{
    CEventChallenge* pStage = nullptr;
    CMatchStatistics* pScreen = OpenEventStage(pStage);
    ASSERT_NE(nullptr, pScreen);
    CTeamData* pStageTeam = pScreen->GetLocalTeam()->GetTeamData();
    CTeamData* pActiveTeam = CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData();
    ASSERT_NE(nullptr, pStageTeam);
    // Were the two the same object, the second SetFormation below would overwrite the first and
    // the labels could not tell whose change they show.
    ASSERT_NE(pActiveTeam, pStageTeam);
    const auto& formations = CGameContentMgr::GetInstance()->GetFormationDefs();
    const auto& strategies = CGameContentMgr::GetInstance()->GetStrategyDefs();
    ASSERT_GE(formations.size(), 2u);
    ASSERT_GE(strategies.size(), 2u);
    // The active team takes the first formation and strategy, the stage's team the second ones.
    pActiveTeam->SetFormation(formations[0], strategies[0]);
    pStageTeam->SetFormation(formations[1], strategies[1]);
    // The labels show names, so two definitions sharing a name would let the test pass with the
    // wrong team displayed.
    ASSERT_NE(formations[0]->GetName(), formations[1]->GetName());
    ASSERT_NE(strategies[0]->GetName(), strategies[1]->GetName());
    Frames(5);
    EXPECT_EQ(Localized(formations[1]->GetName().c_str()), TextOf(pScreen->Label("formationName")));
    EXPECT_EQ(Localized(strategies[1]->GetName().c_str()), TextOf(pScreen->Label("strategy")));
    // A change of the active team alone leaves the stage's side as it is.
    pActiveTeam->SetFormation(formations[1], strategies[0]);
    Frames(5);
    // The active team now has the stage's formation but still the first strategy. Only the
    // strategy label can therefore show that the screen has wrongly followed the active team.
    EXPECT_EQ(Localized(strategies[1]->GetName().c_str()), TextOf(pScreen->Label("strategy")));
}

TEST_F(CMatchStatisticsGLTest, AnIncompleteLineupStopsWithTheTeamPopupEveryTime)
{
    CTeamData* pTeam = CGameWorld::GetPlayer()->GetTeam()->GetTeamData();
    // A line-up that is already short will do as it is; a full one loses the card in slot 10.
    if (pTeam->HasFullLineup())
        pTeam->SetCardAtSlot(nullptr, 10);
    ASSERT_FALSE(pTeam->HasFullLineup());
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    const int nTickets = Player()->GetTickets();
    // Pressed twice, because the refusal must leave nothing behind that would let a second press
    // through or keep it from answering.
    for (int nPress = 0; nPress < 2; ++nPress)
    {
        pScreen->OnPlay();
        auto* pPopup = Top<CBasicPopup>();
        ASSERT_NE(nullptr, pPopup) << nPress;
        EXPECT_EQ(Localized("##IDS_POPUP_TEAM_NO##"), TextOf(pPopup->GetText())) << nPress;
        // The popup has to be gone and the statistics screen back on top before the next press, or
        // the next round could find the old popup.
        City()->PopTopLayer();
        (void)Top<CMatchStatistics>();
    }
    EXPECT_FALSE(pScreen->IsPlayRequested());
    EXPECT_EQ(nTickets, Player()->GetTickets());
    EXPECT_TRUE(LinesWith("screen: push CMatchPreviousInfo").empty());
}

TEST_F(CMatchStatisticsGLTest, ShortTicketsOpenTheTicketListAndStartNothing)
{
    FillLineup();
    // Adding the negative of the present count empties it: 6 tickets plus -6 gives 0.
    Player()->AddTickets(-Player()->GetTickets());
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    // Any warnings are answered with "continue" first, so what remains on top is the outcome of
    // the missing tickets and not a question.
    PlayThroughWarnings(pScreen);
    auto* pList = dynamic_cast<CListPopUp*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pList);
    EXPECT_FALSE(pScreen->IsPlayRequested());
    EXPECT_EQ(0, Player()->GetTickets());
    EXPECT_TRUE(LinesWith("screen: push CMatchPreviousInfo").empty());
    // Tickets got while the list is open: closing it reads the label again, and the next press pays.
    Player()->AddTickets(pScreen->GetTicketCost() + 1);
    pList->OnClose();
    ASSERT_EQ(pScreen, Top<CMatchStatistics>());
    // The player was given the cost plus one: at a cost of 3 the label must read 4, and the press
    // that follows must leave 1.
    EXPECT_EQ(Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(pScreen->GetTicketCost() + 1),
              TextOf(pScreen->Label("cantidad_v2")));
    pScreen->OnPlay();
    ASSERT_NE(nullptr, Top<CMatchPreviousInfo>());
    EXPECT_EQ(1, Player()->GetTickets());
}

TEST_F(CMatchStatisticsGLTest, APaidStartOpensThePreMatchScreenAndKeepsTheMatchMusic)
{
    FillLineup();
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    // Count and cost are read before the press, since paying changes the count the later checks
    // start from.
    const int nTickets = Player()->GetTickets();
    const int nCost = pScreen->GetTicketCost();
    ASSERT_GE(nTickets, nCost);
    PlayThroughWarnings(pScreen);
    ASSERT_NE(nullptr, Top<CMatchPreviousInfo>());
    EXPECT_EQ(1u, LinesWith("screen: push CMatchPreviousInfo").size());
    EXPECT_EQ(nTickets - nCost, Player()->GetTickets());
    // Stays set after a paid start; the refused and failed starts in the other tests leave it
    // false.
    EXPECT_TRUE(pScreen->IsPlayRequested());
    EXPECT_EQ(Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(nTickets - nCost),
              TextOf(pScreen->Label("cantidad_v2")));
    ASSERT_NE(nullptr, CSoundMgr::GetInstance());
    // The statistics screen's track has to go on playing under the pre-match screen, not fall back
    // to the city's.
    EXPECT_EQ("sound/MUS_003.m4a", CSoundMgr::GetInstance()->GetCurrentMusic());
}

// The challenge start checks in their order: the strategy lesson on a disadvantage, the line-up, then one warning,
// the first that applies (the team condition, an injury, fatigue); continuing past it pays and opens the pre-match
// screen with no further question.
struct CheckCase
{
    const char* name;
    int nEpisode;          // 1: a challenge without a team condition; 3: one asking for formation 7201
    bool bConditionMissed; // the team's formation is not the asked one
    bool bDisadvantage;    // the team's strategy loses to the rival's (matchup 1)
    bool bFullLineup;
    // Injury and fatigue are put on different cards, the first and second of the line-up, so that
    // both can hold in one case.
    bool bInjured;
    bool bTired;
    const char* szExpected; // "lesson", "team", a warning key, or "" (paid at once)
};

class CChallengeChecksGLTest : public CMatchStatisticsGLTest, public ::testing::WithParamInterface<CheckCase>
{
protected:
    // Sets the active team out in the given formation (the first one other than it when bOther) and with a strategy
    // whose matchup against the rival is 1 or not.
    static void SetOut(CMatchStatistics* pScreen, int32_t nFormation, bool bOther, bool bDisadvantage)
    {
        CGameContentMgr* pContent = CGameContentMgr::GetInstance();
        const CFormationDef* pFormation = nullptr;
        // Takes the first definition that fits. For 7201 itself the comparison is true, so it is
        // chosen when bOther is false and passed over when bOther is true, where the first other
        // formation wins.
        for (const CFormationDef* pCandidate : pContent->GetFormationDefs())
            if (pFormation == nullptr && (pCandidate->GetID() == nFormation) != bOther)
                pFormation = pCandidate;
        const CStrategyDef* pRival = pScreen->GetRivalTeam()->GetTeamData()->GetStrategy();
        // A failed ASSERT leaves only this helper, not the test that called it, and it is allowed
        // here because the helper returns nothing.
        ASSERT_NE(nullptr, pRival);
        const CStrategyDef* pStrategy = nullptr;
        // Works like the formation search: without a disadvantage it takes the first strategy
        // whose matchup with the rival's is anything but 1.
        for (const CStrategyDef* pCandidate : pContent->GetStrategyDefs())
            if (pStrategy == nullptr &&
                (CStrategyDef::GetMatchup(pCandidate->GetType(), pRival->GetType()) == 1) == bDisadvantage)
                pStrategy = pCandidate;
        ASSERT_NE(nullptr, pFormation);
        ASSERT_NE(nullptr, pStrategy);
        CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData()->SetFormation(pFormation, pStrategy);
    }
    // A new game here skips the first run, which marks every lesson done: the lesson is made new again.
    static void ForgetLesson(int nAction)
    {
        const CTutorialMgrData* pRecord = CGameWorld::GetTutorialMgr()->GetTutorialMgrData();
        // The record hands its set out read-only, hence the cast. Erasing an action that is not in
        // the set does nothing, so this can be called whatever the record holds.
        const_cast<std::set<int>&>(pRecord->GetDone()).erase(nAction);
    }
    static std::vector<CCardData*> LineupCards()
    {
        // Empty slots are left out, so a short line-up gives fewer entries and each one can be
        // injured or tired without a null check.
        std::vector<CCardData*> cards;
        for (const auto& [nSlot, pCard] : CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData()->GetLineup())
            if (pCard != nullptr)
                cards.push_back(pCard);
        return cards;
    }
};

TEST_P(CChallengeChecksGLTest, PlayStopsAtTheFirstCheckThatFails)
{
    const CheckCase& c = GetParam();
    // Added before the screen opens, because the challenge shown is chosen at opening.
    if (c.nEpisode != 1)
        CGameWorld::GetChampionshipMgr()->GetChampionshipMgrData()->GetChallengeMgrData().AddEpisode(c.nEpisode);
    FillLineup();
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    ASSERT_EQ(CMatchStatistics::kChallenge, pScreen->GetType());
    SetOut(pScreen, 7201, c.bConditionMissed, c.bDisadvantage);
    // Filled a second time because SetOut has just changed the formation. The line-up has to be
    // complete here so that the case alone decides whether a slot is missing.
    FillLineup();
    CTeamData* pTeam = CGameWorld::GetPlayer()->GetActiveTeam()->GetTeamData();
    if (!c.bFullLineup)
        pTeam->ClearLineupSlot(10);
    ASSERT_EQ(c.bFullLineup, pTeam->HasFullLineup());
    const std::vector<CCardData*> cards = LineupCards();
    ASSERT_GE(cards.size(), 2u);
    if (c.bInjured)
        (void)cards[0]->Injure();
    if (c.bTired)
        cards[1]->SetEnergy(0.0f);
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(nullptr, pTutorial);
    // Made new in every case, not only in the one that expects it. A case without a disadvantage
    // then shows that the lesson was not wanted, instead of that it was already done.
    ForgetLesson(CMatchStatistics::kDisadvantageTutorial);
    const int nTickets = Player()->GetTickets();
    // With enough tickets the ticket list cannot be what stops the press, so any stop comes from
    // the checks under test.
    ASSERT_GE(nTickets, pScreen->GetTicketCost());
    Frames(5);
    pScreen->OnPlay();
    Frames(30);
    const std::string strExpected = c.szExpected;
    if (strExpected == "lesson")
    {
        EXPECT_TRUE(pTutorial->IsSequenceRunning(CMatchStatistics::kDisadvantageTutorial));
        // The line-up is short in this case too, so a popup here would mean that the checks went
        // on after the lesson had started.
        EXPECT_EQ(nullptr, dynamic_cast<CConfirmationPopup*>(City()->GetTopLayer()));
        EXPECT_EQ(nullptr, dynamic_cast<CBasicPopup*>(City()->GetTopLayer()));
    }
    else if (strExpected == "team")
    {
        auto* pPopup = Top<CBasicPopup>();
        ASSERT_NE(nullptr, pPopup);
        EXPECT_EQ(Localized("##IDS_POPUP_TEAM_NO##"), TextOf(pPopup->GetText()));
    }
    else if (!strExpected.empty())
    {
        EXPECT_FALSE(pTutorial->IsSequenceRunning(CMatchStatistics::kDisadvantageTutorial));
        auto* pQuestion = Top<CConfirmationPopup>();
        ASSERT_NE(nullptr, pQuestion);
        EXPECT_EQ(Localized(c.szExpected), TextOf(pQuestion->GetText()));
        // Asking must not cost anything; the tickets are paid only after "continue".
        EXPECT_EQ(nTickets, Player()->GetTickets());
        pQuestion->OnCancel();
    }
    // These two outcomes end the press. The others, with or without a question, go on to the
    // payment below.
    if (strExpected == "lesson" || strExpected == "team")
    {
        EXPECT_EQ(nTickets, Player()->GetTickets());
        EXPECT_FALSE(pScreen->IsPlayRequested());
        EXPECT_TRUE(LinesWith("screen: push CMatchPreviousInfo").empty());
        return;
    }
    ASSERT_NE(nullptr, Top<CMatchPreviousInfo>());
    // Counts every question pushed in the test. An injured and tired team that continues must have
    // seen one question, not a second one for the fatigue.
    EXPECT_EQ(strExpected.empty() ? 0u : 1u, LinesWith("screen: push CConfirmationPopup").size());
    EXPECT_EQ(nTickets - pScreen->GetTicketCost(), Player()->GetTickets());
}

// Most rows also switch on conditions checked later, so that the order is tested and not just each
// check alone. The first row has a disadvantage, a short line-up, an injury and fatigue at once
// and still expects the lesson. The fourth differs from the third only in meeting the team
// condition, which lets the injury come forward.
const CheckCase kCheckCases[] = {
    {"ADisadvantageStartsTheStrategyLessonBeforeTheLineupCheck", 1, false, true, false, true, true, "lesson"},
    {"AShortLineupStopsBeforeAnyWarning", 3, true, false, false, true, true, "team"},
    {"AMissedTeamConditionWarnsBeforeInjuryAndFatigue", 3, true, false, true, true, true, "##IDS_WARNING_CHALLENGE##"},
    {"AMetTeamConditionLetsTheInjuryWarn", 3, false, false, true, true, true, "##IDS_WARNING_INJURY##"},
    {"AnInjuredAndTiredTeamWarnsOfTheInjuryOnly", 1, false, false, true, true, true, "##IDS_WARNING_INJURY##"},
    {"ATiredTeamWarnsOfFatigue", 1, false, false, true, false, true, "##IDS_WARNING_FATIGUE##"},
    {"AFitTeamPaysAtOnce", 1, false, false, true, false, false, ""},
};
INSTANTIATE_TEST_SUITE_P(Checks, CChallengeChecksGLTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Back on a warning starts the team-state lesson and stays: nothing paid, and the next press warns again.
TEST_F(CChallengeChecksGLTest, BackOnAWarningStartsTheTeamStateLessonAndWarnsAgain)
{
    FillLineup();
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    // The challenge of a new game asks for no formation and the strategy brings no disadvantage,
    // so the injury is the first thing that can stop the press.
    SetOut(pScreen, 7201, true, false);
    FillLineup();
    (void)LineupCards().at(0)->Injure();
    // Forgotten once, before both presses; the lesson has to be new for "back" to start it.
    ForgetLesson(CMatchStatistics::kWarningBackTutorial);
    const int nTickets = Player()->GetTickets();
    Frames(5);
    for (int nPress = 0; nPress < 2; ++nPress)
    {
        pScreen->OnPlay();
        auto* pQuestion = Top<CConfirmationPopup>();
        ASSERT_NE(nullptr, pQuestion) << nPress;
        EXPECT_EQ(Localized("##IDS_WARNING_INJURY##"), TextOf(pQuestion->GetText())) << nPress;
        // The accept side is "back" here, so the press ends without paying.
        pQuestion->OnAccept();
        Frames(30);
    }
    // The lesson started by the first "back" must still be running after the second press, which
    // it did not keep from warning again.
    EXPECT_TRUE(CGameWorld::GetTutorialMgr()->IsSequenceRunning(CMatchStatistics::kWarningBackTutorial));
    EXPECT_EQ(nTickets, Player()->GetTickets());
    EXPECT_FALSE(pScreen->IsPlayRequested());
    EXPECT_TRUE(LinesWith("screen: push CMatchPreviousInfo").empty());
}

// The pre-match screen of a challenge whose start was paid, once its match is prepared.
class CMatchPreviousInfoGLTest : public CMatchStatisticsGLTest
{
protected:
    // Fills the line-up, opens the statistics screen, pays through any warnings and then waits for
    // the play button, whose enabling shows that the match is prepared. Returns null when either
    // screen is missing. If the wait runs out the screen is returned all the same, so tests that
    // depend on the button check it themselves.
    CMatchPreviousInfo* OpenPreMatch()
    {
        FillLineup();
        CMatchStatistics* pScreen = Open();
        if (pScreen == nullptr)
            return nullptr;
        m_pStatistics = pScreen;
        PlayThroughWarnings(pScreen);
        CMatchPreviousInfo* pPreMatch = Top<CMatchPreviousInfo>();
        if (pPreMatch != nullptr)
            (void)RunUntil([pPreMatch] { return pPreMatch->GetPlayButton()->isEnabled(); }, 300);
        return pPreMatch;
    }
    // Closes the power-up offer the chance may have shown, unwatched.
    void DeclineOffer()
    {
        // Whether an offer appears depends on a draw, so finding none on top is normal and nothing
        // is closed then.
        Frames(20);
        if (auto* pOffer = dynamic_cast<COpportunityPopup*>(City()->GetTopLayer()))
            pOffer->OnClose();
    }
    // The error popup shown over the scene, or null.
    static CErrorPopup* ErrorPopup()
    {
        // The error popup is a child of the overlay node and not a layer of the stack, so
        // GetTopLayer never gives it. The children have to be searched one by one.
        sg2d::SGNode* pOverlay = City()->GetOverlayNode();
        for (unsigned i = 0; pOverlay != nullptr && i < pOverlay->getChildrenCount(); ++i)
            if (auto* pPopup = dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->objectAtIndex(i)))
                return pPopup;
        return nullptr;
    }
    static bool IsBackUnderTheError(CMatchStatistics* pStatistics)
    {
        // All three are needed: the error can show while the pre-match screen is still on its way
        // out.
        return IsSettled() && City()->GetTopLayer() == pStatistics && ErrorPopup() != nullptr;
    }
    // The start failed after the tickets were paid: the pre-match screen and any wait popup are gone, the
    // statistics screen is back under the error popup with the tickets spent, and leaving it plays the city's music.
    void ExpectBackOnStatistics(CMatchStatistics* pStatistics, int nTickets)
    {
        // Gathers the logged screen lines as the message of the checks below, so a failure tells
        // which pushes and pops led to it.
        std::string strScreens;
        for (const std::string& strLine : LinesWith("screen: "))
            strScreens += strLine + "\n";
        ASSERT_EQ(pStatistics, City()->GetTopLayer()) << strScreens;
        CErrorPopup* pError = ErrorPopup();
        ASSERT_NE(nullptr, pError);
        // Walks from the statistics screen down to the bottom of the stack, so a screen left
        // behind anywhere below is found too.
        for (CSceneLayer* pLayer = pStatistics; pLayer != nullptr; pLayer = City()->GetLayerBelow(pLayer))
        {
            EXPECT_EQ(nullptr, dynamic_cast<CWaitPopup*>(pLayer)) << strScreens;
            EXPECT_EQ(nullptr, dynamic_cast<CMatchPreviousInfo*>(pLayer)) << strScreens;
        }
        EXPECT_EQ(nTickets, Player()->GetTickets());
        EXPECT_FALSE(pStatistics->IsPlayRequested());
        // A block left over from the failed start would keep the returned screen from taking any
        // tap.
        EXPECT_EQ(0, City()->GetInputBlockCount());
        // The error is dismissed before the screen is popped, and the music is read only once the
        // city is idle, because it changes as the screen leaves.
        pError->OnAccept();
        Frames(10);
        City()->PopTopLayer();
        (void)RunUntil([] { return IsCityIdle(); }, 120);
        EXPECT_EQ("sound/MUS_001.m4a", CSoundMgr::GetInstance()->GetCurrentMusic());
    }

    // Kept for tests in which the pre-match screen fails and this one has to come back; usable
    // only while that screen is in the stack.
    CMatchStatistics* m_pStatistics = nullptr;
};

TEST_F(CMatchPreviousInfoGLTest, ThePreparedMatchShowsBothLineupsAndEnablesPlayAndSkip)
{
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    EXPECT_TRUE(pPreMatch->GetPlayButton()->isEnabled());
    EXPECT_TRUE(pPreMatch->GetSkipButton()->isEnabled());
    for (int nKey = 0; nKey < CMatchPreviousInfo::kLineupSlots; ++nKey)
    {
        ASSERT_NE(nullptr, pPreMatch->GetLocalSlot(nKey)) << nKey;
        ASSERT_NE(nullptr, pPreMatch->GetRivalSlot(nKey)) << nKey;
        EXPECT_NE("", TextOf(pPreMatch->GetLocalSlot(nKey)->GetNameLabel())) << nKey;
        EXPECT_NE("", TextOf(pPreMatch->GetRivalSlot(nKey)->GetNameLabel())) << nKey;
    }
    for (bool bLocal : {true, false})
        EXPECT_GT(match_test::DrawnSprites(pPreMatch->GetCrest(bLocal)), 0) << bLocal;
}

// Before the skip lesson is done the prepared match can be played but not skipped.
TEST_F(CMatchPreviousInfoGLTest, BeforeTheSkipLessonOnlyPlayIsEnabled)
{
    const CTutorialMgrData* pRecord = CGameWorld::GetTutorialMgr()->GetTutorialMgrData();
    // Erased before the pre-match screen opens, because the buttons are set when its match is
    // ready.
    const_cast<std::set<int>&>(pRecord->GetDone()).erase(CMatchPreviousInfo::kSkipTutorial);
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    EXPECT_TRUE(pPreMatch->GetPlayButton()->isEnabled());
    EXPECT_FALSE(pPreMatch->GetSkipButton()->isEnabled());
}

// The premium button, tapped where it is drawn, asks the same simulation question as skip; back changes nothing.
TEST_F(CMatchPreviousInfoGLTest, ThePremiumButtonAsksTheSimulationQuestion)
{
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    // The premium button has no accessor of its own, so the whole node tree is searched for
    // visible control buttons that are neither play nor skip. Exactly one may remain, otherwise
    // the tap below could hit the wrong one.
    std::vector<sg2d::extension::SGControlButton*> others;
    std::vector<sg2d::SGNode*> pending = {pPreMatch};
    while (!pending.empty())
    {
        sg2d::SGNode* pNode = pending.back();
        pending.pop_back();
        auto* pButton = dynamic_cast<sg2d::extension::SGControlButton*>(pNode);
        if (pButton != nullptr && pButton != pPreMatch->GetPlayButton() && pButton != pPreMatch->GetSkipButton() &&
            pButton->isVisible())
            others.push_back(pButton);
        // A node without children may have no child array at all, so the array is tested before
        // the loop uses it.
        for (unsigned i = 0; pNode->getChildren() != nullptr && i < pNode->getChildrenCount(); ++i)
            pending.push_back(dynamic_cast<sg2d::SGNode*>(pNode->getChildren()->objectAtIndex(i)));
    }
    ASSERT_EQ(1u, others.size());
    // A tap at the drawn position also tests that the button can be reached by touch, which
    // calling its handler would not.
    TapAt(CentreOf(others[0]));
    auto* pQuestion = Top<CConfirmationPopup>();
    ASSERT_NE(nullptr, pQuestion);
    EXPECT_EQ(Localized("##IDS_WARNING_HEADER##"), TextOf(pQuestion->GetTitle()));
    EXPECT_EQ(Localized("##IDS_WARNING_SIMULATE##"), TextOf(pQuestion->GetText()));
    pQuestion->OnAccept();
    EXPECT_EQ(pPreMatch, Top<CMatchPreviousInfo>());
    // The wait popup comes with a simulation, so its absence shows that none was begun.
    EXPECT_TRUE(LinesWith("screen: push CWaitPopup").empty());
}

TEST_F(CMatchPreviousInfoGLTest, PlayLeavesBothScreensForTheLiveMatch)
{
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    pPreMatch->OnPlay();
    DeclineOffer();
    (void)RunUntil([] { return IsCityIdle(); }, 200);
    // The live match replaces both screens: one push, and one pop each for the pre-match and
    // statistics screens, so neither is left below it.
    EXPECT_EQ(1u, LinesWith("screen: push CMatchMainLayer").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchPreviousInfo").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchStatistics").size());
    // The live screen goes before the city does, as a player's continue would take it.
    auto* pLive = dynamic_cast<CMatchMainLayer*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pLive);
    (void)City()->RemoveLayer(pLive);
    (void)RunUntil([] { return IsCityIdle(); }, 200);
    EXPECT_TRUE(IsCityIdle());
}

TEST_F(CMatchPreviousInfoGLTest, ASimulatedMatchEndsOnTheResultWithTheWaitPopupGone)
{
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    pPreMatch->OnSkip();
    auto* pQuestion = Top<CConfirmationPopup>();
    ASSERT_NE(nullptr, pQuestion);
    EXPECT_EQ(Localized("##IDS_WARNING_SIMULATE##"), TextOf(pQuestion->GetText()));
    // This is "continue", which starts the simulation; the power-up offer can still come before
    // it.
    pQuestion->OnCancel();
    DeclineOffer();
    (void)RunUntil([this] { return !LinesWith("screen: push CMatchFinish").empty(); }, 3000);
    // The wait above looks for the logged push and not for the top layer, and has a far higher
    // limit than the others because a whole match is simulated first.
    EXPECT_EQ(1u, LinesWith("screen: push CMatchFinish").size());
    EXPECT_NE(nullptr, Top<CMatchFinish>());
    // One push and one pop: the wait popup was shown and did not stay behind under the result.
    EXPECT_EQ(1u, LinesWith("screen: push CWaitPopup").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CWaitPopup").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchPreviousInfo").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchStatistics").size());
}

TEST_F(CMatchPreviousInfoGLTest, BackOnTheQuestionChangesNothing)
{
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    pPreMatch->OnSkip();
    auto* pQuestion = Top<CConfirmationPopup>();
    ASSERT_NE(nullptr, pQuestion);
    pQuestion->OnAccept();
    EXPECT_EQ(pPreMatch, Top<CMatchPreviousInfo>());
    EXPECT_TRUE(LinesWith("screen: push CWaitPopup").empty());
}

TEST_F(CMatchPreviousInfoGLTest, APreparationRefusedDuringThePushGoesBackOnceThePushHasEnded)
{
    FillLineup();
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    // The payment comes before the preparation and is not returned when that fails, so the
    // expected count is already reduced by the cost.
    const int nTickets = Player()->GetTickets() - pScreen->GetTicketCost();
    // Built after the screen has opened and before play is pressed, so the preparation is refused
    // as soon as it is asked for, while the pre-match screen is still coming in.
    CFailAtOnce<CGameCmdPrepareMatch> failer;
    PlayThroughWarnings(pScreen);
    (void)RunUntil([pScreen] { return IsBackUnderTheError(pScreen); }, 300);
    EXPECT_EQ(1, failer.failed);
    // The push is completed and then undone by a single pop; going back in the middle of it would
    // disturb the stack.
    EXPECT_EQ(1u, LinesWith("screen: push CMatchPreviousInfo").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchPreviousInfo").size());
    EXPECT_EQ(1u, LinesWith("WARN: CMatchPreviousInfo: the match could not be prepared").size());
    ExpectBackOnStatistics(pScreen, nTickets);
}

// A ticket payment that ends failed on a challenge opens no pre-match screen: the error shows over the statistics
// screen, its tickets label tells the count the record holds, play is no longer requested and leaving gives the
// city's music back.
TEST_F(CMatchPreviousInfoGLTest, AChallengePaymentThatFailsStaysOnTheStatisticsScreen)
{
    FillLineup();
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    ASSERT_GE(Player()->GetTickets(), pScreen->GetTicketCost());
    CFailAtOnce<CGameCmdModifyPlayer> failer;
    PlayThroughWarnings(pScreen);
    (void)RunUntil([pScreen] { return IsBackUnderTheError(pScreen); }, 300);
    EXPECT_EQ(1, failer.failed);
    EXPECT_TRUE(LinesWith("screen: push CMatchPreviousInfo").empty());
    // Read after the failure and not worked out from the cost, because the label has to agree with
    // whatever the record now holds.
    const int nTickets = Player()->GetTickets();
    EXPECT_EQ(Localized("##IDS_REQ_HAVE##") + ": " + std::to_string(nTickets), TextOf(pScreen->Label("cantidad_v2")));
    ExpectBackOnStatistics(pScreen, nTickets);
}

TEST_F(CMatchPreviousInfoGLTest, ASimulationThatCannotStartTakesItsWaitPopupAlong)
{
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    // Read once the start has been paid, so this count must not move any further.
    const int nTickets = Player()->GetTickets();
    // Created after OpenPreMatch, so payment and preparation go through and only the start of the
    // simulation is refused.
    CFailAtOnce<CGameCmdStartMatch> failer;
    pPreMatch->OnSkip();
    auto* pQuestion = Top<CConfirmationPopup>();
    ASSERT_NE(nullptr, pQuestion);
    pQuestion->OnCancel();
    DeclineOffer();
    (void)RunUntil([this] { return IsBackUnderTheError(m_pStatistics); }, 300);
    EXPECT_EQ(1, failer.failed);
    EXPECT_EQ(1u, LinesWith("WARN: CMatchPreviousInfo: the simulated match could not start").size());
    // The two counts are compared with each other, not with 1: the refusal may come before the
    // wait popup is ever pushed, and then both are 0.
    EXPECT_EQ(LinesWith("screen: push CWaitPopup").size(), LinesWith("screen: pop CWaitPopup").size());
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchPreviousInfo").size());
    EXPECT_TRUE(LinesWith("screen: push CMatchFinish").empty());
    ExpectBackOnStatistics(m_pStatistics, nTickets);
}

struct OfferCase
{
    const char* name;
    bool bDrawWithin; // the chance's draw falls within the definition's chance
    bool bAdReady;    // a rewarded video is ready
    // In the tables below an offer appears only when both the draw and the video allow it.
    bool bOffered;
};

// The statistics screen opened short of tickets, with the video zones on a stand-in ad service.
class CTicketOfferGLTest : public CMatchStatisticsGLTest, public ::testing::WithParamInterface<OfferCase>
{
protected:
    void SetUp() override
    {
        CMatchStatisticsGLTest::SetUp();
        m_pPreviousAds = AdsMgr::GetInstance();
        // The manager found here is remembered so that TearDown can put it back; the global must
        // not go on pointing at a member of this fixture.
        AdsMgr::SetInstance(&m_ads);
        ASSERT_TRUE(m_ads.Init(&m_service));
        m_ads.SetPlayerProgress([] { return 10; }, [] { return 10; });
        for (int nZone : {AdsMgr::ZONE_PU_TEAM, AdsMgr::ZONE_TICKETS})
        {
            // Both zones get the same rule and are switched on, so in these tests the draw and the
            // readiness of a video decide about an offer.
            m_ads.SetRuleKind(nZone, 1);
            m_ads.SetZoneEnabled(nZone, true);
        }
    }
    void TearDown() override
    {
        // The earlier manager is put back before this one is released, so nothing can reach a
        // released manager through GetInstance.
        AdsMgr::SetInstance(m_pPreviousAds);
        m_ads.Release();
        CMatchStatisticsGLTest::TearDown();
    }
    static const CPlayerDef* Balance() { return Player()->GetBalanceDef(); }

    // Declared before m_ads, which is given a pointer to it, so the service is destroyed after the
    // manager.
    match_test::CRecordingAds m_service;
    AdsMgr m_ads;
    AdsMgr* m_pPreviousAds = nullptr;
};

TEST_P(CTicketOfferGLTest, ShortTicketsOfferTheMissingOnesForAVideoAtTheDrawnChance)
{
    const OfferCase& c = GetParam();
    ASSERT_NE(nullptr, Balance());
    // Ad service, tickets and random state are all set before opening, because the offer is
    // decided while the screen opens.
    m_service.bAvailable = c.bAdReady;
    Player()->AddTickets(-Player()->GetTickets());
    // Sets the generator so that its next draw falls inside or above the given chance. It comes
    // directly before the opening, since any draw in between would use up the prepared one.
    CGameRandomizer::GetInstance()->SetState(match_test::StateDrawing(c.bDrawWithin, Balance()->GetProbOppTickets()));
    ASSERT_EQ("", OpenByScript({"challenge"}));
    auto* pOffer = Top<COpportunityPopup>();
    if (!c.bOffered)
    {
        EXPECT_EQ(nullptr, pOffer);
        // Without an offer the statistics screen must still have opened, which tells "nothing
        // offered" apart from "nothing opened".
        EXPECT_NE(nullptr, Top<CMatchStatistics>());
        return;
    }
    ASSERT_NE(nullptr, pOffer);
    // The offer lies directly on the statistics screen, so the layer below it is the screen whose
    // cost it covers.
    auto* pScreen = dynamic_cast<CMatchStatistics*>(City()->GetLayerBelow(pOffer));
    ASSERT_NE(nullptr, pScreen);
    // The player has no tickets, so the missing number is the full cost.
    const int nMissing = pScreen->GetTicketCost();
    ASSERT_LE(nMissing, Balance()->GetOppMaxTickets());
    ASSERT_NE(nullptr, pOffer->GetPack());
    EXPECT_TRUE(pOffer->GetPack()->IsAdAllowed());
    EXPECT_EQ(nMissing, pOffer->GetQuantity());
    // The product is cut down to a whole number, not rounded: 3 tickets at 1.5 each make 4.5 and
    // cost 4.
    EXPECT_EQ(static_cast<int>(static_cast<float>(nMissing) * pOffer->GetPack()->GetPrice()), pOffer->GetPrice());
    // Offered once per opening: closing it leaves the screen as it was.
    pOffer->OnClose();
    EXPECT_EQ(pScreen, Top<CMatchStatistics>());
    // Closing the offer without watching must not hand out any tickets.
    EXPECT_EQ(0, Player()->GetTickets());
}

const OfferCase kTicketOffers[] = {
    {"ADrawWithinTheChanceOffersThem", true, true, true},
    {"ADrawAboveTheChanceOffersNothing", false, true, false},
    {"NoVideoReadyOffersNothing", true, false, false},
};
INSTANTIATE_TEST_SUITE_P(Offers, CTicketOfferGLTest, ::testing::ValuesIn(kTicketOffers),
                         [](const auto& info) { return std::string(info.param.name); });

// The pre-match screen's power-up video offer, on the same stand-in ad service.
class CPowerupOfferGLTest : public CMatchPreviousInfoGLTest, public ::testing::WithParamInterface<OfferCase>
{
protected:
    // Both cases end with the live match started: its screen goes before the city does.
    void TearDown() override
    {
        // The city may be missing when the set-up did not get that far. The wait comes first so
        // that a live match still being pushed is on top when it is looked for.
        if (City() != nullptr)
        {
            (void)RunUntil([] { return IsCityIdle(); }, 200);
            if (auto* pLive = dynamic_cast<CMatchMainLayer*>(City()->GetTopLayer()))
            {
                (void)City()->RemoveLayer(pLive);
                (void)RunUntil([] { return IsCityIdle(); }, 200);
            }
        }
        CMatchPreviousInfoGLTest::TearDown();
    }
};

TEST_P(CPowerupOfferGLTest, PlayOffersTheFirstVideoPowerupAtTheDrawnChanceAgainstAStrongerRival)
{
    const OfferCase& c = GetParam();
    CMatchPreviousInfo* pPreMatch = OpenPreMatch();
    ASSERT_NE(nullptr, pPreMatch);
    const CPlayerDef* pBalance = Player()->GetBalanceDef();
    ASSERT_NE(nullptr, pBalance);
    // A team's strength is compared as the sum of its three values, so 60, 70 and 80 count as 210.
    const auto total = [](const CTeam* pTeam)
    {
        const CTeam::TStrength& s = pTeam->GetStrength();
        return s[0] + s[1] + s[2];
    };
    ASSERT_NE(nullptr, pPreMatch->GetLocalTeam());
    ASSERT_NE(nullptr, pPreMatch->GetRivalTeam());
    // Nothing is offered against a weaker rival; the first challenge's rival is the stronger side.
    ASSERT_GE(total(pPreMatch->GetRivalTeam()), total(pPreMatch->GetLocalTeam()));
    // Prepared only now, after the pre-match screen has opened, so that draws made on the way here
    // do not use it up.
    CGameRandomizer::GetInstance()->SetState(
        match_test::StateDrawing(c.bDrawWithin, pBalance->GetProbOppMatchPowerUp()));
    pPreMatch->OnPlay();
    Frames(20);
    auto* pOffer = dynamic_cast<COpportunityPopup*>(City()->GetTopLayer());
    if (!c.bOffered)
    {
        EXPECT_EQ(nullptr, pOffer);
        // With no offer, play goes straight on and the pre-match screen has already left.
        EXPECT_EQ(1u, LinesWith("screen: pop CMatchPreviousInfo").size());
        return;
    }
    ASSERT_NE(nullptr, pOffer);
    ASSERT_NE(nullptr, pPreMatch->GetOfferedPack());
    EXPECT_EQ(pPreMatch->GetOfferedPack(), pOffer->GetPack());
    EXPECT_EQ(CMatchPreviousInfo::FindPowerupPack(), pOffer->GetPack());
    // While the offer is open the match has to wait, so the screen may not have been popped yet.
    EXPECT_TRUE(LinesWith("screen: pop CMatchPreviousInfo").empty());
    // Declined, the match goes on without the power-up.
    pOffer->OnClose();
    Frames(20);
    EXPECT_EQ(1u, LinesWith("screen: pop CMatchPreviousInfo").size());
}

const OfferCase kPowerupOffers[] = {
    {"ADrawWithinTheChanceOffersThePack", true, true, true},
    {"ADrawAboveTheChanceStartsTheMatch", false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Offers, CPowerupOfferGLTest, ::testing::ValuesIn(kPowerupOffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CMatchStatisticsGLTest, LeavingWithoutPlayingGivesTheCityMusicBack)
{
    CMatchStatistics* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    ASSERT_NE(nullptr, CSoundMgr::GetInstance());
    EXPECT_EQ("sound/MUS_003.m4a", CSoundMgr::GetInstance()->GetCurrentMusic());
    // Leaves without any press of play, so the change of music is owed to the screen's departure
    // alone.
    City()->PopTopLayer();
    (void)RunUntil([] { return IsCityIdle(); }, 120);
    EXPECT_EQ("sound/MUS_001.m4a", CSoundMgr::GetInstance()->GetCurrentMusic());
}
} // namespace

namespace
{
// The shipped packs the match screens' video offers read.
TEST_F(CMatchStatisticsGLTest, TheShippedPacksHoldTheTicketAndPowerupVideoOffers)
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    ASSERT_NE(nullptr, pContent);
    int nTicketOffers = 0;
    for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(1))
    {
        // A pack can sell something that is not an item, in which case the lookup gives null and
        // the pack is not counted.
        const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(pPack->GetObjectId());
        if (pPack->IsAdAllowed() && pItem != nullptr && pItem->GetSubcat() == 1)
            ++nTicketOffers;
    }
    EXPECT_GE(nTicketOffers, 1);
    // A set, so several packs with the same object count once; the comparison below then allows
    // neither a missing object nor an additional one.
    std::set<int32_t> videoPowerups;
    for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(4))
    {
        if (pPack->GetID() >= 1040 && pPack->GetID() <= 1042)
        {
            EXPECT_FALSE(pPack->IsAdAllowed()) << pPack->GetID() << " stays in the shop";
        }
        if (pPack->IsAdAllowed())
            videoPowerups.insert(pPack->GetObjectId());
    }
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ((std::set<int32_t>{310, 311, 312, 313}), videoPowerups);
    const CShopPackDef* pFirst = CMatchPreviousInfo::FindPowerupPack();
    ASSERT_NE(nullptr, pFirst);
    // Of the four objects with a video, the pre-match offer has to settle on 310.
    EXPECT_EQ(310, pFirst->GetObjectId());
}
} // namespace
