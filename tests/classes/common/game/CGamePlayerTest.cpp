/*
 * Tests that a world's player object follows the game record and acts on it: new cards, locker
 * counts, packs, energy, tickets and the team. A test may first prepare the record, the settings
 * or the server time; its first call of Player() then builds the world and starts the player
 * object from that state. Later changes go mostly to the record, and the test checks what the
 * player reports and which events it raises. The order matters: what is set before Player() tests
 * the start, what is set after it tests the running updates.
 */
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CTeam.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using GameTest::CGameTest;

class CGamePlayerTest : public CGameTest
{
protected:
    CGamePlayerTest() : m_record(NewGame()) { m_changed.Connect(m_levelUps, {this, &CGamePlayerTest::OnAny}); }

    // The world is built on the first call only, so a test decides when the player object starts;
    // later calls return the same object. The listeners are connected after MakeWorld(), so events
    // raised while it runs are not counted.
    CGamePlayer& Player()
    {
        if (m_pWorld == nullptr)
        {
            MakeWorld();
            m_onChanged.Connect(m_pWorld->GetPlayerObject()->OnChanged, {this, &CGamePlayerTest::OnChanged});
            m_onLevelUp.Connect(m_pWorld->GetPlayerObject()->OnLevelUp, {this, &CGamePlayerTest::OnLevelUp});
        }
        return *m_pWorld->GetPlayerObject();
    }
    void OnChanged(CGamePlayer*) { ++m_nChanged; }
    void OnLevelUp(CGamePlayer*) { ++m_nLevelUps; }
    void OnAny(CGamePlayer*) {}

    CGamePlayerData& m_record;
    int m_nChanged = 0;
    int m_nLevelUps = 0;
    TEvent<CGamePlayer*> m_levelUps;
    TEventListener<CGamePlayer*> m_changed;
    TEventListener<CGamePlayer*> m_onChanged;
    TEventListener<CGamePlayer*> m_onLevelUp;
};

TEST_F(CGamePlayerTest, InitTakesCardsPendingNewCardsAndUnseenPacks)
{
    m_record.ChangeResource(1001, 2);
    m_record.ChangeResource(1100, 1);
    // 20001 is owned; 99999 is not; "12abc" reads as 12; the empty part as 0.
    m_settings.store.SetString("pendingNewCards", "20001,99999,12abc,");
    CGamePlayer& player = Player();
    EXPECT_EQ(player.GetCards().size(), m_record.GetCards().size());
    // Only 20001 is both pending and owned, so it alone counts as new, while the pending set below
    // keeps all four parsed ids.
    EXPECT_EQ(player.GetNewCardCount(), 1);
    EXPECT_TRUE(player.GetCard(20001)->IsNew());
    EXPECT_FALSE(player.GetCard(20002)->IsNew());
    EXPECT_EQ(player.GetPendingNewCards(), (std::set<int32_t>{0, 12, 20001, 99999}));
    EXPECT_EQ(player.GetLockerCategoryCount(8), 2);
    EXPECT_EQ(player.GetLockerCategoryCount(10), 1);
    EXPECT_EQ(player.GetLockerItemCount(1001), 2);
    // Two items 1001 in category 8 and one item 1100 in category 10 make 3.
    EXPECT_EQ(player.GetTotalLockerItemCount(), 3);
    ASSERT_NE(player.GetActiveTeam(), nullptr);
    EXPECT_EQ(player.GetActiveTeam()->GetData(), m_record.GetTeam());

    player.AddPendingNewCard(7);
    // Adding an id writes the whole set back to the settings in ascending order, including ids
    // that belong to no owned card.
    EXPECT_EQ(m_settings.store.GetString("pendingNewCards", ""), "0,7,12,20001,99999");
    player.MarkAllCardsSeen();
    EXPECT_FALSE(m_settings.store.HasKey("pendingNewCards"));
    EXPECT_EQ(m_settings.disk.files.count("GameData.dat"), 1u);
    EXPECT_EQ(player.GetNewCardCount(), 0);
    EXPECT_FALSE(player.GetCard(20001)->IsNew());
}

