#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CQuestMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/city/ScreenVisitsTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
constexpr int32_t kDay = 86400;

// The ranking screen on a fresh game at the city, shown over rankings built here.
class CRankingMainLayerGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        m_gameHandler = CShadowLabel::GetNickHandler();
    }
    void TearDown() override
    {
        // The game's own handler (the public profile) serves the tests after these.
        CShadowLabel::SetNickHandler(m_gameHandler);
        City()->PopToFirstLayer();
        Settle();
        m_pRanking.reset();
        ShopGLTest::TearDown();
    }
    CShadowLabel::TNickHandler m_gameHandler;
    // A ranking of the rows (JSON objects) refreshed at nUpdate.
    CRankingData* Ranking(const std::vector<std::string>& rows, int32_t nUpdate)
    {
        std::string strText = "{\"update\":" + std::to_string(nUpdate) +
                              ",\"universe\":\"u1\",\"id\":\"r1\","
                              "\"rankingDatas\":[";
        for (size_t i = 0; i < rows.size(); ++i)
            strText += (i > 0 ? "," : "") + rows[i];
        strText += "]}";
        m_pRanking = std::make_unique<CRankingData>();
        CJson::Ptr json = CJson::Parse(strText);
        CDataSnapshot::CObjectItemHandler handler(json.get());
        EXPECT_TRUE(m_pRanking->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler));
        return m_pRanking.get();
    }
    static std::string Row(int nIndex)
    {
        const std::string strIndex = std::to_string(nIndex);
        return "{\"id\":\"main-" + strIndex + "\",\"userID\":\"user-" + strIndex + "\",\"nick\":\"nick" + strIndex +
               "\",\"leaguePoints\":" + std::to_string(5000 - nIndex) + ",\"profile\":{\"teamName\":\"Club " +
               strIndex + "\",\"numShieldElements\":1,\"shieldItem0\":{\"itemId\":1}}}";
    }
    CRankingData* Rows(int nCount, int32_t nUpdate)
    {
        std::vector<std::string> rows;
        for (int i = 1; i <= nCount; ++i)
            rows.push_back(Row(i));
        return Ranking(rows, nUpdate);
    }
    // The screen as the footer's ranking button opens it.
    CRankingMainLayer* Open()
    {
        auto* pLayer = CityScreens::Push<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo());
        Settle();
        return pLayer;
    }
    static CRankingSlot* RowAt(CRankingMainLayer* pLayer, int nIndex)
    {
        return dynamic_cast<CRankingSlot*>(pLayer->GetList()->GetSlot(nIndex));
    }
    // The row showing the place, whatever its place in the list's order.
    static CRankingSlot* RowByPlace(CRankingMainLayer* pLayer, const std::string& strPlace)
    {
        for (int i = 0; RowAt(pLayer, i) != nullptr; ++i)
            if (Text(RowAt(pLayer, i)->GetPositionLabel()) == strPlace)
                return RowAt(pLayer, i);
        return nullptr;
    }
    static int RowCount(CRankingMainLayer* pLayer)
    {
        int nRows = 0;
        while (RowAt(pLayer, nRows) != nullptr)
            ++nRows;
        return nRows;
    }
    static std::string Label(CRankingMainLayer* pLayer, const char* szName) { return Text(pLayer->GetLabel(szName)); }

    std::unique_ptr<CRankingData> m_pRanking;
};

// Pages of 25: the page count, the rows of the last page, and which paging buttons work there.
struct SPagingCase
{
    const char* name;
    int rows;
    int pages;
    int lastPageRows;
    const char* lastPageFirst;
};

class CRankingPagingGLTest : public CRankingMainLayerGLTest, public testing::WithParamInterface<SPagingCase>
{
};

