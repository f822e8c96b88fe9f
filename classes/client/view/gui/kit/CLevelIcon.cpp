/*
 * Keeps a building's badge in step with the game through events. Init takes either a live
 * building, whose data overrides the record's definition and level, or just a definition and level
 * for a static badge. For a live building it connects listeners for tasks, the market and
 * collected rewards, and their handlers choose which timeline plays. Release disconnects them
 * before the layer goes away.
 */
#include "classes/client/view/gui/kit/CLevelIcon.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CBuildingColor.h"
#include "classes/client/view/gui/kit/CBuildingReward.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/SGBReader/SGBFile.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

namespace
{

// The reward is laid out in its own file, placed under the shield's placeholder.
CBuildingReward* RewardUnder(sg2d::SGNode* pNode)
{
    // The node may be the reward itself or a layout file whose root is the reward; anything else,
    // null included, gives null.
    if (auto* pReward = dynamic_cast<CBuildingReward*>(pNode))
        return pReward;
    if (auto* pFile = dynamic_cast<sg2d::extension::SGBFile*>(pNode))
        return dynamic_cast<CBuildingReward*>(pFile->getSGBFileNode());
    return nullptr;
}
} // namespace

CLevelIcon::~CLevelIcon()
{
    CLevelIcon::Release();
}

bool CLevelIcon::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"shiledBase", Slot(m_pShield)},
                                {"levelTxt_v2", Slot(m_pLevel)},
                                {"SGNodeName", Slot(m_pNameNode)},
                                {"SGLabelEdificioName", Slot(m_pName)},
                                {"nodeRecompensa", Slot(m_pRewardNode)}});
}

bool CLevelIcon::Init(const SLIInitInfo& iconInfo)
{
    if (!CBaseSGBLayer::Init(iconInfo))
        return false;
    m_pBuildingData = iconInfo.buildingData;
    m_pBuildingDef = iconInfo.buildingDef;
    int nLevel = iconInfo.level;
    m_pReward = RewardUnder(m_pRewardNode);
    // A reward that fails to initialise is dropped, so later code treats it like a missing one.
    if (m_pReward != nullptr && !m_pReward->Init(CBaseSGBLayer::TSGBInitInfo()))
        m_pReward = nullptr;
    // Without a building there is nothing to follow: no listener is connected and a static
    // timeline is played.
    if (m_pBuildingData == nullptr)
    {
        PlayAnimation("requirementList", nullptr, nullptr);
    }
    else
    {
        m_pBuildingDef = m_pBuildingData->GetBuildingDef();
        nLevel = m_pBuildingData->GetLevel();
        // These events are not tied to one building, so the handlers filter them with IsMine or
        // IsMarket.
        m_taskStartedListener.Connect(CCityData::ms_events.TaskStarted, this, &CLevelIcon::OnTaskStarted);
        m_taskFinishedListener.Connect(CCityData::ms_events.TaskFinished, this, &CLevelIcon::OnTaskFinished);
        m_marketClearedListener.Connect(CPlayerDataEvents::Get().OnMarketCleared, this, &CLevelIcon::OnMarketCleared);
        // A task may already be running when the icon is created; its start event has passed, so
        // the working timeline is entered directly.
        if (m_pBuildingData->HasActiveTask())
            PlayAnimation("proceso", nullptr, nullptr);
        else
            PlayIdle();
        CCity* pCity = CGameWorld::GetCity();
        // This event belongs to the one building, so its handler needs no filter.
        if (CBuilding* pBuilding =
                pCity != nullptr ? pCity->GetBuildingByDataId(m_pBuildingData->GetDataID()) : nullptr)
            m_rewardListener.Connect(pBuilding->RewardCollected, this, &CLevelIcon::OnRewardCollected);
    }
    if (m_pBuildingDef != nullptr)
    {
        const SColorRGB colour = CBuildingColor::Of(m_pBuildingDef->GetID());
        if (m_pShield != nullptr)
            m_pShield->setColor(sg2d::sgc3(colour.r, colour.g, colour.b));
        // The name is taken from level entry 0 whatever the current level is; the count check
        // keeps that index valid.
        if (m_pName != nullptr && m_pBuildingDef->GetLevelCount() > 0)
            m_pName->SetText(IGameLocalization::Get().Localize(m_pBuildingDef->GetLevelName(0)));
    }
    if (m_pNameNode != nullptr)
    {
        m_pNameNode->setVisible(true);
        // The node stays visible but is made transparent at once (duration 0), so ShowName and
        // HideName have just the opacity to change.
        GameUtils::SetSpritesOpacity(m_pNameNode, 0, 0.0f);
    }
    // Hidden until OnRewardCollected shows the first reward.
    if (m_pRewardNode != nullptr)
        m_pRewardNode->setVisible(false);
    SetLevel(nLevel);
    return true;
}

