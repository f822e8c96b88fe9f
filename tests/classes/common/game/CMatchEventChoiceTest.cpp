#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/game/MatchScenario.h"

// The rules of the match's event choice, each forced by a small fixture and judged by what comes out of many draws,
// apart from the golden traces: the suppressed categories, the newcomer's rules, the six-event clash rule, the
// initiative an outcome passes and the forced type 28.
namespace
{
constexpr int kDraws = 600;

// Types of the fixture that are never drawn (their rareness is 0), each with one result: a goal won by the
// attacker, a goal won by the defence (quality 3) and a move won by the attacker.
constexpr int kGoal = 90;
constexpr int kGoalWonByTheDefence = 91;
constexpr int kMove = 92;
// Types of the scenario's design data by category: a comment, a change, a card, an injury; a plain play; a play
// that may be a clash, and the one that is a clash even early.
constexpr int kComment = 40;
constexpr int kChange = 33;
constexpr int kCard = 32;
constexpr int kInjury = 70;
constexpr int kPlainPlay = 9;
constexpr int kClashPlay = 2;
constexpr int kEarlyClashPlay = 15;

// The scenario's design data with every category equally likely in the first phase (so a category left in shows
// in about every fifth draw) and the fixture's own types.
std::map<std::string, std::string> ChoiceFiles()
{
    std::map<std::string, std::string> files = MatchScenario::DesignFiles();
    std::string& strMatch = files["MatchDefs.json"];
    const std::string strFirstPhase = R"([2,{"play":70,"comment":15,"change":5,"card":7,"injury":3}])";
    strMatch.replace(strMatch.find(strFirstPhase), strFirstPhase.size(),
                     R"([2,{"play":20,"comment":20,"change":20,"card":20,"injury":20}])");
    std::string& strEvents = files["MatchEventDefs.json"];
    strEvents.insert(strEvents.rfind(']'),
                     R"(,{"ID":90,"type":90,"cat":0,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":2,"quality":1,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":91,"type":91,"cat":0,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":2,"quality":3,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":92,"type":92,"cat":0,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":5,"progressMax":5,"weights":"1:1:1:1:1:1:1","texts":[]}]}
)");
    return files;
}

// A match between the player's team and the rival, not started, in its first phase; the helpers stand in for the
// match's states.
class CMatchChoiceTest : public testing::Test
{
public:
    CMatchChoiceTest() : m_game(Bundle())
    {
        m_game.Player().GetStats().injCards = 1;
        CMatchEvent::ResetProcessCounters();
        m_game.m_random.SetState(1234u);
        m_pMatch = m_game.NewMatch(m_game.Home(), m_game.Rival(8001));
        (void)m_pMatch->AdvanceMinute();
    }

    static std::filesystem::path Bundle()
    {
        static const std::filesystem::path s_bundle = MatchScenario::WriteBundle(ChoiceFiles());
        return s_bundle;
    }

    CMatch& Match() { return *m_pMatch; }
    CMatchTeam* Side(bool bHome) { return bHome ? &Match().GetHome() : &Match().GetAway(); }
    void SetNewcomer(bool bNewcomer) { m_game.Player().GetStats().injCards = bNewcomer ? 0 : 1; }

    // An event of the type that happened: resolved, among the match's events.
    CMatchEvent* Happen(int nType, bool bHomeAttacks = true)
    {
        CMatchEvent* pEvent = Match().CreateEvent(nType, Side(bHomeAttacks), Side(!bHomeAttacks), false);
        EXPECT_NE(pEvent, nullptr) << nType;
        if (pEvent == nullptr)
            return nullptr;
        Match().GetStats().events.push_back(pEvent);
        pEvent->Resolve();
        return pEvent;
    }
    // As Happen, then its outcome applied as the match does after showing it.
    CMatchEvent* Apply(int nType, bool bHomeAttacks = true)
    {
        CMatchEvent* pEvent = Happen(nType, bHomeAttacks);
        Match().ApplyEventOutcome(pEvent);
        return pEvent;
    }
    void Comments(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            (void)Happen(kComment);
    }
    void AwayMakesThreeSubstitutions()
    {
        CMatchTeam& away = Match().GetAway();
        for (int nPosition : {3, 6, 7})
        {
            ASSERT_TRUE(away.RequestSubstitution(nPosition, away.GetBestBenchPlayer(nPosition)));
            away.ConfirmSubstitution(nPosition);
            ASSERT_NE(away.ApplyFirstSubstitution(1, 10), nullptr);
        }
        ASSERT_EQ(away.GetSubstitutionsMade().size(), 3u);
    }