TEST_F(CGamePlayerTest, LockerCountersFollowTheRecordAndNeverGoBelowZero)
{
    CGamePlayer& player = Player();
    const auto* pPack = m_content.GetDef<CShopPackDef>(1001);
    ASSERT_NE(pPack, nullptr);
    m_record.ChangeResource(1001, 3);
    EXPECT_EQ(player.GetLockerCategoryCount(8), 3);
    EXPECT_EQ(m_nChanged, 1);
    // Resources are no locker items; a rename item is.
    m_record.ChangeResource(100, 50);
    EXPECT_EQ(player.GetTotalLockerItemCount(), 3);
    m_record.ChangeResource(137, 2);
    EXPECT_EQ(player.GetLockerItemCount(137), 2);

    // Resetting a category leaves the counts of its items alone: 1001 still stands at 3, so the
    // next use brings it to 2, while the category stays at 0 instead of falling to -1.
    player.ResetLockerCategoryCount(8);
    EXPECT_EQ(player.GetLockerCategoryCount(8), 0);
    m_record.UsePack(*pPack);
    EXPECT_EQ(player.GetLockerItemCount(1001), 2);
    EXPECT_EQ(player.GetLockerCategoryCount(8), 0);
    m_record.UsePack(*pPack);
    m_record.UsePack(*pPack);
    EXPECT_EQ(player.GetLockerItemCount(1001), 0);

    m_nChanged = 0;
    // An id without a count changes nothing and raises no event; -1 resets the items as a whole
    // and raises a single one.
    player.ResetLockerItemCount(4242);
    EXPECT_EQ(m_nChanged, 0);
    player.ResetLockerItemCount(-1);
    EXPECT_EQ(m_nChanged, 1);
    EXPECT_EQ(player.GetLockerItemCount(137), 0);
}

// The locker's open button for a pack other than a card pack: a local command without input block, after its check.
TEST_F(CGamePlayerTest, UsePackOpensAHeldPackButNoCardPackAndNothingNotHeld)
{
    CGamePlayer& player = Player();
    EXPECT_FALSE(player.UsePack(1100)) << "no safety box held";
    m_record.ChangeResource(1001, 1);
    EXPECT_FALSE(player.UsePack(1001)) << "a card pack opens on its own screen";
    EXPECT_EQ(m_record.GetItemCountById(1001), 1);
    m_record.ChangeResource(1100, 1);
    const int32_t nCoins = m_record.GetCoins();
    // No frame runs between this call and the checks, so the pack must be gone and its 10 coins
    // booked by the time UsePack returns.
    ASSERT_TRUE(player.UsePack(1100));
    EXPECT_EQ(m_record.GetItemCountById(1100), 0);
    EXPECT_EQ(m_record.GetCoins(), nCoins + 10);
}

TEST_F(CGamePlayerTest, AddedCardsAreMarkedNewEachTime)
{
    CGamePlayer& player = Player();
    const size_t nCards = player.GetCards().size();
    m_record.AddCard(30000, false);
    ASSERT_NE(player.GetCard(30000), nullptr);
    EXPECT_EQ(player.GetCards().size(), nCards + 1);
    // A second copy adds no further card object but raises both the copy count and the new count
    // to 2, so the new count follows additions, not distinct cards.
    m_record.AddCard(30000, false);
    EXPECT_EQ(player.GetCards().size(), nCards + 1);
    EXPECT_EQ(player.GetNewCardCount(), 2);
    EXPECT_EQ(player.GetCardCopyCount(30000), 2);
    EXPECT_EQ(player.GetCardCopyCount(4242), 0);
}

TEST_F(CGamePlayerTest, LevelUpsAreAnnouncedOnceOnTheNextTick)
{
    CGamePlayer& player = Player();
    m_record.AddXP(150);
    m_record.AddXP(200);
    // Gaining XP raises no event by itself; both gains are gathered into one event on the next
    // tick, and the tick after it must not repeat it.
    EXPECT_EQ(m_nLevelUps, 0);
    m_service.Advance(1.0f);
    EXPECT_EQ(m_nLevelUps, 1);
    m_service.Advance(1.0f);
    EXPECT_EQ(m_nLevelUps, 1);
    (void)player;
}

TEST_F(CGamePlayerTest, EnergyIsUpdatedAtStartThenEveryMinuteOutsideMatches)
{
    CCardData* pCard = m_record.GetCards().begin()->second;
    // A known low value, so that the gain checked at the end is visible.
    pCard->SetEnergy(10.0f);
    m_server.nTime = RecordTest::kNow - 100;
    Player();
    Frame();
    EXPECT_EQ(m_record.GetLastEnergyTS(), RecordTest::kNow - 100);
    m_server.nTime = RecordTest::kNow;
    m_pWorld->bMatchRunning = true;
    // More than a minute passes during the match, yet the time stamp must stay at the start value.
    // Once the match is over, the update covers the 100 seconds of server time since that stamp.
    Frame(61.0f);
    Frame(1.0f);
    EXPECT_EQ(m_record.GetLastEnergyTS(), RecordTest::kNow - 100);
    m_pWorld->bMatchRunning = false;
    Frame(1.0f);
    Frame();
    EXPECT_EQ(m_record.GetLastEnergyTS(), RecordTest::kNow);
    EXPECT_GT(pCard->GetEnergy(), 10.0f);
}

