/*
 * Checks how a player record gathers and spends what it owns: cards, previewed packs, market
 * cards, timed power-ups, permanent improvements and energy. The fixture starts a new game, and
 * the tests act on that player and read the outcome back through its getters. Time is read from
 * m_server.nTime, which the tests move forward by hand, so expiry and recovery need no waiting.
 * m_link keeps the task modifiers the player passed on, and listeners on the shared
 * CPlayerDataEvents count notifications. Where a second player is needed, it is loaded from the
 * first one's saved text under universe user2.
 */
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CTeamData.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CCollectionTest : public CRecordTest
{
protected:
    // The base class is constructed before this member, so the test world already stands when
    // NewGame runs and the reference is bound.
    CCollectionTest() : m_player(NewGame()) {}

    // nID has to exist in the test content with this type, because the result is dereferenced
    // without a check.
    const CShopPackDef& Pack(int32_t nID) { return *m_content.GetDef<CShopPackDef>(nID); }
    const CPowerupDef& Powerup(int32_t nID) { return *m_content.GetDef<CPowerupDef>(nID); }

    CGamePlayerData& m_player;
};

TEST_F(CCollectionTest, ACardOfAHeldDefinitionAddsACopyAndRestoresItsBaseSkills)
{
    int nAdded = 0;
    struct SCounter
    {
        int* pCount;
        void On(CCardData*) { ++*pCount; }
    } counter{&nAdded};
    TEventListener<CCardData*> listener;
    listener.Connect(CPlayerDataEvents::Get().OnCardAdded, &counter, &SCounter::On);
    CCardData* pCard = m_player.AddCard(32000, true);
    // Three base skills of 100 make 300, so a total below that shows this first copy came in
    // weakened. The second AddCard must lift the same record back to 100 each.
    EXPECT_LT(pCard->GetTotalSkill(), 300);
    EXPECT_EQ(m_player.AddCard(32000, false), pCard);
    EXPECT_EQ(pCard->GetCopies(), 2);
    EXPECT_EQ(pCard->GetSkills(), (CCardData::TSkills{100, 100, 100}));
    EXPECT_EQ(pCard->GetMaxSkills(), (CCardData::TSkills{120, 120, 120}));
    // The event is raised for the extra copy too, not just when a new record appears.
    EXPECT_EQ(nAdded, 2);
}

TEST_F(CCollectionTest, AMarketCardMergesIntoTheHeldRecord)
{
    CCardData* pHeld = m_player.AddCard(32000, false);
    // The two records are each better in a different skill. Merging takes the higher value per
    // skill: max(90, 105), max(110, 80) and max(95, 95) give 105, 110, 95.
    pHeld->SetSkills(pHeld->GetMaxSkills(), {90, 110, 95});
    auto* pMarket = new CCardData();
    (void)pMarket->Init(CCardData::TCDInitInfo(32000, true, false));
    pMarket->SetSkills(pMarket->GetMaxSkills(), {105, 80, 95});
    m_player.AddCardRecord(pMarket);
    EXPECT_EQ(m_player.FindCard(32000), pHeld);
    EXPECT_EQ(pHeld->GetCopies(), 2);
    EXPECT_EQ(pHeld->GetSkills(), (CCardData::TSkills{105, 110, 95}));
    auto* pNew = new CCardData();
    (void)pNew->Init(CCardData::TCDInitInfo(20012, false, false));
    // Selling the one copy leaves a record with 0 copies. Merging into such a record must count
    // from there and give 1, where the held card above went from 1 to 2.
    m_player.SellCards(20012, 1);
    ASSERT_EQ(m_player.FindCard(20012)->GetCopies(), 0);
    m_player.AddCardRecord(pNew);
    EXPECT_EQ(m_player.FindCard(20012)->GetCopies(), 1);
}

