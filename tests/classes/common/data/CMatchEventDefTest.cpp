/*
 * Checks how a match event is read from JSON and written back: its compact strings for card
 * positions, clash rules and zone values, and its lists of texts and results. Most tests build the
 * input with Event, load it, look at the parsed fields and then compare the saved text, since
 * reading is lenient and saving writes a normalised form. The last tests cover the random card
 * pick, with and without a randomizer in place.
 */
#include "classes/common/data/CMatchEventDef.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// Texts and results are always written because a missing texts list raises an exception. The extra
// keys go last, with a comma only when there are some, so the JSON stays valid.
std::string Event(const std::string& strKeys, const std::string& strTexts = "[]", const std::string& strResults = "[]")
{
    return R"({"ID":6100,"texts":)" + strTexts + R"(,"results":)" + strResults +
           (strKeys.empty() ? "" : "," + strKeys) + "}";
}

TEST(CMatchEventDefTest, DefaultsOfAnEmptyEvent)
{
    auto pEvent = Load<CMatchEventDef>(Event(""));
    EXPECT_EQ(pEvent->GetCat(), -1);
    EXPECT_EQ(pEvent->GetType(), -1);
    EXPECT_EQ(pEvent->GetKind(), 0);
    EXPECT_TRUE(pEvent->GetCardA().empty());
    EXPECT_EQ(pEvent->GetRulesA(), CMatchEventDef::SClashRule());
    EXPECT_FALSE(pEvent->IsCardClash());
    EXPECT_EQ(pEvent->GetRareness(), (CMatchEventDef::TZoneValues{1, 1, 1, 1, 1, 1, 1}));
    // Empty card lists are left out of the saved text, while empty rules are written as empty
    // strings.
    EXPECT_EQ(SaveText(*pEvent), R"({"ID":6100,"type":-1,"cat":-1,"kind":0,"rulesA":"","rulesB":"",)"
                                 R"("rareness":"1:1:1:1:1:1:1","texts":[],"results":[]})");
    EXPECT_EQ(CheckText(*pEvent), "");
}

TEST(CMatchEventDefTest, PositionListsSplitAtCommas)
{
    auto pEvent = Load<CMatchEventDef>(Event(R"("cardA":"0,3","cardB":"x,,2")"));
    EXPECT_EQ(pEvent->GetCardA(), (std::vector<int32_t>{0, 3}));
    // A part that is no number and an empty part both read as 0 and keep their place, so "x,,2"
    // has three entries and is saved as "0,0,2".
    EXPECT_EQ(pEvent->GetCardB(), (std::vector<int32_t>{0, 0, 2}));
    const std::string strSaved = SaveText(*pEvent);
    EXPECT_NE(strSaved.find(R"("cardA":"0,3","cardB":"0,0,2")"), std::string::npos);
    ReloadSaved(*pEvent);
}

// The saved text is a field of its own because parsing drops what it does not know, so a rule need
// not come back as it was written.
struct SRuleCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    const char* szRule;
    int32_t nTarget;
    std::vector<int32_t> codes;
    const char* szSaved;
};

class CMatchEventDefRuleTest : public testing::TestWithParam<SRuleCase>
{
};

TEST_P(CMatchEventDefRuleTest, ParsesAndWritesTheClashRule)
{
    // The rule goes between the quotes unescaped, so a case must not contain quotes or
    // backslashes.
    auto pEvent = Load<CMatchEventDef>(Event(std::string(R"("rulesA":")") + GetParam().szRule + "\""));
    EXPECT_EQ(pEvent->GetRulesA().nTarget, GetParam().nTarget);
    EXPECT_EQ(pEvent->GetRulesA().codes, GetParam().codes);
    EXPECT_NE(SaveText(*pEvent).find(std::string(R"("rulesA":")") + GetParam().szSaved + "\""), std::string::npos);
}

