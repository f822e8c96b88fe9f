#include "classes/client/system/CGameService.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/IAchievementPresenter.h"
#include "classes/client/view/gui/scenes/ICityPendingPopups.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/textures/SGTextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using framework_test::CProbeLayer;
using framework_test::Info;

namespace
{
// Keeps each notification up until the test closes it.
class CRecordingPresenter : public IAchievementPresenter
{
public:
    bool Present(const CGameObjectDef* pDef) override
    {
        presented.push_back(pDef);
        return true;
    }
    std::vector<const CGameObjectDef*> presented;
};

// A screen or popup that says how the header looks while it is on top.
class CConfigLayer : public CProbeLayer, public ICityHeaderConfigurator
{
public:
    static CConfigLayer* Make(CSceneLayer::TLayerInfo info, int nMode, bool bFooter = false)
    {
        auto* pLayer = new CConfigLayer();
        pLayer->autorelease();
        pLayer->m_info = info;
        pLayer->m_config.mode = nMode;
        pLayer->m_config.boostFooterShown = bFooter;
        (void)pLayer->Init(CSceneLayer::TInitInfo(true, false));
        return pLayer;
    }
    THeaderConfig GetHeaderConfig() override { return m_config; }
    THeaderConfig m_config;
};

// The city's bottom layer as far as the scene asks it: the check of its pending popups.
class CCityProbe : public CProbeLayer, public ICityPendingPopups
{
public:
    void CheckPendingPopups() override { ++m_nChecks; }
    int m_nChecks = 0;
};

class CProbeCityScene : public CCityScene
{
public:
    CSceneLayer* CreateFirstLayer() override
    {
        (void)CCityScene::CreateFirstLayer();
        m_pCityLayer = new CCityProbe();
        m_pCityLayer->autorelease();
        (void)m_pCityLayer->Init(CSceneLayer::TInitInfo(true, false));
        return m_pCityLayer;
    }
    CCityProbe* m_pCityLayer = nullptr;
};

class CCitySceneGLTest : public framework_test::BundleFrameworkGLTest
{
protected:
    void SetUp() override
    {
        BundleFrameworkGLTest::SetUp();
        RunCity(CCityScene::create(CGameScene::TInitInfo()));
    }
    void TearDown() override
    {
        IAchievementPresenter::Register(nullptr);
        m_pDirector->ReplaceScene(CGameScene::create());
        sg2d::SGDirector::sharedDirector()->mainLoop();
        // The city's preloaded effects stay loaded until the services shut down.
        SWFLoader::PurgeAll();
        BundleFrameworkGLTest::TearDown();
    }
    void RunCity(CCityScene* pCity)
    {
        m_pCity = pCity;
        m_pDirector->RunWithScene(m_pCity);
        sg2d::SGDirector::sharedDirector()->mainLoop();
        Frame();
    }
    CHeaderCompMain* Header() const { return m_pCity->GetHeader(); }