TEST_F(CCollectionTest, SellingPaysTheCategoryPriceAndKeepsTheRecord)
{
    m_player.AddCard(32000, false);
    m_player.AddCard(32000, false);
    m_player.SellCards(32000, 2);
    EXPECT_EQ(m_player.FindCard(32000)->GetCopies(), 0);
    // Two gold cards at 600.
    EXPECT_EQ(m_player.GetCoins(), 2200);
    // Selling a card the player has no record of must pay nothing and leave the coins alone.
    m_player.SellCards(99999, 1);
    EXPECT_EQ(m_player.GetCoins(), 2200);
}

TEST_F(CCollectionTest, APreviewIsMadeOnceAndSurvivesARestartThroughThePreopenedCards)
{
    const CShopPackDef& pack = Pack(1001);
    m_player.AddLockerPacks(pack, 2);
    std::vector<CCardData*> first;
    std::vector<CCardData*> second;
    m_player.PreviewPack(pack, first);
    // A second preview must return the very same card pointers, so asking again cannot draw a
    // better set. Comparing the vectors compares addresses, not card contents.
    m_player.PreviewPack(pack, second);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first[0]->GetRegistryUniverse(), CGameDataMgr::kTransientUniverse);

    CGamePlayerData restarted;
    // The copy gets its own universe, so its records stand beside those of m_player, which is
    // still alive.
    m_data.SetLoadingUniverse("user2");
    EXPECT_TRUE(LoadText(restarted, SaveText(m_player)));
    std::vector<CCardData*> again;
    restarted.PreviewPack(pack, again);
    ASSERT_EQ(again.size(), 4u);
    // The restarted player builds new card objects, so definitions are compared here instead of
    // pointers.
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i]->GetDefID(), first[i]->GetDefID()) << i;
}

TEST_F(CCollectionTest, ConfirmingAPreviewAddsTheCardsUsesThePackAndForgetsThePreview)
{
    const CShopPackDef& pack = Pack(1001);
    m_player.AddLockerPacks(pack, 2);
    std::vector<CCardData*> preview;
    m_player.PreviewPack(pack, preview);
    const size_t nCardsBefore = m_player.GetCards().size();
    // Card 20001 is one of the pack's cards and is already held, so confirming adds a copy to its
    // record. That is also why the number of entries is checked with "at least": a card of a held
    // definition adds no entry.
    const int32_t nCopiesBefore = m_player.FindCard(20001)->GetCopies();
    m_player.ConfirmPreviewPack(pack);
    EXPECT_EQ(m_player.FindCard(20001)->GetCopies(), nCopiesBefore + 1);
    EXPECT_GE(m_player.GetCards().size(), nCardsBefore);
    EXPECT_EQ(m_player.GetLockerPacks().at(8).at(1001), 1);
    EXPECT_EQ(m_player.GetPreviewCards().count(1001), 0u);
    EXPECT_EQ(m_player.GetPreopenedPacks().count(1001), 0u);
    // After confirming, the cards move from the pack's own key to key -1, where they can still be
    // read as the last confirmed set. The preopened entry is gone as well, so a reload cannot
    // bring the preview back.
    EXPECT_EQ(m_player.GetPreviewCards().at(-1), preview);
}

TEST_F(CCollectionTest, TheMarketIsReplacedAndClearedExceptTheKeptCard)
{
    auto makeCard = [](int32_t nDefID)
    {
        auto* pCard = new CCardData();
        (void)pCard->Init(CCardData::TCDInitInfo(nDefID, false, false));
        return pCard;
    };
    CCardData* pA = makeCard(20001);
    CCardData* pB = makeCard(20002);
    m_player.SetMarketCards({pA, pB}, makeCard(20003));
    EXPECT_NE(SaveText(m_player).find(R"("marketCards":[{"dataID":)"), std::string::npos);
    // pB is in both the old and the new list, so replacing the market must not destroy it. It is
    // used again in the calls below.
    m_player.SetMarketCards({pB}, nullptr);
    int nCleared = 0;
    struct SCounter
    {
        int* pCount;
        void On(void*) { ++*pCount; }
    } counter{&nCleared};
    TEventListener<void*> listener;
    // Connected after both SetMarketCards calls, so the count covers the clearing alone.
    listener.Connect(CPlayerDataEvents::Get().OnMarketCleared, &counter, &SCounter::On);
    m_player.ClearMarketCards(pB);
    EXPECT_TRUE(m_player.GetMarketCards().empty());
    EXPECT_EQ(m_player.GetOfferCard(), nullptr);
    EXPECT_EQ(nCleared, 1);
    // The kept card has left the market but is still a live record, so it can be handed to the
    // player's collection.
    m_player.AddCardRecord(pB);
}