// The target is 1 for carta and 2 for equipo; the codes are D 0, J 1, A 2 and -1 for the question
// mark. An unknown letter is skipped, so "carta:D-X-A" gives 0 and 2. An unknown target keeps its
// codes in memory but has target 0, which is saved as an empty rule. A bare "carta" gains its
// colon.
INSTANTIATE_TEST_SUITE_P(Cases, CMatchEventDefRuleTest,
                         testing::Values(SRuleCase{"Card", "carta:D-J-?", 1, {0, 1, -1}, "carta:D-J-?"},
                                         SRuleCase{"Team", "equipo:A", 2, {2}, "equipo:A"},
                                         SRuleCase{"Empty", "", 0, {}, ""},
                                         SRuleCase{"NoCodes", "carta", 1, {}, "carta:"},
                                         SRuleCase{"UnknownLetters", "carta:D-X-A", 1, {0, 2}, "carta:D-A"},
                                         SRuleCase{"UnknownTarget", "otro:D", 0, {0}, ""}),
                         [](const auto& info) { return info.param.name; });

TEST(CMatchEventDefTest, LoadingTwiceReplacesEverything)
{
    const std::string strJson = Event(R"("rulesA":"carta:D-A","cardA":"1,2")", R"([{"id":"t"}])", R"([{"texts":[]}])");
    auto pEvent = Load<CMatchEventDef>(strJson);
    TJson json = Parse(strJson);
    // The second load goes into the same object. If it appended instead of replacing, there would
    // be four rule codes, four card positions, two texts and two results.
    ASSERT_TRUE(pEvent->Load(json.get()));
    EXPECT_EQ(pEvent->GetRulesA().codes, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(pEvent->GetCardA().size(), 2u);
    EXPECT_EQ(pEvent->GetTexts().size(), 1u);
    EXPECT_EQ(pEvent->GetResults().size(), 1u);
}

TEST(CMatchEventDefTest, RarenessOfSevenZonesOrLess)
{
    // An eighth value is ignored. A short list is filled up with zeros, not with the ones that an
    // absent key gives.
    EXPECT_EQ(Load<CMatchEventDef>(Event(R"("rareness":"1:2:3:4:5:6:7:8")"))->GetRareness(),
              (CMatchEventDef::TZoneValues{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Load<CMatchEventDef>(Event(R"("rareness":"4:5")"))->GetRareness(),
              (CMatchEventDef::TZoneValues{4, 5, 0, 0, 0, 0, 0}));
}

TEST(CMatchEventDefTest, TextEntriesOmitTheirDefaults)
{
    // The first entry has only its ID, so it gets rareza 1 and all zones on. The second mixes
    // digits and words in posicion; both are understood, but saving writes digits only.
    auto pEvent = Load<CMatchEventDef>(Event("", R"([{"id":"a"},
        {"id":"b","rareza":3,"momento":9,"situacion":2,"posicion":"1:0:true:false:1:1:1","cartaA":3,"cartaB":0}])"));
    ASSERT_EQ(pEvent->GetTexts().size(), 2u);
    const CMatchEventDef::STextEntry& first = pEvent->GetTexts()[0];
    EXPECT_EQ(first.nRareza, 1);
    EXPECT_EQ(first.zones, (CMatchEventDef::TZoneFlags{true, true, true, true, true, true, true}));
    const CMatchEventDef::STextEntry& second = pEvent->GetTexts()[1];
    EXPECT_EQ(second.zones, (CMatchEventDef::TZoneFlags{true, false, true, false, true, true, true}));
    EXPECT_EQ(second.nCartaA, 3);
    // cartaB is written although it is 0, because 0 is a real position; the first entry, which
    // names no card, writes neither key.
    EXPECT_NE(SaveText(*pEvent).find(R"("texts":[{"id":"a","rareza":1},{"id":"b","rareza":3,"momento":9,"situacion":2,)"
                                     R"("posicion":"1:0:1:0:1:1:1","cartaA":3,"cartaB":0}])"),
              std::string::npos);
    ReloadSaved(*pEvent);
}

TEST(CMatchEventDefTest, ResultEntriesWriteTheirKeys)
{
    // The second result shows the defaults: type 0, quality 1 and seven zero weights, unlike the
    // event's rareness, which defaults to ones.
    auto pEvent = Load<CMatchEventDef>(Event("", "[]", R"([{"type":2,"weights":"1:2:3:4:5:6:7",
        "texts":[{"id":"goal"}],"powermoveA":10,"cardB":0},{"texts":[]}])"));
    ASSERT_EQ(pEvent->GetResults().size(), 2u);
    const CMatchEventDef::SResultEntry& goal = pEvent->GetResults()[0];
    EXPECT_EQ(goal.nType, 2);
    EXPECT_EQ(goal.nQuality, 1);
    EXPECT_EQ(goal.weights, (CMatchEventDef::TZoneValues{1, 2, 3, 4, 5, 6, 7}));
    // An absent card reads as -1 and is not saved, which keeps it apart from card 0, which is.
    EXPECT_EQ(goal.nCardA, -1);
    EXPECT_EQ(goal.nCardB, 0);
    EXPECT_EQ(pEvent->GetResults()[1].weights, CMatchEventDef::TZoneValues{});
    EXPECT_NE(SaveText(*pEvent).find(
                  R"("results":[{"type":2,"quality":1,"sanction":0,"powermoveA":10,"cardB":0,)"
                  R"("weights":"1:2:3:4:5:6:7","icon":"","texts":[{"id":"goal","rareza":1}]},)"
                  R"({"type":0,"quality":1,"sanction":0,"weights":"0:0:0:0:0:0:0","icon":"","texts":[]}])"),
              std::string::npos);
    ReloadSaved(*pEvent);
}

TEST(CMatchEventDefTest, MissingTextListsRaiseTheDataException)
{
    CExceptionRecorder recorder;
    // One exception comes from the event's own missing texts and the other from those of its
    // single result, which is kept all the same.
    auto pEvent = Load<CMatchEventDef>(R"({"ID":1,"results":[{"type":2}]})");
    const std::vector<std::pair<std::string, int>> expected = {{"CDataSnapshot::CArrayItemHandler::Length", 0},
                                                               {"CDataSnapshot::CArrayItemHandler::Length", 0}};
    EXPECT_EQ(recorder.raised, expected);
    EXPECT_EQ(pEvent->GetResults().size(), 1u);
}

TEST(CMatchEventDefTest, SmallOperations)
{
    EXPECT_TRUE(Load<CMatchEventDef>(Event(R"("type":15)"))->IsEarlyClashType());
    EXPECT_FALSE(Load<CMatchEventDef>(Event(R"("type":14)"))->IsEarlyClashType());
    // Has to exist before the picks from two cards, since without a randomizer the pick logs an
    // error and returns the first card.
    CSeededRandomizer randomizer;
    // An empty list gives -1, so callers must be ready for no card at all.
    EXPECT_EQ(CMatchEventDef::PickRandomCard({}), -1);
    EXPECT_EQ(CMatchEventDef::PickRandomCard({3}), 3);
    // Twenty draws check only that the pick comes from the list, not how often each card turns up.
    for (int i = 0; i < 20; ++i)
    {
        const int32_t nCard = CMatchEventDef::PickRandomCard({1, 2});
        EXPECT_TRUE(nCard == 1 || nCard == 2);
    }
}

TEST(CMatchEventDefTest, WithoutRandomizerThePickIsTheFirst)
{
    CLogCapture log;
    // Relies on no randomizer being left in place by an earlier test.
    EXPECT_EQ(CMatchEventDef::PickRandomCard({4, 5}), 4);
    EXPECT_TRUE(log.Contains("ERROR: CDefRandom::GetRandomInt(): no game randomizer"));
}
} // namespace
