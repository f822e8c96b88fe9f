#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/CLeagueSlot.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
// The stadium's league row on the REST back end against the loopback peer.
class CLeagueSlotRestGLTest : public account_test::RestScreensGLTest
{
protected:
    void TearDown() override
    {
        if (m_pRow != nullptr)
        {
            m_pRow->Release();
            m_pRow->removeFromParentAndCleanup(true);
            m_pRow = nullptr;
        }
        (void)Loopback().ClearRules();
        RestScreensGLTest::TearDown();
    }
    // Requests of the method to the target.
    static int Requests(const std::string& strMethod, const std::string& strTarget)
    {
        int nCount = 0;
        for (const CLoopbackServer::SRequest& request : Loopback().Requests())
            if (request.method == strMethod && request.target == strTarget)
                ++nCount;
        return nCount;
    }

    CLeagueSlot* m_pRow = nullptr;
};

// A second press on the sign-in while the first one's join waits for the peer does nothing: one wait popup, one
// join, and the league screen opens once when it ends.
TEST_F(CLeagueSlotRestGLTest, ASecondSignInPressWhileTheFirstRunsDoesNothing)
{
    m_pRow = ScreenKit::Make<CLeagueSlot>(CLeagueSlot::TLSInitInfo());
    ASSERT_NE(m_pRow, nullptr);
    City()->GetScreensLayer()->addChild(m_pRow);
    ASSERT_TRUE(LeagueLookup::Player()->GetLeagueID().empty());
    ASSERT_TRUE(Loopback().ClearRequests());
    ASSERT_TRUE(Loopback().AddRule(
        R"({"method":"POST","pathPrefix":"/v1/entities-occ/LEAGUE","action":"delay","seconds":0.3})"));

    m_pRow->OnSignInPressed();
    ASSERT_TRUE(StepUntil([] { return TopAs<CWaitPopup>() != nullptr; }, 30));
    const size_t uStackWhileJoining = City()->GetStackSize();
    m_pRow->OnSignInPressed();
    ASSERT_TRUE(StepUntil([] { return !City()->HasPendingRequests(); }, 30));
    EXPECT_EQ(City()->GetStackSize(), uStackWhileJoining);
    EXPECT_NE(TopAs<CWaitPopup>(), nullptr);

    Until([] { return TopAs<CLeagueMainLayer>() != nullptr; });
    Settle();
    EXPECT_FALSE(LeagueLookup::Player()->GetLeagueID().empty());
    // One join: its own league looked for, then an open one, then a new one made.
    EXPECT_EQ(Requests("POST", "/v1/entities-occ/LEAGUE/query"), 2);
    EXPECT_EQ(Requests("POST", "/v1/entities-occ/LEAGUE"), 1);
    City()->PopTopLayer();
    Settle();
    EXPECT_EQ(TopAs<CLeagueMainLayer>(), nullptr);
    EXPECT_EQ(Blocks(), 0);
}

// At the season's end the points popup's accept leaves the league on the peer: the popup goes and the player is
// in no league any more.
TEST_F(CLeagueSlotRestGLTest, ASuccessfulExitRemovesThePointsPopupAndTheLeague)
{
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    ASSERT_NE(pLeagues, nullptr);
    CKeloLatentResult* pJoin = pLeagues->m_league.JoinLeague();
    ASSERT_NE(pJoin, nullptr);
    Until([pJoin] { return pJoin->IsReady(); });
    ASSERT_EQ(pJoin->GetState(), CKeloLatentObject::STATE_DONE);
    ASSERT_FALSE(LeagueLookup::Player()->GetLeagueID().empty());

    CFinishLeaguePointsPopup* pPopup = CFinishLeaguePointsPopup::Show(3);
    ASSERT_NE(pPopup, nullptr);
    Until([pPopup] { return Top() == pPopup; });
    pPopup->OnPlay();
    Until([] { return TopAs<CFinishLeaguePointsPopup>() == nullptr; });
    Settle();
    EXPECT_TRUE(LeagueLookup::Player()->GetLeagueID().empty());
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(Blocks(), 0);
}
} // namespace
