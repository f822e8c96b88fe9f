/*
 * Checks a match part by part on the scenario's design data: clock, ball zones, start and finish,
 * effort, substitutions, event texts, strategy bonuses, clashes, power moves and faulty
 * definitions. The fixture builds a game and an unstarted match from a fixed random state, then
 * empties the log so that tests can compare it in full. Tests either call the match and its teams
 * directly or start it and drive it with PlayFrames. Listeners are connected before the call whose
 * signal they record, and a substitution goes through request, confirmation and application in
 * that order. Derived fixtures add case parameters or replace design files through the
 * constructor.
 */
#include "classes/common/game/CMatch.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CMatchPowerMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"

namespace
{
// A match of the scenario's design data between the player's team and the rival's, not started.
class CMatchTest : public testing::Test
{
protected:
    // Changed files map a file name to its new text; left empty, the shared bundle is used.
    explicit CMatchTest(std::map<std::string, std::string> changedFiles = {}) : m_game(Bundle(changedFiles))
    {
        // A fatal assertion cannot be used in a constructor, so refused content is recorded as a
        // failure and the set-up carries on.
        EXPECT_EQ(m_game.m_content.GetFirstRefusal(), "");
        m_game.Player().GetStats().injCards = 1;
        // Called on the class and not on an object: what it resets outlives a single match, and
        // without it the outcome of a test could depend on the tests run before it.
        CMatchEvent::ResetProcessCounters();
        m_game.m_random.SetState(4242u);
        m_pMatch = m_game.NewMatch(m_game.Home(), m_game.Rival(8001));
        m_log.Clear();
    }

    // Static so that the constructor can call it in its initialiser list, before any member of the
    // fixture exists.
    static std::filesystem::path Bundle(const std::map<std::string, std::string>& changedFiles)
    {
        // Written once per process, on the first call, and shared by the tests that change
        // nothing. A call with changed files writes a further bundle and leaves this one as it is.
        static const std::filesystem::path s_bundle = MatchScenario::WriteBundle(MatchScenario::DesignFiles());
        if (changedFiles.empty())
            return s_bundle;
        std::map<std::string, std::string> files = MatchScenario::DesignFiles();
        // A name already in the design files is replaced, a new one is added, and the rest keep
        // their standard text.
        for (const auto& [strName, strText] : changedFiles)
            files[strName] = strText;
        return MatchScenario::WriteBundle(files);
    }

    CMatch& Match() { return *m_pMatch; }
    // Moves the ball (the match must be simulated) to the position.
    void PutBall(float fPos) { Match().KickBall(fPos - Match().GetBallTarget(), 0.8f, 1.5f, 1.0f); }

