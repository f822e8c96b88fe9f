/*
 * Checks how a card record is built from its definition, loaded, saved, levelled, injured, nerfed
 * and named. The fixture starts a game in its constructor, and a test then makes its card through
 * Init or by loading JSON text. Results are read through the getters and the saved text, while a
 * listener object appends a word per notification to one string, which shows both what was sent
 * and in which order. Server time and the random state are set by hand where a result depends on
 * them.
 */
#include "classes/common/data/CCardData.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CPlayerDataEvents.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// Counts the card notifications.
struct SCardEvents
{
    // The listeners connect to the shared event object and the handlers ignore the card they get,
    // so the log takes notifications of any card. Create this object after the set-up steps whose
    // events should stay out of the log.
    SCardEvents()
    {
        CPlayerDataEvents& events = CPlayerDataEvents::Get();
        changed.Connect(events.OnCardChanged, this, &SCardEvents::OnChanged);
        injured.Connect(events.OnCardInjured, this, &SCardEvents::OnInjured);
        healed.Connect(events.OnCardHealed, this, &SCardEvents::OnHealed);
        renamed.Connect(events.OnCardNameChanged, this, &SCardEvents::OnRenamed);
    }
    void OnChanged(CCardData*) { log += "changed "; }
    void OnInjured(CCardData*) { log += "injured "; }
    void OnHealed(CCardData*) { log += "healed "; }
    void OnRenamed(CCardData*) { log += "renamed "; }

    // Each handler leaves a space after its word, so expected texts end in a space as well.
    std::string log;
    TEventListener<CCardData*> changed, injured, healed, renamed;
};

class CCardDataTest : public CRecordTest
{
protected:
    // gtest builds a new fixture object for each test, so the game is in place before the test
    // body makes a card.
    CCardDataTest() { NewGame(); }

    // The result of Init is dropped, so a card that could not be initialised shows up only in the
    // expectations of the calling test.
    std::unique_ptr<CCardData> NewCard(int32_t nDefID, bool bNerf = false)
    {
        auto pCard = std::make_unique<CCardData>();
        (void)pCard->Init(CCardData::TCDInitInfo(nDefID, false, bNerf));
        return pCard;
    }
    // The loading universe is set before the text is read. The result of LoadText is dropped here
    // too, so a refused text is noticed only through the getters.
    std::unique_ptr<CCardData> LoadCard(const std::string& strText)
    {
        auto pCard = std::make_unique<CCardData>();
        m_data.SetLoadingUniverse("user2");
        (void)LoadText(*pCard, strText);
        return pCard;
    }
};

TEST_F(CCardDataTest, ANewCardTakesItsDefinitionAndSavesOnlyTheBaseKeysAndSkills)
{
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{70, 10, 10}));
    EXPECT_EQ(pCard->GetMaxSkills(), (CCardData::TSkills{80, 50, 50}));
    // Level 1, one copy and no training task (-1) are the starting state, and none of the three
    // appears in the saved text expected below.
    EXPECT_EQ(pCard->GetLevel(), 1);
    EXPECT_EQ(pCard->GetCopies(), 1);
    EXPECT_EQ(pCard->GetTrainTask(), -1);
    EXPECT_EQ(SaveText(*pCard),
              R"({"dataID":)" + std::to_string(pCard->GetDataID()) + R"(,"defID":30000,"skills":[70,10,10]})");
}

TEST_F(CCardDataTest, ASkillAboveItsMaximumIsCutOnLoad)
{
    std::unique_ptr<CCardData> pCard = LoadCard(R"({"dataID":5,"defID":30000,"skills":[90,10,10]})");
    // The stored 90 lies above this definition's maximum of 80, so the load brings it down, and
    // the next save writes 80 and not the 90 that was read.
    EXPECT_EQ(pCard->GetSkills()[0], 80);
    EXPECT_EQ(SaveText(*pCard), R"({"dataID":5,"defID":30000,"skills":[80,10,10]})");
    // Missing elements take the definition's base skills.
    pCard = LoadCard(R"({"dataID":6,"defID":30000,"skills":[5]})");
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{5, 10, 10}));
}

