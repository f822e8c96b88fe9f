#include "classes/client/view/gui/profile/CPublicProfileLayer.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CMainData.h"

#include "sg2d/touch_dispatcher/SGTouch.h"

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
// The public profile on a fresh game at the city on the offline back end, which finds no other player.
class CPublicProfileLayerGLTest : public shop_test::ShopGLTest
{
protected:
    void TearDown() override
    {
        City()->PopToFirstLayer();
        Settle();
        ShopGLTest::TearDown();
    }
    static int Saving() { return City()->GetSaveNotify()->GetShowCount(); }
    static bool Enabled(CCustomButton* pButton) { return pButton != nullptr && pButton->IsLayoutEnabled(); }
    static bool Shown(sg2d::SGNode* pNode) { return pNode != nullptr && pNode->isVisible(); }
    // Touches the label's text as a finger would.
    static void TapLabel(CShadowLabel* pLabel)
    {
        sg2d::SGLabelTTF* pText = pLabel->GetMainLabel();
        const sg2d::SGSize size = pText->getContentSize();
        const sg2d::SGPoint point = pText->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
        sg2d::SGTouch touch;
        touch.setTouchInfo(1, point.x, 480.0f - point.y);
        ASSERT_TRUE(pLabel->sgTouchBegan(&touch, nullptr));
        pLabel->sgTouchEnded(&touch, nullptr);
    }
};

// A player the back end cannot find: the placeholders stay, every button stays off, the chat button and kit stay
// hidden, and the saving indicator is given back.
TEST_F(CPublicProfileLayerGLTest, AFailedLookupKeepsThePlaceholdersAndEveryButtonOff)
{
    const int nSaving = Saving();
    CLogCapture log;
    CPublicProfileLayer* pLayer = CPublicProfileLayer::Open("", "nobody", "nothing");
    ASSERT_NE(pLayer, nullptr);
    ASSERT_TRUE(StepUntil([pLayer] { return !pLayer->IsLoading(); }));
    Settle();
    EXPECT_EQ(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(Text(pLayer->GetLabel("nivelNumLbl")), "-");
    EXPECT_EQ(Text(pLayer->GetLabel("ptsLigaLbl")), "-");
    EXPECT_EQ(Text(pLayer->GetLabel("trofeosLbl")), L("##IDS_PROFILE_TROPHY##"));
    EXPECT_FALSE(Enabled(pLayer->GetDuelButton()));
    EXPECT_FALSE(Enabled(pLayer->GetBlockButton()));
    EXPECT_FALSE(Enabled(pLayer->GetMailButton()->GetButton()));
    EXPECT_FALSE(Shown(pLayer->GetChatButton()));
    EXPECT_FALSE(Shown(pLayer->GetKitBase()));
    EXPECT_FALSE(Shown(pLayer->GetShieldNotice()));
    EXPECT_EQ(pLayer->GetCrestHolder()->getChildrenCount(), 0u);
    EXPECT_EQ(Saving(), nSaving);
    EXPECT_TRUE(log.Contains("INFO: screen: push CPublicProfileLayer"));
    EXPECT_TRUE(log.Contains("INFO: CPublicProfileLayer: the player's profile could not be found"));
    // A player below the duel level sees no duel button at all.
    EXPECT_FALSE(Shown(pLayer->GetDuelButton()));
}

// The screen popped while its lookup runs gives its saving indicator back, and the late answer fills nothing.
TEST_F(CPublicProfileLayerGLTest, PoppedWhileLookingUpGivesTheIndicatorBack)
{
    const int nSaving = Saving();
    CPublicProfileLayer* pLayer = CPublicProfileLayer::Open("someone", "", "");
    ASSERT_NE(pLayer, nullptr);
    City()->PopToFirstLayer();
    Settle();
    EXPECT_EQ(Saving(), nSaving);
    EXPECT_FALSE(pLayer->IsLoading());
    EXPECT_EQ(pLayer->GetProfile(), nullptr);
}

// Nothing that names no player opens a profile.
TEST_F(CPublicProfileLayerGLTest, NoNameNoIdsOpensNothing)
{
    CLogCapture log;
    EXPECT_EQ(CPublicProfileLayer::Open("", "", ""), nullptr);
    EXPECT_TRUE(log.Contains("INFO: CPublicProfileLayer::Open(): no player named: nothing to open"));
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// The links: a ranking row and its crest open the profile with both ids; the own nick on the ranking screen opens it
// with the nick and the logged user's ids.
TEST_F(CPublicProfileLayerGLTest, RankingRowsCrestsAndNicksOpenTheProfile)
{
    auto* pRanking = dynamic_cast<CRankingMainLayer*>(
        CityScreens::Push(CRankingMainLayer::kName, "CRankingMainLayer", CBaseSGBLayer::TSGBInitInfo()));
    ASSERT_NE(pRanking, nullptr);
    Settle();
    CLogCapture log;
    TapLabel(pRanking->GetLabel("playername"));
    Settle();
    EXPECT_NE(TopAs<CPublicProfileLayer>(), nullptr);
    EXPECT_TRUE(log.Contains("INFO: screen: push CPublicProfileLayer"));
    City()->PopTopLayer();
    Settle();

    CRankingSlot::TRSInfo row;
    row.position = "1";
    row.userId = "user-1";
    row.mainDataId = "main-1";
    const std::string strOpened = "INFO: screen: push CPublicProfileLayer";
    for (int nWay = 0; nWay < 2; ++nWay)
    {
        ASSERT_EQ(TopAs<CRankingMainLayer>(), pRanking) << nWay;
        CLogCapture opened;
        if (nWay == 0)
        {
            auto* pSlot = dynamic_cast<CRankingSlot*>(pRanking->GetList()->AddSlot(row, false));
            ASSERT_NE(pSlot, nullptr);
            pSlot->OnTapped();
        }
        else
        {
            (void)CShadowLabel::OpenProfile({"", row.userId, row.mainDataId});
        }
        Settle();
        EXPECT_TRUE(opened.Contains(strOpened)) << nWay;
        EXPECT_NE(TopAs<CPublicProfileLayer>(), nullptr) << nWay;
        City()->PopTopLayer();
        Settle();
    }
}
} // namespace