void CLevelIcon::Release()
{
    if (!IsInitialised())
        return;
    m_taskStartedListener.Disconnect();
    m_taskFinishedListener.Disconnect();
    m_marketClearedListener.Disconnect();
    m_rewardListener.Disconnect();
    // The coin's own Release gives back the city's collection lock when it still flies.
    if (m_pReward != nullptr)
        m_pReward->Release();
    CBaseSGBLayer::Release();
}

void CLevelIcon::SetLevel(int nLevel)
{
    if (m_pLevel != nullptr)
        m_pLevel->SetText(std::to_string(nLevel));
    // This hides the whole icon, not just the number: level 0 disappears, level 1 shows.
    setVisible(nLevel > 0);
}

void CLevelIcon::ShowName()
{
    if (m_pNameNode != nullptr)
        GameUtils::SetSpritesOpacity(m_pNameNode, 255, 0.15f);
}

void CLevelIcon::HideName()
{
    if (m_pNameNode != nullptr)
        GameUtils::SetSpritesOpacity(m_pNameNode, 0, 0.3f);
}

bool CLevelIcon::IsMine(const CTaskData* pTask) const
{
    // Compared by data id, not by pointer; a null task or an icon without a building matches
    // nothing.
    return pTask != nullptr && m_pBuildingData != nullptr && pTask->GetBuildingDataID() == m_pBuildingData->GetDataID();
}

bool CLevelIcon::IsMarket() const
{
    return m_pBuildingDef != nullptr && m_pBuildingDef->GetType() == CBuildingDef::kPlayerMarket;
}

void CLevelIcon::PlayIdle()
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    const bool bCards = pData != nullptr && !pData->GetMarketCards().empty();
    // The market's own idle timeline needs both conditions: this is the player market and cards
    // are waiting in it.
    PlayAnimation(IsMarket() && bCards ? "reposoMercado" : "reposo", nullptr, nullptr);
}

void CLevelIcon::OnTaskStarted(CTaskData* pTask)
{
    const CTaskDef* pDef = pTask != nullptr ? pTask->GetDef<CTaskDef>() : nullptr;
    // Construction tasks are ignored here and in OnTaskFinished, so they leave the current
    // timeline alone.
    if (!IsMine(pTask) || pDef == nullptr || pDef->GetType() == CTaskDef::kConstruction)
        return;
    // The start timeline plays once and its end callback, OnStartDone, switches to the working
    // one.
    PlayAnimation("inicio", this, SG_CALLFUNC_SELECTOR(CLevelIcon::OnStartDone));
}

void CLevelIcon::OnStartDone()
{
    PlayAnimation("proceso", nullptr, nullptr);
}

void CLevelIcon::OnTaskFinished(CTaskData* pTask)
{
    const CTaskDef* pDef = pTask != nullptr ? pTask->GetDef<CTaskDef>() : nullptr;
    if (!IsMine(pTask) || pDef == nullptr || pDef->GetType() == CTaskDef::kConstruction)
        return;
    // A finished player search goes straight to the market's idle timeline; other tasks play
    // "final" first, and OnFinishDone then picks the idle one.
    if (pDef->GetType() == CTaskDef::kPlayerSearch)
        PlayAnimation("reposoMercado", nullptr, nullptr);
    else
        PlayAnimation("final", this, SG_CALLFUNC_SELECTOR(CLevelIcon::OnFinishDone));
}

void CLevelIcon::OnFinishDone()
{
    PlayIdle();
}

void CLevelIcon::OnMarketCleared(void*)
{
    // Plays the plain idle timeline directly, so the result does not depend on whether the card
    // list is already empty when the event arrives.
    if (IsMarket())
        PlayAnimation("reposo", nullptr, nullptr);
}

void CLevelIcon::OnRewardCollected(int nAmount)
{
    // The parent node was hidden by Init, so it has to be shown or the coin under it would stay
    // unseen.
    if (m_pRewardNode != nullptr)
        m_pRewardNode->setVisible(true);
    if (m_pReward != nullptr)
        m_pReward->Show(nAmount);
}
