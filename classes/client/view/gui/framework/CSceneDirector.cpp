/*
 * Configures the engine and keeps a list of retained scenes, the newest in front. Running,
 * pushing, replacing and popping act on the engine first and on the list afterwards. The root
 * scene is on the engine's stack but not in the list, so the current scene is null until another
 * one is run or pushed. Shutdown empties the list and switches the touch and label settings back
 * off; the root scene stays until the destructor, and a later Init uses it again.
 */
#include "classes/client/view/gui/framework/CSceneDirector.h"

#include "classes/client/system/resources/CResourceMgr.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "sg2d/SGDirector.h"
#include "sg2d/label_nodes/SGLabelPage.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/textures/SGTexture2D.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <string>

CSceneDirector::CSceneDirector() : m_bInitialised(false), m_pRootScene(nullptr)
{
}

CSceneDirector::~CSceneDirector()
{
    CSceneDirector::Shutdown();
    if (m_pRootScene != nullptr)
        m_pRootScene->release();
}

bool CSceneDirector::Init()
{
    // A repeated Init pops the earlier scenes first; on the first call this does nothing.
    Shutdown();
    m_bInitialised = true;
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    if (pDirector->getOpenGLView() == nullptr)
        pDirector->setOpenGLView(sg2d::SGEGLView::sharedOpenGLView());
    pDirector->setProjection(sg2d::kSGDirectorProjection2D);
    sg2d::SGTexture2D::PVRImagesHavePremultipliedAlpha(true);
    // Needs the view set above: without one it returns and leaves folders and scale as they were.
    SetupResolution();
    pDirector->setDisplayStats(false);
    pDirector->setAnimationInterval(1.0 / 60);
    // One finger at a time presses the screens' buttons: a two-finger tap on two buttons opens one screen.
    pDirector->getTouchDispatcher()->setOneTouchAtATime(true);
    // System-font labels share page textures, so labels drawn one after another join one draw.
    sg2d::SGLabelPage::setEnabled(true);
    // A root scene that can't be made is no failure here: the pointer stays null and Init still
    // returns true.
    if (m_pRootScene == nullptr)
    {
        m_pRootScene = CGameScene::create();
        if (m_pRootScene != nullptr)
        {
            // This reference is dropped in the destructor and keeps the scene alive when the
            // engine lets go of it.
            m_pRootScene->retain();
            pDirector->pushScene(m_pRootScene);
        }
    }
    return m_bInitialised;
}

const char* CSceneDirector::FolderForHeight(float fHeight)
{
    // A height of 480 gives "sd", 481 to 1136 "hd", 1137 "uhd". ScaleForHeight repeats these
    // bounds; change both together, or the content scale no longer fits the folder.
    if (fHeight > 1136)
        return "uhd";
    return fHeight <= kDesignHeight ? "sd" : "hd";
}

float CSceneDirector::ScaleForHeight(float fHeight)
{
    if (fHeight > 1136)
        return 4.0f;
    return fHeight <= kDesignHeight ? 1.0f : 2.0f;
}

void CSceneDirector::DesignSizeFor(float fWidth, float fHeight, float& fDesignWidth, float& fDesignHeight)
{
    // The smaller ratio wins, so neither side falls below the design size. A 640 x 1136 frame
    // gives min(2.37, 2) = 2 and so 320 x 568; 720 x 960 gives min(2, 2.25) = 2 and so 360 x 480.
    const float fScale = std::min(fHeight / kDesignHeight, fWidth / kDesignWidth);
    fDesignWidth = std::ceil(fWidth / fScale);
    fDesignHeight = std::ceil(fHeight / fScale);
}

void CSceneDirector::SetupResolution()
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    sg2d::SGEGLViewProtocol* pView = pDirector->getOpenGLView();
    if (pView == nullptr)
        return;
    const sg2d::SGSize frame = pView->getFrameSize();
    const std::string strFolder = FolderForHeight(frame.height);
    CResourceMgr::Get().SetEffectsFolder("common/effects/" + strFolder + "/");
    sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory((strFolder + "/").c_str());
    pDirector->setContentScaleFactor(ScaleForHeight(frame.height));
    float fDesignWidth = 0;
    float fDesignHeight = 0;
    DesignSizeFor(frame.width, frame.height, fDesignWidth, fDesignHeight);
    pView->setDesignResolutionSize(fDesignWidth, fDesignHeight, sg2d::kResolutionShowAll);
}

void CSceneDirector::Shutdown()
{
    if (!m_bInitialised)
        return;
    // PopScene drops a list entry even when there is no director, so the loop ends.
    while (!m_scenes.empty())
        PopScene();
    sg2d::SGLabelPage::setEnabled(false);
    sg2d::SGLabelPage::purgePages();
    sg2d::SGDirector::sharedDirector()->getTouchDispatcher()->setOneTouchAtATime(false);
    m_bInitialised = false;
}

void CSceneDirector::SetFront(sg2d::SGScene* pScene)
{
    pScene->retain();
    m_scenes.push_front(pScene);
}

void CSceneDirector::DropFront()
{
    if (m_scenes.empty())
        return;
    // Taken off the list before the release, so code run by the scene's destructor doesn't find it
    // as the current scene.
    sg2d::SGScene* pScene = m_scenes.front();
    m_scenes.pop_front();
    pScene->release();
}

void CSceneDirector::RunWithScene(sg2d::SGScene* pScene)
{
    if (pScene == nullptr)
        return;
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirector();
    // The root scene was pushed first; the engine runs this one over it.
    if (pDirector->getRunningScene() == nullptr)
        pDirector->runWithScene(pScene);
    else
        pDirector->pushScene(pScene);
    // The list starts over with this scene as its one entry, the scene PopToRootScene later comes
    // back to.
    while (!m_scenes.empty())
        DropFront();
    SetFront(pScene);
}

void CSceneDirector::PushScene(sg2d::SGScene* pScene)
{
    if (pScene == nullptr)
        return;
    sg2d::SGDirector::sharedDirector()->pushScene(pScene);
    SetFront(pScene);
}

void CSceneDirector::ReplaceScene(sg2d::SGScene* pScene)
{
    if (pScene == nullptr)
        return;
    // A current scene of another class gives null here and is replaced without this step.
    if (CGameScene* pCurrent = GetCurrentGameScene())
        pCurrent->Cleanup();
    sg2d::SGDirector::sharedDirector()->replaceScene(pScene);
    DropFront();
    SetFront(pScene);
}

void CSceneDirector::PopScene()
{
    // May be null, as when the destructor shuts down after the engine has gone; the list's
    // reference is dropped all the same.
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    if (pDirector != nullptr && pDirector->getRunningScene() != nullptr)
        pDirector->popScene();
    DropFront();
}

void CSceneDirector::PopToRootScene()
{
    // Stops at the oldest scene in the list, not at m_pRootScene: of three scenes, two are popped.
    while (m_scenes.size() > 1)
        PopScene();
}

sg2d::SGScene* CSceneDirector::GetCurrentScene() const
{
    return m_scenes.empty() ? nullptr : m_scenes.front();
}

CGameScene* CSceneDirector::GetCurrentGameScene() const
{
    return dynamic_cast<CGameScene*>(GetCurrentScene());
}