    // What many draws of a choice gave.
    template <typename T> std::set<T> Draws(const std::function<T()>& draw)
    {
        std::set<T> seen;
        for (int i = 0; i < kDraws; ++i)
            seen.insert(draw());
        return seen;
    }

private:
    // The scenario's bundle holds only the match's design files: the others' absence is logged here.
    CLogCapture m_log;
    MatchScenario::CGame m_game;
    std::unique_ptr<CMatch> m_pMatch;
};

// ---- Categories ----

struct SCategoryCase
{
    const char* name;
    std::function<void(CMatchChoiceTest&)> setup;
    std::set<int> categories;
};

const SCategoryCase kCategoryCases[] = {
    {"EveryCategoryAtFirst", [](CMatchChoiceTest&) {}, {0, 1, 2, 3, 4}},
    {"PlayMayFollowPlay", [](CMatchChoiceTest& t) { t.Happen(kPlainPlay); }, {0, 1, 2, 3, 4}},
    {"NoCommentAfterAComment", [](CMatchChoiceTest& t) { t.Happen(kComment); }, {0, 2, 3, 4}},
    {"NoChangeAfterAChange", [](CMatchChoiceTest& t) { t.Happen(kChange); }, {0, 1, 3, 4}},
    {"NoCardAfterACard", [](CMatchChoiceTest& t) { t.Happen(kCard); }, {0, 1, 2, 4}},
    {"NoInjuryAfterAnInjury", [](CMatchChoiceTest& t) { t.Happen(kInjury); }, {0, 1, 2, 3}},
    {"NoChangeOnceTheAwaySideMadeThree", [](CMatchChoiceTest& t) { t.AwayMakesThreeSubstitutions(); }, {0, 1, 3, 4}},
    {"AQuickStartHasOnlyPlaysAndComments",
     [](CMatchChoiceTest& t)
     {
         t.Match().Start(1);
         (void)t.Match().AdvanceMinute();
     },
     {0, 1}},
    {"ANewcomerSeesNoCardAndNoInjuryFirst", [](CMatchChoiceTest& t) { t.SetNewcomer(true); }, {0, 1, 2}},
    {"ANewcomerMaySeeAnInjuryOnceEventsHappened",
     [](CMatchChoiceTest& t)
     {
         t.SetNewcomer(true);
         t.Happen(kPlainPlay);
     },
     {0, 1, 2, 4}},
};

class CMatchCategoryTest : public CMatchChoiceTest, public testing::WithParamInterface<SCategoryCase>
{
};

TEST_P(CMatchCategoryTest, OnlyTheCategoriesTheRulesLeaveAreDrawn)
{
    GetParam().setup(*this);
    EXPECT_EQ(Draws<int>([this] { return Match().ChooseEventCategory(); }), GetParam().categories);
}