TEST_F(CCardDataTest, EveryOptionalKeyIsWrittenInOrderAndReadBack)
{
    // The stored values differ from those of a new card: the maxima are 81, 52 and 53 instead of
    // 80, 50 and 50, and the level is 2 instead of 1. A value equal to the starting one could be
    // left out of the save and would break the comparison.
    const std::string strStored =
        R"({"dataID":7,"defID":30000,"skills":[1,2,3],"defMAX":81,"ctrlMAX":52,"atkMAX":53,"injuryStartTS":100,)"
        R"("injuryFinishTS":200,"energyLevel":42.5,"trainTask":9,"cCounter":3,"level":2,"XP":60,"trainDef":1,)"
        R"("trainCon":-2,"trainAtk":3,"name":"Ana","surname":"Ruiz","promoteTask":20000})";
    std::unique_ptr<CCardData> pCard = LoadCard(strStored);
    // The framework's printer writes fractions with six decimals.
    std::string strExpected = strStored;
    strExpected.replace(strExpected.find("42.5"), 4, "42.500000");
    EXPECT_EQ(SaveText(*pCard), strExpected);
    // The index follows the order of the skills, so 1 reads trainCon. Index 3 is past the three
    // skills and gives 0.
    EXPECT_EQ(pCard->GetTrainingPoints(1), -2);
    EXPECT_EQ(pCard->GetTrainingPoints(3), 0);
    EXPECT_EQ(pCard->GetEnergy(), 42.5f);
    // A promotion task that names no definition is not kept.
    pCard->SetPromoteTaskID(99999);
    EXPECT_EQ(SaveText(*pCard).find("promoteTask"), std::string::npos);
}

struct SLevelCase
{
    // gtest makes this a part of the test's name, so it needs to be unique in the suite and hold
    // nothing but letters, digits and underscores.
    const char* name;
    const char* szStored;
    int32_t nLevel;
    int32_t nXP;
};

class CCardLevelLoadTest : public CCardDataTest, public testing::WithParamInterface<SLevelCase>
{
};

TEST_P(CCardLevelLoadTest, XpIsBroughtIntoTheLevelsRange)
{
    std::unique_ptr<CCardData> pCard = LoadCard(GetParam().szStored);
    EXPECT_EQ(pCard->GetLevel(), GetParam().nLevel);
    EXPECT_EQ(pCard->GetXP(), GetParam().nXP);
}

// At level 3 an XP of 5 is raised to 101 and 400 is lowered to 249, the two ends of that level's
// range. The last level has the single value 400, reached from 9000 and from 3 alike. Level 77 is
// not defined and becomes level 5. Without stored level and XP the card is at level 1 with 0.
INSTANTIATE_TEST_SUITE_P(Cases, CCardLevelLoadTest,
                         testing::Values(SLevelCase{"BelowTheLevel", R"({"defID":30000,"level":3,"XP":5})", 3, 101},
                                         SLevelCase{"AboveTheNextLevel", R"({"defID":30000,"level":3,"XP":400})", 3,
                                                    249},
                                         SLevelCase{"LastLevel", R"({"defID":30000,"level":5,"XP":9000})", 5, 400},
                                         SLevelCase{"LastLevelBelow", R"({"defID":30000,"level":5,"XP":3})", 5, 400},
                                         SLevelCase{"LevelOneKeepsZero", R"({"defID":30000})", 1, 0},
                                         SLevelCase{"UnknownLevelIsTheLast", R"({"defID":30000,"level":77})", 5, 400}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CCardDataTest, XpOverTwoLevelsAppliesTheReachedLevelsIncreasesOnce)
{
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    SCardEvents events;
    // 40 XP is not enough for level 2, and the gain alone sends no notification.
    pCard->AddXP(40);
    EXPECT_EQ(pCard->GetLevel(), 1);
    EXPECT_EQ(events.log, "");
    // The sum of 110 lies in level 3, which starts at 101, so one call passes over level 2.
    pCard->AddXP(70);
    EXPECT_EQ(pCard->GetLevel(), 3);
    EXPECT_EQ(pCard->GetXP(), 110);
    // Two levels were gained, but one set of increases is added: the skills rise by 2 each and the
    // maxima by 3 each. A single "changed" is sent for the whole step.
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{72, 12, 12}));
    EXPECT_EQ(pCard->GetMaxSkills(), (CCardData::TSkills{83, 53, 53}));
    EXPECT_EQ(events.log, "changed ");
}

