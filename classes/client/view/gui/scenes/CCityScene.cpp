/*
 * Runs the city scene: it loads the shared resources, keeps the header and the saving indicator
 * beside the layer stack, and announces achievements and album prizes. A save's start shows the
 * indicator at once, while save ends and announcements wait for update, which presents one
 * announcement at a time until OnNotifyClosed frees the next. Pushes and pops let the layer
 * involved configure the header. Pending purchases are processed at Init and whenever a pop leaves
 * a single layer, and Cleanup disconnects what Init connected.
 */
#include "classes/client/view/gui/scenes/CCityScene.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CPaymentsService.h"
#include "classes/client/system/resources/CResource.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/scenes/IAchievementPresenter.h"
#include "classes/client/view/gui/scenes/ICityPendingPopups.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTutorialMgr.h"

#include <memory>

namespace
{
// Returns the pointer by reference so that Register can replace it. As a function-local static it
// is set up on first use, which lets a presenter register during static initialisation of another
// unit. The presenter is not owned here.
IAchievementPresenter*& Presenter()
{
    static IAchievementPresenter* s_pPresenter = nullptr;
    return s_pPresenter;
}

struct SPreload
{
    CResource::EType eKind; // an image, an atlas, an effect or a layout
    const char* szName;
    // Passed on for images and atlases only; AddPreloadResources ignores it for effects and
    // layouts.
    int nPixelFormat;
};

const SPreload kPreload[] = {
    {CResource::kEffect, "Construction_crane_size.json", 0},
    {CResource::kEffect, "birds.json", 0},
    {CResource::kAtlas, "GUI/Gui_icons.plist", 0},
    {CResource::kAtlas, "GUI/Gui_game.plist", 0},
    {CResource::kAtlas, "GUI/cardFlow.plist", 6},
    {CResource::kImage, "city/cityBg.JPG", 2},
    {CResource::kAtlas, "city/Models/buildings_01.plist", 8},
    {CResource::kAtlas, "city/Models/buildings_02.plist", 8},
    {CResource::kSGB, "common/resources/layout/building/gestionEquipoLayer.sgbi", 0},
    {CResource::kSGB, "common/resources/layout/buildingLayer.sgbi", 0},
    {CResource::kSGB, "common/resources/layout/game/previous/partido.sgbi", 0},
    {CResource::kSGB, "common/resources/layout/game/previous/statistics.sgbi", 0},
    {CResource::kSGB, "common/resources/layout/game/previous/finalInfo2.sgbi", 0},
    {CResource::kSGB, "common/resources/layout/components/partidoComps/partidoAnimacionCartas.sgbi", 0},
};
} // namespace

IAchievementPresenter* IAchievementPresenter::Get()
{
    return Presenter();
}

void IAchievementPresenter::Register(IAchievementPresenter* pPresenter)
{
    Presenter() = pPresenter;
}

TEvent<CCityScene*> CCityScene::ms_CleanupEvent;

CCityScene::~CCityScene()
{
    CCityScene::Cleanup();
}

CCityScene* CCityScene::create(const CGameScene::TInitInfo& info)
{
    auto* pScene = new CCityScene();
    (void)pScene->Init(info);
    // The caller gets an autoreleased scene and must retain it, or hand it to something that does,
    // to keep it.
    pScene->autorelease();
    return pScene;
}

CCityScene* CCityScene::FindInSceneStack()
{
    // Null when there is no current city scene or when it is of another class.
    return dynamic_cast<CCityScene*>(ICityScene::GetCurrent());
}

CCityScene* CCityScene::GetCurrent()
{
    return FindInSceneStack();
}

bool CCityScene::IsCityOnTop()
{
    return ICityScene::IsCityOnTop();
}

void CCityScene::AddPreloadResources(CResourcesList& list)
{
    for (const SPreload& entry : kPreload)
    {
        switch (entry.eKind)
        {
        case CResource::kImage:
            list.AddImage(entry.szName, entry.nPixelFormat);
            break;
        case CResource::kAtlas:
            list.AddAtlas(entry.szName, entry.nPixelFormat);
            break;
        case CResource::kEffect:
            list.AddEffect(entry.szName);
            break;
        // The layout entries of the table, marked kSGB, arrive here; a new kind added to the table
        // without its own case would be loaded as a layout.
        default:
            list.AddLayout(entry.szName);
            break;
        }
    }
}