    // The order of these three members matters. The log is built first, so it hears the game load,
    // and it is destroyed last. The match is destroyed before the game it was made from.
    CLogCapture m_log;
    MatchScenario::CGame m_game;
    std::unique_ptr<CMatch> m_pMatch;
};

TEST_F(CMatchTest, TheClockRunsThroughTheThirdsOfTheFirstHalfIntoAddedTime)
{
    // Only changes of phase are noted, with the half and minute at which they happen. The match
    // was never started, so calling AdvanceMinute by hand runs the bare clock, and it does not
    // stop at 45: the last five calls still take it to minute 50.
    std::vector<std::string> changes;
    int nPhase = Match().GetPhase();
    for (int i = 0; i < 50; ++i)
    {
        const int nNew = Match().AdvanceMinute();
        if (nNew != nPhase)
            changes.push_back(std::to_string(Match().GetStats().half) + ":" +
                              std::to_string(Match().GetStats().minute) + " phase " + std::to_string(nNew));
        nPhase = nNew;
    }
    EXPECT_EQ(changes, (std::vector<std::string>{"1:1 phase 2", "1:10 phase 3", "1:30 phase 4", "1:45 phase 8"}));
    EXPECT_EQ(Match().GetStats().minute, 50);
    // Every minute tires the line-up of both sides.
    const CTeamPlayer* pPlayer = Match().GetAway().GetTeamPlayer(5);
    ASSERT_NE(pPlayer, nullptr);
    // 50 minutes at 0.2 each make 10. The tolerance is there because repeated float additions of
    // 0.2 drift a little.
    EXPECT_NEAR(pPlayer->GetSpentEnergy(), 50 * 0.2f, 1e-3f);
}

// One ball position with the zone each side should see. A zone counts from a side's own goal at 0
// to the opponent's at 6. The two views add up to 6 except at 0.3, where home sees 4 and away 3,
// so one cannot be worked out from the other.
struct SZoneCase
{
    const char* szName;
    float fBall;
    int nHomeZone;
    int nAwayZone;
};

// The framework builds the fixture anew for each parameter, so a ball moved in one case does not
// carry over to the next.
class CMatchZoneTest : public CMatchTest, public testing::WithParamInterface<SZoneCase>
{
};

TEST_P(CMatchZoneTest, TheBallZoneIsSeenFromEachSide)
{
    // No frame is played between the kick and the checks, so fast mode has to be on before the
    // ball is moved. PutBall turns the wanted position into a distance from the current target:
    // with the target at 0.3, position -0.9 is a kick of -1.2.
    Match().SetFastMode(true);
    PutBall(GetParam().fBall);
    EXPECT_EQ(Match().GetBallZone(&Match().GetHome()), GetParam().nHomeZone);
    EXPECT_EQ(Match().GetBallZone(&Match().GetAway()), GetParam().nAwayZone);
}

const SZoneCase kZoneCases[] = {
    {"OwnGoal", -0.9f, 0, 6}, {"OwnBox", -0.6f, 1, 5}, {"OwnHalf", -0.4f, 2, 4},   {"Middle", 0.0f, 3, 3},
    {"Edge", 0.3f, 4, 3},     {"Wing", 0.6f, 5, 1},    {"TheirGoal", 0.75f, 6, 0},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CMatchZoneTest, testing::ValuesIn(kZoneCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(CMatchTest, AStartDrawsTheAddedTimeAndKicksOffWithTheHomeSide)
{
    std::vector<std::string> signals;
    // Both handlers write to one list, which is what lets the test check the order between the two
    // signals.
    struct SRecorder
    {
        std::vector<std::string>* pSignals;
        void Started(CMatch*) { pSignals->push_back("started"); }
        void Event(CMatchEvent* pEvent)
        {
            pSignals->push_back("event " + std::to_string(pEvent->GetEventDef()->GetType()));
        }
    } recorder{&signals};
    TEventListener<CMatch*> started;
    TEventListener<CMatchEvent*> event;
    // Connected before Start, because both signals are sent during that call.
    started.Connect(Match().OnMatchStarted, TDelegate<CMatch*>(&recorder, &SRecorder::Started));
    event.Connect(Match().OnMatchEvent, TDelegate<CMatchEvent*>(&recorder, &SRecorder::Event));
    // A second generator takes over the state before Start draws from the first, so it predicts
    // the same numbers. The order of the two checks below is part of the test: the first draw
    // belongs to half 1, the second to half 2.
    CGameRandomizer check;
    check.SetState(m_game.m_random.GetState());
    Match().Start(0);
    EXPECT_EQ(Match().GetAddedMinutes(1), check.GetRandomInt(1, 4));
    EXPECT_EQ(Match().GetAddedMinutes(2), check.GetRandomInt(1, 4));
    EXPECT_TRUE(Match().IsRunning());
    EXPECT_EQ(Match().GetStateId(), CMatch::kStateMatchEvent);
    // The kick-off event, type 0, leaves type 20 as the type forced next. The restart after a goal
    // does the same.
    EXPECT_EQ(Match().GetForcedType(), 20);
    EXPECT_EQ(signals, (std::vector<std::string>{"started", "event 0"}));
    Match().Update(0.1f);
    EXPECT_EQ(Match().GetStateId(), CMatch::kStatePlaying);
}

TEST_F(CMatchTest, PausingStopsTheClockAndAGoalWaitsForTheScreen)
{
    m_game.m_random.SetState(99u);
    Match().Start(1);
    // With false as the last argument PlayFrames leaves a waiting match waiting, which this test
    // needs in order to see the goal hold.
    MatchScenario::PlayFrames(Match(), 0.1f, 3, false);
    const int nMinute = Match().GetStats().minute;
    Match().Pause();
    MatchScenario::PlayFrames(Match(), 0.1f, 50, false);
    EXPECT_EQ(Match().GetStats().minute, nMinute);
    Match().Resume();
    // Played on by a player who settles clashes but leaves goals to the screen: a goal holds the match.
    for (int nFrames = 0; Match().GetStateId() != CMatch::kStateGoalEvent && Match().IsRunning() && nFrames < 20000;
         ++nFrames)
    {
        MatchScenario::PlayFrames(Match(), 0.1f, 1, false);
        // Clashes and power move steps also hold the match, so they are settled here; otherwise
        // the loop would spend its frames without reaching a goal.
        if (Match().GetStateId() == CMatch::kStateCardClashEvent || Match().GetStateId() == CMatch::kStatePowerMoveStep)
            MatchScenario::SettleAsPlayer(Match());
    }
    ASSERT_EQ(Match().GetStateId(), CMatch::kStateGoalEvent);
    const int nGoalMinute = Match().GetStats().minute;
    // A hundred further frames must move neither state nor clock; only ResumeAfterGoal lets play
    // go on.
    MatchScenario::PlayFrames(Match(), 0.1f, 100, false);
    EXPECT_EQ(Match().GetStateId(), CMatch::kStateGoalEvent);
    EXPECT_EQ(Match().GetStats().minute, nGoalMinute);
    Match().ResumeAfterGoal();
    EXPECT_EQ(Match().GetStateId(), CMatch::kStatePlaying);
    EXPECT_EQ(Match().GetForcedType(), 20);
}

TEST_F(CMatchTest, StartModeTwoFinishesWithoutACommandAndFreesTheMatchEnergy)
{
    int nFinished = 0;
    struct SCounter
    {
        int* pCount;
        void On(CMatch*) { ++*pCount; }
    } counter{&nFinished};
    TEventListener<CMatch*> finished;
    finished.Connect(Match().OnMatchFinished, TDelegate<CMatch*>(&counter, &SCounter::On));
    Match().Start(2);
    Match().SetFastMode(true);
    // A match started in mode 2 reports play mode 0 once it is fast, so the start mode cannot be
    // read back from GetPlayMode.
    EXPECT_EQ(Match().GetPlayMode(), 0);
    EXPECT_EQ(CMatch::GetModeName(Match().GetPlayMode()), "simulated");
    MatchScenario::PlayFrames(Match(), 0.1f, 1000, false);
    EXPECT_EQ(Match().GetStateId(), CMatch::kStateFinished);
    // One signal in all, although up to 1000 frames are asked for: finishing must not repeat.
    EXPECT_EQ(nFinished, 1);
    for (const auto& [nSlot, pPlayer] : Match().GetHome().GetLineup())
        EXPECT_EQ(pPlayer->GetSpentEnergy(), 0.0f);
    // No card, injury or change events in this mode.
    for (const CMatchEvent* pEvent : Match().GetStats().events)
        EXPECT_TRUE(pEvent->GetEventDef()->GetCat() <= 1 || pEvent->GetEventDef()->GetCat() == 5)
            << pEvent->GetEventDef()->GetType();
    // A refused finish command would leave a warning, as it does in the release test below. The
    // empty log shows that mode 2 sends none.
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(CMatchTest, ReleasingARunningMatchCancelsItAndItHearsNothingAfterwards)
{
    int nCanceled = 0;
    struct SCounter
    {
        int* pCount;
        void On(CMatch*) { ++*pCount; }
    } counter{&nCanceled};
    TEventListener<CMatch*> canceled;
    canceled.Connect(Match().OnMatchCanceled, TDelegate<CMatch*>(&counter, &SCounter::On));
    Match().Start(0);
    MatchScenario::PlayFrames(Match(), 0.1f, 30);
    // This is the match's own Release, not the smart pointer's: m_pMatch still owns the object, so
    // the calls after it are valid.
    Match().Release();
    EXPECT_FALSE(Match().IsRunning());
    // Without a command manager the finish command is refused: the screens hear of a cancelled match.
    EXPECT_EQ(nCanceled, 1);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"WARN: CMatch::Finish(): the finish command of match " +
                                                      std::to_string(m_game.m_matches.GetCurrentMatch()->GetDataID()) +
                                                      " was refused"});
    // Release empties the event list, so anything a caller wants from the events has to be read
    // before it.
    EXPECT_TRUE(Match().GetStats().events.empty());
}

TEST_F(CMatchTest, FastModeSetsTheEffortLevelsAtOnceWithoutDividingByZero)
{
    CMatchTeam& home = Match().GetHome();
    home.SetEffort(0.5f);
    home.Update(0.1f);
    // Played: the levels climb toward the slider over a quarter of the relief time.
    EXPECT_GT(home.GetAttackEffort(), 0.0f);
    EXPECT_LT(home.GetAttackEffort(), 0.5f);
    Match().SetFastMode(true);
    // The sign picks the side of the slider: a positive effort feeds the attack level, a negative
    // one the defence level with its size, so -0.75 gives defence 0.75 and attack 0.
    home.SetEffort(-0.75f);
    home.Update(0.1f);
    EXPECT_EQ(home.GetDefenceEffort(), 0.75f);
    EXPECT_EQ(home.GetAttackEffort(), 0.0f);
    // The effort lifts the defence and the midfield of the strengths at the next update.
    const auto before = home.GetStrength();
    home.MarkStatsDirty();
    home.Update(0.1f);
    // The earlier strength was taken with the effort already at work, so this asks that the
    // recalculated defence does not fall by one or more.
    EXPECT_GT(home.GetStrength()[0], before[0] - 1);
    // Effort enters squared: 1 + 0.3 * 0.5625 = 1.16875.
    EXPECT_FLOAT_EQ(home.GetLineFatigueFactor(1), 1.0f + 0.3f * 0.75f * 0.75f);
}

TEST_F(CMatchTest, SubstitutionsAreRequestedConfirmedAndAppliedAtMostThreeTimes)
{
    CMatchTeam& home = Match().GetHome();
    ASSERT_EQ(home.GetBench().size(), 3u);
    CTeamPlayer* pIn = home.GetBench().at(0);
    CTeamPlayer* pOut = home.GetTeamPlayer(3);
    EXPECT_TRUE(home.RequestSubstitution(3, pIn));
    EXPECT_TRUE(home.HasUnconfirmedSubstitution());
    // Confirming, not applying, uses up one of the three changes: the count is already down to 2
    // before anyone has moved.
    home.ConfirmSubstitution(3);
    EXPECT_EQ(home.GetSubstitutionsLeft(), 2);
    EXPECT_TRUE(home.IsPendingSubstitution(pIn));
    EXPECT_TRUE(home.IsPendingSubstitution(pOut));
    // A confirmed request holds its position and its player.
    EXPECT_FALSE(home.RequestSubstitution(3, home.GetBench().at(1)));
    EXPECT_FALSE(home.RequestSubstitution(4, pIn));
    const CMatchTeam::TSubstitution* pMade = home.ApplyFirstSubstitution(1, 20);
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(pMade->out, pOut);
    EXPECT_EQ(home.GetTeamPlayer(3), pIn);
    // The two players trade places: the one leaving takes the bench slot of the one coming on, but
    // may not be brought back.
    EXPECT_EQ(home.GetBench().at(0), pOut);
    EXPECT_FALSE(home.IsAvailableForSubstitution(pOut));
    EXPECT_TRUE(home.RequestSubstitution(5, home.GetBench().at(1)));
    // This request was never confirmed, so cancelling it costs nothing and the count stays at 2.
    home.CancelSubstitution(5);
    EXPECT_EQ(home.GetSubstitutionsLeft(), 2);
    EXPECT_TRUE(home.GetRequestedSubstitutions().empty());
    // Both requests are confirmed and neither is applied, yet the count reaches 0. The second
    // search must offer someone other than the player already held by the first, or the request is
    // refused.
    for (int nPosition : {6, 7})
    {
        ASSERT_TRUE(home.RequestSubstitution(nPosition, home.GetBestBenchPlayer(nPosition)));
        home.ConfirmSubstitution(nPosition);
    }
    EXPECT_EQ(home.GetSubstitutionsLeft(), 0);
    EXPECT_FALSE(home.RequestSubstitution(8, home.GetBench().at(0)));
}

// A change dropped (cancelled on the pitch, or not confirmed when the screen leaves) is announced once it is gone:
// a listener reading the squad sees it without that change, and the player coming on back to no place.
// The players of the line-up in slot order, read from the map and from the flat line-up.
std::string LineupOf(const CTeam& team, bool bFlat)
{
    // Both branches write the same format, slot, colon, card id and a space, so slot 3 with card
    // 12 reads "3:12 ". Equal strings therefore mean the same players in the same order.
    std::string strLineup;
    if (bFlat)
        for (const CTeam::TLineupSlot& slot : team.GetLineupSlots())
            strLineup +=
                std::to_string(slot.slot) + ":" + std::to_string(slot.player->GetCardData()->GetDataID()) + " ";
    else
        for (const auto& [nSlot, pPlayer] : team.GetLineup())
            strLineup += std::to_string(nSlot) + ":" + std::to_string(pPlayer->GetCardData()->GetDataID()) + " ";
    return strLineup;
}

// A choice of player walks the flat line-up: after a substitution it draws the player who came on, never the one
// who left.
TEST_F(CMatchTest, AChoiceOfPlayerDrawsFromTheLineupAsTheSubstitutionsLeaveIt)
{
    CMatchTeam& home = Match().GetHome();
    // Compared before the change too, so a difference found later comes from the substitution.
    EXPECT_EQ(LineupOf(home, true), LineupOf(home, false));
    CTeamPlayer* pIn = home.GetBench().at(0);
    ASSERT_TRUE(home.RequestSubstitution(3, pIn));
    home.ConfirmSubstitution(3);
    ASSERT_NE(home.ApplyFirstSubstitution(1, 20), nullptr);
    EXPECT_EQ(LineupOf(home, true), LineupOf(home, false));
    // Every other player of the line-up left out: only slot 3 can be drawn.
    std::vector<CTeamPlayer*> others;
    for (const auto& [nSlot, pPlayer] : home.GetLineup())
        if (nSlot != 3)
            others.push_back(pPlayer);
    // With a single candidate left the random draw has no say, so each flag value must give the
    // same player whatever way it scores.
    for (int nFlags : {0, 1, 2, 4, 8})
        EXPECT_EQ(home.ChoosePlayer(others, 1, 3, 1, nFlags), pIn) << nFlags;
}

TEST_F(CMatchTest, ADroppedChangeIsAnnouncedOnceItIsGone)
{
    CMatchTeam& home = Match().GetHome();
    ASSERT_NE(home.GetMatchEvents(), nullptr);
    // Reads the squad from inside the callback, since the state at the moment of the signal is
    // what counts; looking afterwards would hide a signal sent too early. The request is turned
    // into text at once and its pointer is not kept.
    struct SHeard
    {
        CMatchTeam* pTeam;
        std::vector<std::string> lines;
        void On(const CMatchTeam::TSubstitutionRequest* pRequest)
        {
            lines.push_back(std::to_string(pRequest->position) + " gone, " +
                            std::to_string(pTeam->GetRequestedSubstitutions().size()) + " left, player at " +
                            std::to_string(pRequest->player->GetLineupSlot()));
        }
    } heard{&home, {}};
    TEventListener<const CMatchTeam::TSubstitutionRequest*> removed;
    removed.Connect(home.GetMatchEvents()->OnSubstitutionRemoved,
                    TDelegate<const CMatchTeam::TSubstitutionRequest*>(&heard, &SHeard::On));
    ASSERT_TRUE(home.RequestSubstitution(3, home.GetBench().at(0)));
    ASSERT_TRUE(home.RequestSubstitution(9, home.GetBench().at(1)));
    // The two ways of losing a change in turn: position 3 is cancelled by hand with one request
    // left, then position 9 falls to the sweep of unconfirmed ones with none left. A slot of -1
    // means the player has no place in the line-up.
    home.CancelSubstitution(3);
    home.DropUnconfirmedSubstitutions();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"3 gone, 1 left, player at -1", "9 gone, 0 left, player at -1"}));
    // Neither request was confirmed, so all three changes are still there.
    EXPECT_EQ(home.GetSubstitutionsLeft(), 3);
}

