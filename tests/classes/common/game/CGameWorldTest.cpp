/*
 * Checks when game objects and the game world hook into shared services and that they let go
 * again. The object tests count ticks and look up registrations in a fake time service. The world
 * tests start a game, create the world over its records and watch two global access points: the
 * world instance and the link the records call. Both must follow the world's lifetime, with the
 * link going back to the quests object on deletion.
 */
#include "classes/common/game/CGameWorld.h"

#include "classes/common/data/CGameWorldData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CTeam.h"

#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
using GameTest::CGameTest;

// An object that counts its ticks.
class CCountingObject : public CGameObject
{
public:
    void Tick() override { ++nTicks; }
    int nTicks = 0;
};

TEST(CGameObjectTest, RegistersOnceAndLeavesNothingRegisteredAfterDeletion)
{
    GameTest::CFakeService service;
    auto pObject = std::make_unique<CCountingObject>();
    ASSERT_TRUE(pObject->Init({}));
    pObject->SetTickEnabled(true);
    pObject->SetTickEnabled(true);
    pObject->SetUpdateEnabled(true);
    // Tick was enabled twice above, yet two seconds must give two ticks; a double registration
    // would count more.
    service.Advance(2.0f);
    EXPECT_EQ(pObject->nTicks, 2);

    // A second Init starts from a clean object: unregistered.
    ASSERT_TRUE(pObject->Init({}));
    EXPECT_FALSE(service.Time().HasTickableObj(pObject.get()));
    EXPECT_FALSE(service.Time().HasUpdatableObj(pObject.get()));

    pObject->SetTickEnabled(true);
    pObject->SetUpdateEnabled(true);
    // Kept as a lookup key after the deletion; it is not dereferenced again.
    CCountingObject* pRaw = pObject.get();
    pObject.reset();
    EXPECT_FALSE(service.Time().HasTickableObj(pRaw));
    EXPECT_FALSE(service.Time().HasUpdatableObj(pRaw));
}

TEST(CGameObjectTest, ReleaseOfAnObjectNeverInitialisedDoesNothing)
{
    CCountingObject object;
    object.Release();
    // No service exists in this test, so Release and a disable must cope without one.
    object.SetTickEnabled(false);
    EXPECT_FALSE(object.IsInitialised());
    EXPECT_FALSE(object.IsTickRegistered());
}

TEST_F(CGameTest, WorldIsReachedOnlyWhileTheServiceHoldsIt)
{
    EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
    EXPECT_EQ(CGameWorld::GetPlayer(), nullptr);
    NewGame();
    CGameWorld& world = MakeWorld();
    EXPECT_EQ(CGameWorld::GetInstance(), &world);
    ASSERT_NE(CGameWorld::GetPlayer(), nullptr);
    EXPECT_EQ(CGameWorld::GetPlayer()->GetData(), m_data.GetWorldData()->GetPlayerData());
    DeleteWorld();
    EXPECT_EQ(CGameWorld::GetInstance(), nullptr);
    EXPECT_EQ(CGameWorld::GetPlayer(), nullptr);
}

TEST_F(CGameTest, WorldAnswersTheRecordsWhileInitialisedAndGivesTheLinkBack)
{
    CGamePlayerData& player = NewGame();
    EXPECT_EQ(&IGameWorldLink::Get(), &m_quests);
    CGameWorld& world = MakeWorld();
    EXPECT_EQ(&IGameWorldLink::Get(), &world);
    EXPECT_EQ(world.GetSelectedTeamDataID(), player.GetTeam()->GetDataID());
    EXPECT_EQ(player.GetSelectedTeam(), player.GetTeam());

    // A power-up received goes to the player's counter.
    player.ChangeResource(140, 3);
    EXPECT_EQ(CGameWorld::GetPlayer()->GetPowerupCount(140), 3);

    // A second Init deletes the old player before making a new one.
    CGamePlayer* pOld = world.GetPlayerObject();
    ASSERT_TRUE(world.Init(CGameObject::TInitInfoBase(nullptr, m_data.GetWorldData())));
    // The new player may land at the old one's address, so comparing the two pointers would prove
    // nothing.
    EXPECT_NE(world.GetPlayerObject(), nullptr);
    (void)pOld;
    DeleteWorld();
    EXPECT_EQ(&IGameWorldLink::Get(), &m_quests);
}

TEST_F(CGameTest, WorldWithoutRecordsStillMakesAHarmlessPlayer)
{
    CGameWorld world;
    ASSERT_TRUE(world.Init({}));
    CGamePlayer* pPlayer = world.GetPlayerObject();
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_EQ(pPlayer->GetData(), nullptr);
    EXPECT_TRUE(pPlayer->GetCards().empty());
    EXPECT_EQ(pPlayer->GetActiveTeam(), nullptr);
    // Two minutes of ticks and a reset with id -1 must pass without player data.
    m_service.Advance(120.0f);
    pPlayer->ResetLockerItemCount(-1);
    EXPECT_EQ(world.GetSelectedTeamDataID(), -1);
}
} // namespace
