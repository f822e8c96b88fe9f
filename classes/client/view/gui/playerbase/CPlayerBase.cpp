/*
 * Runs the player search page by choosing one of three steps and swapping the layer that belongs
 * to it into the page. Entering or activating the page goes through ApplyEntryRule, which reads
 * the task and player data and hands the result to SetState. SetState parks the layers already
 * made under the root scene, then attaches the one LayerOf returns, making it on first use. The
 * page holds the layers in references until Release drops them, so switching steps reuses them.
 */
#include "classes/client/view/gui/playerbase/CPlayerBase.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/playerbase/CFindingPlayers.h"
#include "classes/client/view/gui/playerbase/CHirePlayerLayer.h"
#include "classes/client/view/gui/playerbase/CSelectCategoryLayer.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTaskMgr.h"

namespace
{

// Moves a layer off the page but keeps its z-order for when it comes back. Null is accepted
// because layers are made on demand and some may not exist yet.
void Park(CBaseSGBLayer* pLayer)
{
    if (pLayer != nullptr)
        GameUtils::ReparentNode(pLayer, CGameViewDirector::RootScene(), pLayer->getZOrder(), true);
}

// The page holds each layer it made; letting go of the last hold hands the layer back to its pool.
template <class T> bool Hold(sg2d::SGRef<T>& held, T* pMade)
{
    held.reset(pMade);
    return held != nullptr;
}
} // namespace

CPlayerBase* CPlayerBase::Create(const TPBInitInfo& info)
{
    auto* pPage = new CPlayerBase();
    // Done before Init so that the failure path below can simply return null: the autorelease pool
    // then disposes of the page.
    pPage->autorelease();
    if (!pPage->Init(info))
    {
        g_pLogFunc("WARN", "CPlayerBase::Create(): the page did not initialise");
        return nullptr;
    }
    return pPage;
}

CPlayerBase::~CPlayerBase()
{
    // Qualified because a destructor does not dispatch to derived overrides; it runs this class's
    // clean-up, which in turn calls the base one.
    CPlayerBase::Release();
}

bool CPlayerBase::Init(const CSceneLayer::TInitInfo& info)
{
    const TPBInitInfo& baseInfo = WidgetBinding::InfoAs<TPBInitInfo>(info);
    // If the base refuses, the building, state and layers stay as they were, and the answer is
    // whatever IsInitialised() reports.
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    m_pFinding.reset();
    m_pHire.reset();
    m_pCategories.reset();
    m_pBuilding = baseInfo.building;
    m_nState = kNone;
    return IsInitialised();
}

void CPlayerBase::Release()
{
    // A page that never initialised has no layers to drop, but the base Release still runs.
    if (IsInitialised())
    {
        GameUtils::DropHeldLayer(m_pCategories);
        GameUtils::DropHeldLayer(m_pFinding);
        GameUtils::DropHeldLayer(m_pHire);
        m_pBuilding = nullptr;
    }
    CBaseSGBLayer::Release();
}

void CPlayerBase::onEnter()
{
    CBaseSGBLayer::onEnter();
    ApplyEntryRule();
}

void CPlayerBase::OnActivated()
{
    ApplyEntryRule();
}

// Derives the step from the data each time, so the page does not rely on the state it was left in.
// A search task wins over waiting cards: with both a search running and three market cards, the
// page shows kFinding. Missing managers or player data count as "nothing there" and fall through
// to the categories.
void CPlayerBase::ApplyEntryRule()
{
    if (!IsInitialised())
        return;
    const CTaskMgr* pTasks = CGameWorld::GetTaskMgr();
    const CTaskMgrData* pTaskData = pTasks != nullptr ? pTasks->GetTaskMgrData() : nullptr;
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGamePlayerData* pPlayer =
        pData != nullptr && pData->GetWorldData() != nullptr ? pData->GetWorldData()->GetPlayerData() : nullptr;
    if (pTaskData != nullptr && pTaskData->FindTaskOfType(CTaskDef::kPlayerSearch) != nullptr)
        SetState(kFinding);
    else if (pPlayer != nullptr && !pPlayer->GetMarketCards().empty())
        SetState(kCardSelection);
    else
        SetState(kCategories);
}

CBaseSGBLayer* CPlayerBase::LayerOf(int nState)
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (nState == kCategories)
    {
        // Hold stores the new layer before Init runs, so a failed Init has to drop it again;
        // otherwise later calls would find a half-made layer and return it. With the reference
        // empty, the next call makes a new attempt. The other two branches work the same way.
        if (m_pCategories == nullptr && Hold(m_pCategories, CSelectCategoryLayer::GetOrCreate(pDirector, nullptr)))
        {
            CSelectCategoryLayer::TSCTLInitInfo info;
            info.owner = this;
            info.building = m_pBuilding;
            if (!m_pCategories->Init(info))
                GameUtils::DropHeldLayer(m_pCategories);
        }
        return m_pCategories;
    }
    if (nState == kCardSelection)
    {
        if (m_pHire == nullptr && Hold(m_pHire, CHirePlayerLayer::GetOrCreate(pDirector, nullptr)))
        {
            CHirePlayerLayer::TSCLInitInfo info;
            info.building = m_pBuilding;
            info.owner = this;
            if (!m_pHire->Init(info))
                GameUtils::DropHeldLayer(m_pHire);
        }
        return m_pHire;
    }
    if (nState == kFinding)
    {
        if (m_pFinding == nullptr && Hold(m_pFinding, CFindingPlayers::GetOrCreate(pDirector, nullptr)))
        {
            CFindingPlayers::TFPInitInfo info;
            info.owner = this;
            if (!m_pFinding->Init(info))
                GameUtils::DropHeldLayer(m_pFinding);
        }
        return m_pFinding;
    }
    // kNone or an unknown number has no layer, so SetState then leaves the page empty.
    return nullptr;
}

void CPlayerBase::SetState(int nState)
{
    // Fetched once, so that blocking and unblocking reach the same scene; with no running scene
    // both are skipped.
    CGameScene* pScene = CGameScene::GetRunning();
    if (pScene != nullptr)
        (void)pScene->BlockInput();
    // All three are parked, including the one now shown, so at most one is attached afterwards
    // even when the same state is set twice.
    Park(m_pCategories);
    Park(m_pFinding);
    Park(m_pHire);
    m_nState = nState;
    // LayerOf comes before HasSearch in the condition because it makes the layer and fills
    // m_pFinding; if that fails, the short circuit avoids a call through null.
    if (nState == kFinding && LayerOf(kFinding) != nullptr && !m_pFinding->HasSearch())
    {
        // Nothing to wait for: the search is gone, so the categories are shown instead.
        g_pLogFunc("WARN", "CPlayerBase::SetState(): no search runs: the categories are shown");
        // Both variables change: m_nState for GetState, and nState because the lookup below uses
        // it.
        m_nState = nState = kCategories;
    }
    if (CBaseSGBLayer* pLayer = LayerOf(nState))
    {
        GameUtils::ReparentNode(pLayer, this, pLayer->getZOrder(), false);
        pLayer->setVisible(true);
    }
    if (pScene != nullptr)
        pScene->UnblockInput();
}

void CPlayerBase::ShowCardSelection()
{
    // Only an existing layer needs refreshing, since it may still show an earlier offer; a missing
    // one is made and initialised by SetState.
    if (m_pHire != nullptr)
        m_pHire->Refresh();
    SetState(kCardSelection);
}