TEST_F(CMatchTest, TheStrengthWithRequestedSubstitutionsIsTheStrengthOnceTheyAreMade)
{
    CMatchTeam& home = Match().GetHome();
    CMatchTeam::TStrength now{};
    CMatchTeam::TStrength predicted{};
    (void)home.ComputeStrength(home.GetLineup(), now);
    (void)home.ComputeStrengthWithSubstitutions(predicted);
    // With nothing requested the prediction must equal the present strength.
    EXPECT_EQ(predicted, now);
    // The second pass starts from the line-up the first one left, so the prediction is also tried
    // on a side that has already changed.
    for (int nPosition : {3, 9})
    {
        SCOPED_TRACE(nPosition);
        CTeamPlayer* pIn = home.GetBestBenchPlayer(nPosition);
        ASSERT_NE(pIn, nullptr);
        ASSERT_TRUE(home.RequestSubstitution(nPosition, pIn));
        (void)home.ComputeStrengthWithSubstitutions(predicted);
        // Computed again after the prediction to show that predicting did not touch the real
        // line-up.
        CMatchTeam::TStrength unchanged{};
        (void)home.ComputeStrength(home.GetLineup(), unchanged);
        EXPECT_EQ(unchanged, now);
        home.ConfirmSubstitution(nPosition);
        ASSERT_NE(home.ApplyFirstSubstitution(1, 10), nullptr);
        (void)home.ComputeStrength(home.GetLineup(), now);
        // The prediction was made before the change was confirmed and applied; the strength worked
        // out from the new line-up must match it exactly.
        EXPECT_EQ(now, predicted);
    }
}

