/*
 * Checks the smaller definition types: what their validation reports, whether they survive saving
 * and loading, and which values their readers derive from compact text. A parameterised test runs
 * one case per row against a small content manager filled with a few known records, so a reference
 * in a row is valid if it hits one of those. Plain tests then look at single readers and their
 * fallbacks for short, absent or mistyped input. The last fixture loads whole content files and
 * checks the lookups by points, type, step, episode and parent, including a file that is refused
 * partway.
 */
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CEnvelopeDef.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/data/CMembersLostDef.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "classes/common/data/CTrainingStepDef.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// One definition read, checked against a small manager, and saved and loaded back.
struct SDefCase
{
    const char* name;
    // A factory rather than an object, because each case needs two fresh instances: one for the
    // given JSON and one for the saved text.
    std::function<std::unique_ptr<CGameObjectDef>()> create;
    const char* szJson;
    // Expected twice, from the loaded definition and from its reloaded copy, so a value lost in
    // the save shows up here too.
    const char* szErrors;
};

// Hides the concrete type behind the common base, so that rows for different definitions fit in
// one table.
template <typename T> std::function<std::unique_ptr<CGameObjectDef>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

class CSmallDefCheckTest : public testing::TestWithParam<SDefCase>
{
};

TEST_P(CSmallDefCheckTest, ChecksAndSurvivesSaveAndLoad)
{
    // Just known.png exists here; a checked reference to another graphic is reported as missing.
    CFakeGraphics graphics({"known.png"});
    CGameContentMgr content;
    // These records are the valid targets for the ids in the table. They must be registered before
    // the check runs, because it looks ids up in the manager.
    AddDef<CItemDef>(content, R"({"ID":100,"category":1})");
    AddDef<CEnvelopeDef>(content, R"({"ID":2100})");
    AddDef<CBuildingDef>(content, R"({"ID":400})");
    AddDef<CQuestTutorialActionDef>(content, R"({"ID":900,"label":"t"})");
    AddDef<CProfileItemDef>(content, R"({"ID":950})");
    AddDef<CCardDef>(content, R"({"ID":20000})");
    // Exists but is deprecated, so the daily quest row gets a different message for 10000 than for
    // the unknown quest 9.
    AddDef<CQuestDef>(content, R"({"ID":10000,"depre":true})");
    std::unique_ptr<CGameObjectDef> pDef = GetParam().create();
    TJson json = Parse(GetParam().szJson);
    // Stops the case on failure, since the checks below would otherwise judge a half-filled
    // definition.
    ASSERT_TRUE(pDef->Load(json.get()));
    EXPECT_EQ(CheckText(*pDef), GetParam().szErrors);
    // Takes ownership of the tree that Save returns, which stays alive for the reload and the
    // comparison below.
    TJson saved(pDef->Save());
    std::unique_ptr<CGameObjectDef> pReloaded = GetParam().create();
    ASSERT_TRUE(pReloaded->Load(saved.get()));
    // Compares the second save with the first, not with the input, because saving may normalise or
    // leave out what the row wrote.
    EXPECT_EQ(SaveText(*pReloaded), Print(saved.get()));
    EXPECT_EQ(CheckText(*pReloaded), GetParam().szErrors);
}