    // Constructed first: the scene hears its save events.
    CGameService m_service;
    CCityScene* m_pCity = nullptr;
    CAchievementDef m_first;
    CAchievementDef m_second;
    CItemDef m_item;
};

TEST_F(CCitySceneGLTest, TheCityIsOnTopOnlyWithNothingOverIt)
{
    EXPECT_EQ(CCityScene::GetCurrent(), m_pCity);
    EXPECT_TRUE(CCityScene::IsCityOnTop());
    framework_test::CProbeLayer* pPopup = framework_test::CProbeLayer::Make(framework_test::Info(false, 1, 0));
    m_pCity->PushLayer(pPopup);
    Frames(0.5f);
    EXPECT_FALSE(CCityScene::IsCityOnTop());
    m_pCity->PopTopLayer();
    Frames(0.5f);
    EXPECT_TRUE(CCityScene::IsCityOnTop());
}

using CCityPreloadGLTest = framework_test::BundleFrameworkGLTest;

// The shipped textures the city preloads, loaded in the formats its entries ask. The building sheets are asked for
// in a compressed format, which decoded pixels cannot take: they are drawn so that 16 bits a pixel keep them whole.
TEST_F(CCityPreloadGLTest, ShippedTexturesTakeTheFormatsTheEntriesAsk)
{
    struct STexture
    {
        const char* szImage;
        sg2d::SGTexture2DPixelFormat eAsked;
        sg2d::SGTexture2DPixelFormat eMade;
    };
    const STexture kTextures[] = {
        {"GUI/Gui_icons.png", sg2d::kSGTexture2DPixelFormat_RGBA8888, sg2d::kSGTexture2DPixelFormat_RGBA8888},
        {"GUI/cardFlow.png", sg2d::kSGTexture2DPixelFormat_RGBA4444, sg2d::kSGTexture2DPixelFormat_RGBA4444},
        {"city/cityBg.JPG", sg2d::kSGTexture2DPixelFormat_RGB565, sg2d::kSGTexture2DPixelFormat_RGB565},
        {"city/Models/buildings_01.png", sg2d::kSGTexture2DPixelFormat_PVRTC4, sg2d::kSGTexture2DPixelFormat_RGBA4444},
        {"city/Models/buildings_02.png", sg2d::kSGTexture2DPixelFormat_PVRTC4, sg2d::kSGTexture2DPixelFormat_RGBA4444},
    };
    sg2d::SGTextureCache* pCache = sg2d::SGTextureCache::sharedTextureCache();
    for (const STexture& texture : kTextures)
    {
        SCOPED_TRACE(texture.szImage);
        const std::string strPath = sg2d::SGFileUtils::sharedFileUtils()->fullPathFromRelativePath(texture.szImage);
        pCache->removeTextureForKey(strPath.c_str());
        sg2d::SGTexture2D::setDefaultAlphaPixelFormat(texture.eAsked);
        sg2d::SGTexture2D* pTexture = pCache->addImage(texture.szImage);
        sg2d::SGTexture2D::setDefaultAlphaPixelFormat(sg2d::kSGTexture2DPixelFormat_Default);
        ASSERT_NE(nullptr, pTexture);
        EXPECT_EQ(texture.eMade, pTexture->getPixelFormat());
    }
}

TEST_F(CCitySceneGLTest, WithoutTheScreensRegisteredAPlainLayerKeepsTheCitysPlace)
{
    // The UI framework alone has no class under the city layer's name.
    EXPECT_FALSE(m_pDirector->HasClass(ICityPendingPopups::kLayerName));
    EXPECT_EQ("CSceneLayer", CScreenLog::ClassName(m_pCity->GetTopLayer()));
    EXPECT_TRUE(m_pCity->GetTopLayer()->IsInitialised());
}

TEST_F(CCitySceneGLTest, NotificationsShowOneAtATimeAndOtherDefinitionsAreSkipped)
{
    CRecordingPresenter presenter;
    IAchievementPresenter::Register(&presenter);
    m_pCity->QueueNotify(&m_item);
    m_pCity->QueueNotify(&m_first);
    m_pCity->QueueNotify(&m_second);
    Frame();
    EXPECT_EQ(presenter.presented, std::vector<const CGameObjectDef*>{&m_first});
    EXPECT_TRUE(m_pCity->IsNotifyShowing());
    Frame();
    EXPECT_EQ(presenter.presented.size(), 1u);
    m_pCity->OnNotifyClosed();
    Frame();
    EXPECT_EQ(presenter.presented, (std::vector<const CGameObjectDef*>{&m_first, &m_second}));
    m_pCity->OnNotifyClosed();
    EXPECT_EQ(m_pCity->GetNotifyQueueSize(), 0u);
}

TEST_F(CCitySceneGLTest, WithoutAPresenterTheQueueMovesOn)
{
    m_pCity->QueueNotify(&m_first);
    m_pCity->QueueNotify(&m_second);
    Frame();
    Frame();
    EXPECT_EQ(m_pCity->GetNotifyQueueSize(), 0u);
    EXPECT_FALSE(m_pCity->IsNotifyShowing());
}

TEST_F(CCitySceneGLTest, TheHeaderSitsOnTheScreensLayerOutsideTheStack)
{
    ASSERT_NE(nullptr, Header());
    EXPECT_EQ(m_pCity->GetScreensLayer(), Header()->getParent());
    EXPECT_EQ(501, Header()->getTouchPriority());
    EXPECT_EQ(1u, m_pCity->GetStackSize());
    EXPECT_NE(Header(), m_pCity->GetTopLayer());
}

// One step of a stack change and the header's mode and footer slide it leaves right after the change began.
struct SHeaderStep
{
    const char* what;
    // "push" a layer of the step, or "pop" the top one.
    bool push;
    int kind;
    int mode;
    bool slideBoth;
    int modeAfter;
    bool footerSliding;
};

TEST_F(CCitySceneGLTest, ScreensConfigureTheHeaderWhenPushedOrUncoveredAndPopupsLeaveIt)
{
    const SHeaderStep steps[] = {
        {"a screen is pushed: its configuration, the footer sliding with slideBoth", true, 3, 2, true, 2, true},
        {"a popup over it changes nothing", true, 1, 3, false, 2, false},
        {"the popup goes: nothing either", false, 0, 0, false, 2, false},
        {"a second screen, no slide", true, 3, 3, false, 3, false},
        {"the second screen goes, sliding: the first one's configuration, its footer sliding in", false, 0, 0, true, 2,
         true},
        {"the first screen goes: the plain city does not configure it", false, 0, 0, false, 2, false},
    };
    std::vector<CSceneLayer::TLayerInfo> infos;
    for (const SHeaderStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (step.push)
        {
            CSceneLayer::TLayerInfo info = Info(step.kind == 3, step.kind, step.slideBoth ? 1 : 0, step.slideBoth);
            // The footer is asked in, so that the slide flag shows in its running action.
            m_pCity->PushLayer(CConfigLayer::Make(info, step.mode, step.kind == 3 && step.mode == 2));
        }
        else
        {
            if (step.slideBoth)
                static_cast<CConfigLayer*>(m_pCity->GetTopLayer())->m_info.slideBoth = true;
            m_pCity->PopTopLayer();
        }
        Frame();
        EXPECT_EQ(step.modeAfter, Header()->GetMode());
        EXPECT_EQ(step.footerSliding, Header()->GetMember("footer")->numberOfRunningActions() > 0);
        Frames(1.0f);
    }
    EXPECT_EQ(1u, m_pCity->GetStackSize());
}

TEST_F(CCitySceneGLTest, AScreenThatHidesTheHeaderHidesItAndACoverSnapshotHidesItWhileItIsUp)
{
    auto* pHidden = CConfigLayer::Make(Info(true, 3, 0), 1);
    pHidden->m_config.visible = false;
    m_pCity->PushLayer(pHidden);
    Frames(0.5f);
    EXPECT_FALSE(Header()->isVisible());
    m_pCity->PopTopLayer();
    m_pCity->PushLayer(CConfigLayer::Make(Info(true, 3, 0), 2));
    Frames(0.5f);
    EXPECT_TRUE(Header()->isVisible());

    CSceneLayer::TLayerInfo snapshot = Info(false, 1, 0);
    snapshot.snapshotBelow = true;
    m_pCity->PushLayer(CProbeLayer::Make(snapshot));
    Frames(0.5f);
    EXPECT_FALSE(Header()->isVisible());
    // The popup goes with its snapshot: the header it hid is back, though a popup does not configure it.
    m_pCity->PopTopLayer();
    Frames(0.5f);
    EXPECT_TRUE(Header()->isVisible());
    // A header a screen hid stays hidden under a snapshot and after it.
    pHidden = CConfigLayer::Make(Info(true, 3, 0), 1);
    pHidden->m_config.visible = false;
    m_pCity->PushLayer(pHidden);
    m_pCity->PushLayer(CProbeLayer::Make(snapshot));
    Frames(0.5f);
    m_pCity->PopTopLayer();
    Frames(0.5f);
    EXPECT_FALSE(Header()->isVisible());
}

// The game service's save events as they come, and the saving indicator's count at each frame's end.
struct SSaveCase
{
    const char* name;
    // 's' a save started, 'f' a save finished, 'x' a save failed, '.' a frame.
    const char* events;
    std::vector<int> shownAfter;
};

class CCitySaveGLTest : public CCitySceneGLTest, public ::testing::WithParamInterface<SSaveCase>
{
};

TEST_P(CCitySaveGLTest, TheSavingIndicatorFollowsTheSavesInFlight)
{
    CSaveGameNotify* pNotify = m_pCity->GetSaveNotify();
    ASSERT_NE(nullptr, pNotify);
    EXPECT_EQ(m_pCity->GetNotifyNode(), pNotify->GetHolder());
    std::vector<int> shown;
    for (const char* p = GetParam().events; *p != '\0'; ++p)
    {
        if (*p == 's')
            m_service.m_evSaveStarted.Fire(true);
        else if (*p == '.')
        {
            Frame();
            shown.push_back(pNotify->GetShowCount());
        }
        else
            m_service.m_evSaveFinished.Fire(*p == 'f');
    }
    EXPECT_EQ(GetParam().shownAfter, shown);
    // Shown at least once, it went under the scene's notify node; never shown, it still waits under the root scene.
    const bool bEverShown = *std::max_element(shown.begin(), shown.end()) > 0;
    EXPECT_EQ(bEverShown, pNotify->getParent() == m_pCity->GetNotifyNode());
}

const SSaveCase kSaveCases[] = {
    {"OneSave", "s.f.", {1, 0}},
    {"AFailedSaveHidesToo", "s.x.", {1, 0}},
    // A save complete at once tells its end before its start: nothing shows and nothing stays.
    {"CompleteAtOnce", "fs.", {0}},
    {"TwoSavesOverlapping", "s.s.f.f.", {1, 2, 1, 0}},
    // The long save keeps the indicator up without a blink.
    {"ACompleteAtOnceSaveInsideALongOne", "s.fs.f.", {1, 1, 0}},
    {"AnEndWithoutAStartIsIgnored", "f.s.f.", {0, 1, 0}},
};
INSTANTIATE_TEST_SUITE_P(Saves, CCitySaveGLTest, ::testing::ValuesIn(kSaveCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CCitySceneGLTest, TheSceneLeavesEveryEventItHeardWhenItGoes)
{
    EXPECT_EQ(1u, m_service.m_evSaveStarted.GetListenerCount());
    EXPECT_EQ(1u, m_service.m_evSaveFinished.GetListenerCount());
    CSaveGameNotify* pNotify = m_pCity->GetSaveNotify();
    pNotify->retain();
    m_service.m_evSaveStarted.Fire(true);
    m_pDirector->ReplaceScene(CGameScene::create());
    sg2d::SGDirector::sharedDirector()->mainLoop();
    Frame();
    EXPECT_EQ(0u, m_service.m_evSaveStarted.GetListenerCount());
    EXPECT_EQ(0u, m_service.m_evSaveFinished.GetListenerCount());
    EXPECT_EQ(0u, CQuestMgr::ms_achievementCompleted.GetListenerCount());
    // The indicator went with the scene: nothing holds it any more and it points at no holder.
    EXPECT_EQ(nullptr, pNotify->getParent());
    EXPECT_EQ(nullptr, pNotify->GetHolder());
    pNotify->release();
    m_service.m_evSaveFinished.Fire(true);
}

// The city over a player record, so that the profile manager's album prizes reach it.
class CCityPrizeGLTest : public CCitySceneGLTest
{
protected:
    void SetUp() override
    {
        m_records = std::make_unique<RecordTest::CRecordEnvironment>();
        CGamePlayerData& player = m_records->NewGame();
        TTeamProfile profile = player.GetProfile();
        profile.teamName = "Brevia CF";
        player.SetProfile(profile);
        CCitySceneGLTest::SetUp();
    }
    void TearDown() override
    {
        CCitySceneGLTest::TearDown();
        m_records.reset();
    }
    std::unique_ptr<RecordTest::CRecordEnvironment> m_records;
};

TEST_F(CCityPrizeGLTest, AlbumPrizesAndAchievementsShareTheQueueUntilTheSceneGoes)
{
    CProfileMgr* pProfiles = CProfileMgr::Get();
    ASSERT_NE(nullptr, pProfiles);
    CRecordingPresenter presenter;
    IAchievementPresenter::Register(&presenter);
    CAlbumPrizeDef prize;
    pProfiles->OnAlbumPrizeWon.Fire(&prize);
    CQuestMgr::ms_achievementCompleted.Fire(&m_first);
    Frame();
    EXPECT_EQ(presenter.presented, std::vector<const CGameObjectDef*>{&prize});
    m_pCity->OnNotifyClosed();
    Frame();
    EXPECT_EQ(presenter.presented, (std::vector<const CGameObjectDef*>{&prize, &m_first}));

    m_pDirector->ReplaceScene(CGameScene::create());
    sg2d::SGDirector::sharedDirector()->mainLoop();
    Frame();
    EXPECT_EQ(0u, pProfiles->OnAlbumPrizeWon.GetListenerCount());
}

TEST_F(CCityPrizeGLTest, TheHeaderStartsWithThePlayersTeamName)
{
    EXPECT_STREQ("Brevia CF", Header()->GetCityNameLabel()->GetMainLabel()->getString());
}

// Back on the bare city the city layer looks for its pending popups, unless another change is already waiting.
struct SPopEndCase
{
    const char* name;
    int screens;
    int pops;
    bool pushAfterPop;
    int checks;
};

class CCityPopEndGLTest : public CCitySceneGLTest, public ::testing::WithParamInterface<SPopEndCase>
{
protected:
    void SetUp() override
    {
        BundleFrameworkGLTest::SetUp();
        m_pProbeCity = new CProbeCityScene();
        (void)m_pProbeCity->Init(CGameScene::TInitInfo());
        m_pProbeCity->autorelease();
        RunCity(m_pProbeCity);
    }
    CProbeCityScene* m_pProbeCity = nullptr;
};

TEST_P(CCityPopEndGLTest, ThePendingPopupsAreCheckedOnTheBareCity)
{
    const SPopEndCase& test = GetParam();
    for (int i = 0; i < test.screens; ++i)
        m_pCity->PushLayer(CProbeLayer::Make(Info(true, i == 0 ? 3 : 1, 0)));
    Frames(0.5f);
    for (int i = 0; i < test.pops; ++i)
        m_pCity->PopTopLayer();
    if (test.pushAfterPop)
        m_pCity->PushLayer(CProbeLayer::Make(Info(false, 1, 0)));
    Frames(1.0f);
    ASSERT_NE(nullptr, m_pProbeCity->m_pCityLayer);
    EXPECT_EQ(test.checks, m_pProbeCity->m_pCityLayer->m_nChecks);
}

const SPopEndCase kPopEndCases[] = {
    {"TheLastScreenGoes", 1, 1, false, 1},
    {"APopupGoesOverAScreen", 2, 1, false, 0},
    {"BothGoInOneFrame", 2, 2, false, 1},
    {"ANewLayerIsAlreadyQueued", 1, 1, true, 0},
};
INSTANTIATE_TEST_SUITE_P(PopEnd, CCityPopEndGLTest, ::testing::ValuesIn(kPopEndCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