bool CCityScene::Init(const CGameScene::TInitInfo& info)
{
    (void)m_cityResources.Start();
    AddPreloadResources(m_cityResources);
    // Missing resources are only logged. A failure of the base Init below does end the setup,
    // before the indicator, the listeners and the purchases.
    if (!m_cityResources.LoadAll())
        g_pLogFunc("WARN", "CCityScene::Init(): some city resources are missing; skipped");
    if (!CGameScene::Init(info))
        return false;
    // The indicator is made before the listeners are connected, so a save that starts right
    // afterwards already has something to show.
    CreateSaveNotify();
    ConnectListeners();
    ProcessPendingPurchases();
    return true;
}

void CCityScene::CreateSaveNotify()
{
    m_pSaveNotify.reset(GetOrCreateLayer<CSaveGameNotify>(CGameViewDirector::Get(), nullptr));
    if (m_pSaveNotify == nullptr)
    {
        g_pLogFunc("WARN", "CCityScene::Init(): no saving indicator");
        // The scene works without an indicator: the save handlers test the pointer and keep
        // counting.
        return;
    }
    CSaveGameNotify::SSGNInitInfo notifyInfo;
    notifyInfo.holder = GetNotifyNode();
    if (!m_pSaveNotify->Init(notifyInfo))
        g_pLogFunc("WARN", "CCityScene::Init(): the saving indicator did not initialise");
}

void CCityScene::ConnectListeners()
{
    m_achievementListener.Connect(CQuestMgr::ms_achievementCompleted, this, &CCityScene::OnAchievement);
    if (CProfileMgr* pProfiles = CProfileMgr::Get())
        m_prizeListener.Connect(pProfiles->OnAlbumPrizeWon, this, &CCityScene::OnAlbumPrize);
    else
        g_pLogFunc("WARN", "CCityScene::Init(): no player profile: album prizes are not announced");
    // Without the service no save events are connected, and the indicator is never asked to show.
    if (CGameService* pService = CGameService::GetInstance())
    {
        m_saveStartedListener.Connect(pService->m_evSaveStarted, this, &CCityScene::OnSaveStarted);
        m_saveFinishedListener.Connect(pService->m_evSaveFinished, this, &CCityScene::OnSaveFinished);
    }
}

void CCityScene::Cleanup()
{
    // Cleanup runs again from the destructor, and this test keeps that second run from firing the
    // event or releasing things twice.
    if (!IsInitialised())
        return;
    // Fired first, while the layers, header and listeners are still in place for whoever handles
    // it.
    ms_CleanupEvent.Fire(this);
    m_achievementListener.Disconnect();
    m_prizeListener.Disconnect();
    m_saveStartedListener.Disconnect();
    m_saveFinishedListener.Disconnect();
    m_nSavesShown = 0;
    m_nSaveEndsPending = 0;
    // These results can complete after the scene is gone, so the scene takes itself off their
    // listeners before forgetting them.
    for (auto& purchase : m_purchases)
        purchase.first->RemoveListenersOf(this);
    m_purchases.clear();
    if (GetNotifyNode())
        GetNotifyNode()->removeAllChildrenWithCleanup(true);
    if (GetOverlayNode())
        GetOverlayNode()->removeAllChildrenWithCleanup(true);
    m_cityResources.Stop();
    // The indicator waits under the root scene while hidden and the header lives on the screens layer: both go
    // with the scene.
    GameUtils::DropHeldLayer(m_pSaveNotify);
    GameUtils::DropHeldLayer(m_pHeader);
    // The base goes last, because the steps above still use the nodes it provides.
    CGameScene::Cleanup();
}