TEST_F(CMatchTest, AnIncomingPlayerIsInTheRightPositionOnlyOnASlotOfItsLine)
{
    CMatchTeam& home = Match().GetHome();
    const CFormationDef* pFormation = home.GetTeamData()->GetFormation();
    ASSERT_NE(pFormation, nullptr);
    CTeamPlayer* pIn = home.GetBench().at(0);
    const int nRole = pIn->GetCardDef()->GetType();
    // -1 stands for no such slot; the assertions after the loop stop the test if the formation
    // lacks either kind.
    int nFitting = -1;
    int nOther = -1;
    for (const auto& [nSlot, pPlayer] : home.GetLineup())
    {
        // The conditional below chooses which variable receives the slot. Later slots overwrite
        // earlier ones, so the last of each kind is used.
        const int nLine = pFormation->GetPositionOfSlot(nSlot);
        (nLine == nRole ? nFitting : nOther) = nSlot;
    }
    ASSERT_GE(nFitting, 0);
    ASSERT_GE(nOther, 0);
    struct SCase
    {
        int nPosition;
        bool bLegal;
    };
    for (const SCase c : {SCase{nFitting, true}, SCase{nOther, false}})
    {
        SCOPED_TRACE(c.nPosition);
        // The incoming player is judged by the position requested for it, so the request has to
        // exist before legality is asked.
        ASSERT_TRUE(home.RequestSubstitution(c.nPosition, pIn));
        EXPECT_EQ(home.IsSubstitutionLegal(*pIn), c.bLegal);
        EXPECT_EQ(pIn->IsInRightPosition(), c.bLegal);
        // Clears the request so that the next case can ask for the same player on another slot.
        home.CancelSubstitution(c.nPosition);
    }
    // Players not coming in keep the team record's own check.
    for (const auto& [nSlot, pPlayer] : home.GetLineup())
        EXPECT_EQ(home.IsSubstitutionLegal(*pPlayer), home.CTeam::IsInRightPosition(*pPlayer)) << nSlot;
}

