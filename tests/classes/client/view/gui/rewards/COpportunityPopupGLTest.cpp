#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/platform/linux/Ads_linux.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGameRandomizer.h"
#include "extensions/GUI/SGControlButton.h"

#include <cjson/cJSON.h>

#include <deque>
#include <string>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
constexpr int kTicketsZone = 2;
constexpr int kTickets = 102;

class COpportunityPopupGLTest : public shop_test::ShopAdsGLTest
{
protected:
    // The tickets' rewarded video zone, with a video ready or not.
    void EnableVideos(bool bReady) { ShopAdsGLTest::EnableVideos(kTicketsZone, bReady); }
    // The tickets offered; what the offer answers (kept until the popups are gone).
    TValueCapture<int>& ShowTickets()
    {
        COpportunityPopup::TOPInitInfo info;
        info.pack = CGameContentMgr::FindDef<CShopPackDef>(1020);
        info.zone = kTicketsZone;
        TValueCapture<int>& answer = m_answers.emplace_back();
        answer.Listen(COpportunityPopup::Show(info));
        Settle();
        return answer;
    }
    static COpportunityPopup* Popup() { return TopAs<COpportunityPopup>(); }
    // A pack of accelerators that may be offered for a video, whose power-up saves that many seconds.
    static void AllowAccelerator(int32_t nPack, int32_t nSeconds)
    {
        AllowAds(nPack);
        const auto* pPack = CGameContentMgr::GetInstance()->GetDef<CShopPackDef>(nPack);
        // The accelerator lasts as long as its power-up's modifier says.
        const auto* pPowerup = CGameContentMgr::GetInstance()->GetDef<CPowerupDef>(pPack->GetObjectId());
        ASSERT_NE(nullptr, pPowerup);
        auto* pModifier = CGameContentMgr::GetInstance()->GetModifierDef(pPowerup->GetModifier());
        cJSON* pJson = pModifier->Save();
        cJSON_ReplaceItemInObject(pJson, "val", cJSON_CreateNumber(nSeconds));
        ASSERT_TRUE(pModifier->Load(pJson));
        cJSON_Delete(pJson);
    }
    // Seeds the game's randomizer so that its next draw from 0 to 100 is at most (or above) the limit.
    static void NextDraw(bool bAtMost, int nLimit)
    {
        for (uint32_t uSeed = 1;; ++uSeed)
        {
            CGameRandomizer probe;
            probe.SetState(uSeed);
            if ((probe.GetRandomInt(0, 100) <= nLimit) == bAtMost)
                return CGameRandomizer::GetInstance()->SetState(uSeed);
        }
    }

    std::deque<TValueCapture<int>> m_answers;
};

// The offer shows the pack, its price and the zone's text; the video button follows the video's availability.
TEST_F(COpportunityPopupGLTest, ThePopupShowsThePackAndTheVideoWhenReady)
{
    for (bool bReady : {true, false})
    {
        EnableVideos(bReady);
        TValueCapture<int>& answer = ShowTickets();
        COpportunityPopup* pPopup = Popup();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->GetPrice(), 5);
        EXPECT_EQ(pPopup->GetQuantity(), 3);
        EXPECT_EQ(pPopup->GetVideoButton()->GetControlButton()->isEnabled(), bReady);
        EXPECT_EQ(pPopup->GetCurrentTimeline(), bReady ? "video" : "novideo");
        pPopup->OnClose();
        Settle();
        EXPECT_TRUE(answer.Done());
        EXPECT_EQ(answer.value, 0);
    }
}

// A second offer while one is open fails at once and opens nothing.
TEST_F(COpportunityPopupGLTest, ASecondOfferWhileOneIsOpenFails)
{
    TValueCapture<int>& first = ShowTickets();
    TValueCapture<int>& second = ShowTickets();
    EXPECT_TRUE(second.Failed(-1));
    EXPECT_EQ(City()->GetStackSize(), 2u);
    EXPECT_EQ(first.nCalls, 0);
}

