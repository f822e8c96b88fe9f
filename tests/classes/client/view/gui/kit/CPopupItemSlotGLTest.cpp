#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"

#include <map>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
constexpr int kTicketsZone = 2;
constexpr int32_t kFewTickets = 1020;  // 3 tickets
constexpr int32_t kManyTickets = 1021; // 10 tickets

class CPopupItemSlotGLTest : public shop_test::ShopAdsGLTest
{
protected:
    // The tickets' list, both packs of it offered for a video; its rows by pack.
    std::map<int32_t, CPopupItemSlot*> ShowTickets()
    {
        AllowAds(kManyTickets);
        EnableVideos(kTicketsZone, true);
        (void)CListPopUp::Show("##IDS_RES_TICKETS##", 1, 1, CPopupItemSlot::kBuyRow);
        Settle();
        std::map<int32_t, CPopupItemSlot*> rows;
        auto* pPopup = TopAs<CListPopUp>();
        for (int i = 0; pPopup != nullptr && i < pPopup->GetList()->GetList()->GetSlotCount(); ++i)
            if (auto* pRow = dynamic_cast<CPopupItemSlot*>(pPopup->GetList()->GetList()->GetSlot(i)))
                rows[pRow->GetPack()->GetID()] = pRow;
        return rows;
    }
};

// A video pays the row that showed it, once: a row whose own video gave nothing is not paid for another row's, and a
// reward that comes after the list has closed pays nobody.
TEST_F(CPopupItemSlotGLTest, AVideoPaysOnlyTheRowThatShowedItOnce)
{
    std::map<int32_t, CPopupItemSlot*> rows = ShowTickets();
    ASSERT_EQ(2u, rows.size());
    CPopupItemSlot* pFew = rows[kFewTickets];
    CPopupItemSlot* pMany = rows[kManyTickets];
    const int32_t nTickets = Player().GetTickets();
    const int32_t nGems = Player().GetPremium();

    m_controller.GetStandInConfig().adRewarded = false;
    pFew->OnVideo();
    Frames(5);
    EXPECT_EQ(nTickets, Player().GetTickets());
    EXPECT_TRUE(pFew->IsWaitingForVideo());

    m_controller.GetStandInConfig().adRewarded = true;
    EnableVideos(kTicketsZone, true);
    pMany->OnVideo();
    ASSERT_TRUE(StepUntil([&] { return Player().GetTickets() != nTickets; }));
    Settle();
    EXPECT_EQ(nTickets + 10, Player().GetTickets());
    EXPECT_EQ(nGems, Player().GetPremium());
    EXPECT_EQ(nullptr, TopAs<CListPopUp>());
    EXPECT_EQ(0u, m_ads.OnAdRewarded.GetListenerCount());

    m_ads.OnAdRewarded.Fire(&m_ads);
    Settle();
    EXPECT_EQ(nTickets + 10, Player().GetTickets());
    EXPECT_EQ(0, Blocks());
}

// A row the player cannot pay opens the coins' list over its own list, which keeps waiting for its answer; both close
// and give their input back.
TEST_F(CPopupItemSlotGLTest, ARowThePlayerCannotPayOpensTheCoinsListOverItsOwn)
{
    std::map<int32_t, CPopupItemSlot*> rows = ShowTickets();
    ASSERT_FALSE(rows.empty());
    auto* pTickets = TopAs<CListPopUp>();
    ASSERT_NE(pTickets, nullptr);
    Player().AddCoins(-Player().GetCoins());
    Player().AddPremium(-Player().GetPremium());

    rows.begin()->second->OnCoinButton();
    Settle();
    auto* pCoins = TopAs<CListPopUp>();
    ASSERT_NE(pCoins, nullptr);
    EXPECT_NE(pCoins, pTickets);
    EXPECT_EQ(Text(pCoins->GetTitle()), GameUtils::Localize("##IDS_RES_MONEDA##"));
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, CListPopUp::GetResult()->GetState());

    ScreenKit::RemoveFromCity(pCoins);
    Settle();
    EXPECT_EQ(pTickets, TopAs<CListPopUp>());
    ScreenKit::RemoveFromCity(pTickets);
    Settle();
    EXPECT_EQ(nullptr, TopAs<CListPopUp>());
    EXPECT_EQ(0, Blocks());
}
} // namespace