TEST_F(CMatchTest, EventTextsTakeTheirPlaceholdersFromTheMatch)
{
    // Gives wording to one text id and returns the others unchanged. That makes " to " a reliable
    // mark of the pass text, and leaves player names recognisable by their ids.
    struct SLocalization : IGameLocalization
    {
        std::string Localize(const std::string& strId) override
        {
            return strId == "##T_PASS_1##" ? "%equipoA% to %jugadorA1% against %equipoB%, %resultado% at %minuto%"
                                           : strId;
        }
        std::string LocalizeParam(const std::string& strId, const std::string&) override { return strId; }
        int GetLanguageType() override { return 0; }
    } localization;
    IGameLocalization::Register(&localization);
    Match().Start(1);
    std::string strText;
    for (int i = 0; i < 3000 && strText.empty() && Match().IsRunning(); ++i)
    {
        MatchScenario::PlayFrames(Match(), 0.1f, 1);
        // The search does not stop at the first hit, so with several pass events in the list the
        // last one is kept, followed by its minute, player and attacking side.
        for (const CMatchEvent* pEvent : Match().GetStats().events)
            if (pEvent->GetText().find(" to ") != std::string::npos)
                strText = pEvent->GetText() + " / " + std::to_string(pEvent->GetMinute()) + " / " +
                          MatchScenario::CardName(pEvent->GetInvolvedA().front()) + " / " +
                          (pEvent->GetAttacker()->IsHome() ? "H" : "A");
    }
    // Unregistered before the assertion below, which leaves the function when it fails: the object
    // is a local, and the registered pointer would outlive it.
    IGameLocalization::Register(nullptr);
    ASSERT_FALSE(strText.empty());
    const bool bHome = strText.back() == 'H';
    const std::string strMinute =
        strText.substr(strText.find(" / ") + 3, strText.rfind(" / ") - strText.find(" / ") - 3);
    // The attacking side fills the first placeholder, so the text must open with "Home" for an
    // attack by the home team and "Away" otherwise.
    EXPECT_EQ(strText.substr(0, strText.find(" to ")), bHome ? "Home" : "Away");
    EXPECT_NE(strText.find(bHome ? "against Away" : "against Home"), std::string::npos) << strText;
    EXPECT_NE(strText.find("##NAME_"), std::string::npos) << strText;
}