TEST_F(CCollectionTest, APowerUpExtendsAnActiveModifierAndRestartsAnExpiredOne)
{
    m_player.ActivatePowerup(Powerup(302));
    m_server.nTime = kNow + 30;
    // Power-up 302 lasts 60 seconds. Used again after 30 seconds, it keeps its start and grows to
    // 120, so it now ends at kNow + 120. At kNow + 121 it has expired, and the next use restarts
    // it with 60.
    m_player.ActivatePowerup(Powerup(302));
    ASSERT_EQ(m_player.GetActiveModifiers().size(), 1u);
    EXPECT_EQ(m_player.GetActiveModifiers()[0].nStart, kNow);
    EXPECT_EQ(m_player.GetActiveModifiers()[0].nDuration, 120);
    m_server.nTime = kNow + 121;
    m_player.ActivatePowerup(Powerup(302));
    EXPECT_EQ(m_player.GetActiveModifiers()[0].nStart, kNow + 121);
    EXPECT_EQ(m_player.GetActiveModifiers()[0].nDuration, 60);
    // Ambit 3 applies to construction tasks (type 0), property 23 to every task, others to none.
    m_player.ActivatePowerup(Powerup(301));
    m_player.ActivatePowerup(Powerup(300));
    // Each row is task type, start and duration, with -1 for every task type. The tasks are told
    // of each activation with its own start and 60 seconds, not of the merged span of 120.
    const std::vector<std::array<int32_t, 3>> expected = {
        {0, kNow, 60}, {0, kNow + 30, 60}, {0, kNow + 121, 60}, {-1, kNow + 121, 100}};
    EXPECT_EQ(m_link.taskModifiers, expected);
    EXPECT_EQ(m_player.GetActiveConstructionModifier(), &m_player.GetActiveModifiers()[0]);
    EXPECT_EQ(m_player.GetActiveGlobalTimeModifier(), &m_player.GetActiveModifiers()[1]);
    EXPECT_EQ(m_player.GetActiveResearchModifier(), nullptr);
}

TEST_F(CCollectionTest, TheOwnPlayerAnswersTheTaskDefinitionsAboutItsModifiers)
{
    IPlayerModifiers& modifiers = IPlayerModifiers::Get();
    ASSERT_EQ(&modifiers, static_cast<IPlayerModifiers*>(&m_player));
    IPlayerModifiers::SActiveModifier timed;
    EXPECT_FALSE(modifiers.FindActiveModifierOfAmbit(3, timed));
    m_player.ActivatePowerup(Powerup(302));
    m_player.ActivatePowerup(Powerup(301));
    ASSERT_TRUE(modifiers.FindActiveModifierOfAmbit(3, timed));
    EXPECT_EQ(timed.pDef, m_content.GetModifierDef(3005));
    EXPECT_EQ(timed.nStart, kNow);
    EXPECT_EQ(timed.nLength, 60);
    ASSERT_TRUE(modifiers.FindActiveGlobalTimeModifier(timed));
    EXPECT_EQ(timed.pDef, m_content.GetModifierDef(3000));
    // Power-up 301 already gives 25 % on property 23 as a timed modifier. The permanent query must
    // leave that out and report just the improvement's 25, not 50.
    m_player.AddImprovement(*m_content.GetModifierDef(3000));
    // Starting from -1 shows that the call really writes both results, even the one that is 0.
    int32_t nAmount = -1;
    int32_t nPercent = -1;
    modifiers.GetPermanentModifier(23, nAmount, nPercent);
    EXPECT_EQ(nAmount, 0);
    EXPECT_EQ(nPercent, 25);
    // Another user's player answers nothing; the own one stops answering when it goes.
    CGamePlayerData other;
    m_data.SetLoadingUniverse("user2");
    EXPECT_TRUE(LoadText(other, SaveText(m_player)));
    EXPECT_EQ(&IPlayerModifiers::Get(), static_cast<IPlayerModifiers*>(&m_player));
    // This ends the own player, so m_player must not be used from here on. The interface is
    // fetched again because the earlier reference pointed to that player.
    m_data.DeleteMainData();
    EXPECT_FALSE(IPlayerModifiers::Get().FindActiveGlobalTimeModifier(timed));
}

