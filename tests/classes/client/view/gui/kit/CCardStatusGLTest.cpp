/*
 * Shows cards in the status panel and reads back its named layout members to check the energy bar,
 * booking, position, injury, heal and drink parts. Most panel tests prepare the card's record
 * first, then let Showing build a panel and a card component for it, and compare label texts and
 * visibility. Button tests tap or call the handler, then look at the player's premium or items,
 * the screen log and the sounds played. The last tests cover the recovery text, which needs no
 * panel, and the city tooltip with its hold on the target.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardStatus.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdRecoverCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"

namespace
{
std::string Text(CCardStatus* pStatus, const char* szMember)
{
    auto* pLabel = dynamic_cast<CShadowLabel*>(pStatus->GetMember(szMember));
    return pLabel != nullptr ? pLabel->GetMainLabel()->getString() : "<none>";
}

// False for a missing member as well as for a hidden one. A check that something is hidden
// therefore relies on the layout member test, which proves that the names exist.
bool Visible(CCardStatus* pStatus, const char* szMember)
{
    sg2d::SGNode* pNode = pStatus->GetMember(szMember);
    return pNode != nullptr && pNode->isVisible();
}

std::string Localize(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

class CCardStatusGLTest : public cards_test::CCardGLTest
{
protected:
    CCardStatus* Panel(bool bFullInfo)
    {
        // May return null, so the tests assert the panel before using it.
        CCardStatus::TStatusInitInfo info;
        info.bFullInfo = bFullInfo;
        CCardStatus* pStatus = Hold<CCardStatus>(info);
        if (pStatus != nullptr)
            pStatus->setPosition(sg2d::SGPoint(80, 200));
        return pStatus;
    }
    // The panel showing a component of the card.
    CCardStatus* Showing(CCard* pCard, bool bFullInfo = true)
    {
        CCardStatus* pStatus = Panel(bFullInfo);
        // Without a card the panel is returned as it was built, and m_pComponent stays unset.
        if (pStatus == nullptr || pCard == nullptr)
            return pStatus;
        CCardFlowCard::TCFCInitInfo info;
        info.pCard = pCard;
        m_pComponent = MakeCard(info);
        pStatus->ShowCard(m_pComponent);
        return pStatus;
    }
    static CTeam* Team() { return CGameWorld::GetPlayer()->GetActiveTeam(); }
    // A field player of the line-up (goalkeepers are never booked).
    static CTeamPlayer* LineupPlayer()
    {
        // Slot position 0 is the goalkeeper, so the first filled slot above 0 is taken. The result
        // is null when there is none, which callers assert.
        for (const auto& [nSlot, pPlayer] : Team()->GetLineup())
            if (pPlayer != nullptr && pPlayer->GetSlotPosition() > 0)
                return pPlayer;
        return nullptr;
    }
    // Taps the inner control button, so the press takes the same path as a real touch and a
    // disabled button can refuse it. The assertions leave this helper only, not the calling test.
    void TapButton(CCardStatus* pStatus, const char* szButton)
    {
        auto* pButton = dynamic_cast<CCustomButton*>(pStatus->GetMember(szButton));
        ASSERT_NE(nullptr, pButton);
        ASSERT_NE(nullptr, pButton->GetControlButton());
        TapAt(CentreOf(pButton->GetControlButton()));
        Frames(2);
    }

    // The component made by Showing, kept so that a test can check it after the record has
    // changed.
    CCardFlowCard* m_pComponent = nullptr;
};

// One energy state of a card and what the panel must show for it. fDownScale is compared only
// where bDownShown is set; in the other rows it has no effect.
struct EnergyCase
{
    const char* name;
    float fEnergy;
    float fPendingCost;
    const char* szPercent;
    float fBar;
    bool bDownShown;
    float fDownScale;
    bool bDrinkEnabled;
};

// Energy and pending cost are each cut to whole points before use. 50.7 with a cost of 12 shows
// "50", a bar of (50 - 12) / 100 = 0.38 and a darker part of 0.5, where uncut energy would give
// 0.387. A cost of 0.9 becomes 0, so the bar stays at 0.8 and no darker part is shown.
const EnergyCase kEnergyCases[] = {
    {"full_energy_greys_the_drink", 100.0f, 0.0f, "100", 1.0f, false, 1.0f, false},
    {"a_pending_action_darkens_its_share", 50.7f, 12.0f, "50", 0.38f, true, 0.5f, true},
    {"a_fraction_of_a_point_is_no_cost", 80.0f, 0.9f, "80", 0.8f, false, 0.8f, true},
    {"tired_and_nearly_empty", 3.5f, 0.0f, "3", 0.03f, false, 0.03f, true},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second test base
// class beside the one from the fixture.
class CCardStatusEnergyGLTest : public CCardStatusGLTest, public ::testing::WithParamInterface<EnergyCase>
{
};
} // namespace

TEST_P(CCardStatusEnergyGLTest, ShowsTheEnergyBarPercentageAndDrinkButton)
{
    const EnergyCase& c = GetParam();
    CTeamPlayer* pPlayer = LineupPlayer();
    ASSERT_NE(nullptr, pPlayer);
    pPlayer->GetCardData()->SetEnergy(c.fEnergy);
    // Set before the panel is built, so that its first drawing already includes the pending cost.
    pPlayer->SetPendingFatigue(c.fPendingCost);
    CCardStatus* pStatus = Showing(pPlayer);
    ASSERT_NE(nullptr, pStatus);
    EXPECT_TRUE(pStatus->isVisible());
    EXPECT_EQ(c.szPercent, Text(pStatus, "porcentaje"));
    auto* pBar = dynamic_cast<sg2d::SGLayerGradient*>(pStatus->GetMember("barraverde"));
    ASSERT_NE(nullptr, pBar);
    EXPECT_NEAR(c.fBar, pBar->getScaleX(), 1e-5f);
    EXPECT_EQ(c.bDownShown, Visible(pStatus, "energyDownNode"));
    if (c.bDownShown)
    {
        EXPECT_NEAR(c.fDownScale, pStatus->GetMember("energyDownNode")->getScaleX(), 1e-5f);
    }
    // Taken from the player's own state and not from the table, so the threshold for being tired
    // is not repeated here.
    const sg2d::sgColor3B expected = pPlayer->IsTired() ? GameUtils::ColorOrange() : GameUtils::ColorGreen();
    EXPECT_EQ(expected.r, pBar->getColor().r);
    EXPECT_EQ(expected.g, pBar->getColor().g);
    auto* pButton = dynamic_cast<CCustomButton*>(pStatus->GetMember("recoverBtn"));
    ASSERT_NE(nullptr, pButton);
    EXPECT_EQ(c.bDrinkEnabled, pButton->GetControlButton()->isEnabled());
    auto* pCoin = dynamic_cast<sg2d::SGSprite*>(pStatus->GetMember("coinSprite"));
    ASSERT_NE(nullptr, pCoin);
    // The coin is dimmed together with the button: 255 when a drink is possible, 166 when it is
    // not.
    EXPECT_EQ(c.bDrinkEnabled ? 255 : 166, pCoin->getColor().r);
    EXPECT_EQ("1", Text(pStatus, "priceLbl"));
    EXPECT_TRUE(Visible(pStatus, "nodeenergia"));
    EXPECT_FALSE(Visible(pStatus, "nodeinjured"));
    EXPECT_FALSE(Visible(pStatus, "healNode"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardStatusEnergyGLTest, ::testing::ValuesIn(kEnergyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardStatusGLTest, AnswersEachLayoutMemberByNameAsANodeOfItsClass)
{
    CCardStatus* pStatus = Panel(true);
    ASSERT_NE(nullptr, pStatus);
    // The order must match the bOfClass array below, which is indexed with these values; a new
    // kind needs an entry in both.
    enum EKind
    {
        kLabel,
        kSprite,
        kNode,
        kGradient,
        kButton
    };
    const std::pair<const char*, EKind> members[] = {
        {"estadoJugador", kLabel}, {"yellowcard", kSprite},   {"redcard", kSprite},      {"PositionGK", kSprite},
        {"PositionDF", kSprite},   {"PositionMF", kSprite},   {"PositionFW", kSprite},   {"PositionNone", kSprite},
        {"nodeenergia", kNode},    {"barraverde", kGradient}, {"energyDownNode", kNode}, {"porcentaje", kLabel},
        {"recoverBtn", kButton},   {"recoverLbl", kLabel},    {"priceLbl", kLabel},      {"coinSprite", kSprite},
        {"cantidad_v2", kLabel},   {"premiumNode", kNode},    {"nodeinjured", kNode},    {"tiempoinjured", kLabel},
        {"healNode", kNode},       {"healButton", kButton},   {"healLbl", kLabel},       {"price", kLabel}};
    std::set<sg2d::SGNode*> distinct;
    for (const auto& [szName, eKind] : members)
    {
        sg2d::SGNode* pNode = pStatus->GetMember(szName);
        ASSERT_NE(nullptr, pNode) << szName;
        distinct.insert(pNode);
        // Tests the node against each class and picks the answer by kind. The entry for kNode is
        // simply true, since whatever GetMember returns is a node.
        const bool bOfClass[] = {
            dynamic_cast<CShadowLabel*>(pNode) != nullptr, dynamic_cast<sg2d::SGSprite*>(pNode) != nullptr, true,
            dynamic_cast<sg2d::SGLayerGradient*>(pNode) != nullptr, dynamic_cast<CCustomButton*>(pNode) != nullptr};
        EXPECT_TRUE(bOfClass[eKind]) << szName;
    }
    // Two names answered with the same node would make the set smaller than the table.
    EXPECT_EQ(std::size(members), distinct.size());
    EXPECT_EQ(nullptr, pStatus->GetMember("PositionXX"));
    EXPECT_EQ(nullptr, pStatus->GetMember(""));
    // A name that is not in the layout and a null pointer both have to give null.
    EXPECT_EQ(nullptr, pStatus->GetMember(nullptr));
}

TEST_F(CCardStatusGLTest, ShowsTheNameBookingAndLineupPosition)
{
    CTeamPlayer* pPlayer = LineupPlayer();
    ASSERT_NE(nullptr, pPlayer);
    (void)pPlayer->AddSanction(1);
    CCardStatus* pStatus = Showing(pPlayer);
    ASSERT_NE(nullptr, pStatus);
    // One sanction is on record at this point, which shows the yellow card; the second one further
    // down turns it into the red card.
    EXPECT_EQ(pPlayer->GetCardData()->GetShortName(), Text(pStatus, "estadoJugador"));
    EXPECT_TRUE(Visible(pStatus, "yellowcard"));
    EXPECT_FALSE(Visible(pStatus, "redcard"));
    const char* const kPositions[] = {"PositionGK", "PositionDF", "PositionMF", "PositionFW"};
    const int nPosition = pPlayer->GetSlotPosition();
    ASSERT_GE(nPosition, 0);
    // Exactly the icon whose index equals the slot position may be visible. LineupPlayer gives a
    // position above 0, so the goalkeeper icon is checked as hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == nPosition, Visible(pStatus, kPositions[i])) << kPositions[i];
    EXPECT_FALSE(Visible(pStatus, "PositionNone"));

    // Sent off; and a card on the bench has no position.
    (void)pPlayer->AddSanction(1);
    // Setting the same card again makes the panel read the booking afresh.
    pStatus->SetCard(pPlayer, false);
    EXPECT_TRUE(Visible(pStatus, "redcard"));
    EXPECT_FALSE(Visible(pStatus, "yellowcard"));
    // The next line dereferences begin(), which is not allowed on an empty bench.
    ASSERT_FALSE(Team()->GetBench().empty());
    pStatus->SetCard(Team()->GetBench().begin()->second, false);
    EXPECT_TRUE(Visible(pStatus, "PositionNone"));
    EXPECT_FALSE(Visible(pStatus, kPositions[nPosition]));
}

TEST_F(CCardStatusGLTest, InitShowsTheFullInfoPartsOnlyWhenAskedAndStartsHidden)
{
    for (bool bFull : {false, true})
    {
        CCardStatus* pStatus = Panel(bFull);
        ASSERT_NE(nullptr, pStatus);
        // A new panel stays hidden until it is given a card, yet its fixed texts and the item
        // count of 0 are already in place.
        EXPECT_FALSE(pStatus->isVisible());
        EXPECT_EQ(bFull, Visible(pStatus, "cantidad_v2"));
        EXPECT_EQ(bFull, Visible(pStatus, "premiumNode"));
        EXPECT_EQ(Localize("##IDS_PLAYER_RECOVER##"), Text(pStatus, "recoverLbl"));
        EXPECT_EQ(Localize("##IDS_BTN_HEAL##"), Text(pStatus, "healLbl"));
        EXPECT_EQ(Localize("##IDS_REQ_HAVE##") + ": 0", Text(pStatus, "cantidad_v2"));
        // Showing no card is allowed on a panel that never had one, and it leaves the panel
        // hidden.
        pStatus->ShowCard(nullptr);
        EXPECT_FALSE(pStatus->isVisible());
        EXPECT_EQ(nullptr, pStatus->GetCard());
    }
}

TEST_F(CCardStatusGLTest, AnInjuredCardShowsTheCountdownAndHealPrice)
{
    CCard* pCard = OwnedCard();
    ASSERT_NE(nullptr, pCard);
    (void)pCard->GetCardData()->Injure();
    CCardStatus* pStatus = Showing(pCard);
    ASSERT_NE(nullptr, pStatus);
    EXPECT_TRUE(Visible(pStatus, "nodeinjured"));
    EXPECT_FALSE(Visible(pStatus, "nodeenergia"));
    EXPECT_TRUE(Visible(pStatus, "healNode"));
    // Hidden although the panel has full info: the injury takes precedence over the setting that
    // showed this node after Init.
    EXPECT_FALSE(Visible(pStatus, "premiumNode"));
    const int32_t nCost = pCard->GetCardDef()->GetRecoveryCost();
    EXPECT_EQ(std::to_string(nCost), Text(pStatus, "price"));
    pStatus->Tick();
    // The expected text is formatted right after the tick from the same time left, as the
    // remaining time keeps running.
    EXPECT_EQ(GameUtils::FormatTime(pCard->GetCardData()->GetInjuryTimeLeft(), true, 3, 0),
              Text(pStatus, "tiempoinjured"));
}

namespace
{
// The premium held is given relative to the cost of the card, so the cases hold whatever that cost
// is.
struct HealCase
{
    const char* name;
    int nPremiumOverCost;
    bool bHeals;
};

const HealCase kHealCases[] = {
    {"more_than_the_cost_heals", 5, true},
    // Exactly the cost is enough, as the heal command itself accepts.
    {"exactly_the_cost_heals", 0, true},
    {"one_short_opens_the_shop", -1, false},
};

class CCardStatusHealGLTest : public CCardStatusGLTest, public ::testing::WithParamInterface<HealCase>
{
};
} // namespace

TEST_P(CCardStatusHealGLTest, HealsOrSendsToTheShopByThePremiumHeld)
{
    const HealCase& c = GetParam();
    CCard* pCard = OwnedCard();
    ASSERT_NE(nullptr, pCard);
    (void)pCard->GetCardData()->Injure();
    const int32_t nCost = pCard->GetCardDef()->GetRecoveryCost();
    // With a cost of 0 the case that is one short would ask for -1 premium and prove nothing.
    ASSERT_GT(nCost, 0);
    // Adds the difference to what the player already has. With a cost of 10, 3 held and 5 over the
    // cost, it adds 12 to reach 15.
    Player()->AddPremium(nCost + c.nPremiumOverCost - Player()->GetPremium());
    CCardStatus* pStatus = Showing(pCard);
    ASSERT_NE(nullptr, pStatus);
    // Drops the screens pushed so far, so that the count below belongs to the tap alone.
    m_log.Clear();
    TapButton(pStatus, "healButton");
    EXPECT_EQ(!c.bHeals, pCard->IsInjured());
    // A heal takes the cost and leaves the surplus; opening the shop takes nothing, so the full
    // starting amount remains.
    EXPECT_EQ(c.bHeals ? c.nPremiumOverCost : nCost + c.nPremiumOverCost, Player()->GetPremium());
    EXPECT_EQ(c.bHeals ? 0u : 1u, LinesWith("screen: push CPremiumShopPopUp").size());
    if (c.bHeals)
    {
        // The change event refreshed the panel: the energy group is back.
        EXPECT_TRUE(Visible(pStatus, "nodeenergia"));
        EXPECT_FALSE(Visible(pStatus, "healNode"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardStatusHealGLTest, ::testing::ValuesIn(kHealCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardStatusGLTest, ADrinkRefillsTheCardAndCountsDown)
{
    city_test::CRecordingSound sound;
    CCard* pCard = OwnedCard();
    ASSERT_NE(nullptr, pCard);
    pCard->GetCardData()->SetEnergy(40.0f);
    // Two drinks, so that one is left after the first and the refused second press can be seen not
    // to take it.
    Player()->ChangeResource(CGameCmdRecoverCard::kRecoveryItem, 2);
    CCardStatus* pStatus = Showing(pCard);
    ASSERT_NE(nullptr, pStatus);
    EXPECT_EQ(Localize("##IDS_REQ_HAVE##") + ": 2", Text(pStatus, "cantidad_v2"));
    TapButton(pStatus, "recoverBtn");
    // One drink fills the energy up from 40 to 100, whatever was missing.
    EXPECT_FLOAT_EQ(100.0f, pCard->GetEnergy());
    EXPECT_EQ(1, Player()->GetItemCountById(CGameCmdRecoverCard::kRecoveryItem));
    EXPECT_EQ(Localize("##IDS_REQ_HAVE##") + ": 1", Text(pStatus, "cantidad_v2"));
    EXPECT_EQ("100", Text(pStatus, "porcentaje"));
    ASSERT_FALSE(sound.played.empty());
    EXPECT_EQ("FX_ENERGYDRINK", sound.played.back());

    // Full now: the button is greyed, and a press anyway changes nothing.
    sound.played.clear();
    // Calls the handler directly, because the disabled button would swallow a tap and the
    // handler's own check would go untested.
    pStatus->OnDrink();
    EXPECT_EQ(1, Player()->GetItemCountById(CGameCmdRecoverCard::kRecoveryItem));
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(CCardStatusGLTest, WithoutADrinkTheRecoveryListOpens)
{
    city_test::CRecordingSound sound;
    CCard* pCard = OwnedCard();
    ASSERT_NE(nullptr, pCard);
    pCard->GetCardData()->SetEnergy(40.0f);
    // The list opens only for want of a drink, so the test must start with none.
    ASSERT_EQ(0, Player()->GetItemCountById(CGameCmdRecoverCard::kRecoveryItem));
    CCardStatus* pStatus = Showing(pCard);
    ASSERT_NE(nullptr, pStatus);
    m_log.Clear();
    pStatus->OnDrink();
    Frames(30);
    EXPECT_EQ(1u, LinesWith("screen: push CListPopUp").size());
    // The handler is called without a tap, so the only sound is the one of the list opening.
    EXPECT_EQ(std::vector<std::string>{"FX_IN"}, sound.played);
    EXPECT_FLOAT_EQ(40.0f, pCard->GetEnergy());
    // A drink bought meanwhile shows once the list closes.
    Player()->ChangeResource(CGameCmdRecoverCard::kRecoveryItem, 1);
    // Closing the list is what makes the panel read the item count again.
    City()->PopTopLayer();
    Frames(30);
    EXPECT_EQ(Localize("##IDS_REQ_HAVE##") + ": 1", Text(pStatus, "cantidad_v2"));
}

TEST_F(CCardStatusGLTest, ARefusedDrinkChangesNothing)
{
    city_test::CRecordingSound sound;
    // A card of a record the player does not own: the command refuses it.
    const int32_t nDefID = CGameContentMgr::GetInstance()->GetCardDefs().front()->GetID();
    // Created apart from the player's collection and owned here. It is declared before the card
    // that points to it, so it is destroyed after that card.
    std::unique_ptr<CCardData> pForeign(
        CGameObjectData::Create<CCardData>(CCardData::TCDInitInfo(nDefID, true, false)));
    pForeign->SetEnergy(30.0f);
    CCard::TInitInfo info;
    info.data = pForeign.get();
    std::unique_ptr<CCard> pCard(CCard::Create(info));
    // A drink is at hand and the energy is below full, so neither can be the reason for the
    // refusal.
    Player()->ChangeResource(CGameCmdRecoverCard::kRecoveryItem, 1);
    CCardStatus* pStatus = Panel(true);
    ASSERT_NE(nullptr, pStatus);
    pStatus->SetCard(pCard.get(), false);
    pStatus->OnDrink();
    EXPECT_FLOAT_EQ(30.0f, pForeign->GetEnergy());
    EXPECT_EQ(1, Player()->GetItemCountById(CGameCmdRecoverCard::kRecoveryItem));
    EXPECT_TRUE(sound.played.empty());
    // The panel belongs to the fixture and outlives the local card and record, so it has to let go
    // of them before they are destroyed.
    pStatus->ShowCard(nullptr);
}

TEST_F(CCardStatusGLTest, ARecordChangeRefreshesThePanelAndTheComponent)
{
    CCard* pCard = OwnedCard();
    ASSERT_NE(nullptr, pCard);
    pCard->GetCardData()->SetEnergy(100.0f);
    CCardStatus* pStatus = Showing(pCard);
    ASSERT_NE(nullptr, pStatus);
    // Changes a different owned card while the panel is open; the panel must tell the records
    // apart and keep showing 100.
    OwnedCard(1)->GetCardData()->SetEnergy(10.0f);
    EXPECT_EQ("100", Text(pStatus, "porcentaje")) << "another card's change is not ours";
    // Nothing is called on the panel afterwards, so the new text can only come from the change
    // event of the record.
    pCard->GetCardData()->SetEnergy(61.0f);
    EXPECT_EQ("61", Text(pStatus, "porcentaje"));
    EXPECT_EQ(pCard, m_pComponent->GetCard());
}

namespace
{
// Energy and recovery rate, with the time expected in the tooltip text.
struct RecoveryCase
{
    const char* name;
    float fEnergy;
    float fRate;
    const char* szTime; // null: the second text
};

// The wait is the missing energy divided by the rate, in seconds. 0.1 / 0.01 is 10 seconds, less
// than a minute, so the second text is used. 1.305 / 0.01 is 130.5 seconds, shown as "2m". 100 /
// 0.001 is 100000 seconds, or 1 day, 3 hours and some 46 minutes, of which the two largest units
// are shown. Full energy and a rate of zero or below have no wait to show and use the second text
// too.
const RecoveryCase kRecoveryCases[] = {
    {"ten_seconds_round_down_to_nothing", 99.9f, 0.01f, nullptr},
    {"two_minutes_and_a_half_show_two_minutes", 100.0f - 1.305f, 0.01f, "2m"},
    {"full_energy", 100.0f, 0.01f, nullptr},
    {"no_recovery_rate", 50.0f, 0.0f, nullptr},
    {"a_negative_rate", 50.0f, -0.01f, nullptr},
    {"a_long_wait_shows_two_units", 0.0f, 0.001f, "1d 3h"},
};

// RecoveryText is static and takes plain numbers, so no panel or city fixture is needed.
class CCardStatusRecoveryTest : public ::testing::TestWithParam<RecoveryCase>
{
};
} // namespace

TEST_P(CCardStatusRecoveryTest, TheRecoveryTooltipText)
{
    const RecoveryCase& c = GetParam();
    const std::string strExpected =
        c.szTime != nullptr ? IGameLocalization::Get().LocalizeParam("##IDS_PLAYER_RECOVER_TIME##", c.szTime)
                            : Localize("##IDS_PLAYER_RECOVER_TIME_2##");
    EXPECT_EQ(strExpected, CCardStatus::RecoveryText(c.fEnergy, c.fRate));
}

INSTANTIATE_TEST_SUITE_P(Cases, CCardStatusRecoveryTest, ::testing::ValuesIn(kRecoveryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCardStatusGLTest, TouchingTheEnergyShowsTheTooltipWithFullInfoOnly)
{
    CCard* pCard = OwnedCard();
    ASSERT_NE(nullptr, pCard);
    pCard->GetCardData()->SetEnergy(50.0f);
    CCardStatus* pStatus = Showing(pCard, false);
    ASSERT_NE(nullptr, pStatus);
    Frames(1);
    TapAt(CentreOf(pStatus->GetMember("nodeenergia")));
    // Without full info the same touch must not open anything.
    EXPECT_EQ(nullptr, pStatus->GetTooltip());

    CCardStatus* pFull = Panel(true);
    ASSERT_NE(nullptr, pFull);
    // Moved away from the first panel, which is still in the scene at y 200, so that the tap
    // reaches this one.
    pFull->setPosition(sg2d::SGPoint(80, 300));
    pFull->SetCard(pCard, false);
    Frames(1);
    TapAt(CentreOf(pFull->GetMember("nodeenergia")));
    ASSERT_NE(nullptr, pFull->GetTooltip());
    // The tooltip hangs on the city and not on the panel, so it would not disappear along with the
    // panel's children; Release has to drop it.
    EXPECT_EQ(City(), pFull->GetTooltip()->getParent());
    pFull->Release();
    EXPECT_EQ(nullptr, pFull->GetTooltip());
}

namespace
{
TEST_F(CCardStatusGLTest, TheCityTooltipOpensOnceMovesBetweenTargetsAndLetsThemGo)
{
    sg2d::SGLayer* targets[2] = {sg2d::SGLayer::create(), sg2d::SGLayer::create()};
    for (sg2d::SGLayer* pTarget : targets)
    {
        pTarget->setContentSize(sg2d::SGSize(40, 20));
        City()->GetFirstLayer()->addChild(pTarget);
    }
    // Read after addChild, so it includes the parent's reference. Both targets are set up alike,
    // which lets the same number serve for the second one below.
    const unsigned nBefore = targets[0]->retainCount();
    CTooltipResources* pTooltip = nullptr;
    ASSERT_TRUE(CTooltipResources::ShowInCity(pTooltip, targets[0], "one", CTooltipResources::kArrowTop));
    ASSERT_NE(nullptr, pTooltip);
    EXPECT_EQ(City(), pTooltip->getParent());
    EXPECT_EQ(targets[0], pTooltip->GetTarget());
    EXPECT_EQ(std::string("one"), pTooltip->GetText()->getString());
    EXPECT_TRUE(pTooltip->GetArrow(CTooltipResources::kArrowTop)->isVisible());
    // The tooltip holds one reference to its target, so the target cannot be destroyed while the
    // tooltip points at it.
    EXPECT_EQ(nBefore + 1, targets[0]->retainCount());

    // A second target moves the open tooltip rather than opening another.
    CTooltipResources* pOpen = pTooltip;
    ASSERT_TRUE(CTooltipResources::ShowInCity(pTooltip, targets[1], "two", CTooltipResources::kArrowTop));
    EXPECT_EQ(pOpen, pTooltip);
    EXPECT_EQ(targets[1], pTooltip->GetTarget());
    EXPECT_EQ(std::string("two"), pTooltip->GetText()->getString());
    EXPECT_TRUE(pTooltip->isVisible());
    // Moving on gives back the reference to the first target; otherwise that layer would outlive
    // its parent.
    EXPECT_EQ(nBefore, targets[0]->retainCount());
    int nTooltips = 0;
    // Counts the tooltips among the city's children, which would also reveal a second one that
    // pTooltip does not point at.
    for (unsigned i = 0; i < City()->getChildrenCount(); ++i)
        nTooltips += dynamic_cast<CTooltipResources*>(City()->getChildren()->objectAtIndex(i)) != nullptr ? 1 : 0;
    EXPECT_EQ(1, nTooltips);

    CTooltipResources::DropFromCity(pTooltip);
    // The caller's pointer is cleared as well, which is what makes the repeated drop below
    // harmless.
    EXPECT_EQ(nullptr, pTooltip);
    EXPECT_EQ(nBefore, targets[1]->retainCount());
    CTooltipResources::DropFromCity(pTooltip); // nothing open: nothing to do
    EXPECT_EQ(nullptr, pTooltip);
}
} // namespace