// Replays the bonus rule next to the match. A counter c holds the counted events since the last
// bonus: up to 3 a bonus is forbidden, from 4 to 6 it is left to chance, above 6 an eligible event
// must have it. After a bonus, the fifth counted event is thus the earliest that may get the next
// one.
TEST_F(CMatchTest, TheStrategyBonusComesAfterFourEventsWithRulesAndSurelyAfterSeven)
{
    int nBonuses = 0;
    for (uint32_t uSeed = 1; uSeed <= 6; ++uSeed)
    {
        // The expected count starts at zero for each match, so the counters shared between matches
        // must start there too.
        CMatchEvent::ResetProcessCounters();
        m_game.m_random.SetState(uSeed);
        std::unique_ptr<CMatch> pMatch = m_game.NewMatch(m_game.Home(), m_game.Rival(8001));
        pMatch->Start(1);
        pMatch->SetFastMode(true);
        MatchScenario::PlayFrames(*pMatch, 0.1f, 1000);
        int c = 0;
        for (const CMatchEvent* pEvent : pMatch->GetStats().events)
        {
            const CMatchEventDef* pDef = pEvent->GetEventDef();
            // Clashes and events whose rules name no target neither take a bonus nor move the
            // counter.
            if (pEvent->IsClash() || pDef->GetRulesA().nTarget == 0)
                continue;
            // An event that is not eligible still raises the counter. If c climbs to 9 through
            // such events, the next eligible one must carry the bonus.
            const bool bEligible = pDef->GetCat() == 0 && pDef->GetType() != 20 &&
                                   CStrategyDef::GetMatchup(pEvent->GetAttacker()->GetStrategyType(),
                                                            pEvent->GetDefender()->GetStrategyType()) != 0;
            if (!bEligible || c <= 3)
            {
                EXPECT_FALSE(pEvent->HasStrategyBonus()) << "seed " << uSeed << " run " << c;
            }
            else if (c > 6)
            {
                EXPECT_TRUE(pEvent->HasStrategyBonus()) << "seed " << uSeed << " run " << c;
            }
            c = pEvent->HasStrategyBonus() ? 0 : c + 1;
            nBonuses += pEvent->HasStrategyBonus() ? 1 : 0;
        }
        // Counts over the whole event list, including the events the loop skipped, so a bonus on a
        // clash would have to be in the total as well.
        EXPECT_EQ(pMatch->GetStats().strategyBonusCount,
                  std::count_if(pMatch->GetStats().events.begin(), pMatch->GetStats().events.end(),
                                [](const CMatchEvent* p) { return p->HasStrategyBonus(); }));
    }
    // Without one bonus in the six matches, the checks above would say little about when it comes.
    EXPECT_GT(nBonuses, 0);
}

TEST_F(CMatchTest, AClashComparesTheNamedSkillsAndATieGoesHome)
{
    // CreateEvent hands over a raw pointer that the caller owns, hence the smart pointer around
    // it.
    std::unique_ptr<CMatchEvent> pEvent(Match().CreateEvent(28, &Match().GetHome(), &Match().GetAway(), true));
    ASSERT_TRUE(pEvent->IsClash());
    pEvent->ChooseClashCandidates({});
    ASSERT_FALSE(pEvent->GetClashCandidates().empty());
    // Choosing the candidates may already settle the card; only an open choice is answered here,
    // since the clash needs a card before it can be resolved.
    if (!pEvent->IsCardChosen())
        pEvent->SetClashCard(pEvent->GetClashCandidates().back());
    pEvent->AutoResolveClash();
    const int nHome = pEvent->GetMainPlayerA()->GetSkill(1, true);
    const int nAway = pEvent->GetMainPlayerB()->GetSkill(1, true);
    EXPECT_EQ(pEvent->GetHomeClash().skillValues, std::vector<int>{nHome});
    EXPECT_EQ(pEvent->GetAwayClash().skillValues, std::vector<int>{nAway});
    // 1 is home and 2 is away. Away needs the strictly higher skill: 40 against 40 gives 1, 39
    // against 40 gives 2.
    EXPECT_EQ(pEvent->GetClashWinner(), nHome < nAway ? 2 : 1);
    EXPECT_EQ(pEvent->GetHomeClash().special, nHome >= nAway);
    EXPECT_EQ(pEvent->GetAwayClash().special, nHome < nAway);
    pEvent->Resolve();
    // The winner's side takes the result: qualities 1 and 2 for the attacker, 3 and 4 for the defender.
    EXPECT_EQ(pEvent->GetQuality() <= 2, nHome >= nAway) << pEvent->GetQuality();
}