TEST_P(CRankingPagingGLTest, PagesHoldTwentyFiveRowsAndTheButtonsFollowThePage)
{
    const SPagingCase& c = GetParam();
    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    pLayer->ShowRanking(Rows(c.rows, Clock()), 0);
    EXPECT_EQ(pLayer->GetPage(), 1);
    EXPECT_EQ(pLayer->GetPages(), c.pages);
    EXPECT_EQ(RowCount(pLayer), c.pages == 1 ? c.rows : 25);
    for (int i : {CPageButtons::kFirst, CPageButtons::kPrevious})
    {
        EXPECT_FALSE(pLayer->GetPagingButton(i)->isEnabled()) << i;
        EXPECT_TRUE(pLayer->GetPagingGrey(i)->isVisible()) << i;
    }
    pLayer->OnLast();
    EXPECT_EQ(pLayer->GetPage(), c.pages);
    ASSERT_EQ(RowCount(pLayer), c.lastPageRows);
    if (c.lastPageRows > 0)
    {
        EXPECT_NE(RowByPlace(pLayer, c.lastPageFirst), nullptr);
    }
    EXPECT_EQ(Label(pLayer, "SGLabelPagina"), "Page " + std::to_string(c.pages) + " of " + std::to_string(c.pages));
    for (int i = 0; i < CPageButtons::kButtonCount; ++i)
    {
        const bool bUsable = c.pages > 1 && i < CPageButtons::kNext;
        EXPECT_EQ(pLayer->GetPagingButton(i)->isEnabled(), bUsable) << i;
        EXPECT_EQ(pLayer->GetPagingGrey(i)->isVisible(), !bUsable) << i;
    }
    // Stepping back past the first page keeps page 1 and still rebuilds its rows.
    pLayer->OnFirst();
    pLayer->OnPrevious();
    EXPECT_EQ(pLayer->GetPage(), 1);
    EXPECT_EQ(RowCount(pLayer), c.pages == 1 ? c.rows : 25);
}

const SPagingCase kPagingCases[] = {
    {"Empty", 0, 1, 0, ""},
    {"TwentySix", 26, 2, 1, "26"},
    {"TwoHundred", 200, 8, 25, "176"},
};
INSTANTIATE_TEST_SUITE_P(Rows, CRankingPagingGLTest, testing::ValuesIn(kPagingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A row shows the player's place, nick, club, points and crest and keeps his two ids; an empty entry from another
// client shows its place and "-", without crest, and a tap on it opens nothing.
TEST_F(CRankingMainLayerGLTest, RowsShowTheirPlayerAndAnEmptyEntryOpensNothing)
{
    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    pLayer->ShowRanking(Ranking({Row(1), "{}", Row(3)}, Clock()), 0);
    ASSERT_EQ(RowCount(pLayer), 3);
    CRankingSlot* pFirst = RowByPlace(pLayer, "1");
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Text(pFirst->GetNickLabel()), "nick1");
    EXPECT_EQ(Text(pFirst->GetClubLabel()), "Club 1");
    EXPECT_EQ(Text(pFirst->GetPointsLabel()), GameUtils::FormatNumber(4999, 0));
    EXPECT_EQ(pFirst->GetCrest()->GetUserId(), "user-1");
    EXPECT_EQ(pFirst->GetCrest()->GetMainDataId(), "main-1");
    EXPECT_NE(pFirst->GetCrest()->GetCrest(), nullptr);

    std::vector<CShadowLabel::SNickTap> taps;
    CShadowLabel::SetNickHandler([&taps](const CShadowLabel::SNickTap& tap) { taps.push_back(tap); });
    CRankingSlot* pEmpty = RowByPlace(pLayer, "2");
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(Text(pEmpty->GetNickLabel()), "-");
    EXPECT_EQ(pEmpty->GetCrest()->GetCrest(), nullptr);
    CLogCapture log;
    pEmpty->OnTapped();
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(log.Contains("INFO: CRankingSlot::OnTapped(): the row has no player: nothing to open"));

    ASSERT_NE(RowByPlace(pLayer, "3"), nullptr);
    RowByPlace(pLayer, "3")->OnTapped();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].strNick, "");
    EXPECT_EQ(taps[0].strFirstKey, "user-3");
    EXPECT_EQ(taps[0].strSecondKey, "main-3");
}

// Each row, once in the list, covers its nick with a slide proxy clipped by the list, so that a finger that starts on
// the nick and travels scrolls the list instead of pressing the nick.
TEST_F(CRankingMainLayerGLTest, ARowsNickIsToldFromADragOfTheList)
{
    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    pLayer->ShowRanking(Rows(3, Clock()), 0);
    ASSERT_EQ(RowCount(pLayer), 3);
    for (int i = 0; i < 3; ++i)
    {
        CRankingSlot* pRow = RowAt(pLayer, i);
        int nProxies = 0;
        for (CSceneLayer* pComponent : pRow->GetComponents())
            if (auto* pProxy = dynamic_cast<CSlideButton*>(pComponent);
                pProxy != nullptr && pProxy->GetButton() == pRow->GetNickLabel())
            {
                ++nProxies;
                EXPECT_EQ(pProxy->GetClipNode(), pRow->GetList()) << i;
            }
        EXPECT_EQ(nProxies, 1) << i;
    }
}