// Rows pair broken values with neighbours that pass. In SafetyBoxItems the entry [0,0] gives both
// an invalid id and a zero quantity, while [2100,1] fails because 2100 is an envelope. A hint of
// type 1 may omit its quantity and accepts building 400, whereas type 0 reports the missing
// quantity. Category 2 skips the check of the detail graphic, so d.png passes there but fails in
// ProfileItemGraphics. In EpisodePrizes card 20000 is registered and 5 is not, which leaves one
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, CSmallDefCheckTest,
    testing::Values(
        SDefCase{
            "SafetyBoxItems", Make<CSafetyBoxDef>(),
            R"({"ID":1200,"category":10,"quantity":1,"price":5,"objectId":100,"nExtra":2,"items":[[0,0],[2100,1]]})",
            "Caja Fuerte 1200: no los extraitems no pueden estar vacios\nCaja Fuerte 1200: la id de item 0 es "
            "invalida\n"
            "Caja Fuerte 1200: la cantidad de un item no puede ser 0\nCaja Fuerte 1200: la id de item 2100 no puede "
            "ser de sobre\n"},
        SDefCase{"HintTypes", Make<CHintDef>(), R"({"ID":7,"type":0,"tId":5,"hType":-1,"tutoId":5})",
                 "Hint 7: el tipo de display del hint es invalido\nHint 7: la id de item no es valida\nHint 7: la "
                 "cantidad no puede ser 0\n"
                 "Hint 7: La id de tutorial 5 es incorrecta\n"},
        SDefCase{"HintQuantityBelowZero", Make<CHintDef>(), R"({"ID":7,"type":9,"quant":-1})",
                 "Hint 7: la cantidad no puede ser menor que 0\n"},
        SDefCase{"HintBuildingWithoutQuantity", Make<CHintDef>(), R"({"ID":7,"type":1,"tId":400})", ""},
        SDefCase{
            "PowerMoveSteps", Make<CMatchPowerMoveDef>(),
            R"({"ID":6,"zones":"1:0:true:false:1:1:1","steps":[[5,-1],[-1]]})",
            "Powermove definition 6: Tipo de evento incorrecto\nPowermove definition 6: Tipo de evento incorrecto\n"},
        SDefCase{"ProfileItemGraphics", Make<CProfileItemDef>(),
                 R"({"ID":9,"graphicFrame":"f.png","graphicDetail":"d.png"})",
                 "Profile item 9: El grafico  no existe\nProfile item 9: El grafico d.png no existe\nProfile item 9: "
                 "El grafico f.png no existe\n"},
        SDefCase{"ProfileColourNoDetailCheck", Make<CProfileItemDef>(),
                 R"({"ID":9,"category":2,"graphic":"known.png","graphicDetail":"d.png","color":"10,20,300"})", ""},
        SDefCase{"CitySlotWithoutType", Make<CCitySlotDef>(), R"({"ID":600,"X":1.5})",
                 "city Slot 600: El tipo no es valido\n"},
        SDefCase{"TrainingStepShortPrices", Make<CTrainingStepDef>(),
                 R"({"ID":1,"step":0,"time":-5,"coins":[10,20],"premium":[1,1,1,1,1,1]})",
                 "Paso Entrenamiento 1: El paso no puede ser 0\nPaso Entrenamiento 1: El tiempo no puede ser 0\n"
                 "Paso Entrenamiento 1: El coste no puede ser 0\nPaso Entrenamiento 1: El coste no puede ser 0\n"
                 "Paso Entrenamiento 1: El coste no puede ser 0\n"},
        SDefCase{"BuildingWithoutLevels", Make<CBuildingDef>(), R"({"ID":401,"tutoId":3})",
                 "Edificio 401: La id de tutorial 3 es incorrecta\nEdificio 401: el tipo es incorrecto\nEdificio 401: "
                 "Faltan graficos de upgrade\n"
                 "Edificio 401: Faltan nombres de upgrade\nEdificio 401: Faltan descripciones de upgrade\n"},
        SDefCase{"TutorialStep", Make<CQuestTutorialActionDef>(),
                 R"({"ID":901,"nextId":5,"cond":5,"ext":6,"items":[[3]],"pos":"120.5-300"})",
                 "TutoAction 901: El tipo es invalid\nTutoAction 901: La id de la siguiente accion 5 no es valida\n"
                 "TutoAction 901: Extra param debe ser id de accion\nTutoAction 901: La id del item 3 no es valida\n"
                 "TutoAction 901: La cantidad del 3 item no puede ser 0\nTutorial step not defined\n"},
        SDefCase{"DailyQuestSet", Make<CDailyQuestDef>(), R"({"ID":1,"tier":5,"ids":[9,10000]})",
                 "Daily Quest 1: El tier es incorrecto\nDaily Quest 1: no existe quest con id 9\nDaily Quest 1: la "
                 "quest 10000 esta deprecada\n"},
        SDefCase{
            "AlbumPairs", Make<CAlbumPrizeDef>(),
            R"({"ID":1,"condition":5,"graphicId":950,"quantity":1,"countries":[],"categories":[-1,2],"positions":[],"ids":[7]})",
            "Premio album 1: La categoria -1 es invalidaPremio album 1: La id de carta 7 es invalida"
            "Premio album 1: La condicion exige que haya paisesPremio album 1: La condicion exige que haya posiciones"},
        SDefCase{
            "ChallengeConditions", Make<CChallengeDef>(),
            R"({"ID":700,"pId":999,"epId":1,"rivId":2,"cond":0,"condVal":0,"star1":[3,0,0,0,0],"star2":[-1],"star3":[7,5]})",
            "Challenge 700: La id del padre es incorrecta\nChallenge 700: La id del episodio es incorrecta\n"
            "Challenge 700: La id del rival es incorrecta\nChallenge 700: El coste del desafio debe ser mayor a 0\n"
            "Challenge 700: los partidos a ganar no pueden ser 0\nChallenge 700: condicion invalida\n"
            "Challenge 700: la id de strategia es incorrecta\nOrder Id not defined"},
        SDefCase{"EpisodePrizes", Make<CChallengeEpisodeDef>(),
                 R"({"ID":760,"graphic":"known.png","prizeIDs":[20000,5],"orderId":"E1"})",
                 "Challenge episode 760: La id de carta 5 es incorrecta\n"},
        SDefCase{
            "LeagueRules", Make<CLeagueDef>(),
            R"J({"ID":500,"leagueType":-1,"numPlayers":2,"drawPoints":0,"losePoints":1,"rewardsStrings":["(5001,3,4)-(100,1,2)"],"rewardPoints":[5]})J",
            "Liga 500: Id de liga previa incorrecta\nLiga 500: Id de siguiente liga incorrecta\nLiga 500: El tipo es "
            "incorrecto\n"
            "Liga 500: El coste en tickets no puede ser 0\nLiga 500: Los puntos por victoria no pueden ser 0 o "
            "negativos\n"
            "Liga 500: Los puntos por empate no pueden ser 0 o negativos\nLiga 500: Los puntos por derrota no pueden "
            "ser positivos\n"
            "Liga 500: El coste por revelar estrategia no pueden ser 0 o negativo\n"
            "Liga 500: El coste por revelar estrategia no pueden ser 0 o negativo\n"
            "Liga 500: La id de item 5001 es incorrecta\nLiga 500: La id de item 5001 es incorrecta\n"},
        SDefCase{"MembersLostHasNoRules", Make<CMembersLostDef>(), R"({"ID":1,"type":2,"size":100})", ""}),
    [](const auto& info) { return info.param.name; });