// A power move with the number of steps it should be created with. Move 6700 has three when
// guaranteed and two when not, while 6701 keeps its two without the guarantee.
struct SPowerMoveCase
{
    const char* szName;
    int32_t nDefID;
    bool bGuaranteed;
    size_t nSteps;
};

class CPowerMoveTest : public CMatchTest, public testing::WithParamInterface<SPowerMoveCase>
{
};

TEST_P(CPowerMoveTest, AMoveWithoutAFullChargeMayLoseItsFinishAndEndsWithTheFirstLostStep)
{
    const SPowerMoveCase& test = GetParam();
    Match().Start(1);
    // Filled in completely before Create, because the list of steps is already fixed when Create
    // returns.
    CMatchPowerMove::TInitInfo info;
    info.def = m_game.m_content.GetDef<CMatchPowerMoveDef>(test.nDefID);
    info.match = &Match();
    info.side = &Match().GetHome();
    info.opponent = &Match().GetAway();
    info.guaranteed = test.bGuaranteed;
    std::unique_ptr<CMatchPowerMove> pMove(CMatchPowerMove::Create(info));
    ASSERT_EQ(pMove->GetSteps().size(), test.nSteps);
    // The caller owns the events NextStep returns. They are kept until the test ends, so none is
    // deleted while the move is still being played.
    std::vector<std::unique_ptr<CMatchEvent>> events;
    bool bWon = true;
    while (bWon && pMove->GetState() != CMatchPowerMove::kFinished)
    {
        events.emplace_back(pMove->NextStep());
        ASSERT_NE(events.back(), nullptr);
        // A step may arrive with its card chosen. Only one in the started state takes ChooseCard,
        // and ResolveStep comes after either.
        EXPECT_EQ(pMove->GetState(),
                  events.back()->IsCardChosen() ? CMatchPowerMove::kCardChosen : CMatchPowerMove::kStepStarted);
        if (pMove->GetState() == CMatchPowerMove::kStepStarted)
            pMove->ChooseCard(events.back()->GetClashCandidates().front());
        bWon = pMove->ResolveStep();
    }
    EXPECT_EQ(pMove->GetState(), CMatchPowerMove::kFinished);
    // Losing a step turns the move round: the opponent becomes the attacker of the result.
    EXPECT_EQ(pMove->GetResultAttacker(), bWon ? &Match().GetHome() : &Match().GetAway());
    // GetStep counts from zero. A three-step move won to the end stands at 2, so 2 + 1 = 3; one
    // lost at its first step stands at 0, matching the single event played.
    EXPECT_EQ(static_cast<size_t>(pMove->GetStep() + 1), bWon ? test.nSteps : events.size());
    EXPECT_EQ(pMove->NextStep(), nullptr);
}

