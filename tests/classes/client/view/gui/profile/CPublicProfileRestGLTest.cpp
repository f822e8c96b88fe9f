#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/platform/linux/CTerms_linux.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CDuelRewardSlot.h"
#include "classes/client/view/gui/kit/CDuelRewards.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/control/commands/GameCmdSetStrategySeen.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/account/AccountTestSupport.h"
#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"
#include "tests/classes/client/view/gui/match/MatchTestSupport.h"
#include "tests/classes/client/view/gui/profile/RivalRestSupport.h"
#include "tests/support/NodeBounds.h"

namespace
{
using profile_test::kRivalData;
using profile_test::kRivalUser;

// The public profile on the REST back end against the loopback peer.
class CPublicProfileRestGLTest : public profile_test::CRivalRestGLTest
{
protected:
    // rival1's profile opened while the peer holds back every read of a profile for a second: the screen still
    // loading; null when it is not.
    CPublicProfileLayer* OpenWhileThePeerHoldsTheRead()
    {
        SeedRival();
        SeedBlackBoard(0);
        EXPECT_TRUE(Loopback().AddRule(R"({"pathPrefix":"/v1/entities/sharedProfile","action":"delay","seconds":1})"));
        CPublicProfileLayer* pLayer = CPublicProfileLayer::Open("", kRivalUser, kRivalData);
        Settle();
        return pLayer != nullptr && pLayer->IsLoading() ? pLayer : nullptr;
    }
    void TearDown() override
    {
        if (City() != nullptr)
        {
            if (auto* pLayer = TopAs<CPublicProfileLayer>())
                (void)StepUntil([pLayer] { return !pLayer->IsLoading(); });
        }
        CRivalRestGLTest::TearDown();
    }
};

// rival1 as an age-verified player at the duel level sees him: club, points, level, league, crest, kit, the first
// three of his five trophies; duel, block and mail on, the chat button hidden; the indicator given back.
TEST_F(CPublicProfileRestGLTest, AnotherPlayersProfileShowsHisClubAndOffersEverything)
{
    VerifyAge();
    ReachDuelLevel();
    SeedRival();
    SeedBlackBoard(0);
    const int nSaving = Saving();
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(pLayer->GetProfile(), nullptr);
    EXPECT_NE(pLayer->GetBlackBoard(), nullptr);
    EXPECT_EQ(Text(pLayer->GetLabel("teamNameLbl")), "Rival FC");
    EXPECT_EQ(Text(pLayer->GetLabel("nivelNumLbl")), "7");
    EXPECT_EQ(Text(pLayer->GetLabel("ptsLigaLbl")), "12,345");
    EXPECT_NE(pLayer->GetLeagueLabel()->GetText(), "-");
    EXPECT_EQ(pLayer->GetNick(), "rival1");
    EXPECT_EQ(pLayer->GetHeaderConfig().cityName, "rival1");
    EXPECT_GT(pLayer->GetCrestHolder()->getChildrenCount(), 0u);
    EXPECT_TRUE(Shown(pLayer->GetKitBase()));
    EXPECT_TRUE(Shown(pLayer->GetKitHolder()));
    for (int i = 0; i < CPublicProfileLayer::kTrophies; ++i)
    {
        ASSERT_NE(pLayer->GetTrophy(i)->GetTrophy(), nullptr) << i;
        EXPECT_EQ(pLayer->GetTrophy(i)->GetTrophy()->GetID(), 1500 + i) << i;
    }
    EXPECT_TRUE(Shown(pLayer->GetDuelButton()));
    EXPECT_TRUE(Enabled(pLayer->GetDuelButton()));
    EXPECT_EQ(pLayer->GetDuelButton()->GetTitle(), L("##IDS_BT_DUEL##"));
    EXPECT_TRUE(Enabled(pLayer->GetBlockButton()));
    EXPECT_EQ(pLayer->GetBlockButton()->GetTitle(), L("##IDS_GEN_LOCK_PLAYER##"));
    EXPECT_TRUE(Shown(pLayer->GetMailButton()));
    EXPECT_TRUE(Enabled(pLayer->GetMailButton()->GetButton()));
    EXPECT_FALSE(Shown(pLayer->GetChatButton()));
    EXPECT_FALSE(Shown(pLayer->GetShieldNotice()));
    EXPECT_EQ(Saving(), nSaving);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

// The blackboard decides the duel button: none: off; a shield ahead of the clock: off, with the notice; a shield
// run out: on.
TEST_F(CPublicProfileRestGLTest, TheBlackBoardDecidesTheDuelButton)
{
    struct Case
    {
        const char* name;
        bool board;
        int32_t shieldFromNow;
        bool duel;
        bool notice;
    };
    const Case cases[] = {{"none", false, 0, false, false},
                          {"shielded", true, 3600, false, true},
                          {"shield-over", true, -10, true, false}};
    VerifyAge();
    ReachDuelLevel();
    for (const Case& c : cases)
    {
        // One rival a case: the lookups keep what they read.
        const std::string strUser = std::string("u-") + c.name;
        const std::string strData = std::string("m-") + c.name;
        SeedRival(strUser, strData);
        if (c.board)
            SeedBlackBoard(Clock() + c.shieldFromNow, strUser, strData);
        CPublicProfileLayer* pLayer = OpenRival(strUser, strData);
        ASSERT_NE(pLayer, nullptr) << c.name;
        ASSERT_NE(pLayer->GetProfile(), nullptr) << c.name;
        EXPECT_EQ(pLayer->GetBlackBoard() != nullptr, c.board) << c.name;
        EXPECT_EQ(Enabled(pLayer->GetDuelButton()), c.duel) << c.name;
        EXPECT_EQ(Shown(pLayer->GetShieldNotice()), c.notice) << c.name;
        if (c.notice)
        {
            EXPECT_EQ(Text(pLayer->GetLabel("escudoLbl")), L("##IDS_DUELS_ACTIVE_SHIELD##")) << c.name;
        }
        City()->PopToFirstLayer();
        Settle();
    }
}

// A shielded rival with three trophies: the notice lies in a band of its own, over none of the trophy frames, the
// buttons or the texts, and shows its whole text.
TEST_F(CPublicProfileRestGLTest, TheShieldNoticeCoversNothing)
{
    VerifyAge();
    ReachDuelLevel();
    SeedRival();
    SeedBlackBoard(Clock() + 3600);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_TRUE(Shown(pLayer->GetShieldNotice()));
    const NodeBounds::SBox notice = NodeBounds::BoxOf(pLayer->GetShieldNotice());
    CShadowLabel* pText = pLayer->GetLabel("escudoLbl");
    ASSERT_NE(pText, nullptr);
    const NodeBounds::SBox text = NodeBounds::BoxOf(pText->GetMainLabel());
    EXPECT_TRUE(text.Inside(notice)) << text;
    EXPECT_TRUE(NodeBounds::ShowsWholeText(pText->GetMainLabel()));
    std::vector<std::pair<std::string, NodeBounds::SBox>> others;
    for (int i = 0; i < CPublicProfileLayer::kTrophies; ++i)
    {
        ASSERT_NE(pLayer->GetTrophy(i)->GetTrophy(), nullptr) << i;
        others.emplace_back("trophy " + std::to_string(i), NodeBounds::BoxOf(pLayer->GetTrophy(i)));
    }
    others.emplace_back("duel", NodeBounds::BoxOf(pLayer->GetDuelButton()->GetControlButton()));
    others.emplace_back("block", NodeBounds::BoxOf(pLayer->GetBlockButton()->GetControlButton()));
    others.emplace_back("mail", NodeBounds::BoxOf(pLayer->GetMailButton()->GetButton()->GetControlButton()));
    for (const char* szLabel : {"trofeosLbl", "ptsLigaLbl", "nivelLbl", "nivelNumLbl"})
        others.emplace_back(szLabel, NodeBounds::TextBox(pLayer->GetLabel(szLabel)));
    for (const auto& [strName, box] : others)
    {
        ASSERT_FALSE(box.IsEmpty()) << strName;
        EXPECT_FALSE(notice.Overlaps(box)) << strName << " " << box << " under " << notice;
    }
}

// Without age verification there is neither a mail nor a block button.
TEST_F(CPublicProfileRestGLTest, WithoutAgeVerificationNoMailAndNoBlock)
{
    SeedRival();
    SeedBlackBoard(0);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(pLayer->GetProfile(), nullptr);
    EXPECT_FALSE(Shown(pLayer->GetMailButton()));
    EXPECT_FALSE(Enabled(pLayer->GetMailButton()->GetButton()));
    EXPECT_FALSE(Shown(pLayer->GetBlockButton()));
    // Below the duel level no duel button shows either.
    EXPECT_FALSE(Shown(pLayer->GetDuelButton()));
}

// Blocking flips the title at once and blocks him; the profile opened again says unblock, and unblocking frees
// him.
TEST_F(CPublicProfileRestGLTest, BlockingHoldsAcrossAReopenAndUnblockingUndoesIt)
{
    VerifyAge();
    SeedRival();
    SeedBlackBoard(0);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_FALSE(pLayer->IsBlocked());
    pLayer->OnBlockToggle();
    EXPECT_TRUE(pLayer->IsBlocked());
    EXPECT_EQ(pLayer->GetBlockButton()->GetTitle(), L("##IDS_GEN_UNLOCK_PLAYER##"));
    Settle();
    EXPECT_TRUE(Main().IsUserBlocked(kRivalUser, "rival1"));
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    City()->PopToFirstLayer();
    Settle();

    pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(pLayer->IsBlocked());
    EXPECT_EQ(pLayer->GetBlockButton()->GetTitle(), L("##IDS_GEN_UNLOCK_PLAYER##"));
    pLayer->OnBlockToggle();
    Settle();
    EXPECT_FALSE(Main().IsUserBlocked(kRivalUser, "rival1"));
    EXPECT_EQ(pLayer->GetBlockButton()->GetTitle(), L("##IDS_GEN_LOCK_PLAYER##"));
}

// Write: the profile leaves and the compose popup takes its place, addressed to him.
TEST_F(CPublicProfileRestGLTest, WriteOpensTheComposePopupInThePlaceOfTheProfile)
{
    VerifyAge();
    SeedRival();
    SeedBlackBoard(0);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    const size_t nStack = City()->GetStackSize();
    pLayer->OnSendMail();
    Settle();
    auto* pPopup = TopAs<CMailNewPopup>();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetRecipientInput()->GetText(), "rival1");
    EXPECT_EQ(pPopup->GetSubjectInput()->GetText(), "");
    EXPECT_EQ(City()->GetStackSize(), nStack);
    EXPECT_FALSE(City()->IsInStack(pLayer));
}

// A duel report naming him makes the duel a revenge.
TEST_F(CPublicProfileRestGLTest, AReportNamingHimMakesItARevenge)
{
    VerifyAge();
    ReachDuelLevel();
    SeedRival();
    SeedBlackBoard(0);
    auto* pReport = new CDuelReportData();
    CDuelReportData::TDRDInitInfo report;
    report.transient = true;
    report.duelTS = Clock() - 60;
    report.visitorID = User().id;
    ASSERT_TRUE(pReport->Init(report));
    pReport->localID = kRivalUser;
    CGameWorld::GetDuelMgr()->GetDuelMgrData()->AddReport(pReport);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetDuelRelation(), 2);
    EXPECT_EQ(pLayer->GetDuelButton()->GetTitle(), L("##IDS_DUELS_REVENGE##"));
}

