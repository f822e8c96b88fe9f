/*
 * Starts the engine, shows a small scene for a set number of frames and takes it all down again.
 * Run prepares the capture, the surface, the frame driver and the director in that order, then
 * hands over to the application loop. applicationDidFinishLaunching builds the scene, and
 * didDrawFrame pushes the further screens at fixed frame numbers before it passes the frame on to
 * the capture. The view director and the driver are owned here and outlive the loop, so Run has to
 * release them in a set order afterwards.
 */
#include "tests/demo/program/CEngineDemo.h"

#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/core/SWFLoader.h"
#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/platform/linux/SGWindowFrameLoopDriver.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <SDL.h>

#include <cstdio>

#include "tests/demo/program/CDemoAnimations.h"
#include "tests/demo/program/CDemoControls.h"
#include "tests/demo/program/CDemoEffectsLayer.h"
#include "tests/demo/program/CDemoLayouts.h"
#include "tests/demo/program/CDemoNodes.h"
#include "tests/demo/program/CDemoScreenLayer.h"
#include "tests/demo/program/CDemoTouchMarker.h"
#include "tests/demo/program/CDemoWidgetsLayer.h"
#include "tests/demo/registry/CDemoLayoutClasses.h"

namespace
{
// The sheet the scene's sprites come from, and three of its frames.
const char* const kSheet = "GUI/Gui_game.plist";
// AddMovingSprites walks exactly three entries, so this list and its loop bound have to change
// together.
const char* const kSpriteFrames[] = {"grpEsp_icongoldleague@2x.png", "grpEsp_iconsilverleague@2x.png",
                                     "grpEsp_iconbronzeleague@2x.png"};

// Sprites that travel along the bottom and top bands, leaving the middle to the touch marker. A frame the sheet
// lacks is logged by the sprite and left out.
void AddMovingSprites(sg2d::SGNode* pScene)
{
    // The frames must be in the cache before the sprites below look them up by name.
    sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    for (int i = 0; i < 3; ++i)
    {
        sg2d::SGSprite* pShape = sg2d::SGSprite::createWithSpriteFrameName(kSpriteFrames[i]);
        if (pShape == nullptr)
            continue;
        // The sheets are drawn at two pixels a point; the scene is one.
        pShape->setScale(0.5f);
        // The middle sprite takes the top band: i = 0, 1, 2 start at (60, 40), (120, 280) and
        // (180, 40).
        pShape->setPosition(sg2d::SGPoint(60.0f + 60.0f * i, i == 1 ? 280.0f : 40.0f));
        // The trips of 240 points take 1, 1.5 and 2 seconds, so the sprites drift out of step. The
        // last one turns back at x = 180 + 240 = 420, inside the 480-point scene. The reversed
        // move brings each sprite back to its start before the next round.
        sg2d::SGMoveBy* pThere = sg2d::SGMoveBy::create(1.0f + 0.5f * i, sg2d::SGPoint(240, 0));
        pShape->runAction(sg2d::SGRepeatForever::create(
            sg2d::SGSequence::createWithTwoActions(pThere, static_cast<sg2d::SGActionInterval*>(pThere->reverse()))));
        // Runs beside the travel: one action changes the rotation, the other the position.
        pShape->runAction(sg2d::SGRepeatForever::create(sg2d::SGRotateBy::create(2.0f, 360)));
        pScene->addChild(pShape);
    }
}
} // namespace

CEngineDemo::CEngineDemo() = default;

CEngineDemo::~CEngineDemo() = default;