CSceneLayer* CCityScene::CreateFirstLayer()
{
    // The header is made once and stays on the screens layer, under every pushed layer but not one of them.
    if (m_pHeader == nullptr)
    {
        m_pHeader.reset(GetOrCreateLayer<CHeaderCompMain>(CGameViewDirector::Get(), nullptr));
        if (m_pHeader == nullptr)
        {
            g_pLogFunc("WARN", "CCityScene::CreateFirstLayer(): no main header");
        }
        else
        {
            if (!m_pHeader->Init(CBaseSGBLayer::TSGBInitInfo()))
                g_pLogFunc("WARN", "CCityScene::CreateFirstLayer(): the main header did not initialise");
            m_pHeader->setPosition(sg2d::SGPointZero);
            GameUtils::SetTouchPriority(m_pHeader, 500);
            AddToLayers(m_pHeader);
        }
    }
    // The city layer comes from the screens, by its registered name; a plain layer keeps its place when they are
    // not registered.
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    // The director is tested before it is asked for the class, so a missing director and an
    // unregistered name both lead to the plain layer.
    CSceneLayer* pLayer = pDirector != nullptr && pDirector->HasClass(ICityPendingPopups::kLayerName)
                              ? pDirector->CreateLayerByClass(ICityPendingPopups::kLayerName, nullptr)
                              : nullptr;
    if (pLayer == nullptr)
    {
        g_pLogFunc("WARN", "CCityScene::CreateFirstLayer(): no class is registered as %s: a plain layer instead",
                   ICityPendingPopups::kLayerName);
        pLayer = new CSceneLayer();
        pLayer->autorelease();
    }
    // Follows the header's creation because the layer receives the header pointer, which is null
    // when none could be made. A failed Init is logged and the layer returned all the same.
    if (!pLayer->Init(TCityLayerInitInfo(true, false, m_pHeader)))
        g_pLogFunc("WARN", "CCityScene::CreateFirstLayer(): the city layer did not initialise");
    return pLayer;
}

void CCityScene::OnPushBegin()
{
    CGameScene::OnPushBegin();
    ConfigureHeader(GetChangeLayer(), GetChangeInfo());
}

void CCityScene::OnPopBegin()
{
    CGameScene::OnPopBegin();
    // Any pop takes the cover snapshot away: the header it hid comes back with the layers it covered.
    if (m_bHeaderUnderSnapshot && m_pHeader != nullptr)
        m_pHeader->setVisible(true);
    // Cleared on every pop, so a later pop does not show a header that was hidden for another
    // reason.
    m_bHeaderUnderSnapshot = false;
    // The uncovered layer configures the header when a screen leaves; a popup leaving changes nothing.
    ConfigureHeader(GetChangeLayer(), GetChangeInfo());
}

void CCityScene::ConfigureHeader(CSceneLayer* pLayer, const CSceneLayer::TLayerInfo& info)
{
    auto* pConfigurator = dynamic_cast<ICityHeaderConfigurator*>(pLayer);
    // A null layer, or one that does not configure headers, fails the cast and leaves the header
    // as it was; so does anything that is not a full screen, such as a popup.
    if (m_pHeader == nullptr || pConfigurator == nullptr || info.kind != CSceneLayer::kKindScreen)
        return;
    THeaderConfig config = pConfigurator->GetHeaderConfig();
    // Set on the local copy, so how the change slides decides the footer's animation whatever the
    // layer put there.
    config.boostFooterAnimated = info.slideBoth;
    m_pHeader->Configure(config);
}

void CCityScene::ShowCoverSnapshot()
{
    CGameScene::ShowCoverSnapshot();
    // The flag is raised only if the header was visible. Otherwise the next pop would reveal a
    // header that something else had hidden.
    if (m_pHeader != nullptr && m_pHeader->isVisible())
    {
        m_pHeader->setVisible(false);
        m_bHeaderUnderSnapshot = true;
    }
}

void CCityScene::OnAchievement(const CAchievementDef* pDef)
{
    QueueNotify(pDef);
}

void CCityScene::OnAlbumPrize(const CAlbumPrizeDef* pDef)
{
    QueueNotify(pDef);
}

void CCityScene::OnSaveStarted(bool)
{
    // A save complete at once tells its end before its start; an end and a start in one frame leave the indicator
    // as it is.
    if (m_nSaveEndsPending > 0)
    {
        // The start uses up the waiting end. If save A starts, ends, and save B starts in the same
        // frame, one save stays counted as shown and the indicator does not flicker; B's end then
        // hides it.
        --m_nSaveEndsPending;
        return;
    }
    // Counts the Show calls still owed a Hide, and goes up even without an indicator so that ends
    // keep matching starts.
    ++m_nSavesShown;
    if (m_pSaveNotify != nullptr)
        m_pSaveNotify->Show();
}

void CCityScene::OnSaveFinished(bool)
{
    // Only noted here; update does the hiding, which leaves a start in the same frame the chance
    // to cancel it.
    ++m_nSaveEndsPending;
}

void CCityScene::HideEndedSaves()
{
    for (; m_nSaveEndsPending > 0; --m_nSaveEndsPending)
    {
        // An end without a shown save is dropped, so the count cannot go below zero and no
        // unmatched Hide is sent.
        if (m_nSavesShown == 0)
            continue;
        --m_nSavesShown;
        if (m_pSaveNotify != nullptr)
            m_pSaveNotify->Hide();
    }
}