// Free tickets come back by themselves: once when the player object starts, then on the tick at which the next one is
// due.
TEST_F(CGamePlayerTest, TicketsComeBackAtStartAndWhenDue)
{
    m_record.AddTickets(-2);
    ASSERT_EQ(m_record.GetTickets(), 3);
    m_server.nTime = RecordTest::kNow + 3600;
    Player();
    EXPECT_EQ(m_record.GetTickets(), 4);
    // One second before the second hour is full, the count must still be 4; at 7200 it becomes 5.
    // The hours count on from kNow.
    m_server.nTime = RecordTest::kNow + 7199;
    Frame(1.0f);
    EXPECT_EQ(m_record.GetTickets(), 4);
    m_server.nTime = RecordTest::kNow + 7200;
    Frame(1.0f);
    EXPECT_EQ(m_record.GetTickets(), 5);
}

TEST_F(CGamePlayerTest, ANewSelectedTeamReplacesTheTeamObject)
{
    CGamePlayer& player = Player();
    int nTeamChanges = 0;
    struct SCounter
    {
        int* pCount;
        void On(CGamePlayer*) { ++*pCount; }
    } counter{&nTeamChanges};
    // Declared after the counter, so it is destroyed first and its target outlives it.
    TEventListener<CGamePlayer*> listener;
    listener.Connect(player.OnTeamChanged, {&counter, &SCounter::On});
    CTeamData::TTeamInitInfo info;
    info.defID = 8000;
    info.owner = &m_record;
    // Only the record is told of the new team; the player's team object and the world's selected
    // id must follow from that.
    m_record.SetTeam(CGameObjectData::Create<CTeamData>(info));
    EXPECT_EQ(nTeamChanges, 1);
    EXPECT_EQ(player.GetActiveTeam()->GetData(), m_record.GetTeam());
    EXPECT_EQ(m_pWorld->GetSelectedTeamDataID(), m_record.GetTeam()->GetDataID());
}

TEST_F(CGamePlayerTest, ReleaseEmptiesTheCardsAndLeavesTheTimeManager)
{
    CGamePlayer& player = Player();
    player.Release();
    EXPECT_TRUE(player.GetCards().empty());
    EXPECT_EQ(player.GetActiveTeam(), nullptr);
    EXPECT_FALSE(m_service.Time().HasTickableObj(&player));
    // After Release() the player no longer follows the record, so this card must not raise its new
    // count.
    m_record.AddCard(30000, false);
    EXPECT_EQ(player.GetNewCardCount(), 0);
}
} // namespace

TEST_F(CGamePlayerTest, ACardPackDrawsTheSameCardsUntilItIsOpened)
{
    CGamePlayer& player = Player();
    // Not held: refused, and the next drawing is not held up by it.
    CGamePlayer::TPackPreview* pRefused = player.PreOpenCardPack(1001);
    ASSERT_NE(nullptr, pRefused);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pRefused->GetState());
    EXPECT_EQ(-1, pRefused->GetError());
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, player.OpenCardPack(1001)->GetState());

    m_record.ChangeResource(1001, 1);
    CGamePlayer::TPackPreview* pFirst = player.PreOpenCardPack(1001);
    Frame();
    Frame();
    ASSERT_EQ(CKeloLatentObject::STATE_DONE, pFirst->GetState());
    // The list is copied before the second preview is asked for. The later comparison is by
    // pointer, so both previews must show the very same card objects, not just equal ones.
    const std::vector<CCardData*> cards = *pFirst->GetResult();
    ASSERT_FALSE(cards.empty());
    CGamePlayer::TPackPreview* pSecond = player.PreOpenCardPack(1001);
    Frame();
    Frame();
    ASSERT_EQ(CKeloLatentObject::STATE_DONE, pSecond->GetState());
    EXPECT_EQ(cards, *pSecond->GetResult());

    // The open command's result lives as long as its command: its end is heard.
    struct CEnd
    {
        void On(CKeloLatentResult* pResult) { nState = pResult->GetState(); }
        int nState = -1;
    } end;
    AddListener(player.OpenCardPack(1001), &end, &CEnd::On);
    Frame();
    Frame();
    EXPECT_EQ(CKeloLatentObject::STATE_DONE, end.nState);
    // The previewed cards are still read after the opening, and each must now be found in the
    // record by its definition id. The previews used up no pack; the opening takes the only one.
    for (const CCardData* pCard : cards)
        EXPECT_NE(nullptr, m_record.FindCard(pCard->GetDefID()));
    EXPECT_EQ(0, m_record.GetItemCountById(1001));
}