TEST(CSmallDefsTest, ValuesThatTheReadersDerive)
{
    // Inside the zones text the words true and false count as 1 and 0, and the save writes them as
    // digits. The counter key is different: it needs a JSON boolean, so the string "true" reads as
    // false.
    auto pMove = Load<CMatchPowerMoveDef>(R"({"ID":6,"zones":"1:0:true:false:1:1:1","counter":"true"})");
    EXPECT_FALSE(pMove->GetZones().at(1));
    EXPECT_FALSE(pMove->GetZones().at(3));
    EXPECT_TRUE(pMove->GetZones().at(2));
    EXPECT_FALSE(pMove->IsCounter());
    EXPECT_NE(SaveText(*pMove).find(R"("zones":"1:0:1:0:1:1:1")"), std::string::npos);

    auto pItem = Load<CProfileItemDef>(R"({"ID":9,"category":2,"color":"10,20,300","bInitial":false})");
    // Each part is kept in eight bits, so 300 wraps to 300 - 256 = 44.
    EXPECT_EQ(pItem->GetColor(), (SColorRGB{10, 20, 44}));
    // Written even though it is false, so the reloaded copy does not have to rely on a default.
    EXPECT_NE(SaveText(*ReloadSaved(*pItem)).find(R"("bInitial":false)"), std::string::npos);
    // Two parts make no colour, and the result is white instead of a partly filled value.
    EXPECT_EQ(Load<CProfileItemDef>(R"({"ID":9,"category":2,"color":"10,20"})")->GetColor(),
              (SColorRGB{255, 255, 255}));

    // The dash separates x from y and is no minus sign: "120.5-300" gives 120.5 and 300. The save
    // prints both with two decimals.
    auto pStep = Load<CQuestTutorialActionDef>(R"({"ID":1,"pos":"120.5-300"})");
    EXPECT_EQ(pStep->GetPos(), (CQuestTutorialActionDef::SPoint{120.5f, 300.0f}));
    EXPECT_NE(SaveText(*pStep).find(R"("pos":"120.50-300.00")"), std::string::npos);
    // Three parts are rejected as a whole, leaving the default point rather than the first two
    // numbers.
    EXPECT_EQ(Load<CQuestTutorialActionDef>(R"({"ID":1,"pos":"1-2-3"})")->GetPos(),
              (CQuestTutorialActionDef::SPoint{}));
    // A position whose x is 0 is left out of the save, even though y is 250.
    EXPECT_EQ(SaveText(*Load<CQuestTutorialActionDef>(R"({"ID":1,"pos":"0-250"})")).find("pos"), std::string::npos);

    auto pBuilding = Load<CBuildingDef>(
        R"({"ID":4,"type":6,"availableCards":[1,[2,3,4]],"levels":[{"moneyPerMinute":7,"capacity":9}]})");
    // The first argument picks the entry from 0, the second counts from 1 within it: entry 1 is
    // [2,3,4], and its second value is 3.
    EXPECT_EQ(pBuilding->GetAvailableCards(1, 2), 3);
    // Past the end of the three values the answer is -1, not a read beyond the list.
    EXPECT_EQ(pBuilding->GetAvailableCards(1, 5), -1);
    // Entry 0 is the plain number 1 and no list, which also yields -1.
    EXPECT_EQ(pBuilding->GetAvailableCards(0, 2), -1);
    EXPECT_EQ(pBuilding->GetLevelMoneyPerMinute(0), 7);
    const std::string strSaved = SaveText(*pBuilding);
    EXPECT_NE(strSaved.find(R"("moneyPerMinute":7)"), std::string::npos);
    // For this building the save keeps the money rate of the level and drops its capacity.
    EXPECT_EQ(strSaved.find("capacity"), std::string::npos);
    // The JSON names no colour, so this one is supplied by the definition itself.
    EXPECT_EQ(pBuilding->GetColor(), (SColorRGB{233, 63, 50}));

    auto pLeague = Load<CLeagueDef>(
        R"J({"ID":500,"numPlayers":2,"rewardsStrings":["(5001,3,4)-(5002,1,2)"],"rewardPoints":[5]})J");
    // Each reward group reads as item id, amount and one chance in n. For 5001 that is 100 / 4 =
    // 25 percent with amount 3, and for 5002 it is 100 / 2 = 50 percent.
    EXPECT_EQ(pLeague->GetPrizeChances(0).at(5001), 25.0f);
    EXPECT_EQ(pLeague->GetPrizeChances(0).at(5002), 50.0f);
    EXPECT_EQ(pLeague->GetPrizeAmounts(0).at(5001), 3);
    EXPECT_EQ(pLeague->GetRewardPoints(0), 5);
    // Place 1 is within the two players but has no entry in rewardPoints, and place 2 lies beyond
    // both; either way the answer is 0.
    EXPECT_EQ(pLeague->GetRewardPoints(1), 0);
    EXPECT_EQ(pLeague->GetRewardPoints(2), 0);
    EXPECT_EQ(pLeague->GetPrevLeage(), 0);
    CLeagueDef::TStrikeInfo strike;
    // A null source counts as success and leaves a history of five entries, all -1.
    EXPECT_TRUE(strike.Load(nullptr));
    EXPECT_EQ(strike.lastStrike, (std::deque<int32_t>{-1, -1, -1, -1, -1}));

    auto pChallenge = Load<CChallengeDef>(R"({"ID":1,"star1":[0,2,100,5,1],"star2":[],"star3":[]})");
    // Stars are numbered from 1, so this reads star1, whose fourth value is the reward amount 5.
    EXPECT_EQ(pChallenge->GetStarRewardAmount(1), 5);
    // An empty star array gives type 0 instead of an error; a missing array is a different case,
    // tested below.
    EXPECT_EQ(pChallenge->GetStarObjectiveType(2), 0);
    EXPECT_EQ(pChallenge->GetStarObjectiveText(1), "##IDS_COND_SCOREDIF##");
}