int CEngineDemo::Run(const SOptions& options)
{
    m_options = options;
    std::string strError;
    // The script is read before a surface is opened, so a bad one ends with code 2 and none of the
    // "engine scene:" lines, which the demo's test checks.
    if (!m_capture.Init({m_options.m_bWindow, m_options.m_uFrames, m_options.m_strScriptFile,
                         m_options.m_strScreenshotDir, m_options.m_shots},
                        strError))
    {
        std::fprintf(stderr, "--script: %s\n", strError.c_str());
        return 2;
    }

    auto pSurface = m_options.m_bWindow ? sg2d::SGGLSurface::createWindow("Kelo Football", kWidth, kHeight)
                                        : sg2d::SGGLSurface::createHeadless(kWidth, kHeight);
    if (pSurface == nullptr)
    {
        std::fprintf(stderr, "engine scene: no OpenGL ES 2.0 %s\n", m_options.m_bWindow ? "window" : "context");
        return 1;
    }
    sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
    // The view takes the surface over and pSurface is empty from here on; the size printed below
    // is therefore read through the view.
    pView->setSurface(std::move(pSurface));
    m_capture.Attach();

    if (m_options.m_bWindow)
        m_pDriver = std::make_unique<sg2d::SGWindowFrameLoopDriver>();
    else
        m_pDriver = std::make_unique<sg2d::SGHeadlessFrameLoopDriver>();
    // The limit and the observer have to be in place before run(), or the first frames would go
    // uncounted by didDrawFrame. The application gets a plain pointer only, while m_pDriver keeps
    // the ownership.
    m_pDriver->setFrameLimit(m_options.m_uFrames);
    m_pDriver->setFrameObserver(this);
    setFrameLoopDriver(m_pDriver.get());

    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    pDirector->setOpenGLView(pView);
    pView->setDesignResolutionSize(kWidth, kHeight, sg2d::kResolutionShowAll);
    pDirector->setProjection(sg2d::kSGDirectorProjection2D);
    std::printf("engine scene: %s, %d x %d, %u frames\n", m_options.m_bWindow ? "window" : "headless",
                pView->getSurface()->getPixelWidth(), pView->getSurface()->getPixelHeight(), m_options.m_uFrames);

    run();

    // Read now because the driver is destroyed before the closing line prints the number.
    const unsigned int uFramesRun = m_pDriver->getFramesRun();
    // Null when the launch did not get as far as creating the director. Shutdown comes while it is
    // still the registered instance; the registration is then cleared before the reference is
    // released, so that it never points at a freed object.
    if (m_pViewDirector != nullptr)
    {
        m_pViewDirector->Shutdown();
        CGameViewDirector::SetInstance(nullptr);
        m_pViewDirector->release();
        m_pViewDirector = nullptr;
    }
    m_capture.Detach();
    pDirector->purgeDirector();
    // The animation descriptions and the resources the demo's screen loaded, once no node draws them.
    CResourceMgr::Get().Shutdown();
    SWFLoader::PurgeAll();
    sg2d::SGEGLViewProtocol::resetTouches();
    // The application must drop its pointer before the driver it points at is destroyed.
    setFrameLoopDriver(nullptr);
    m_pDriver.reset();
    // SDL keeps process-wide state (its desktop-bus connection among it) until it is quit.
    if (m_options.m_bWindow)
        SDL_Quit();
    std::printf("engine scene: %u frames drawn, %d screenshots\n", uFramesRun, m_capture.GetShotsWritten());
    // A capture that failed gives code 1 even though the scene itself ran to its end.
    return m_capture.HasFailed() ? 1 : 0;
}

bool CEngineDemo::applicationDidFinishLaunching()
{
    sg2d::SGFileUtils::setBundlePath(CKeloPlatformPaths::GetBundleDir().string());
    // The demo's screens join the game's layout classes before the view director registers its loaders.
    CDemoLayoutClasses::Register(CDemoLayouts::Dir());
    CDemoScreenLayer::RegisterLoader();
    CDemoEffectsLayer::RegisterLoader();
    CDemoWidgetsLayer::RegisterLoader();
    CFrameworkLoaders::Register();
    m_pViewDirector = new CGameViewDirector();
    // Registered before Init, so the instance can already be found while Init runs. As the member
    // is set too, the clean-up in Run releases the director even when Init fails.
    CGameViewDirector::SetInstance(m_pViewDirector);
    if (!m_pViewDirector->Init())
        return false;
    // The demo keeps its own landscape layout and art folder over the game's portrait resolution.
    sg2d::SGDirector::sharedDirector()->getOpenGLView()->setDesignResolutionSize(kWidth, kHeight,
                                                                                 sg2d::kResolutionShowAll);
    sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("hd/");
    CResourceMgr::Get().SetEffectsFolder("common/effects/hd/");
    CGameScene* pGameScene = CGameScene::create();
    if (pGameScene == nullptr)
        return false;
    // Everything but the pushed screens stands on a backdrop below the scene's layers.
    sg2d::SGNode* pScene = sg2d::SGNode::create();
    pScene->setContentSize(sg2d::SGSize(kWidth, kHeight));
    pGameScene->addChild(pScene, -1);
    // Order -1 keeps the colour beneath the sprites and the title. The demo's test looks for this
    // colour, and for the marker's 220, 40, 40, in its screenshots, so a change here needs one
    // there.
    pScene->addChild(sg2d::SGLayerColor::createWithColorAndSize(sg2d::sgColor4B{40, 90, 160, 255}, kWidth, kHeight),
                     -1);
    AddMovingSprites(pScene);
    sg2d::SGLabelTTF* pTitle = sg2d::SGLabelTTF::create("Kelo Football", "Arial", 24);
    if (pTitle)
    {
        pTitle->setPosition(sg2d::SGPoint(kWidth / 2.0f, 220));
        pScene->addChild(pTitle);
    }
    CDemoNodes::AddTo(pScene);
    CDemoTouchMarker* pMarker = CDemoTouchMarker::Create(48, 220, 40, 40);
    if (pMarker)
        pScene->addChild(pMarker, 1);
    // Kept so that PushWidgets can switch the marker's touches off; null when it could not be
    // created.
    m_pMarker = pMarker;
    // After the marker: the scroll view, at the marker's touch priority, is then served before it.
    CDemoControls::AddTo(pScene);
    m_pViewDirector->RunWithScene(pGameScene);
    return true;
}