INSTANTIATE_TEST_SUITE_P(Rules, CMatchCategoryTest, testing::ValuesIn(kCategoryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A newcomer's injury is always the home side's; otherwise either side may have it.
TEST_F(CMatchChoiceTest, ANewcomersInjuryAlwaysConcernsTheHomeSide)
{
    const struct
    {
        int nCategory;
        bool bNewcomer;
        std::set<bool> homeAttacks;
    } cases[] = {{4, true, {true}}, {4, false, {false, true}}, {1, true, {false, true}}};
    for (const auto& c : cases)
    {
        SetNewcomer(c.bNewcomer);
        const std::set<bool> seen = Draws<bool>(
            [this, &c]
            {
                CMatchTeam* pAttacker = nullptr;
                CMatchTeam* pDefender = nullptr;
                Match().ChooseAttackingTeam(c.nCategory, pAttacker, pDefender);
                EXPECT_NE(pAttacker, pDefender);
                return pAttacker == &Match().GetHome();
            });
        EXPECT_EQ(seen, c.homeAttacks) << "category " << c.nCategory << (c.bNewcomer ? ", newcomer" : "");
    }
}

// ---- Play definitions and clashes ----

struct SDefinitionCase
{
    const char* name;
    // The events so far (the one that gave the initiative among them), none a clash.
    int nEvents;
    bool bHomeHasTheInitiative;
    std::set<int> types;
};

// From the middle of the pitch: the attacking kinds (2, 3) need the initiative and the kind without it (1) goes
// with it; after more than six events without a clash only the plays that may be a clash remain.
const SDefinitionCase kDefinitionCases[] = {
    {"SixPlainEventsKeepEveryPlay", 6, false, {kClashPlay, 7, kPlainPlay, 28}},
    {"SevenPlainEventsLeaveOnlyClashPlays", 7, false, {kClashPlay, 28}},
    {"TheInitiativeOpensTheAttackingKinds", 1, true, {kClashPlay, 4, 6, kPlainPlay, 28}},
    {"SevenPlainEventsWithTheInitiative", 7, true, {kClashPlay, 4, 6, 28}},
};

class CMatchDefinitionTest : public CMatchChoiceTest, public testing::WithParamInterface<SDefinitionCase>
{
};

TEST_P(CMatchDefinitionTest, OnlyThePlaysTheRulesLeaveAreDrawn)
{
    const SDefinitionCase& c = GetParam();
    if (c.bHomeHasTheInitiative)
        (void)Apply(kMove);
    ASSERT_EQ(Match().HasInitiative(&Match().GetHome()), c.bHomeHasTheInitiative);
    Comments(c.nEvents - static_cast<int>(Match().GetStats().events.size()));
    ASSERT_EQ(Match().GetStats().events.size(), static_cast<size_t>(c.nEvents));
    EXPECT_EQ(Draws<int>([this] { return Match().ChooseEventDef(0, &Match().GetHome()); }), c.types);
}

INSTANTIATE_TEST_SUITE_P(Rules, CMatchDefinitionTest, testing::ValuesIn(kDefinitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SClashCase
{
    const char* name;
    int nEventsBefore;
    int nType;
    bool bForced;
    // Whether the event was a clash, over every draw.
    std::set<bool> clashes;
};

const SClashCase kClashCases[] = {
    {"EarlyAPlayIsNoClash", 2, kClashPlay, false, {false}},
    {"EarlyTheEarlyClashTypeIsAClash", 2, kEarlyClashPlay, false, {true}},
    {"FromThreeEventsAClashByChance", 3, kClashPlay, false, {false, true}},
    {"AfterSixEventsEveryClashCapablePlayIsAClash", 7, kClashPlay, false, {true}},
    {"APlayThatCannotBeAClashNeverIs", 7, kPlainPlay, false, {false}},
    {"AForcedClashAlwaysIs", 0, kPlainPlay, true, {true}},
};

class CMatchClashTest : public CMatchChoiceTest, public testing::WithParamInterface<SClashCase>
{
};

TEST_P(CMatchClashTest, TheClashFollowsTheEventsSinceTheLastOne)
{
    const SClashCase& c = GetParam();
    Comments(c.nEventsBefore);
    EXPECT_EQ(Draws<bool>(
                  [this, &c]
                  {
                      std::unique_ptr<CMatchEvent> pEvent(
                          Match().CreateEvent(c.nType, &Match().GetHome(), &Match().GetAway(), c.bForced));
                      return pEvent != nullptr && pEvent->IsClash();
                  }),
              c.clashes);
}

INSTANTIATE_TEST_SUITE_P(Rules, CMatchClashTest, testing::ValuesIn(kClashCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What an outcome passes on ----

struct SInitiativeCase
{
    const char* name;
    // An event applied first (0: none), by the home side.
    int nBefore;
    int nType;
    bool bHomeAttacks;
    float fInitiative;
    bool bChanged;
};

const SInitiativeCase kInitiativeCases[] = {
    {"AHomeGoalGivesTheHomeSideTheInitiative", 0, kGoal, true, 2.0f, true},
    {"AnAwayGoalGivesTheAwaySideTheInitiative", 0, kGoal, false, -2.0f, true},
    {"AGoalWonByTheDefenceGivesTheConcedingSideTheInitiative", 0, kGoalWonByTheDefence, true, -2.0f, true},
    {"AScorerHoldingTheInitiativeKeepsIt", kMove, kGoal, true, 2.0f, false},
    {"ACommentPassesNothing", 0, kComment, true, 0.0f, false},
};

class CMatchInitiativeTest : public CMatchChoiceTest, public testing::WithParamInterface<SInitiativeCase>
{
};

TEST_P(CMatchInitiativeTest, TheWinnerOfTheOutcomeTakesTheInitiative)
{
    const SInitiativeCase& c = GetParam();
    if (c.nBefore != 0)
        (void)Apply(c.nBefore);
    int nChanges = 0;
    struct SCounter
    {
        int* pCount;
        void On(CMatch*) { ++*pCount; }
    } counter{&nChanges};
    TEventListener<CMatch*> listener;
    listener.Connect(Match().OnInitiativeChanged, TDelegate<CMatch*>(&counter, &SCounter::On));
    const int nGoals = Match().GetStats().homeGoals + Match().GetStats().awayGoals;
    const CMatchEvent* pEvent = Apply(c.nType, c.bHomeAttacks);
    ASSERT_NE(pEvent, nullptr);
    EXPECT_EQ(Match().GetInitiative(), c.fInitiative);
    EXPECT_EQ(nChanges, c.bChanged ? 1 : 0);
    // A change of hands breaks the run of play.
    EXPECT_TRUE(!c.bChanged || pEvent->GetBreakFlag());
    // A goal counts for its scorer whoever wins the outcome.
    const bool bGoal = c.nType == kGoal || c.nType == kGoalWonByTheDefence;
    EXPECT_EQ(Match().GetStats().homeGoals + Match().GetStats().awayGoals, nGoals + (bGoal ? 1 : 0));
    EXPECT_EQ(Match().GetStats().homeGoals, bGoal && c.bHomeAttacks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, CMatchInitiativeTest, testing::ValuesIn(kInitiativeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SForcedCase
{
    const char* name;
    // A goal applied before the others (it queues the kick-off).
    bool bGoalFirst;
    int nComments;
    // The last event, applied after the comments.
    int nLastType;
    int nForcedType;
};

const SForcedCase kForcedCases[] = {
    {"ThreeEventsWithoutABreakForceNothing", false, 2, kComment, -1},
    {"FourEventsWithoutABreakForceType28", false, 3, kComment, 28},
    {"AnOutcomeNamingTheNextTypeGoesFirst", false, 3, kGoal, 20},
    {"AForcedTypeAlreadyWaitingStays", true, 4, kComment, 20},
};

class CMatchForcedTest : public CMatchChoiceTest, public testing::WithParamInterface<SForcedCase>
{
};

TEST_P(CMatchForcedTest, FourEventsWithoutABreakForceType28)
{
    const SForcedCase& c = GetParam();
    if (c.bGoalFirst)
        (void)Apply(kGoal);
    Comments(c.nComments);
    ASSERT_EQ(Match().GetForcedType(), c.bGoalFirst ? 20 : -1);
    (void)Apply(c.nLastType);
    EXPECT_EQ(Match().GetForcedType(), c.nForcedType);
}

INSTANTIATE_TEST_SUITE_P(Rules, CMatchForcedTest, testing::ValuesIn(kForcedCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