const SPowerMoveCase kPowerMoveCases[] = {
    {"CounterWithoutCharge", 6700, false, 2},
    {"CounterGuaranteed", 6700, true, 3},
    {"ShortMoveKeepsBothSteps", 6701, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, CPowerMoveTest, testing::ValuesIn(kPowerMoveCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The match over design data with faults: a type without results, no half and full time definitions, and a power
// move whose only step names no type.
class CMatchFaultTest : public CMatchTest
{
protected:
    CMatchFaultTest() : CMatchTest(ChangedFiles()) {}

    // Runs before the base fixture is built, since its result is an argument of the base
    // constructor; it must therefore be static and use no members.
    static std::map<std::string, std::string> ChangedFiles()
    {
        std::string strEvents = MatchScenario::kEvents;
        for (const char* szClosing : {"{\"ID\":2,\"type\":1,", "{\"ID\":3,\"type\":3,"})
        {
            // The key has to appear in the design text character for character, and its definition
            // must fill one line. If the key were missing, erase would throw.
            const size_t nStart = strEvents.find(szClosing);
            strEvents.erase(nStart, strEvents.find('\n', nStart) - nStart + 1);
        }
        // Placed in front of definition 30, so the trailing comma is followed by another entry and
        // the list stays valid JSON.
        strEvents.insert(
            strEvents.find("{\"ID\":30,"),
            "{\"ID\":99,\"type\":98,\"cat\":1,\"rareness\":\"0:0:0:0:0:0:0\",\"texts\":[],\"results\":[]},\n");
        return {{"MatchEventDefs.json", strEvents},
                {"MatchPowerMoveDefs.json", R"([{"ID":6700,"steps":[[]]},{"ID":6701,"counter":true,"steps":[]}])"}};
    }
};

TEST_F(CMatchFaultTest, MissingDefinitionsAndResultsAreSkippedWithALogLineAndTheMatchStillEnds)
{
    m_log.Clear();
    // A type without a definition gives a null pointer and a log line, so callers of CreateEvent
    // have to check the result.
    EXPECT_EQ(Match().CreateEvent(77, nullptr, nullptr, false), nullptr);
    std::unique_ptr<CMatchEvent> pEvent(Match().CreateEvent(98, nullptr, nullptr, false));
    ASSERT_NE(pEvent, nullptr);
    // An event without results still ends resolved, with outcome 0, so the match does not wait on
    // it.
    pEvent->Resolve();
    EXPECT_TRUE(pEvent->IsResolved());
    EXPECT_EQ(pEvent->GetOutcome(), 0);
    EXPECT_EQ(Match().CreatePowerMove(&Match().GetHome()), nullptr);
    // The whole log is compared, so the order counts: one line for each event, then two for the
    // power move, first for its empty step and then for the move left with nothing to play.
    EXPECT_EQ(m_log.Lines(), (std::vector<std::string>{
                                 "WARN: CMatch::CreateEvent(): no event definition of type 77: skipped",
                                 "WARN: CMatchEvent::Resolve(): event type 98 has no result to take: outcome 0",
                                 "WARN: CMatchPowerMove::Init(): power move 6700: step 0 has no event type: skipped",
                                 "WARN: CMatch::CreatePowerMove(): power move 6700 has no step to play: skipped"}));
    m_log.Clear();
    Match().Start(2);
    Match().SetFastMode(true);
    MatchScenario::PlayFrames(Match(), 0.1f, 1000);
    // Half and full time pass although neither whistle event can be created: the end of the match
    // does not hang on these events.
    EXPECT_EQ(Match().GetStateId(), CMatch::kStateFinished);
    EXPECT_EQ(Match().GetStats().half, 2);
    EXPECT_TRUE(m_log.Contains("WARN: CMatch::CreateEvent(): no event definition of type 1: skipped"));
    EXPECT_TRUE(m_log.Contains("WARN: CMatch::CreateEvent(): no event definition of type 3: skipped"));
}

// A player drawn by its skill in a line weighs its skill against a fifth of the line's value, however weak the line;
// only a line worth nothing leaves the skill undivided.
TEST_F(CMatchTest, AChosenPlayersSkillWeighsAgainstAFifthOfItsLineEvenInAWeakLine)
{
    CMatchTeam& away = Match().GetAway();
    const CTeamPlayer* pPlayer = away.GetLineup().begin()->second;
    ASSERT_NE(pPlayer, nullptr);
    const float fSkill = static_cast<float>(pPlayer->GetSkill(1, true));
    // The team takes its new strength in its next update.
    away.SetStrengthFactor(0.005f);
    // No time passes in this update; it is called for the recalculation alone.
    away.Update(0.0f);
    const int nMidfield = away.GetStrength()[1];
    ASSERT_GT(nMidfield, 0);
    ASSERT_LT(nMidfield, 5);
    // A fifth of the line is taken in floating point. With a midfield of 3 the divisor is 0.6, and
    // a skill of 30 scores 100 + 30 / 0.6 * 200 = 10100; whole-number division would make the
    // divisor 0.
    EXPECT_FLOAT_EQ(away.GetChoiceScore(*pPlayer, 2, 4), 100.0f + fSkill / (nMidfield / 5.0f) * 200.0f);
    away.SetStrengthFactor(0.0f);
    away.Update(0.0f);
    ASSERT_EQ(away.GetStrength()[1], 0);
    // A line worth 0 would divide by zero, so the skill enters as it is: 30 scores 100 + 30 * 200
    // = 6100.
    EXPECT_FLOAT_EQ(away.GetChoiceScore(*pPlayer, 2, 4), 100.0f + fSkill * 200.0f);
}

TEST_F(CMatchTest, ARivalWithoutFormationOffersNoPlayerAndPrestigeSurvivesAZeroStrength)
{
    CTeamData::TTeamInitInfo info;
    info.transient = true;
    // Declared before the match that uses it, so it is destroyed after it.
    std::unique_ptr<CTeamData> pBare(CGameObjectData::Create<CTeamData>(info));
    pBare->SetFormation(nullptr, nullptr);
    std::unique_ptr<CMatch> pMatch = m_game.NewMatch(m_game.Home(), pBare.get());
    EXPECT_EQ(pMatch->GetAway().ChoosePlayer({}, -1, 3, 2, 4), nullptr);
    TMatchResult result;
    // The match was never started, so it is settled as a goalless draw. The larger share applies:
    // 20 % of 20 is 4, where 5 % would give 1.
    pMatch->FillFinishInfo(result);
    // The rival's strength is 0: the last prestige step (10/40 of a draw is 5 %/20 %) of the weaker side's 20.
    EXPECT_EQ(result.prestige, 4);
    EXPECT_EQ(result.homeGoals, 0);
}
} // namespace