void CCityScene::QueueNotify(const CGameObjectDef* pDef)
{
    // Stores the pointer, not a copy, so the definition must stay alive until its turn comes.
    m_notifyQueue.push_back(pDef);
}

void CCityScene::update(float fDt)
{
    CGameScene::update(fDt);
    m_bFirstFrame = true;
    HideEndedSaves();
    // Goes round again only to discard entries; the first one that can be announced ends the work
    // for this frame.
    while (!m_bNotifyShowing && !m_notifyQueue.empty())
    {
        const CGameObjectDef* pDef = m_notifyQueue.front();
        // A null entry fails both casts and is discarded like an unknown class.
        const bool bKnown = dynamic_cast<const CAchievementDef*>(pDef) || dynamic_cast<const CAlbumPrizeDef*>(pDef);
        if (!bKnown)
        {
            // A definition of another class is never announced: skip it so the queue does not stall.
            m_notifyQueue.pop_front();
            continue;
        }
        // Raised before Present, so a presenter that closes at once can lower it again through
        // OnNotifyClosed. The entry stays at the front of the queue while it is showing.
        m_bNotifyShowing = true;
        IAchievementPresenter* pPresenter = IAchievementPresenter::Get();
        // With no presenter, or when it declines, the entry is dropped as if it had been closed,
        // and the next one gets its turn on the following frame.
        if (pPresenter == nullptr || !pPresenter->Present(pDef))
            OnNotifyClosed();
        return;
    }
}

// Removes the front entry, the one being shown, so it must be called once per announcement; a
// second call would drop one nobody has seen.
void CCityScene::OnNotifyClosed()
{
    if (!m_notifyQueue.empty())
        m_notifyQueue.pop_front();
    m_bNotifyShowing = false;
}

void CCityScene::OnPopEnd()
{
    // The end of a pop runs the next queued change, whose own end may come inside it: only the outermost end looks
    // at the stack, once, when everything that could run has run.
    ++m_nPopEndDepth;
    CGameScene::OnPopEnd();
    // For a pop end nested in another, the depth reaches 2; the inner call brings it to 1 and
    // leaves, the outer one brings it to 0 and goes on.
    if (--m_nPopEndDepth > 0)
        return;
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // Purchases and popups wait until only the bottom layer is left and no tutorial sequence is
    // running.
    if (GetStackSize() != 1 || (pTutorial && pTutorial->IsSequenceRunning()))
        return;
    ProcessPendingPurchases();
    auto* pCity = dynamic_cast<ICityPendingPopups*>(GetTopLayer());
    // Also waits while the scene has requests pending; the purchases above are handled either way.
    if (pCity != nullptr && !HasPendingRequests())
        pCity->CheckPendingPopups();
}

void CCityScene::ProcessPendingPurchases()
{
    CGameService* pService = CGameService::GetInstance();
    CPaymentsService* pPayments = pService ? pService->GetPaymentsService() : nullptr;
    if (pPayments == nullptr)
        return;
    std::vector<BrevCoreLib::STransactionInfo> pending;
    pPayments->GetPendingTransactions(pending);
    for (const BrevCoreLib::STransactionInfo& transaction : pending)
    {
        TKeloLatentResult<bool>* pResult = pPayments->ProcessTransaction(transaction);
        // No result means nothing to wait for, so the transaction is not tracked here.
        if (pResult == nullptr)
            continue;
        // Recorded before the listener is added, so a callback arriving straight away would
        // already find its transaction id.
        m_purchases.emplace_back(pResult, transaction.transactionId);
        AddListener(pResult, this, &CCityScene::OnPurchaseProcessed);
    }
}

void CCityScene::OnPurchaseProcessed(CKeloLatentResult* pResult)
{
    // The transaction is finished whatever the outcome, with the copy's id.
    for (auto it = m_purchases.begin(); it != m_purchases.end(); ++it)
    {
        // Matched by pointer, since several purchases may be under way at once; a result not in
        // the list is ignored.
        if (it->first != pResult)
            continue;
        // A copy, because the erase below destroys the string inside the entry.
        const std::string strId = it->second;
        m_purchases.erase(it);
        CGameService* pService = CGameService::GetInstance();
        if (pService && pService->GetPaymentsService())
            (void)pService->GetPaymentsService()->FinishTransaction(strId);
        // Leaves the loop at once, as the erase has invalidated the iterator.
        return;
    }
}
