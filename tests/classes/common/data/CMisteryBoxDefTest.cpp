/*
 * Checks mystery box definitions by loading them from short JSON texts and comparing getters,
 * saved text, fault reports and prize draws with fixed results. The helpers from the shared test
 * support do the parsing, saving and reporting, so a test mostly states its JSON and what must
 * come out. Recorders and log captures are created before the load or draw they watch, and a draw
 * runs while a seeded randomizer is alive. The parameterized cases resolve their prize IDs against
 * one small content set built anew for each case.
 */
#include "classes/common/data/CMisteryBoxDef.h"

#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CShopPackDef.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
// Each pool is one longer than its count (1 of 2, 2 of 3, 3 of 4), so a draw never runs short. The
// pools share no ID, which lets a test tell from a prize which pool it came from.
const char* const kGoodBox =
    R"({"ID":9801,"type":0,"hIq":1,"mIq":2,"eIq":3,"rare":1,"tier":2,"hItems":[1,2],"mItems":[3,4,5],"eItems":[6,7,8,9]})";

TEST(CMisteryBoxDefTest, LoadsAndSavesItsPools)
{
    auto pBox = Load<CMisteryBoxDef>(kGoodBox);
    EXPECT_EQ(pBox->GetType(), 0);
    EXPECT_EQ(pBox->GetHardCount(), 1u);
    EXPECT_EQ(pBox->GetMediumCount(), 2u);
    EXPECT_EQ(pBox->GetEasyCount(), 3u);
    EXPECT_EQ(pBox->GetRare(), 1);
    EXPECT_EQ(pBox->GetTier(), 2);
    EXPECT_EQ(pBox->GetMediumItems(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(SaveText(*pBox), R"({"ID":9801,"type":0,"hIq":1,"mIq":2,"eIq":3,"rare":1,"tier":2,)"
                               R"("hItems":[1,2],"mItems":[3,4,5],"eItems":[6,7,8,9]})");
    ReloadSaved(*pBox);
}

TEST(CMisteryBoxDefTest, UnsetCountsSurviveASave)
{
    // A count left out of the JSON reads as 4294967295, the unsigned form of -1, while type and
    // rare are signed and save as -1. The reload at the end needs the full unsigned range, since
    // this number does not fit an int32_t.
    auto pBox = Load<CMisteryBoxDef>(R"({"ID":1,"hItems":[],"mItems":[],"eItems":[]})");
    EXPECT_EQ(pBox->GetHardCount(), 4294967295u);
    EXPECT_EQ(SaveText(*pBox), R"({"ID":1,"type":-1,"hIq":4294967295,"mIq":4294967295,"eIq":4294967295,"rare":-1,)"
                               R"("hItems":[],"mItems":[],"eItems":[]})");
    EXPECT_EQ(ReloadSaved(*pBox)->GetEasyCount(), 4294967295u);
}

TEST(CMisteryBoxDefTest, MissingPoolsRaiseTheDataException)
{
    // The recorder and the log capture must exist before the load, because the load itself raises
    // the faults.
    CExceptionRecorder recorder;
    CLogCapture log;
    // mItems is absent and eItems is an object, and both count as no array. That makes two
    // exceptions, yet the load goes on and still fills the hard pool.
    auto pBox = Load<CMisteryBoxDef>(R"({"ID":1,"hItems":[1],"eItems":{}})");
    EXPECT_EQ(pBox->GetHardItems(), (std::vector<int32_t>{1}));
    EXPECT_TRUE(pBox->GetMediumItems().empty());
    ASSERT_EQ(recorder.raised.size(), 2u);
    EXPECT_EQ(recorder.raised[0], (std::pair<std::string, int>{"CDataSnapshot::CArrayItemHandler::Length", 0}));
    EXPECT_TRUE(log.Contains("ERROR: CDefJson::RequireArray(): bad design data: no array: mItems"));
    EXPECT_TRUE(log.Contains("ERROR: CDefJson::RequireArray(): bad design data: no array: eItems"));
}

struct SCheckCase
{
    // Goes into the generated test name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char* name;
    const char* szJson;
    // The whole expected report, in order and with a line break after each fault; an empty text
    // means that no fault is found.
    const char* szErrors;
};

class CMisteryBoxDefCheckTest : public testing::TestWithParam<SCheckCase>
{
};

TEST_P(CMisteryBoxDefCheckTest, FindsTheFaults)
{
    CGameContentMgr content;
    // Packs 1 to 9 cover all the prizes of kGoodBox, so its case stays free of ID faults.
    for (int nId = 1; nId <= 9; ++nId)
        AddDef<CShopPackDef>(content, "{\"ID\":" + std::to_string(nId) + "}");
    // IDs 50 and 51 do exist, but as a deck and an item. A prize has to be a shop pack, so finding
    // some definition under its ID is not enough; 99 exists under no type.
    AddDef<CDeckDef>(content, R"({"ID":50})");
    AddDef<CItemDef>(content, R"({"ID":51})");
    EXPECT_EQ(CheckText(*Load<CMisteryBoxDef>(GetParam().szJson)), GetParam().szErrors);
}

// Empty pools are long enough for counts of 0, so ZeroCounts reports only the counts. Unset counts
// pass the minimum of 1 but ask 4294967295 prizes of a pool of one, so there only the pools are
// reported. Tier 4 passes in ShortHardPool and 5 does not. Invalid prize IDs are listed easy,
// medium, hard, the reverse of the order used for the counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, CMisteryBoxDefCheckTest,
    testing::Values(
        SCheckCase{"Good", kGoodBox, ""},
        SCheckCase{"ZeroCounts",
                   R"({"ID":7,"hIq":0,"mIq":0,"eIq":0,"rare":1,"tier":1,"hItems":[],"mItems":[],"eItems":[]})",
                   "Caja Misteriosa 7: Tiene que haber al menos 1 item dificil\n"
                   "Caja Misteriosa 7: Tiene que haber al menos 1 item Medio\n"
                   "Caja Misteriosa 7: Tiene que haber al menos 1 item facil\n"},
        SCheckCase{"UnsetCountsAndRareAndTier", R"({"ID":7,"hItems":[1],"mItems":[2],"eItems":[3]})",
                   "Caja Misteriosa 7: La rareza no puede ser menor a 1\n"
                   "Caja Misteriosa 7: El Tier es invalido\n"
                   "Caja Misteriosa 7: No hay suficientes items dificiles para los que se piden\n"
                   "Caja Misteriosa 7: No hay suficientes items medios para los que se piden\n"
                   "Caja Misteriosa 7: No hay suficientes items faciles para los que se piden\n"},
        SCheckCase{"TierFive",
                   R"({"ID":7,"hIq":1,"mIq":1,"eIq":1,"rare":3,"tier":5,"hItems":[1],"mItems":[2],"eItems":[3]})",
                   "Caja Misteriosa 7: El Tier es invalido\n"},
        SCheckCase{"ShortHardPool",
                   R"({"ID":7,"hIq":4,"mIq":1,"eIq":1,"rare":1,"tier":4,"hItems":[1,2,3],"mItems":[2],"eItems":[3]})",
                   "Caja Misteriosa 7: No hay suficientes items dificiles para los que se piden\n"},
        SCheckCase{"PrizesThatAreNoPacks",
                   R"({"ID":7,"hIq":1,"mIq":1,"eIq":2,"rare":1,"tier":3,"hItems":[50],"mItems":[99],"eItems":[51,1]})",
                   "Caja Misteriosa 7: La id de paquete 51 de items faciles es invalida\n"
                   "Caja Misteriosa 7: La id de paquete 99 de items medios es invalida\n"
                   "Caja Misteriosa 7: La id de paquete 50 de items dificiles es invalida\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CMisteryBoxDefTest, SaveKeepsOnlyAPositiveTier)
{
    // Tier 0 is left out of the saved text, while 5 is written although the check reports it as
    // invalid: saving does not validate.
    EXPECT_EQ(SaveText(*Load<CMisteryBoxDef>(R"({"ID":1,"tier":0,"hItems":[],"mItems":[],"eItems":[]})")).find("tier"),
              std::string::npos);
    EXPECT_NE(
        SaveText(*Load<CMisteryBoxDef>(R"({"ID":1,"tier":5,"hItems":[],"mItems":[],"eItems":[]})")).find("\"tier\":5"),
        std::string::npos);
}

bool Contains(const std::vector<int32_t>& values, int32_t nValue)
{
    return std::find(values.begin(), values.end(), nValue) != values.end();
}

TEST(CMisteryBoxDefTest, PrizesComeHardFirstWithoutRepeats)
{
    auto pBox = Load<CMisteryBoxDef>(kGoodBox);
    for (uint32_t uSeed : {5u, 6u, 7u, 1000u})
    {
        CSeededRandomizer randomizer(uSeed);
        const std::vector<int32_t> prizes = pBox->GeneratePrizes();
        // The counts 1, 2 and 3 add up to six prizes, laid out as index 0 hard, 1 and 2 medium, 3
        // to 5 easy.
        ASSERT_EQ(prizes.size(), 6u);
        EXPECT_TRUE(Contains(pBox->GetHardItems(), prizes[0]));
        EXPECT_TRUE(Contains(pBox->GetMediumItems(), prizes[1]));
        EXPECT_TRUE(Contains(pBox->GetMediumItems(), prizes[2]));
        EXPECT_NE(prizes[1], prizes[2]);
        std::vector<int32_t> easy(prizes.begin() + 3, prizes.end());
        for (int32_t nPrize : easy)
            EXPECT_TRUE(Contains(pBox->GetEasyItems(), nPrize));
        // std::unique drops only neighbouring duplicates, so the values are sorted first. Getting
        // end() back then proves that no easy prize repeats.
        std::sort(easy.begin(), easy.end());
        EXPECT_EQ(std::unique(easy.begin(), easy.end()), easy.end());
    }
}

TEST(CMisteryBoxDefTest, AShortPoolGivesWhatItHas)
{
    CSeededRandomizer randomizer;
    CLogCapture log;
    // Three hard prizes are asked of a pool of two, so both are given and the missing one is only
    // logged. The medium prize 4 therefore lands at index 2, and with an easy count of 0 the total
    // is three.
    auto pBox = Load<CMisteryBoxDef>(R"({"ID":3,"hIq":3,"mIq":1,"eIq":0,"hItems":[1,2],"mItems":[4],"eItems":[]})");
    const std::vector<int32_t> prizes = pBox->GeneratePrizes();
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_EQ(prizes[2], 4);
    EXPECT_TRUE(log.Contains("ERROR: CMisteryBoxDef::GeneratePrizes(): box 3 asks 3 prizes of a shorter pool"));
}
} // namespace