struct DuelCase
{
    const char* name;
    bool inRange;             // his quality is the player's own, else far above every window
    bool playedTwice;         // two duels already played against him
    bool team;                // the peer holds his published team
    const char* warningTitle; // the warning shown, or null
    bool statistics;          // the match statistics screen pushed (else, without warning, the error popup)
};

const DuelCase kDuelCases[] = {
    {"OutOfRangeWarnsOfABully", false, false, true, "##IDS_DUEL_WARNING_BULLY_TITLE##", false},
    {"ThirdDuelWarns", true, true, true, "##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##", false},
    {"NoTeamShowsTheError", true, false, false, nullptr, false},
    {"ATeamOpensTheStatistics", true, false, true, nullptr, true},
};

class CPublicProfileDuelGLTest : public CPublicProfileRestGLTest, public ::testing::WithParamInterface<DuelCase>
{
};

// Duel: a warning and nothing asked of the peer, the error popup over the profile, or the statistics screen; every
// wait popup and input block given back.
TEST_P(CPublicProfileDuelGLTest, TheDuelButtonWarnsFailsOrOpensTheStatistics)
{
    const DuelCase& c = GetParam();
    VerifyAge();
    ReachDuelLevel();
    SeedRival();
    SeedBlackBoard(0, kRivalUser, kRivalData, c.inRange ? OwnQuality() : 100000000);
    if (c.team)
        SeedTeam(kRivalUser, kRivalData);
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    for (int i = 0; c.playedTwice && i < 2; ++i)
    {
        CDuelData::TDDInitInfo duel;
        duel.defID = 1900;
        duel.type = CDuelData::kTypeDirect;
        duel.rivalUserID = kRivalUser;
        duel.rivalUserDataID = kRivalData;
        duel.rivalQuality = 100;
        ASSERT_TRUE(pBook->StartDuel(pBook->AddPendingDuel(duel)->GetDataID()));
        pBook->FinishDuel();
    }
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_TRUE(Enabled(pLayer->GetDuelButton()));
    pLayer->OnDuel();
    if (c.warningTitle == nullptr)
    {
        CWaitPopup* pWait = pLayer->GetDuelWaitPopup();
        ASSERT_NE(pWait, nullptr);
        EXPECT_EQ(Text(pWait->GetDescription()), L("##IDS_DUELS_LOADING_RIVAL##"));
    }
    Settle();
    ASSERT_TRUE(StepUntil([] { return TopAs<CWaitPopup>() == nullptr && !City()->HasPendingRequests(); }));
    Settle();
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    if (c.warningTitle != nullptr)
    {
        auto* pWarning = TopAs<CBasicPopup>();
        ASSERT_NE(pWarning, nullptr);
        EXPECT_EQ(pWarning->GetTitle()->GetText(), L(c.warningTitle));
        EXPECT_EQ(ErrorPopup(), nullptr);
    }
    else if (c.statistics)
    {
        EXPECT_NE(TopAs<CMatchStatistics>(), nullptr);
        EXPECT_EQ(ErrorPopup(), nullptr);
        // Back on the profile, his blackboard is read again and the indicator given back.
        const int nSaving = Saving();
        City()->PopTopLayer();
        Settle();
        ASSERT_EQ(TopAs<CPublicProfileLayer>(), pLayer);
        ASSERT_TRUE(StepUntil([pLayer] { return !pLayer->IsLoading(); }));
        EXPECT_EQ(Saving(), nSaving);
        EXPECT_NE(pLayer->GetBlackBoard(), nullptr);
    }
    else
    {
        EXPECT_EQ(TakeError(), L("##IDS_ERROR_GARRAFAL##"));
        EXPECT_EQ(TopAs<CPublicProfileLayer>(), pLayer);
    }
}

