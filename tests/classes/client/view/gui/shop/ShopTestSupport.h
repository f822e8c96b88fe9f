#pragma once

#include "BrevCore/paymentsnative/CStandInStore.h"
#include "BrevCore/paymentsnative/PaymentsNative.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/platform/linux/Ads_linux.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/system/platform/linux/CMetrics_linux.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/CEngineGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/COffersMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

namespace shop_test
{
// The end of an offer that never ends.
constexpr int32_t kNever = 2147483647;

// A fresh game on the offline back end, started as the player starts it (past the first tutorial) up to the city,
// with the shipped content, the stand-in store, the English texts and the definitions' icons; frames and touches are
// driven by hand.
class ShopGLTest : public CStartupSceneGLTest
{
protected:
    void SetUp() override
    {
        // The server's clock stands still unless a test moves it.
        Clock() = StartTime();
        KeloServer::CKeloServer::SetLocalClock([]() -> int64_t { return Clock(); });
        // Purchases are verified by the analytics' stand-in, as the shipped services file has it.
        AppController::SetRef(&m_controller);
        m_controller.GetStandInConfig().txVerification = 1;
        (void)m_analytics.Init();
        CMetrics::SetInstance(&m_analytics);
        CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
        CLocalizationMgr::SetInstance(&m_texts);
        ASSERT_TRUE(m_texts.Init());
        IGameGraphics::Register(&m_graphics);
        CStartupSceneGLTest::SetUp();
        if (Language() >= 0)
        {
            // As the settings choose it, before the game starts.
            m_config.m_localConfig.device_settings.language = Language();
            ASSERT_TRUE(m_texts.Init());
        }
        ChooseBackEnd();
        CStartupScene::SetSkipFirstRun(SkipsFirstRun());
        (void)RunStartup();
        ASSERT_TRUE(RunUntil(
            []
            {
                return CityRunning() && CCityScene::GetCurrent()->GetStackSize() == 1 &&
                       !CCityScene::GetCurrent()->HasPendingRequests();
            }));
        GlView().setTouchDelegate(sg2d::SGDirector::sharedDirector()->getTouchDispatcher());
    }
    void TearDown() override
    {
        GlView().setTouchDelegate(nullptr);
        CStartupScene::SetSkipFirstRun(false);
        CStartupSceneGLTest::TearDown();
        IGameGraphics::Register(nullptr);
        CLocalizationMgr::SetInstance(nullptr);
        CMetrics::SetInstance(nullptr);
        (void)m_analytics.Shutdown();
        AppController::SetRef(nullptr);
        KeloServer::CKeloServer::SetLocalClock(nullptr);
    }

    // A player past the first tutorial, as the running game's --skip-first-run makes one; otherwise the city starts
    // the first tutorial.
    virtual bool SkipsFirstRun() const { return true; }
    // The language the settings choose (0 English, 1 Spanish, 2 Chinese, 3 German); -1 leaves the system's.
    virtual int Language() const { return -1; }
    // The offline back end with the faults of m_faults.
    virtual bool UsesFaultyServer() const { return false; }
    // Picks the back end the game starts on, before it starts.
    virtual void ChooseBackEnd()
    {
        if (UsesFaultyServer())
            UseFaultyServer();
    }

    // The server clock the game starts at.
    virtual int32_t StartTime() const { return static_cast<int32_t>(std::time(nullptr)); }
    static int32_t& Clock()
    {
        static int32_t nClock = 0;
        return nClock;
    }
    // Moves the server's clock, then runs a second of frames, so that every tickable is ticked.
    void Advance(int32_t nSeconds)
    {
        Clock() += nSeconds;
        Frames(61);
    }
    // The command manager lets every command on its way go, as a start-over does: who waits hears it failed.
    static void DropCommands()
    {
        CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance();
        (void)pCommands->Stop();
        pCommands->Start();
    }

    sg2d_test::NoSurfaceView& GlView() { return framework_test::FrameworkGLTest::m_view; }
    static CCityScene* City() { return CCityScene::GetCurrent(); }
    static CSceneLayer* Top() { return City() != nullptr ? City()->GetTopLayer() : nullptr; }
    template <class T> static T* TopAs() { return dynamic_cast<T*>(Top()); }
    static CGamePlayerData& Player() { return *ScreenKit::PlayerData(); }
    static CGamePlayer& PlayerObject() { return *ScreenKit::Player(); }
    static COffersMgr& Offers() { return *ScreenKit::Offers(); }
    static CMainData& Main() { return *ScreenKit::MainData(); }
    static std::string Text(CShadowLabel* pLabel)
    {
        return pLabel != nullptr ? pLabel->GetMainLabel()->getString() : "<none>";
    }
    // The text the game shows for a text id.
    static std::string L(const std::string& strTextId) { return IGameLocalization::Get().Localize(strTextId); }