TEST_F(CCardDataTest, AnInjuredCardKeepsFullEnergy)
{
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    SCardEvents events;
    pCard->AddEnergy(-30.0f);
    EXPECT_EQ(pCard->GetEnergy(), 70.0f);
    // Injure returns the length of the injury in days, which matches the finish time of two times
    // 86400 seconds from now. The log compared below holds the events of both AddEnergy and
    // Injure.
    EXPECT_EQ(pCard->Injure(), 2);
    EXPECT_EQ(events.log, "changed injured changed ");
    EXPECT_EQ(pCard->GetInjuryFinish(), kNow + 2 * 86400);
    EXPECT_TRUE(pCard->IsInjured());
    // Progress counts down: 1.0 at the start, then 0.5 after one of the two days.
    EXPECT_EQ(pCard->GetInjuryProgress(), 1.0f);
    // While the card is injured, neither setting 20 nor taking 30 off has an effect, and the
    // energy reads 100.
    pCard->SetEnergy(20.0f);
    pCard->AddEnergy(-30.0f);
    EXPECT_EQ(pCard->GetEnergy(), 100.0f);
    m_server.nTime = kNow + 86400;
    EXPECT_EQ(pCard->GetInjuryProgress(), 0.5f);
    m_server.nTime = kNow + 2 * 86400;
    // The finish time itself no longer counts as injured, and this holds before Heal is called.
    EXPECT_FALSE(pCard->IsInjured());
    EXPECT_EQ(pCard->GetInjuryTimeLeft(), 0);
    events.log.clear();
    pCard->Heal();
    EXPECT_EQ(events.log, "healed changed ");
    // Energy stays between 0 and 100: adding 500 stops at the top and taking 500 stops at the
    // bottom, where the card is tired.
    pCard->AddEnergy(500.0f);
    EXPECT_EQ(pCard->GetEnergy(), 100.0f);
    pCard->AddEnergy(-500.0f);
    EXPECT_EQ(pCard->GetEnergy(), 0.0f);
    EXPECT_TRUE(pCard->IsTired());
}

TEST_F(CCardDataTest, TheNerfDropsEachSkillWithinItsBoundsAndTheTotalWithinTheLimit)
{
    // One draw could meet the bounds by luck, so 39 seeds are tried, and the seed is printed with
    // a failure.
    for (uint32_t uSeed = 1; uSeed < 40; ++uSeed)
    {
        // The state has to be set before the card is made, because the nerf is drawn during Init.
        m_random.SetState(uSeed);
        std::unique_ptr<CCardData> pCard = NewCard(30001, true);
        const int drops[3] = {100 - pCard->GetSkills()[0], 60 - pCard->GetSkills()[1], 30 - pCard->GetSkills()[2]};
        // The largest single drops add up to 15 + 9 + 4 = 28, so the bounds of each skill alone
        // would not keep the total within 25.
        EXPECT_LE(drops[0] + drops[1] + drops[2], 25) << uSeed;
        EXPECT_GE(drops[0], 5) << uSeed;
        EXPECT_LE(drops[0], 15) << uSeed;
        EXPECT_GE(drops[1], 3) << uSeed;
        EXPECT_LE(drops[1], 9) << uSeed;
        EXPECT_GE(drops[2], 1) << uSeed;
        EXPECT_LE(drops[2], 4) << uSeed;
        EXPECT_EQ(pCard->GetMaxSkills(), (CCardData::TSkills{100, 100, 100}));
    }
}

TEST_F(CCardDataTest, ANerfedCardOfOnesKeepsThem)
{
    std::unique_ptr<CCardData> pCard = NewCard(30002, true);
    // Skills this small must not be pushed below zero by the nerf.
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{1, 1, 0}));
    EXPECT_EQ(pCard->GetEnergy(), 100.0f);
}