// Paid with gems: the tickets given and the answer is the item once the purchase is done; a dropped purchase closes
// the popup with 0; without gems the premium shop opens over the popup, which stays.
TEST_F(COpportunityPopupGLTest, PayingAnswersTheItemOnlyWhenDone)
{
    const int32_t nTickets = Player().GetTickets();
    TValueCapture<int>& paid = ShowTickets();
    Popup()->OnPay();
    ASSERT_TRUE(StepUntil([&] { return paid.nCalls == 1; }));
    EXPECT_TRUE(paid.Done());
    EXPECT_EQ(paid.value, kTickets);
    EXPECT_EQ(Player().GetTickets(), nTickets + 3);
    Settle();
    EXPECT_EQ(City()->GetStackSize(), 1u);

    TValueCapture<int>& dropped = ShowTickets();
    Popup()->OnPay();
    DropCommands();
    Settle();
    EXPECT_TRUE(dropped.Done());
    EXPECT_EQ(dropped.value, 0);
    EXPECT_EQ(City()->GetStackSize(), 1u);

    Player().AddPremium(-Player().GetPremium());
    TValueCapture<int>& poor = ShowTickets();
    COpportunityPopup* pPopup = Popup();
    pPopup->OnPay();
    Settle();
    EXPECT_NE(TopAs<CPremiumShopPopUp>(), nullptr);
    EXPECT_EQ(poor.nCalls, 0);
    EXPECT_EQ(City()->GetStackSize(), 3u);
}

// A watched and rewarded video gives the pack free; an unrewarded one leaves the popup and lets go of the reward
// listener when it closes.
TEST_F(COpportunityPopupGLTest, ARewardedVideoGivesThePackFree)
{
    EnableVideos(true);
    const int32_t nGems = Player().GetPremium();
    const int32_t nTickets = Player().GetTickets();
    TValueCapture<int>& rewarded = ShowTickets();
    Popup()->OnWatch();
    ASSERT_TRUE(StepUntil([&] { return rewarded.nCalls == 1; }));
    EXPECT_EQ(rewarded.value, kTickets);
    EXPECT_EQ(Player().GetTickets(), nTickets + 3);
    EXPECT_EQ(Player().GetPremium(), nGems);
    Settle();

    m_controller.GetStandInConfig().adRewarded = false;
    EnableVideos(true);
    TValueCapture<int>& unrewarded = ShowTickets();
    COpportunityPopup* pPopup = Popup();
    pPopup->OnWatch();
    Frames(5);
    EXPECT_EQ(Top(), pPopup);
    EXPECT_TRUE(pPopup->IsAwaitingReward());
    EXPECT_EQ(pPopup->GetCurrentTimeline(), "novideo");
    EXPECT_EQ(m_ads.OnAdRewarded.GetListenerCount(), 1u);
    pPopup->OnClose();
    Settle();
    EXPECT_EQ(unrewarded.value, 0);
    EXPECT_EQ(m_ads.OnAdRewarded.GetListenerCount(), 0u);
    // A reward that comes late reaches no popup and gives nothing.
    m_ads.OnAdRewarded.Fire(&m_ads);
    Settle();
    EXPECT_EQ(Player().GetTickets(), nTickets + 3);
}

struct SDurationCase
{
    const char* name;
    int nSeconds;
    bool bDrawPasses;
    bool bOffered;
};

class COpportunityDurationTest : public COpportunityPopupGLTest, public testing::WithParamInterface<SDurationCase>
{
};

// An accelerator is offered only for waits from 60 s to 10 h, when the draw passes the player definition's odds,
// and only an accelerator long enough.
TEST_P(COpportunityDurationTest, TheAcceleratorOfferKeepsToItsBounds)
{
    AllowAccelerator(1030, 36000);
    const int nOdds = CGameContentMgr::GetInstance()->GetPlayerDef()->GetProbOppAccelerator();
    NextDraw(GetParam().bDrawPasses, nOdds);
    COpportunityPopup::TResult* pResult = COpportunityPopup::OfferForDuration(GetParam().nSeconds);
    Settle();
    EXPECT_EQ(pResult != nullptr, GetParam().bOffered);
    if (GetParam().bOffered)
    {
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->GetPack()->GetID(), 1030);
    }
}

INSTANTIATE_TEST_SUITE_P(Durations, COpportunityDurationTest,
                         testing::Values(SDurationCase{"FiftyNineSeconds", 59, true, false},
                                         SDurationCase{"OneMinute", 60, true, true},
                                         SDurationCase{"TenHours", 36000, true, true},
                                         SDurationCase{"TenHoursAndASecond", 36001, true, false},
                                         SDurationCase{"TheDrawFails", 600, false, false}),
                         [](const testing::TestParamInfo<SDurationCase>& info)
                         { return std::string(info.param.name); });

// An accelerator shorter than the wait is not offered.
TEST_F(COpportunityPopupGLTest, AnAcceleratorShorterThanTheWaitIsNotOffered)
{
    AllowAccelerator(1030, 600);
    NextDraw(true, 0);
    EXPECT_EQ(COpportunityPopup::OfferForDuration(601), nullptr);
    EXPECT_NE(COpportunityPopup::OfferForDuration(600), nullptr);
}
} // namespace
