#pragma once

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CLeagueData.h"

#include "sg2d/cocoa/SGArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

// The league screens' tests: the player (row 0) in a running league of the four-club division, the other rows
// bots of the division's teams, on a running city; the fixture's clock is the server's.
namespace league_test
{
class CLeagueScreenGLTest : public city_test::TCityGLTest<LeagueTest::CLeagueEnvironment>
{
protected:
    // The league was made two days ago, so that today is its second matchday.
    virtual bool Running() const { return true; }
    void BuildGame() override
    {
        BuildWorld();
        CLeagueData& league = League();
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = LeagueTest::kDivision;
        info.transient = true;
        ASSERT_TRUE(league.Init(info));
        league.InitNewLeague(m_server.nTime - 2 * 86400);
        league.AddPlayer(m_server.strUser, "main-1", "me", Player().GetProfile(), 0, CLeagueDef::TStrikeInfo(), 0);
        if (Running())
        {
            ASSERT_TRUE(league.FillWithBots());
        }
        league.BuildSchedule();
        LeagueLookup::ReinitLeagueObject();
        Player().SetLeagueID("league-1");
    }
    void DropGame() override { DropWorld(); }
    void SetUp() override
    {
        TCityGLTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(RunCity(), nullptr);
    }
    void TearDown() override
    {
        for (CBaseSGBLayer* pLayer : m_taken)
        {
            pLayer->Release();
            pLayer->removeFromParentAndCleanup(true);
            pLayer->release();
        }
        m_taken.clear();
        TCityGLTest::TearDown();
    }

    // A slot made as a list makes it, held by the test and shown in the city's overlay.
    template <class T> T* MakeSlot(const char* szName, const CSceneLayer::TInitInfo& info)
    {
        T* pSlot = GetOrCreateLayer<T>(m_pDirector, szName, nullptr);
        EXPECT_NE(pSlot, nullptr);
        if (pSlot == nullptr)
            return nullptr;
        pSlot->retain();
        m_taken.push_back(pSlot);
        EXPECT_TRUE(pSlot->Init(info));
        m_pCity->GetOverlayNode()->addChild(pSlot);
        return pSlot;
    }

    int Today() { return League().GetCurrentDay(); }
    int Rival(int nDay) { return League().GetScheduleEntry(0, nDay); }
    // The newest error popup of the city.
    CErrorPopup* ErrorPopup() const
    {
        sg2d::SGNode* pOverlay = m_pCity != nullptr ? m_pCity->GetOverlayNode() : nullptr;
        if (pOverlay == nullptr || pOverlay->getChildrenCount() == 0)
            return nullptr;
        return dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->lastObject());
    }
    bool WaitPopupShown() const { return dynamic_cast<CWaitPopup*>(m_pCity->GetTopLayer()) != nullptr; }
    static std::string L(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }

    std::vector<CBaseSGBLayer*> m_taken;
};
} // namespace league_test
