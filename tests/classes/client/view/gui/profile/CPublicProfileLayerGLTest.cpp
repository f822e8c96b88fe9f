#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CMainData.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace
{
// The public profile on a fresh game at the city on the offline back end, which knows no other player.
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
    // The profile on top once its lookups ended.
    CPublicProfileLayer* Loaded()
    {
        Settle();
        auto* pLayer = TopAs<CPublicProfileLayer>();
        if (pLayer == nullptr || !StepUntil([pLayer] { return !pLayer->IsLoading(); }))
            return nullptr;
        Settle();
        return pLayer;
    }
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
    static void TapCrest(CProfileNode* pCrest)
    {
        const sg2d::SGSize size = pCrest->getContentSize();
        const sg2d::SGPoint point = pCrest->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
        sg2d::SGTouch touch;
        touch.setTouchInfo(1, point.x, 480.0f - point.y);
        ASSERT_TRUE(pCrest->sgTouchBegan(&touch, nullptr));
        pCrest->sgTouchEnded(&touch, nullptr);
    }
};

// A player the back end cannot find: the placeholders stay, every button stays off, the chat button and kit stay
// hidden, and the saving indicator is given back; a player below the duel level sees no duel button.
TEST_F(CPublicProfileLayerGLTest, AFailedLookupKeepsThePlaceholdersAndEveryButtonOff)
{
    const int nSaving = Saving();
    CLogCapture log;
    ASSERT_NE(CPublicProfileLayer::Open("", "nobody", "nothing"), nullptr);
    CPublicProfileLayer* pLayer = Loaded();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(Text(pLayer->GetLabel("nivelNumLbl")), "-");
    EXPECT_EQ(Text(pLayer->GetLabel("ptsLigaLbl")), "-");
    EXPECT_EQ(pLayer->GetLeagueLabel()->GetText(), "-");
    EXPECT_EQ(Text(pLayer->GetLabel("trofeosLbl")), L("##IDS_PROFILE_TROPHY##"));
    EXPECT_EQ(Text(pLayer->GetLabel("nivelLbl")), L("##IDS_GEN_LABEL_LEVEL##"));
    EXPECT_FALSE(Enabled(pLayer->GetDuelButton()));
    EXPECT_FALSE(Enabled(pLayer->GetBlockButton()));
    EXPECT_FALSE(Enabled(pLayer->GetMailButton()->GetButton()));
    EXPECT_FALSE(Enabled(pLayer->GetChatButton()->GetButton()));
    EXPECT_FALSE(Shown(pLayer->GetChatButton()));
    EXPECT_FALSE(Shown(pLayer->GetKitBase()));
    EXPECT_FALSE(Shown(pLayer->GetKitHolder()));
    EXPECT_FALSE(Shown(pLayer->GetShieldNotice()));
    EXPECT_FALSE(Shown(pLayer->GetDuelButton()));
    EXPECT_EQ(pLayer->GetCrestHolder()->getChildrenCount(), 0u);
    EXPECT_EQ(Saving(), nSaving);
    EXPECT_EQ(City()->GetInputBlockCount(), 0);
    EXPECT_TRUE(log.Contains("INFO: screen: push CPublicProfileLayer"));
    EXPECT_TRUE(log.Contains("INFO: CPublicProfileLayer: the player's profile could not be found"));
}

