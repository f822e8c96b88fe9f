/*
 * Runs the team cards carousel on a live city and checks which cards it shows and in what order,
 * its event mark, the renaming of the selected card and the way in from the team screen. The tests
 * take their cards from the active team through CTeamLayer::CardsByPlace, or pass an empty map,
 * and push the layer through Open. They read the result back from the card flow's slots, the
 * header config, the top layer or the log.
 */
#include "classes/client/view/gui/cards/CTeamCardsLayer.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/team/CTeamLayer.h"
#include "classes/common/game/CTeam.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
class CTeamCardsLayerGLTest : public cards_test::CCardGLTest
{
protected:
    static CTeam* Squad() { return CGameWorld::GetPlayer()->GetActiveTeam(); }
    static CSceneLayer* Top() { return CCityScene::GetCurrent()->GetTopLayer(); }
    // Runs 40 frames after the push so that the layer is settled before a test looks at it. The
    // EXPECT records a wrong top layer but does not stop the helper, so each caller asserts on the
    // returned pointer.
    CTeamCardsLayer* Open(const std::map<int, CCard*>& cards, bool bEvent = false)
    {
        CTeamCardsLayer::SMCInitInfo info;
        info.cards = cards;
        info.bEventTeam = bEvent;
        CTeamCardsLayer* pLayer = CTeamCardsLayer::Show(info);
        Frames(40);
        EXPECT_EQ(Top(), pLayer);
        return pLayer;
    }
    static std::vector<CCard*> Shown(CTeamCardsLayer* pLayer)
    {
        std::vector<CCard*> cards;
        // Slots are read in list order. One that is no card slot fails the cast and is skipped, so
        // it cannot shift the sequence compared.
        for (CCardFlowSlot* pSlot : pLayer->GetCardFlow()->GetList().GetSlots())
            if (auto* pCard = dynamic_cast<CCardFlowSlotCard*>(pSlot))
                cards.push_back(pCard->GetCard());
        return cards;
    }
};

struct BenchCase
{
    const char* name;
    bool bWithBench;
};

class CTeamCardsOrderGLTest : public CTeamCardsLayerGLTest, public ::testing::WithParamInterface<BenchCase>
{
};

TEST_P(CTeamCardsOrderGLTest, TheCarouselKeepsTheLineUpThenTheBenchInPlaceOrder)
{
    std::map<int, CCard*> cards = CTeamLayer::CardsByPlace(*Squad());
    // Places from kLineupPlaces up are the bench, so erasing them leaves the line-up alone.
    if (!GetParam().bWithBench)
        std::erase_if(cards, [](const auto& entry) { return entry.first >= CTeamLayer::kLineupPlaces; });
    CTeamCardsLayer* pLayer = Open(cards);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CTeamCardsLayer"));
    std::vector<CCard*> expected;
    // The map iterates by ascending key, so place 2 comes before place 10 whatever order they were
    // inserted in.
    for (const auto& [nPlace, pCard] : cards)
        expected.push_back(pCard);
    EXPECT_EQ(Shown(pLayer), expected);
    EXPECT_EQ(pLayer->GetCardFlow()->GetList().GetSelectedIndex(), 0);
    EXPECT_FALSE(pLayer->GetEventNode()->isVisible());
    EXPECT_FALSE(pLayer->GetHeaderConfig().eventBadgeVisible);
    EXPECT_FALSE(pLayer->GetHeaderConfig().boostFooterShown);
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
const BenchCase kBenchCases[] = {{"WithTheBench", true}, {"EmptyBench", false}};
INSTANTIATE_TEST_SUITE_P(Squads, CTeamCardsOrderGLTest, ::testing::ValuesIn(kBenchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CTeamCardsLayerGLTest, AnEventSquadShowsItsMark)
{
    CTeamCardsLayer* pLayer = Open(CTeamLayer::CardsByPlace(*Squad()), true);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(pLayer->GetEventNode()->isVisible());
    EXPECT_TRUE(pLayer->GetHeaderConfig().eventBadgeVisible);
}

TEST_F(CTeamCardsLayerGLTest, RenameOpensThePopupForTheSelectedCardAndNothingWithoutOne)
{
    // Without cards nothing is selected: the press must push no popup and leave this layer on top.
    CTeamCardsLayer* pEmpty = Open({});
    ASSERT_NE(pEmpty, nullptr);
    pEmpty->OnRenamePressed();
    Frames(30);
    // The log is not cleared in this test, so this check has to come before the press that does
    // push the popup.
    EXPECT_FALSE(m_log.Contains("INFO: screen: push CChangeCardNamePopup"));
    EXPECT_EQ(Top(), pEmpty);
    ASSERT_TRUE(City()->RemoveLayer(pEmpty));
    Frames(40);
    CTeamCardsLayer* pLayer = Open(CTeamLayer::CardsByPlace(*Squad()));
    ASSERT_NE(pLayer, nullptr);
    pLayer->OnRenamePressed();
    Frames(30);
    EXPECT_TRUE(m_log.Contains("INFO: screen: push CChangeCardNamePopup"));
    EXPECT_EQ(pLayer->GetCardFlow()->GetList().GetSelectedIndex(), 0);
}

TEST_F(CTeamCardsLayerGLTest, TheTeamScreensCardsButtonOpensIt)
{
    CTeamLayer* pTeam = CTeamLayer::Show(nullptr);
    ASSERT_NE(pTeam, nullptr);
    Frames(40);
    pTeam->OnShowCardsPressed();
    Frames(40);
    auto* pLayer = dynamic_cast<CTeamCardsLayer*>(Top());
    ASSERT_NE(pLayer, nullptr);
    // Equal maps mean the same places as well as the same card objects.
    EXPECT_EQ(pLayer->GetCards(), CTeamLayer::CardsByPlace(*Squad()));
}
} // namespace