// The own row: nick, club, points and crest with the logged user's ids; the place only with league points and a
// place of 1 or more. Without a ranking the list is empty and the refresh line blank.
TEST_F(CRankingMainLayerGLTest, TheOwnRowShowsAPlaceOnlyWithLeaguePoints)
{
    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    IGameServerInfo& server = IGameServerInfo::Get();
    EXPECT_EQ(Label(pLayer, "playername"), Main().GetNick());
    EXPECT_EQ(Label(pLayer, "playerclub"), Player().GetProfile().teamName);
    EXPECT_EQ(pLayer->GetOwnCrest()->GetUserId(), server.GetLoggedUserId());
    EXPECT_EQ(pLayer->GetOwnCrest()->GetMainDataId(), server.GetLoggedUserProperty("mainDataID"));
    EXPECT_EQ(Label(pLayer, "ptsliga"), L("##IDS_RANK_PTS##"));

    pLayer->ShowRanking(nullptr, 7);
    EXPECT_EQ(Label(pLayer, "playerposition"), "-");
    EXPECT_EQ(RowCount(pLayer), 0);
    EXPECT_EQ(pLayer->GetPages(), 1);
    EXPECT_EQ(Label(pLayer, "actualizacionLbl"), "");
    Player().AddLeaguePoints(1200);
    pLayer->ShowRanking(Rows(3, Clock()), 7);
    EXPECT_EQ(Label(pLayer, "playerposition"), "7");
    EXPECT_EQ(Label(pLayer, "playerptsliga"), GameUtils::FormatNumber(Player().GetLeaguePoints(), 0));
    pLayer->ShowRanking(Rows(3, Clock()), 0);
    EXPECT_EQ(Label(pLayer, "playerposition"), "-");
}

// The refresh line counts whole days since the refresh whatever the device's time zone: a refresh an hour ago
// reads today with its UTC clock time even west of UTC.
TEST_F(CRankingMainLayerGLTest, TheRefreshLineCountsWholeDaysInAnyTimeZone)
{
    const char* szOldZone = std::getenv("TZ");
    const std::string strOldZone = szOldZone != nullptr ? szOldZone : "";
    setenv("TZ", "EST5", 1);
    tzset();
    const int32_t nUpdate = 20000 * kDay + 9 * 3600 + 5 * 60;
    struct Case
    {
        const char* name;
        int64_t nNow;
        int32_t nUpdate;
        std::string text;
    };
    const std::string strClock = "09:05";
    const Case cases[] = {
        {"an hour ago", nUpdate + 3600, nUpdate, "Updated today at " + strClock + " UTC"},
        {"just under a day", nUpdate + kDay - 1, nUpdate, "Updated today at " + strClock + " UTC"},
        {"yesterday", nUpdate + kDay + 60, nUpdate, "Updated yesterday at " + strClock + " UTC"},
        {"three days", nUpdate + 3 * kDay + 60, nUpdate, "Updated 3 days ago"},
        {"ahead of the clock", nUpdate - 600, nUpdate, "Updated today at " + strClock + " UTC"},
        {"never", nUpdate, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRankingMainLayer::RefreshText(c.nUpdate, c.nNow), c.text) << c.name;
    if (szOldZone != nullptr)
        setenv("TZ", strOldZone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    pLayer->ShowRanking(Rows(1, Clock() - 3 * kDay - 60), 0);
    EXPECT_EQ(Label(pLayer, "actualizacionLbl"), "Updated 3 days ago");
}

// The screens whose visits were reported to the quests.
using SVisits = city_test::SScreenVisits;

// Each opening reports the visit as screen 5; a screen opened again from the pool starts on page 1.
TEST_F(CRankingMainLayerGLTest, EachOpeningIsReportedAndStartsOnTheFirstPage)
{
    SVisits visits;
    TEventListener<CGameCommand*> listener;
    listener.Connect(CGameCmdMgr::OnCommandAdded, {&visits, &SVisits::On});
    CLogCapture log;
    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CRankingMainLayer"));
    EXPECT_EQ(Label(pLayer, "ranking"), L("##IDS_RANK_TABLE_RANK##"));
    pLayer->ShowRanking(Rows(60, Clock()), 0);
    pLayer->OnNext();
    EXPECT_EQ(pLayer->GetPage(), 2);
    City()->PopToFirstLayer();
    Settle();
    pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetPage(), 1);
    EXPECT_EQ(visits.screens, (std::vector<int>{CQuestMgr::kScreenRanking, CQuestMgr::kScreenRanking}));
}
} // namespace