INSTANTIATE_TEST_SUITE_P(Duel, CPublicProfileDuelGLTest, ::testing::ValuesIn(kDuelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The screen popped while the peer holds back the profile read: the indicator is given back at once and the late
// answer fills nothing.
TEST_F(CPublicProfileRestGLTest, PoppedWhileThePeerStallsTheReadGivesTheIndicatorBack)
{
    const int nSaving = Saving();
    CPublicProfileLayer* pLayer = OpenWhileThePeerHoldsTheRead();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(Saving(), nSaving + 1);
    // Held past its pop, to see that nothing reaches it.
    pLayer->retain();
    City()->PopToFirstLayer();
    Settle();
    EXPECT_EQ(Saving(), nSaving);
    EXPECT_FALSE(pLayer->IsLoading());
    // The peer answers later; nothing is filled.
    Frames(150);
    EXPECT_EQ(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(Text(pLayer->GetLabel("teamNameLbl")), "");
    EXPECT_EQ(Saving(), nSaving);
    pLayer->release();
}

// The screen closed while the peer holds back the profile read, and opened again before the read ends: the second
// opening waits for the read still running (one runs at a time) and shows the player, not an empty profile.
TEST_F(CPublicProfileRestGLTest, ReopenedWhileItsReadRunsItShowsThePlayer)
{
    const int nSaving = Saving();
    CPublicProfileLayer* pLayer = OpenWhileThePeerHoldsTheRead();
    ASSERT_NE(pLayer, nullptr);
    City()->PopToFirstLayer();
    Settle();
    pLayer = CPublicProfileLayer::Open("", kRivalUser, kRivalData);
    ASSERT_NE(pLayer, nullptr);
    ASSERT_TRUE(StepUntil([pLayer] { return !pLayer->IsLoading(); }));
    Settle();
    ASSERT_NE(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(pLayer->GetNick(), "rival1");
    EXPECT_EQ(Text(pLayer->GetLabel("teamNameLbl")), "Rival FC");
    EXPECT_NE(pLayer->GetBlackBoard(), nullptr);
    EXPECT_EQ(Saving(), nSaving);
}

// A rival's nick and club name of 100,000 characters on the peer: his profile opens with both cut to what a player
// can choose, the header's nick too.
TEST_F(CPublicProfileRestGLTest, ARivalsLongNickAndClubNameShowCut)
{
    const std::string strLong(100000, 'W');
    SeedRival(kRivalUser, kRivalData, strLong, strLong);
    SeedBlackBoard(0);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(pLayer->GetNick(), std::string(15, 'W'));
    EXPECT_EQ(pLayer->GetHeaderConfig().cityName, std::string(15, 'W'));
    EXPECT_EQ(Text(pLayer->GetLabel("teamNameLbl")), std::string(20, 'W'));
}

// Back from a screen above it, the profile reads his blackboard again: a shield raised meanwhile shows at once.
TEST_F(CPublicProfileRestGLTest, UncoveredItReadsTheBlackBoardAgainAndShowsANewShield)
{
    VerifyAge();
    ReachDuelLevel();
    SeedRival();
    SeedBlackBoard(0);
    CPublicProfileLayer* pLayer = OpenRival();
    ASSERT_NE(pLayer, nullptr);
    ASSERT_TRUE(Enabled(pLayer->GetDuelButton()));
    // The peer now answers a read of his blackboard with a shield.
    cJSON* pRule = cJSON_CreateObject();
    cJSON_AddStringToObject(pRule, "method", "GET");
    cJSON_AddStringToObject(pRule, "path", (std::string("/v1/entities-occ/mpBlackBoard/") + kRivalData).c_str());
    cJSON_AddStringToObject(pRule, "action", "status");
    cJSON_AddNumberToObject(pRule, "status", 200);
    cJSON_AddNumberToObject(pRule, "times", 0);
    std::string strShielded = BlackBoard(Clock() + 3600);
    strShielded.insert(strShielded.size() - 1, ",\"version\":2");
    cJSON_AddStringToObject(pRule, "body", strShielded.c_str());
    char* szRule = cJSON_PrintUnformatted(pRule);
    cJSON_Delete(pRule);
    const std::string strRule = szRule;
    cJSON_free(szRule);
    ASSERT_TRUE(Loopback().AddRule(strRule));
    ASSERT_NE(Screens::Open<CMailNewPopup>({"rival1", ""}), nullptr);
    Settle();
    const int nSaving = Saving();
    City()->PopTopLayer();
    Settle();
    ASSERT_EQ(TopAs<CPublicProfileLayer>(), pLayer);
    ASSERT_TRUE(StepUntil([nSaving] { return Saving() < nSaving + 1; }));
    ASSERT_TRUE(StepUntil([pLayer] { return Shown(pLayer->GetShieldNotice()); }));
    EXPECT_FALSE(Enabled(pLayer->GetDuelButton()));
    EXPECT_EQ(Saving(), nSaving);
}
} // namespace

namespace
{
// The start checks of a duel's statistics screen, reached as a player reaches it: rival1's profile, his duel.
class CDuelStartChecksRestGLTest : public CPublicProfileRestGLTest
{
protected:
    void TearDown() override
    {
        if (City() != nullptr && Player().GetSelectedTeam() != nullptr)
            duel_test::ClearBench(Player().GetSelectedTeam());
        m_cards.clear();
        CPublicProfileRestGLTest::TearDown();
    }
    // The statistics screen of a duel against rival1, whose strength is the player's own, with a full line-up.
    CMatchStatistics* OpenDuel()
    {
        VerifyAge();
        ReachDuelLevel();
        match_test::FillLineup();
        SeedRival();
        SeedBlackBoard(0, kRivalUser, kRivalData, OwnQuality());
        SeedTeam(kRivalUser, kRivalData);
        CPublicProfileLayer* pLayer = OpenRival();
        if (pLayer == nullptr)
            return nullptr;
        pLayer->OnDuel();
        Settle();
        if (!StepUntil([] { return TopAs<CWaitPopup>() == nullptr && !City()->HasPendingRequests(); }))
            return nullptr;
        Settle();
        return TopAs<CMatchStatistics>();
    }
    static CDuelData* Record(CMatchStatistics* pScreen)
    {
        auto* pDuel = dynamic_cast<CDuel*>(pScreen->GetChampionship());
        return pDuel != nullptr ? pDuel->GetDuelData() : nullptr;
    }
    // Duels played today up to the day's limit, against other users.
    static void PlayTheDaysDuels()
    {
        CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
        const int nMax = CGameContentMgr::GetInstance()->GetPlayerDef()->GetDuelParams().nMaxLocalDuelsPerDay;
        for (int i = pBook->GetDuelsPlayed(); i < nMax; ++i)
        {
            CDuelData::TDDInitInfo duel;
            duel.defID = 1900;
            duel.type = CDuelData::kTypeList;
            duel.rivalUserID = "u-day-" + std::to_string(i);
            duel.rivalUserDataID = "m-day-" + std::to_string(i);
            duel.rivalQuality = 100;
            CDuelData* pDuel = pBook->AddPendingDuel(duel);
            ASSERT_NE(pDuel, nullptr);
            ASSERT_TRUE(pBook->StartDuel(pDuel->GetDataID()));
            pBook->FinishDuel();
        }
    }
    // Prestige 0, and members worth the bet or none.
    static void ClearPrestige(bool bMembersCoverTheBet)
    {
        Player().AddPrestige(-Player().GetPrestige());
        Player().AddMembers(-Player().GetMembers());
        if (bMembersCoverTheBet)
        {
            Player().AddFans(1000000);
            Player().AddMembers(1000000);
        }
    }
    // A bench that lifts the team past the boost limit; the duel, set up again on the team's change, is set up
    // once more against a rival as strong as the lifted team, so that it stays in its range.
    void BoostTheTeam(CDuelData* pRecord)
    {
        ASSERT_GT(duel_test::BenchUntilBoosted(Player().GetSelectedTeam(), m_cards), 0);
        Settle();
        ASSERT_TRUE(StepUntil([] { return !City()->HasPendingRequests(); }));
        pRecord->Setup(pRecord->GetType(), OwnQuality(), pRecord->GetRivalJackpot());
        ASSERT_NE(pRecord->GetConfigIndex(), 0);
    }
    // Presses play and answers "continue" to each question, until something else is on top.
    void PlayThroughQuestions(CMatchStatistics* pScreen)
    {
        pScreen->OnPlay();
        for (int i = 0; i < 4; ++i)
        {
            Settle();
            (void)StepUntil([] { return !City()->HasPendingRequests(); });
            auto* pQuestion = TopAs<CConfirmationPopup>();
            if (pQuestion == nullptr)
                break;
            pQuestion->OnCancel();
        }
    }
    // Presses play and waits for what it shows.
    template <class TPopup> TPopup* Press(CMatchStatistics* pScreen)
    {
        pScreen->OnPlay();
        Settle();
        (void)StepUntil([] { return TopAs<TPopup>() != nullptr && !City()->HasPendingRequests(); });
        return TopAs<TPopup>();
    }
    // The title and text of the popup on top, a plain popup or a question; empty when there is none.
    static std::pair<std::string, std::string> TopMessage()
    {
        if (auto* pPopup = TopAs<CBasicPopup>())
            return {pPopup->GetTitle()->GetText(), Text(pPopup->GetText())};
        if (auto* pQuestion = TopAs<CConfirmationPopup>())
            return {Text(pQuestion->GetTitle()), Text(pQuestion->GetText())};
        return {};
    }

    // The lines logged since the capture began that hold the text.
    size_t LinesWith(const std::string& strText) const { return m_pLog->CountContaining(strText); }
    void CaptureLog() { m_pLog = std::make_unique<CLogCapture>(); }

    std::vector<std::unique_ptr<CCardData>> m_cards;
    std::unique_ptr<CLogCapture> m_pLog;
};

struct StartCheckCase
{
    const char* name;
    bool range0;   // the rival outside every window
    bool dayLimit; // the day's duels played
    int prestige;  // 1: none, members worth the bet; 2: none and no members; 3: plenty
    bool boosted;  // a bench above the boost limit
    bool question; // a question (else a plain popup)
    const char* title;
    const char* text;
};

// Each case also holds every later condition: the first in the checks' order is the one shown.
const StartCheckCase kStartChecks[] = {
    {"BullyFirst", true, true, 2, true, false, "##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_WARNING_BULLY_BODY##"},
    {"DayLimitNext", false, true, 2, true, false, "##IDS_DUEL_WARNING_BULLY_TITLE##",
     "##IDS_DUEL_NO_MORE_DUELS_TODAY##"},
    {"BetNotCovered", false, false, 2, true, false, "##IDS_DUEL_WARNING_NOPRESTIGE_TITLE##",
     "##IDS_DUEL_WARNING_NOPRESTIGE_BODY##"},
    {"AlmostNoPrestige", false, false, 1, true, true, "##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_TITLE##",
     "##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_BODY##"},
    {"BoostedTeam", false, false, 3, true, true, "##IDS_WARNING_HEADER##", "##IDS_DUEL_WARNING_BENCH_CHEATING##"},
};

class CDuelStartCheckGLTest : public CDuelStartChecksRestGLTest, public ::testing::WithParamInterface<StartCheckCase>
{
};

// Play runs the duel's checks in their order; each stops the start with its popup, pays nothing and asks nothing
// of the peer.
TEST_P(CDuelStartCheckGLTest, PlayStopsAtTheFirstCheckThatFails)
{
    const StartCheckCase& c = GetParam();
    CMatchStatistics* pScreen = OpenDuel();
    ASSERT_NE(pScreen, nullptr);
    CDuelData* pRecord = Record(pScreen);
    ASSERT_NE(pRecord, nullptr);
    ASSERT_NE(pRecord->GetConfigIndex(), 0);
    ASSERT_NE(pRecord->GetPrestigeBetLose(), 0);
    if (c.boosted)
        BoostTheTeam(pRecord);
    if (c.range0)
    {
        pRecord->Setup(pRecord->GetType(), OwnQuality() * 80 / 100, pRecord->GetRivalJackpot());
        ASSERT_EQ(pRecord->GetConfigIndex(), 0);
    }
    if (c.dayLimit)
        PlayTheDaysDuels();
    if (c.prestige == 3)
        Player().AddPrestige(1000000);
    else
        ClearPrestige(c.prestige == 1);
    EXPECT_EQ(pRecord->CanAffordLoss(), c.prestige != 2);
    const int nTickets = Player().GetTickets();
    const int nPlayed = CGameWorld::GetDuelMgr()->GetDuelMgrData()->GetDuelsPlayed();
    CaptureLog();
    if (c.question)
        ASSERT_NE(Press<CConfirmationPopup>(pScreen), nullptr);
    else
        ASSERT_NE(Press<CBasicPopup>(pScreen), nullptr);
    EXPECT_EQ(TopMessage(), std::make_pair(L(c.title), L(c.text)));
    EXPECT_FALSE(pScreen->IsPlayRequested());
    EXPECT_EQ(Player().GetTickets(), nTickets);
    EXPECT_EQ(CGameWorld::GetDuelMgr()->GetDuelMgrData()->GetDuelsPlayed(), nPlayed);
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(LinesWith("screen: push CMatchPreviousInfo"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Duel, CDuelStartCheckGLTest, ::testing::ValuesIn(kStartChecks),
                         [](const auto& info) { return std::string(info.param.name); });

// With prestige 0 and members worth the bet, the question comes once; continue goes on to the boost warning,
// continue again starts the duel on the peer, pays the tickets and opens the pre-match screen.
TEST_F(CDuelStartChecksRestGLTest, ContinuingPastEachWarningStartsTheDuelOnThePeer)
{
    CMatchStatistics* pScreen = OpenDuel();
    ASSERT_NE(pScreen, nullptr);
    CDuelData* pRecord = Record(pScreen);
    ASSERT_NE(pRecord, nullptr);
    BoostTheTeam(pRecord);
    ClearPrestige(true);
    const int nTickets = Player().GetTickets();
    const int nCost = pScreen->GetTicketCost();
    ASSERT_GE(nTickets, nCost);
    CaptureLog();
    auto* pQuestion = Press<CConfirmationPopup>(pScreen);
    ASSERT_NE(pQuestion, nullptr);
    EXPECT_EQ(Text(pQuestion->GetText()), L("##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_BODY##"));
    pQuestion->OnCancel();
    Settle();
    ASSERT_TRUE(StepUntil([] { return TopAs<CConfirmationPopup>() != nullptr && !City()->HasPendingRequests(); }));
    pQuestion = TopAs<CConfirmationPopup>();
    EXPECT_EQ(Text(pQuestion->GetText()), L("##IDS_DUEL_WARNING_BENCH_CHEATING##"));
    pQuestion->OnCancel();
    Settle();
    ASSERT_TRUE(StepUntil([] { return TopAs<CMatchPreviousInfo>() != nullptr && !City()->HasPendingRequests(); }));
    EXPECT_EQ(LinesWith("screen: push CMatchPreviousInfo"), 1u);
    EXPECT_EQ(Player().GetTickets(), nTickets - nCost);
    EXPECT_EQ(CGameWorld::GetDuelMgr()->GetDuelMgrData()->GetCurrentDuel(), pRecord);
    EXPECT_EQ(pRecord->GetState(), CDuelData::kStateStarted);
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    EXPECT_EQ(ErrorPopup(), nullptr);
}

// A duel start the peer refuses (it forbids the rival's shield) shows the error popup over the statistics screen
// as it was: nothing paid, the duel not started, no wait popup, input back, the play request cleared.
TEST_F(CDuelStartChecksRestGLTest, ADuelStartThePeerRefusesLeavesTheScreenAsItWas)
{
    CMatchStatistics* pScreen = OpenDuel();
    ASSERT_NE(pScreen, nullptr);
    CDuelData* pRecord = Record(pScreen);
    ASSERT_NE(pRecord, nullptr);
    Player().AddPrestige(1000000);
    ASSERT_TRUE(pRecord->CanAffordLoss());
    const int nTickets = Player().GetTickets();
    ASSERT_GE(nTickets, pScreen->GetTicketCost());
    ASSERT_TRUE(Loopback().AddRule(
        R"({"method":"PUT","path":"/v1/entities-occ/mpBlackBoard/m-rival","action":"status","status":403,"times":0})"));
    CaptureLog();
    PlayThroughQuestions(pScreen);
    ASSERT_TRUE(StepUntil([] { return ErrorPopup() != nullptr && !City()->HasPendingRequests(); }));
    Settle();
    EXPECT_EQ(TakeError(), L("##IDS_ERROR_GARRAFAL##"));
    EXPECT_EQ(TopAs<CMatchStatistics>(), pScreen);
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    EXPECT_FALSE(pScreen->IsPlayRequested());
    EXPECT_EQ(Player().GetTickets(), nTickets);
    EXPECT_NE(pRecord->GetState(), CDuelData::kStateStarted);
    EXPECT_EQ(LinesWith("screen: push CMatchPreviousInfo"), 0u);
    ASSERT_TRUE(Loopback().ClearRules());
}
} // namespace

namespace
{
// A duel's statistics: the stakes panel in place of the league's and challenge's parts, its hidden tactic, the
// ticket cost of its range, followed when the duel is set up again; a paid reveal notes the tactic seen.
TEST_F(CDuelStartChecksRestGLTest, TheDuelStatisticsShowTheStakesAndFollowTheDuel)
{
    CMatchStatistics* pScreen = OpenDuel();
    ASSERT_NE(pScreen, nullptr);
    ASSERT_EQ(pScreen->GetType(), 2);
    CDuelData* pRecord = Record(pScreen);
    ASSERT_NE(pRecord, nullptr);
    auto* pDuel = dynamic_cast<CDuel*>(pScreen->GetChampionship());
    for (const auto& [szName, bVisible] : std::vector<std::pair<const char*, bool>>{{"duelosPremiosLista", true},
                                                                                    {"nodebtnjugartickets", true},
                                                                                    {"SGNodeCondiciones", false},
                                                                                    {"SGNodeEnfrentamientos", false}})
    {
        sg2d::SGNode* pNode = pScreen->Member(szName);
        ASSERT_NE(pNode, nullptr) << szName;
        EXPECT_EQ(pNode->isVisible(), bVisible) << szName;
    }
    // The panel, placed by its centre, lies across the screen between the buttons and the bar graphs (in the upper
    // half).
    {
        sg2d::SGNode* pPanel = pScreen->Member("duelosPremiosLista");
        // The play button's tickets stand at its centre; the buttons are 32 points high.
        const float fButtonsTop =
            pScreen->Member("nodebtnjugartickets")->convertToWorldSpace(sg2d::SGPoint(0, 0)).y + 16.0f;
        const sg2d::SGSize& size = pPanel->getContentSize();
        const sg2d::SGPoint low = pPanel->convertToWorldSpace(sg2d::SGPoint(0, 0));
        const sg2d::SGPoint high = pPanel->convertToWorldSpace(sg2d::SGPoint(size.width, size.height));
        EXPECT_GE(low.x, 0.0f);
        EXPECT_LE(high.x, 320.0f);
        EXPECT_GE(low.y, fButtonsTop);
        EXPECT_LE(high.y, 240.0f);
        // So do its prize places, side by side.
        auto* pRewards = dynamic_cast<CDuelRewards*>(pPanel);
        ASSERT_NE(pRewards, nullptr);
        float fRightOfLast = low.x;
        for (size_t i = 0; i < 4; ++i)
        {
            sg2d::SGNode* pPrize = pRewards->GetPrize(i);
            ASSERT_NE(pPrize, nullptr) << i;
            const sg2d::SGSize& prize = pPrize->getContentSize();
            const sg2d::SGPoint from = pPrize->convertToWorldSpace(sg2d::SGPoint(0, 0));
            const sg2d::SGPoint to = pPrize->convertToWorldSpace(sg2d::SGPoint(prize.width, prize.height));
            EXPECT_GE(from.x, fRightOfLast) << i;
            EXPECT_LE(to.x, high.x) << i;
            EXPECT_GE(from.y, low.y) << i;
            EXPECT_LE(to.y, high.y) << i;
            fRightOfLast = to.x;
        }
    }
    for (sg2d::SGNode* pLeaguePart :
         {static_cast<sg2d::SGNode*>(pScreen->GetStreak()), static_cast<sg2d::SGNode*>(pScreen->GetHistoric())})
        EXPECT_TRUE(pLeaguePart == nullptr || !pLeaguePart->isVisible());
    EXPECT_FALSE(pRecord->IsStrategySeen());
    EXPECT_FALSE(pScreen->IsTacticRevealed());
    EXPECT_EQ(Text(pScreen->Label("SGLabelTTFTickets")), std::to_string(pDuel->GetTicketCost()));

    // Set up again against a stronger rival: the hard range's cost.
    pRecord->Setup(pRecord->GetType(), OwnQuality() * 120 / 100, pRecord->GetRivalJackpot());
    ASSERT_EQ(pRecord->GetConfigIndex(), 2);
    EXPECT_EQ(Text(pScreen->Label("SGLabelTTFTickets")), std::to_string(pDuel->GetTicketCost()));
    // Another duel's change leaves it as it is.
    pScreen->Label("SGLabelTTFTickets")->SetText("unchanged");
    CDuelData::TDDInitInfo other;
    other.defID = 1900;
    other.type = CDuelData::kTypeList;
    other.rivalUserID = "u-other";
    other.rivalUserDataID = "m-other";
    other.rivalQuality = 100;
    ASSERT_NE(CGameWorld::GetDuelMgr()->GetDuelMgrData()->AddPendingDuel(other), nullptr);
    EXPECT_EQ(Text(pScreen->Label("SGLabelTTFTickets")), "unchanged");

    // The paid reveal notes the tactic seen on the duel and shows it.
    Player().AddPremium(pScreen->GetRevealCost());
    const int nPremium = Player().GetPremium();
    pScreen->OnRevealTactic();
    Settle();
    ASSERT_TRUE(StepUntil([pScreen] { return pScreen->IsTacticRevealed() && !City()->HasPendingRequests(); }));
    EXPECT_TRUE(pRecord->IsStrategySeen());
    EXPECT_EQ(Player().GetPremium(), nPremium - pScreen->GetRevealCost());
    EXPECT_NE(Text(pScreen->Label("rivalFormationName")), "?-?-?");
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}

// The premium of a reveal is spent before the duel notes the tactic seen: when that note is refused the tactic
// shows all the same, and the wait popup goes.
TEST_F(CDuelStartChecksRestGLTest, APaidRevealWhoseSeenNoteFailsStillShowsTheTactic)
{
    CMatchStatistics* pScreen = OpenDuel();
    ASSERT_NE(pScreen, nullptr);
    CDuelData* pRecord = Record(pScreen);
    ASSERT_NE(pRecord, nullptr);
    ASSERT_FALSE(pScreen->IsTacticRevealed());
    Player().AddPremium(pScreen->GetRevealCost());
    const int nPremium = Player().GetPremium();
    duel_test::TCommandRefused<CGameCmdSetStrategySeen> refuser;
    pScreen->OnRevealTactic();
    Settle();
    ASSERT_TRUE(StepUntil([pScreen] { return pScreen->IsTacticRevealed() && !City()->HasPendingRequests(); }));
    EXPECT_EQ(refuser.GetRefused(), 1);
    EXPECT_EQ(Player().GetPremium(), nPremium - pScreen->GetRevealCost());
    EXPECT_NE(Text(pScreen->Label("rivalFormationName")), "?-?-?");
    EXPECT_NE(Text(pScreen->Label("rivalStrategy")), "???");
    ASSERT_NE(pScreen->Member("premiumNode"), nullptr);
    EXPECT_FALSE(pScreen->Member("premiumNode")->isVisible());
    EXPECT_EQ(TopAs<CWaitPopup>(), nullptr);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
}
} // namespace