TEST(CSmallDefsTest, AChallengeWithoutItsStarArrayRaises)
{
    // Has to exist before the load, so that what is raised while reading is caught in its list.
    CExceptionRecorder recorder;
    (void)Load<CChallengeDef>(R"({"ID":1,"star1":[],"star3":[]})");
    // Star2 is the one absent array, hence exactly one entry. The assertion also protects the
    // access to the first element below.
    ASSERT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(recorder.raised[0], (std::pair<std::string, int>{"CDataSnapshot::CArrayItemHandler::Length", 0}));
}

class CContentLookupTest : public CContentTest
{
};

TEST_F(CContentLookupTest, LeaguesTasksChallengesAndUnregisteredTables)
{
    // One of the files below is meant to be refused, so the fixture must not expect a clean load.
    m_bExpectAccepted = false;
    LoadFiles(
        {{"LigueDefs.json",
          R"([{"ID":500,"leaguePoints":0,"rewardsStrings":[]},{"ID":501,"leaguePoints":100,"rewardsStrings":[]},)"
          R"({"ID":502,"leaguePoints":100,"rewardsStrings":[]},{"ID":503,"leaguePoints":250,"rewardsStrings":[]}])"},
         {"MembersLost.json", R"([{"ID":1,"type":2,"size":5},{"ID":1,"type":2,"size":9}])"},
         {"TrainingStepDefs.json", R"([{"ID":9200,"step":1},{"ID":9201,"step":2}])"},
         {"Challenges.json",
          R"([{"ID":700,"epId":760,"star1":[],"star2":[],"star3":[]},{"ID":701,"pId":700,"epId":760,"star1":[],"star2":[],"star3":[]}])"},
         {"AlbumPrizes.json",
          R"([{"ID":1,"countries":[],"categories":[],"positions":[],"ids":[]},{"ID":2,"countries":[],"categories":[],"positions":[],"ids":[]},5,{"ID":4,"countries":[],"categories":[],"positions":[],"ids":[]}])"}});
    // Both 501 and 502 start at 100 points, and the first of them wins; 503 needs 250. Below the
    // lowest threshold of 0 there is no league.
    EXPECT_EQ(m_content.GetLeagueDefForPoints(120)->GetID(), 501);
    EXPECT_EQ(m_content.GetLeagueDefForPoints(-1), nullptr);
    // Looked up by type, not by ID. Both rows have type 2, and the first one, of size 5, is kept.
    EXPECT_EQ(m_content.GetMembersLostDef(2)->GetSize(), 5);
    EXPECT_EQ(m_content.GetMembersLostDef(3), nullptr);
    // The members-lost rows also carry ID 1, yet the general lookup returns the album prize,
    // because their table stays out of it.
    EXPECT_EQ(m_content.GetDef(1), m_content.GetAlbumPrizeDefs()[0]);
    // The argument is a position from 0: position 1 holds step 2, and position 2 is past the end.
    EXPECT_EQ(m_content.GetTrainingStepDef(1)->GetStep(), 2);
    EXPECT_EQ(m_content.GetTrainingStepDef(2), nullptr);
    // Training steps are reachable through their own lookup but not by ID.
    EXPECT_EQ(m_content.GetDef(9200), nullptr);
    EXPECT_EQ(m_content.GetChallengesOfEpisode(760).size(), 2u);
    // Just 701 names 700 as its parent; a challenge is not counted as its own child.
    EXPECT_EQ(m_content.GetChallengesByParent(700).size(), 1u);
    // The third prize is no object: the file is refused from it on.
    EXPECT_EQ(m_content.GetFirstRefusal(), "AlbumPrizes.json, entry 2: no JSON object");
    // The two prizes read before the bad entry stay usable, while prize 4 after it is never
    // registered.
    EXPECT_EQ(m_content.GetAlbumPrizeDefs().size(), 2u);
    EXPECT_EQ(m_content.GetDef(4), nullptr);
}
} // namespace
