#pragma once

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueData.h"
#include "sg2d/cocoa/SGArray.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/common/game/LeagueTestSupport.h"

// The league screens' tests: the player (row 0) in a running league of the four-club division, the other rows
// bots of the division's teams, on a running city; the fixture's clock is the server's.
namespace league_test
{
// The four-club division of the league tests, a six-club one above it and the eight-club top division.
constexpr int32_t kSixClubs = 4020;
constexpr int32_t kTopDivision = 4030;

inline std::map<std::string, std::string> DesignFiles()
{
    std::map<std::string, std::string> files = LeagueTest::DesignFiles();
    std::string& strLeagues = files["LigueDefs.json"];
    strLeagues.insert(strLeagues.rfind(']'), R"X(,
        {"ID":4020,"leaguePoints":500,"relegationPoints":100,"numPlayers":6,"leagueType":1,"prevLeage":4000,
         "nextLeague":4030,"name":"##IDS_LEAGUE_RESULTS_LEAGUE_BRONZE##","rewardPoints":[30,20,10,0,-10,-20],
         "rewardsStrings":["","",""]},
        {"ID":4030,"leaguePoints":1000,"relegationPoints":900,"numPlayers":8,"leagueType":4,"prevLeage":4020,
         "name":"##IDS_LEAGUE_RESULTS_LEAGUE_DIAMOND##","rewardPoints":[50,40,30,20,10,0,-10,-20],
         "rewardsStrings":["","",""]})X");
    // The first place's prize has a name and a picture; the second's has neither.
    std::string& strItems = files["ItemDefs.json"];
    const std::string strCoins = R"({"ID":100,"category":1})";
    const size_t nCoins = strItems.find(strCoins);
    if (nCoins != std::string::npos)
        strItems.replace(
            nCoins, strCoins.size(),
            R"({"ID":100,"category":1,"name":"##IDS_RES_PUNTOLIGA##","grafic":"grpEsp_iconstandardleague@2x.png"})");
    return files;
}

class CLeagueScreensEnvironment : public LeagueTest::CLeagueEnvironment
{
public:
    CLeagueScreensEnvironment() : CLeagueEnvironment(DesignFiles()) {}
};

// The player (row 0) in a league made two days ago (today is its second matchday), the other rows bots; a running
// four-club league is filled with the division's bot teams.
class CLeagueScreenGLTest : public city_test::TCityGLTest<CLeagueScreensEnvironment>
{
protected:
    virtual bool Running() const { return true; }
    virtual int32_t Division() const { return LeagueTest::kDivision; }
    void BuildGame() override
    {
        BuildWorld();
        CLeagueData& league = League();
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = Division();
        info.transient = true;
        ASSERT_TRUE(league.Init(info));
        league.InitNewLeague(m_server.nTime - 2 * 86400);
        league.AddPlayer(m_server.strUser, "main-1", "me", Player().GetProfile(), 0, CLeagueDef::TStrikeInfo(), 0);
        if (Running() && Division() == LeagueTest::kDivision)
        {
            ASSERT_TRUE(league.FillWithBots());
        }
        else
            for (int i = 1; i < league.GetNumPlayers(); ++i)
            {
                TTeamProfile bot;
                bot.teamName = "Club " + std::to_string(i);
                league.AddPlayer("bot-" + std::to_string(i), "", "nick-" + std::to_string(i), bot, 0,
                                 CLeagueDef::TStrikeInfo(), 0);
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
    template <class T, class TInfo> T* MakeSlot(const char* szName, const TInfo& info)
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
    // How a prize row names the drawn prize of a place whose item has no picture; a marker when it is not one.
    static std::string PrizeWithoutPicture(int nPlace)
    {
        int32_t nItem = 0;
        int32_t nAmount = 0;
        if (!LeagueScreens::PrizeOf(LeagueScreens::League(), nPlace, nItem, nAmount))
            return "<no prize>";
        const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItem);
        if (pItem == nullptr || !pItem->GetGrafic().empty())
            return "<not an item without a picture>";
        return "x" + std::to_string(nAmount) + " " + L(pItem->GetName().c_str());
    }

    std::vector<CBaseSGBLayer*> m_taken;
};
} // namespace league_test