TEST_F(CCollectionTest, BonusesAddActiveModifiersAndImprovementsOnly)
{
    m_player.ActivatePowerup(Powerup(301));
    EXPECT_EQ(m_player.GetModifierBonus(23), (CGamePlayerData::SBonus{0, 25}));
    m_server.nTime = kNow + 101;
    // Expired but not purged: no longer counted.
    EXPECT_EQ(m_player.GetModifierBonus(23), (CGamePlayerData::SBonus{0, 0}));
    EXPECT_NE(m_player.FindModifierEntry(m_content.GetModifierDef(3000)), nullptr);
    // Adding the same improvement twice sums it: 2 x 25 % gives 50.
    m_player.AddImprovement(*m_content.GetModifierDef(3000));
    m_player.AddImprovement(*m_content.GetModifierDef(3000));
    m_player.AddImprovement(*m_content.GetModifierDef(3001));
    EXPECT_EQ(m_player.GetModifierBonus(23), (CGamePlayerData::SBonus{0, 50}));
    EXPECT_EQ(m_player.GetImprovement(16), (CGamePlayerData::SBonus{5, 0}));
    EXPECT_EQ(m_player.GetImprovement(27), (CGamePlayerData::SBonus{0, 0}));
    m_player.GetTeam()->AddModifier(Powerup(300));
    m_server.nTime = kNow + 1000;
    // Purging also clears the team's modifiers, not just the player's own.
    m_player.PurgeExpiredModifiers();
    EXPECT_TRUE(m_player.GetActiveModifiers().empty());
    EXPECT_TRUE(m_player.GetTeam()->GetModifiers().empty());
    EXPECT_EQ(m_player.FindModifierEntry(m_content.GetModifierDef(3000)), nullptr);
}

TEST_F(CCollectionTest, EnergyRecoversByTheRateAndItsBonusExceptForInjuredCards)
{
    CCardData* pTired = m_player.FindCard(20001);
    CCardData* pInjured = m_player.FindCard(20002);
    pTired->SetEnergy(10.0f);
    (void)pInjured->Injure();
    // 36 points an hour.
    EXPECT_EQ(m_player.GetEnergyRecoveryRate(), 0.01f);
    // No time has passed yet, so this call adds no energy and leaves the stamp at kNow. The next
    // call measures its 1000 seconds from there.
    m_player.RecoverEnergy();
    EXPECT_EQ(pTired->GetEnergy(), 10.0f);
    EXPECT_EQ(m_player.GetLastEnergyTS(), kNow);
    m_player.AddImprovement(*m_content.GetModifierDef(3004));
    EXPECT_EQ(m_player.GetEnergyRecoveryRate(), 0.02f);
    m_server.nTime = kNow + 1000;
    m_player.RecoverEnergy();
    // 1000 seconds x 0.02 add 20 to the 10 it had.
    EXPECT_FLOAT_EQ(pTired->GetEnergy(), 30.0f);
    EXPECT_EQ(pInjured->GetEnergy(), 100.0f);
    EXPECT_EQ(m_player.GetLastEnergyTS(), kNow + 1000);
}
} // namespace
