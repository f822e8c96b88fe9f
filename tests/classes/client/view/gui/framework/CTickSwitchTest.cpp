/*
 * Checks that a switch adds its tickable to the time manager while on and takes it out when turned
 * off or destroyed. The fixture registers a service link that supplies a real time manager, and
 * the tests move its clock by hand. Clearing the link's pointer mimics a game without a time
 * manager.
 */
#include "classes/client/view/gui/framework/CTickSwitch.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/common/IGameServiceLink.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A game service whose time manager may be taken away.
struct CTimeLink : public IGameServiceLink
{
    CKeloTimeMgr* GetTimeMgr() override { return pTime; }
    CGameWorld* GetWorld() override { return nullptr; }
    CGameCmdMgr* GetCmdMgr() override { return nullptr; }
    bool IsLoggedIn() override { return false; }
    TKeloLatentResult<bool>* SaveGame(bool) override { return nullptr; }
    float GetLastSaveTime() override { return 0; }
    void BlockInput() override {}
    void UnblockInput() override {}
    CKeloTimeMgr* pTime = nullptr;
};

struct CCounter : public IKeloTickable
{
    void Tick() override { ++nTicks; }
    int nTicks = 0;
};

class CTickSwitchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_time.Init(CKeloTimeMgr::SInitInfo()));
        m_time.Start();
        m_link.pTime = &m_time;
        IGameServiceLink::Register(&m_link);
    }
    void TearDown() override
    {
        // The link is unregistered first, so that nobody can reach the time manager through it
        // once it is released.
        IGameServiceLink::Register(nullptr);
        m_time.Release();
    }
    void Second() { m_time.Update(1.0f); }

    CKeloTimeMgr m_time;
    CTimeLink m_link;
    CCounter m_counter;
};

TEST_F(CTickSwitchTest, TicksOnceASecondWhileOnWhateverHowOftenItIsSwitched)
{
    CTickSwitch ticking(&m_counter);
    ticking.Set(true);
    ticking.Set(true);
    EXPECT_TRUE(ticking.IsOn());
    Second();
    // A second registration from the repeated Set(true) would show here as 2 ticks.
    EXPECT_EQ(1, m_counter.nTicks);
    ticking.Set(false);
    ticking.Set(false);
    EXPECT_FALSE(ticking.IsOn());
    Second();
    EXPECT_EQ(1, m_counter.nTicks);
    EXPECT_FALSE(m_time.HasTickableObj(&m_counter));
}

TEST_F(CTickSwitchTest, GoingAwayStopsTheTicks)
{
    {
        CTickSwitch ticking(&m_counter);
        ticking.Set(true);
        EXPECT_TRUE(m_time.HasTickableObj(&m_counter));
    }
    EXPECT_FALSE(m_time.HasTickableObj(&m_counter));
}

TEST_F(CTickSwitchTest, WithoutATimeManagerNothingIsRegistered)
{
    m_link.pTime = nullptr;
    CTickSwitch ticking(&m_counter);
    ticking.Set(true);
    // The switch remembers that it is on even though there was nothing to register with.
    EXPECT_TRUE(ticking.IsOn());
    m_link.pTime = &m_time;
    // A manager that turns up later is not joined after the fact, and switching off then copes
    // with a tickable that was never added.
    EXPECT_FALSE(m_time.HasTickableObj(&m_counter));
    ticking.Set(false);
    EXPECT_FALSE(m_time.HasTickableObj(&m_counter));
}
} // namespace
