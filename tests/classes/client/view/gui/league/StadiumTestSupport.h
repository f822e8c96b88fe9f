#pragma once

#include "classes/client/system/MobileAppTracking.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CLeagueData.h"

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/city/CityTestSupport.h"
#include "tests/classes/common/game/LeagueTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Shown;

namespace stadium_test
{
inline std::vector<std::string> LinesWith(const CLogCapture& log, const std::string& strPart)
{
    return log.LinesContaining(strPart);
}

// Counts the install-tracking actions of the league.
class CTrackingCount : public MobileAppTracking
{
public:
    CTrackingCount() { SetInstance(this); }
    ~CTrackingCount() override { SetInstance(nullptr); }
    void TrackInstall() override {}
    void TrackLogin() override {}
    void TrackPurchase(const std::string&, const std::string&, float, int, float, const std::string&,
                       const std::string&) override
    {
    }
    void TrackRegistration() override {}
    void TrackLeagueEntered() override { ++nLeagueEntered; }
    void TrackLevelAchieved(int) override {}
    void TrackPremiumPackPurchased(int) override {}

    int nLeagueEntered = 0;
};

// The league's game with player levels and duels from level 3.
inline std::map<std::string, std::string> DesignFiles()
{
    std::map<std::string, std::string> files = LeagueTest::DesignFiles();
    std::string& strPlayer = files["PlayerDefs.json"];
    strPlayer.insert(strPlayer.find("\"initTeamName\""), "\"minDuelsLvl\":3,");
    // Levels 1 to 5 by experience: 0, 100, 300, 600, 1000.
    files["LevelDefs.json"] = RecordTest::DesignFiles().at("LevelDefs.json");
    return files;
}

class CStadiumEnvironment : public LeagueTest::CLeagueEnvironment
{
public:
    CStadiumEnvironment() : CLeagueEnvironment(DesignFiles()) {}
};

// A player in a running four-club league (row 0, three bots) on its day 1 of days 0 to 2, in a city scene, with the
// server clock and the local hour offset (0) fixed by the test.
class CStadiumGLTest : public city_test::TCityGLTest<CStadiumEnvironment>
{
protected:
    void BuildGame() override
    {
        m_server.nHourOffset = 0;
        BuildWorld();
        ASSERT_TRUE(JoinFourClubLeague());
        m_nDay = League().GetCurrentDay();
        m_nRival = League().GetScheduleEntry(0, m_nDay);
    }
    void DropGame() override { DropWorld(); }
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        ASSERT_EQ(1, m_nDay);
        ASSERT_GE(m_nRival, 0);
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

    // A row or badge made as its host makes it, held by the test to its end.
    template <class T, class TInfo> T* Make(const char* szName, const TInfo& info)
    {
        T* pLayer = GetOrCreateLayer<T>(m_pDirector, szName, nullptr);
        EXPECT_NE(nullptr, pLayer);
        if (pLayer == nullptr)
            return nullptr;
        pLayer->retain();
        m_taken.push_back(pLayer);
        EXPECT_TRUE(pLayer->Init(info));
        m_pCity->GetOverlayNode()->addChild(pLayer);
        return pLayer;
    }

    // Today's match of the player in that many seconds from now.
    void MatchIn(int nSeconds) { League().SetMatchTime(0, m_nRival, m_server.nTime + nSeconds); }
    void SetPlayed(int nHome, int nAway) { ASSERT_TRUE(League().RecordResult(nHome, nAway, 1, 0, true, false)); }
    static std::string L(const char* szKey) { return IGameLocalization::Get().Localize(szKey); }
    static bool Same(const sg2d::sgColor3B& a, const sg2d::sgColor3B& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }

    int m_nDay = -1;
    int m_nRival = -1;
    std::vector<CBaseSGBLayer*> m_taken;
};
} // namespace stadium_test