void CEngineDemo::didDrawFrame(unsigned int uFrame)
{
    // Asks for the director without creating one, so a frame reported when there is none does
    // nothing.
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    if (pDirector == nullptr)
        return;
    // The two modes exclude each other: with the widgets, frames 2 and 10 matter, without them 40
    // and 130. At the default 60 frames the demo screen therefore appears but the effects screen
    // does not.
    if (uFrame == kScreenFrame && !m_options.m_bWidgets)
        PushScreen();
    if (uFrame == kEffectsFrame && !m_options.m_bWidgets)
        PushEffects();
    if (uFrame == kWidgetsFrame && m_options.m_bWidgets)
        PushWidgets();
    // Stays null if the widgets screen failed at its own frame, and then the popup is skipped.
    if (uFrame == kPopupFrame && m_pWidgets != nullptr)
        m_pWidgets->ShowPopup();
    // Comes last, so what the script does at this frame already meets a screen pushed just above.
    m_capture.DidDrawFrame(uFrame);
}

void CEngineDemo::PushScreen()
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    CDemoScreenLayer* pScreen = CDemoScreenLayer::GetOrCreate(m_pViewDirector, nullptr);
    // Init runs only when both the scene and the screen exist. A failure is printed and the demo
    // goes on without the screen.
    if (pScene == nullptr || pScreen == nullptr || !pScreen->Init(CBaseSGBLayer::TSGBInitInfo()))
    {
        std::fprintf(stderr, "engine scene: the demo screen cannot be shown\n");
        return;
    }
    (void)CDemoAnimations::AddFaceAndBirds(pScreen->GetShowcase(), "1-2-3-0-1-2", sg2d::SGPoint(-12, -45),
                                           sg2d::SGPoint(75, 25));
    pScene->PushLayer(pScreen);
}

void CEngineDemo::PushEffects()
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    CDemoEffectsLayer* pScreen = CDemoEffectsLayer::GetOrCreate(m_pViewDirector, nullptr);
    if (pScene == nullptr || pScreen == nullptr || !pScreen->Init(CBaseSGBLayer::TSGBInitInfo()))
    {
        std::fprintf(stderr, "engine scene: the effects screen cannot be shown\n");
        return;
    }
    pScene->PushLayer(pScreen);
}

void CEngineDemo::PushWidgets()
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    CDemoWidgetsLayer* pWidgets = CDemoWidgetsLayer::GetOrCreate(m_pViewDirector);
    if (pScene == nullptr || pWidgets == nullptr || !pWidgets->Init(CBaseSGBLayer::TSGBInitInfo()))
    {
        std::fprintf(stderr, "engine scene: the widgets screen cannot be shown\n");
        return;
    }
    // The marker takes every touch ahead of the screens: it steps back while the widgets are shown.
    if (m_pMarker != nullptr)
        m_pMarker->setTouchEnabled(false);
    // Remembered only once Init has succeeded, as didDrawFrame takes a set pointer to mean that
    // the popup can be opened.
    m_pWidgets = pWidgets;
    pScene->PushLayer(pWidgets);
    std::printf("engine scene: widgets shown\n");
}