// The screen popped at once, its lookup still running, gives its saving indicator back, and the late answer fills
// nothing.
TEST_F(CPublicProfileLayerGLTest, PoppedWhileLookingUpGivesTheIndicatorBack)
{
    const int nSaving = Saving();
    CPublicProfileLayer* pLayer = CPublicProfileLayer::Open("someone", "", "");
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(Saving(), nSaving + 1);
    // Held past its pop, to see that nothing reaches it.
    pLayer->retain();
    City()->PopToFirstLayer();
    Settle();
    Frames(30);
    EXPECT_EQ(Saving(), nSaving);
    EXPECT_FALSE(pLayer->IsLoading());
    EXPECT_EQ(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(City()->GetStackSize(), 1u);
    pLayer->release();
}

// Nothing that names no player opens a profile.
TEST_F(CPublicProfileLayerGLTest, NoNameNoIdsOpensNothing)
{
    CLogCapture log;
    EXPECT_EQ(CPublicProfileLayer::Open("", "", ""), nullptr);
    EXPECT_TRUE(log.Contains("INFO: CPublicProfileLayer::Open(): no player named: nothing to open"));
    EXPECT_EQ(City()->GetStackSize(), 1u);
}

// The player's own profile, opened by his crest on the ranking screen: his data, no duel (level 1), block and mail
// off, his nick in the header.
TEST_F(CPublicProfileLayerGLTest, TheOwnCrestOpensTheOwnProfileWithNothingToDo)
{
    auto* pRanking = CityScreens::Push<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(pRanking, nullptr);
    Settle();
    ASSERT_NE(pRanking->GetOwnCrest(), nullptr);
    TapCrest(pRanking->GetOwnCrest());
    CPublicProfileLayer* pLayer = Loaded();
    ASSERT_NE(pLayer, nullptr);
    const KeloServer::CUserInfo* pUser = KeloServer::CKeloServer::GetInstance()->GetLoggedUser();
    ASSERT_NE(pUser, nullptr);
    EXPECT_EQ(pLayer->GetOpenedWith().userId, pUser->id);
    EXPECT_EQ(pLayer->GetOpenedWith().nick, "");
    ASSERT_NE(pLayer->GetProfile(), nullptr);
    EXPECT_EQ(pLayer->GetNick(), Main().GetNick());
    EXPECT_EQ(pLayer->GetHeaderConfig().cityName, Main().GetNick());
    EXPECT_FALSE(Shown(pLayer->GetDuelButton()));
    EXPECT_FALSE(Enabled(pLayer->GetDuelButton()));
    EXPECT_FALSE(Enabled(pLayer->GetBlockButton()));
    EXPECT_FALSE(Enabled(pLayer->GetMailButton()->GetButton()));
    EXPECT_TRUE(Shown(pLayer->GetKitBase()));
    EXPECT_GT(pLayer->GetCrestHolder()->getChildrenCount(), 0u);
    // The kit lies over the shirt, clear of the league's name below it.
    ASSERT_EQ(pLayer->GetKitHolder()->getChildrenCount(), 1u);
    auto* pKit = static_cast<sg2d::SGNode*>(pLayer->GetKitHolder()->getChildren()->objectAtIndex(0));
    EXPECT_TRUE(profile_test::OverTheShirt(pKit, pLayer->GetKitBase()));
    EXPECT_FALSE(NodeBounds::BoxOf(pKit).Overlaps(NodeBounds::BoxOf(pLayer->GetLeagueLabel())));
}

// The links: a ranking row opens the profile with both ids, the own nick label with the nick and the logged user's
// ids; a row without player opens nothing.
TEST_F(CPublicProfileLayerGLTest, RankingRowsAndNickLabelsOpenTheProfile)
{
    auto* pRanking = CityScreens::Push<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo());
    ASSERT_NE(pRanking, nullptr);
    Settle();
    TapLabel(pRanking->GetLabel("playername"));
    CPublicProfileLayer* pLayer = Loaded();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetOpenedWith().nick, Main().GetNick());
    EXPECT_EQ(pLayer->GetOpenedWith().userId, KeloServer::CKeloServer::GetInstance()->GetLoggedUser()->id);
    City()->PopTopLayer();
    Settle();

    CRankingSlot::TRSInfo row;
    row.position = "1";
    row.userId = "user-1";
    row.mainDataId = "main-1";
    auto* pSlot = dynamic_cast<CRankingSlot*>(pRanking->GetList()->AddSlot(row, false));
    ASSERT_NE(pSlot, nullptr);
    pSlot->OnTapped();
    pLayer = Loaded();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->GetOpenedWith().nick, "");
    EXPECT_EQ(pLayer->GetOpenedWith().userId, "user-1");
    EXPECT_EQ(pLayer->GetOpenedWith().mainDataId, "main-1");
    City()->PopTopLayer();
    Settle();

    CRankingSlot::TRSInfo empty;
    empty.position = "2";
    auto* pEmpty = dynamic_cast<CRankingSlot*>(pRanking->GetList()->AddSlot(empty, false));
    ASSERT_NE(pEmpty, nullptr);
    pEmpty->OnTapped();
    Settle();
    EXPECT_EQ(TopAs<CRankingMainLayer>(), pRanking);
}
} // namespace

namespace
{
using TextsInLanguage::CTextsIn;
using TextsInLanguage::kLanguages;

// The trophies' caption reads whole on its own line in every language: on the screen, clear of the trophy frames
// under it and of the league points and level above it.
TEST_F(CPublicProfileLayerGLTest, TheTrophiesCaptionStandsClearOfItsNeighboursInEveryLanguage)
{
    for (const TextsInLanguage::SLanguage& language : kLanguages)
    {
        CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show()) << language.szName;
        ASSERT_NE(CPublicProfileLayer::Open("", "nobody", "nothing"), nullptr) << language.szName;
        CPublicProfileLayer* pLayer = Loaded();
        ASSERT_NE(pLayer, nullptr) << language.szName;
        CShadowLabel* pCaption = pLayer->GetLabel("trofeosLbl");
        ASSERT_NE(pCaption, nullptr);
        const NodeBounds::SBox caption = NodeBounds::TextBox(pCaption);
        ASSERT_FALSE(caption.IsEmpty()) << language.szName;
        EXPECT_TRUE(caption.Inside(NodeBounds::ScreenBox())) << language.szName << " " << caption;
        EXPECT_TRUE(NodeBounds::ShowsWholeText(pCaption->GetMainLabel())) << language.szName;
        for (int i = 0; i < CPublicProfileLayer::kTrophies; ++i)
        {
            const NodeBounds::SBox frame = NodeBounds::BoxOf(pLayer->GetTrophy(i));
            EXPECT_FALSE(frame.Overlaps(caption)) << language.szName << " trophy " << i << " " << frame;
        }
        for (const char* szAbove : {"ptsLigaLbl", "nivelNumLbl", "nivelLbl"})
        {
            const NodeBounds::SBox above = NodeBounds::TextBox(pLayer->GetLabel(szAbove));
            EXPECT_FALSE(above.Overlaps(caption)) << language.szName << " " << szAbove << " " << above;
        }
        City()->PopToFirstLayer();
        Settle();
    }
}
} // namespace
