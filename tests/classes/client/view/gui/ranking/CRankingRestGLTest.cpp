#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/account/AccountTestSupport.h"

namespace
{
// The ranking screen on the REST back end against the loopback peer, whose leaderboard of the player's world the
// test writes.
class CRankingRestGLTest : public account_test::RestScreensGLTest
{
protected:
    // The world's leaderboard on the peer holds the rows (the one the start made, if any, is replaced), and the
    // ranking is read from it again, the device's copy forgotten.
    void RefreshFromThePeer(const std::string& strRows)
    {
        std::string strStored;
        ASSERT_TRUE(Loopback().Control("GET", "entities/occ/ranking", "", &strStored));
        CJson::Ptr stored = CJson::Parse(strStored);
        const cJSON* pFirst = cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(stored.get(), "entities"), 0);
        const char* szID = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pFirst, "id"));
        ASSERT_TRUE(Loopback().Seed("occ", "ranking",
                                    R"({"id":")" + std::string(szID != nullptr ? szID : "ranking-1") +
                                        R"(","universe":")" + Main().GetGameWorld() + R"(","update":)" +
                                        std::to_string(Clock()) + R"(,"version":1,"rankingDatas":[)" + strRows + "]}"));
        Store().SetString("rankingJson", "");
        CKeloLatentResult* pRefresh = CGameWorld::GetRankingMgr()->RefreshRanking();
        ASSERT_NE(pRefresh, nullptr);
        Until([pRefresh] { return pRefresh->IsReady(); });
    }
    // The screen as the footer's ranking button opens it.
    static CRankingMainLayer* Open()
    {
        auto* pLayer = CityScreens::Push<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo());
        return pLayer;
    }
};

// A player of the leaderboard whose nick and club name run to 100,000 characters: the ranking opens with his row,
// both cut to what a player can choose.
TEST_F(CRankingRestGLTest, ARowWithALongNickAndClubNameShowsThemCut)
{
    const std::string strLong(100000, 'W');
    RefreshFromThePeer(R"({"id":"m-long","userID":"u-long","nick":")" + strLong + R"(","universe":")" +
                       Main().GetGameWorld() + R"(","leaguePoints":900,"profile":{"teamName":")" + strLong + R"("}})");
    CRankingMainLayer* pLayer = Open();
    ASSERT_NE(pLayer, nullptr);
    Settle();
    auto* pRow = dynamic_cast<CRankingSlot*>(pLayer->GetList()->GetSlot(0));
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->GetUserId(), "u-long");
    EXPECT_EQ(Text(pRow->GetNickLabel()), std::string(15, 'W'));
    EXPECT_EQ(Text(pRow->GetClubLabel()), std::string(20, 'W'));
}
} // namespace