    // Frames of the game service and the scene, until nothing is queued on the city (at most the given number).
    void Settle(int nMaxFrames = 120)
    {
        (void)StepUntil(
            [] { return City() == nullptr || (!City()->HasPendingRequests() && !City()->IsTransitionRunning()); },
            nMaxFrames);
    }
    // One frame: the store's thread and the stand-in services answer, then the game and the scene run.
    void Step()
    {
        if (BrevCoreLib::PaymentsNative* pGlue = BrevCoreLib::PaymentsNative::getSingleton())
            pGlue->getStore().WaitIdle();
        m_controller.Pump();
        (void)RunUntil([] { return false; }, 1);
    }
    void Frames(int nFrames)
    {
        for (int i = 0; i < nFrames; ++i)
            Step();
    }
    template <typename Predicate> bool StepUntil(Predicate predicate, int nMaxFrames = 600)
    {
        for (int i = 0; i < nMaxFrames && !predicate(); ++i)
            Step();
        return predicate();
    }
    // The screen pushed on the city, settled.
    template <class T> T* Open(const char* szName, const CSceneLayer::TInitInfo& info)
    {
        T* pLayer = ScreenKit::Open<T>(szName, info);
        Settle();
        return pLayer;
    }

    void Touch(int nPhase, float x, float y)
    {
        int nId = 1;
        float fx = x, fy = 480.0f - y;
        if (nPhase == 0)
            GlView().handleTouchesBegin(1, &nId, &fx, &fy);
        else if (nPhase == 1)
            GlView().handleTouchesMove(1, &nId, &fx, &fy);
        else
            GlView().handleTouchesEnd(1, &nId, &fx, &fy);
    }
    void TapAt(float x, float y)
    {
        Touch(0, x, y);
        Touch(2, x, y);
    }
    // A tap on the centre of the node as it is drawn (a control button's own box).
    void Tap(sg2d::SGNode* pNode)
    {
        ASSERT_NE(pNode, nullptr);
        sg2d::SGNode* pTarget = pNode;
        if (auto* pButton = dynamic_cast<CCustomButton*>(pNode); pButton != nullptr && pButton->GetControlButton())
            pTarget = pButton->GetControlButton();
        const sg2d::SGSize size = pTarget->getContentSize();
        const sg2d::SGPoint centre = pTarget->convertToWorldSpace(sg2d::SGPoint(size.width / 2, size.height / 2));
        TapAt(centre.x, centre.y);
    }

    static void AddOffer(int32_t nPack, int32_t nPrice, int32_t nEnd = kNever)
    {
        COffersMgr::SOffer offer;
        offer.itemId = nPack;
        offer.offerPrice = nPrice;
        offer.endTime = nEnd;
        Offers().AddOffer(offer);
    }
    // A row of the shop (or the locker) for the pack, on the city so that it ticks and is drawn.
    template <class TRow> static TRow* PackRow(int32_t nPack, bool bLocker = false)
    {
        typename TRow::TSlotInitInfo info;
        info.slotType = TLayoutClassName<TRow>::kName;
        info.item = CGameContentMgr::GetInstance()->GetDef<CItemDef>(nPack);
        info.countItself = bLocker;
        TRow* pRow = ScreenKit::Make<TRow>(info);
        if (pRow != nullptr)
            City()->GetScreensLayer()->addChild(pRow);
        return pRow;
    }

    int Blocks() const { return City() != nullptr ? City()->GetInputBlockCount() : -1; }

    AppController m_controller;
    CMetrics_linux m_analytics;
    CLocalizationMgr m_texts;
    CEngineGameGraphics m_graphics;
};

// The shop's game with the rewarded videos of the stand-in ad service, which plays every video it is asked for.
class ShopAdsGLTest : public ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        Main().SetBoolProp("nonBuyersPopupShown", true);
        Ads::SetPauseHook([] {});
        AdsMgr::SetInstance(&m_ads);
        ASSERT_TRUE(m_ads.Init(&m_adService));
        m_ads.SetPlayerProgress([] { return 10; }, [] { return 10; });
    }
    void TearDown() override
    {
        AdsMgr::SetInstance(nullptr);
        m_ads.Release();
        Ads::SetPauseHook(nullptr);
        ShopGLTest::TearDown();
    }
    // The zone's rewarded videos, with a video ready or not.
    void EnableVideos(int nZone, bool bReady)
    {
        m_ads.SetRuleKind(nZone, 1);
        m_ads.SetZoneEnabled(nZone, true);
        m_controller.GetStandInConfig().adAvailable = bReady;
        m_controller.CheckAdAvailable(AdsMgr::kSecondZoneId);
        m_controller.Pump();
    }
    // The pack may be given for a video.
    static void AllowAds(int32_t nPack)
    {
        auto* pPack = CGameContentMgr::GetInstance()->GetDef<CShopPackDef>(nPack);
        ASSERT_NE(nullptr, pPack);
        cJSON* pJson = pPack->Save();
        cJSON_DeleteItemFromObject(pJson, "adAllowed");
        cJSON_AddBoolToObject(pJson, "adAllowed", true);
        ASSERT_TRUE(pPack->Load(pJson));
        cJSON_Delete(pJson);
    }

    Ads_linux m_adService;
    AdsMgr m_ads;
};
} // namespace shop_test