TEST_F(CCardDataTest, SkillPercentMovesTowardsTheMaximumOrResets)
{
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    pCard->SetSkills({80, 50, 50}, {70, 10, 55});
    SCardEvents events;
    pCard->SetSkillPercent(50);
    // Half way between the two lists: 70 and 80 give 75, 10 and 50 give 30, and 55 and 50 give
    // 52.5, which is rounded to 53.
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{75, 30, 53}));
    // A negative percent goes back to the definition's base skills, so the third skill returns to
    // 10 and not to the 55 set above. Neither call sends a notification.
    pCard->SetSkillPercent(-1);
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{70, 10, 10}));
    EXPECT_EQ(events.log, "");
}

// Registers itself as the game's localization for as long as it lives and returns the ids
// unchanged. The destructor registers null, so a later test does not reach a destroyed object.
class CShortNameLanguage : public IGameLocalization
{
public:
    CShortNameLanguage() { Register(this); }
    ~CShortNameLanguage() override { Register(nullptr); }
    std::string Localize(const std::string& strId) override { return strId; }
    std::string LocalizeParam(const std::string& strId, const std::string&) override { return strId; }
    int GetLanguageType() override { return nType; }
    int nType = 0;
};

struct SNameCase
{
    const char* name;
    const char* szName;
    const char* szSurname;
    int nLanguageType;
    const char* szShort;
};

class CShortNameTest : public CCardDataTest, public testing::WithParamInterface<SNameCase>
{
};

TEST_P(CShortNameTest, TheInitialIsOneWholeCharacter)
{
    // Declared before the card, so it is still registered when the short name is asked for and is
    // destroyed after the card.
    CShortNameLanguage language;
    language.nType = GetParam().nLanguageType;
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    pCard->SetName(GetParam().szName);
    pCard->SetSurname(GetParam().szSurname);
    EXPECT_EQ(pCard->GetShortName(), GetParam().szShort);
}

// The initial has to be one whole UTF-8 character: the first letter takes two bytes in the second
// case and three in the third, and cutting after one byte would leave broken text. Language type 2
// shows the surname alone. When adding names, note that a hex escape swallows following hex
// digits, so a letter from a to f right after one needs a split literal.
INSTANTIATE_TEST_SUITE_P(Cases, CShortNameTest,
                         testing::Values(SNameCase{"Latin", "Ana", "Ruiz", 0, "A. Ruiz"},
                                         SNameCase{"TwoByteLetter", "\xC3\x81lvaro", "Ruiz", 0, "\xC3\x81. Ruiz"},
                                         SNameCase{"ThreeByteLetter", "\xE6\x9D\x8E\xE5\x9B\x9B", "Wang", 0,
                                                   "\xE6\x9D\x8E. Wang"},
                                         SNameCase{"SurnameOnly", "Ana", "Ruiz", 2, "Ruiz"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CCardDataTest, NamesFallBackToTheDefinitionAndRenameOnlyOnAChange)
{
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    EXPECT_EQ(pCard->GetFullName(), "##NAME_30000## ##SURNAME_30000##");
    SCardEvents events;
    // This is the name the card already shows through its definition, so setting it is no change
    // and sends nothing. The two setters below send one event each.
    pCard->SetName("##NAME_30000##");
    EXPECT_EQ(events.log, "");
    pCard->SetName("Ana");
    pCard->SetSurname("Ruiz");
    EXPECT_EQ(events.log, "renamed renamed ");
    EXPECT_EQ(pCard->GetFullName(), "Ana Ruiz");
}

TEST_F(CCardDataTest, AnEmptyNameGivesADotAndTheSurname)
{
    class CEmptyNames : public IGameLocalization
    {
    public:
        CEmptyNames() { Register(this); }
        ~CEmptyNames() override { Register(nullptr); }
        std::string Localize(const std::string& strId) override
        {
            // Only the first name is empty; any other id gives the surname.
            return strId == "##NAME_30000##" ? std::string() : "Ruiz";
        }
        std::string LocalizeParam(const std::string& strId, const std::string&) override { return strId; }
        int GetLanguageType() override { return 0; }
    } texts;
    std::unique_ptr<CCardData> pCard = NewCard(30000);
    // The missing initial leaves the dot and the space in place.
    EXPECT_EQ(pCard->GetShortName(), ". Ruiz");
}
} // namespace
