/*
 * Shows one quest with its requirements and rewards, and collects the reward when the quest is
 * completed. Init fills the widgets from the quest and its definition. A press on the button goes
 * through OnFinish, which starts the collection, then OnCollected, which plays the reward showing,
 * then Close, which removes the popup. m_command follows the collection and m_showing the display
 * after it, and while either runs a further press is ignored. Entering can start a tutorial
 * action, and leaving fires OnClosed.
 */
#include "classes/client/view/gui/quests/CQuestInfo.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CFinishInfoReward.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/TutorialEvents.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

class CDailyBoxNotifPopup;

using namespace sg2d;
using WidgetBinding::Slot;

// A reference and not a second event: a listener connected through either name hears the same
// firing.
TEvent<CSceneLayer*>& CQuestInfo::OnClosed = TutorialEvents::QuestInfoClosed;

CQuestInfo::~CQuestInfo()
{
    CQuestInfo::Release();
}

bool CQuestInfo::Init(const CSceneLayer::TInitInfo& info)
{
    const QIInitInfo& popup = WidgetBinding::InfoAs<QIInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pQuest = popup.quest;
    m_pList = popup.list;
    m_bFromHeader = popup.fromHeader;
    const CQuestDef* pDef = m_pQuest != nullptr ? m_pQuest->GetQuestDef() : nullptr;
    // Kept apart from the record for the tutorial check in onEnter; 0 when there is no definition.
    m_nDefId = pDef != nullptr ? pDef->GetID() : 0;
    if (pDef != nullptr)
    {
        const std::string strQuantity = GameUtils::FormatNumber(pDef->GetRequisites().nQuantity, 0);
        const std::string strName = QuestScreens::Localize(m_pQuest->GetName());
        // Title and description are both patterns filled with the same two values, the required
        // quantity and the quest's localised name.
        WidgetBinding::SetText(m_pTitle, QuestScreens::LocalizeTwoParams(pDef->GetName(), strQuantity, strName));
        WidgetBinding::SetText(m_pDescription, QuestScreens::LocalizeTwoParams(pDef->GetDesc(), strQuantity, strName));
        if (m_pIcon != nullptr)
        {
            // Emptied first, so that a repeated Init does not stack a second icon on the old one.
            m_pIcon->removeAllChildrenWithCleanup(true);
            if (SGSprite* pIcon = ScreenKit::MakeSprite(pDef->GetGraphic()))
                m_pIcon->addChild(pIcon);
        }
    }
    if (m_pRequisites != nullptr)
    {
        CRequisitesList::SRLInitInfo requisites;
        if (m_pRequisites->Init(requisites))
            m_pRequisites->ShowQuestRequirement(m_pQuest);
    }
    if (m_pRewards != nullptr)
    {
        (void)m_pRewards->Init(CFinishInfoReward::TFIRInitInfo());
        // Without a definition the reward widget is still initialised, just with no quest rewards
        // added.
        if (pDef != nullptr)
            m_pRewards->AddQuestRewards(pDef->GetRewards());
    }
    if (m_pCollect != nullptr)
    {
        (void)SetupButton(m_pCollect, QuestScreens::Localize("##IDS_BT_GET##").c_str(), nullptr);
        // After the setup, which leaves the button enabled.
        m_pCollect->setEnabled(m_pQuest != nullptr && m_pQuest->GetState() == CQuestData::kCompleted);
    }
    if (m_pHeader != nullptr)
    {
        (void)m_pHeader->Init(CHeaderCompBack::THCBInitInfo());
        m_pHeader->setVisible(true);
    }
    return true;
}

void CQuestInfo::Release()
{
    if (!IsInitialised())
        return;
    // Both callbacks capture this popup, so they are cancelled before its widgets and quest are
    // let go.
    m_command.Cancel();
    m_showing.Cancel();
    if (m_pIcon != nullptr)
        m_pIcon->removeAllChildrenWithCleanup(true);
    if (m_pRequisites != nullptr)
        m_pRequisites->Release();
    if (m_pRewards != nullptr)
        m_pRewards->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    m_pQuest = nullptr;
    m_pList = nullptr;
    CBaseSGBLayer::Release();
}

void CQuestInfo::onEnter()
{
    CBaseSGBLayer::onEnter();
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pDone = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    // The action starts only for the tutorial quest and only while it is not completed. There is
    // one action for each way in, but having done either blocks both, so a player who came by the
    // header is not taught again from the list. A non-null pDone also proves pTutorial non-null
    // for the call below.
    if (pDone == nullptr || m_pQuest == nullptr || m_nDefId != kTutorialQuest ||
        m_pQuest->GetState() == CQuestData::kCompleted || pDone->IsActionDone(kTutorialAction) ||
        pDone->IsActionDone(kTutorialActionFromHeader))
        return;
    (void)pTutorial->StartAction(m_bFromHeader ? kTutorialActionFromHeader : kTutorialAction, true);
}

void CQuestInfo::onExit()
{
    CBaseSGBLayer::onExit();
    // Fires on each exit, whether or not a reward was collected.
    OnClosed.Fire(this);
}

CSceneLayer::TLayerInfo CQuestInfo::GetLayerInfo()
{
    TLayerInfo info;
    info.kind = kKindScreen;
    if (m_bFromHeader)
    {
        info.hidesPrevious = true;
        info.transition = 0;
    }
    else
    {
        info.hidesPrevious = false;
        info.transition = 1;
        info.slideBoth = true;
    }
    return info;
}

void CQuestInfo::OnPopBegin()
{
    // Runs as the popup starts to leave, so the list behind it can show the quest's new state. A
    // popup opened without a list skips this.
    if (m_pList != nullptr)
        m_pList->RefreshSlots();
}

extension::SEL_SGControlHandler CQuestInfo::onResolveSGBSGControlSelector(SGObject*, SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnFinish"))
        return sgcontrol_selector(CQuestInfo::OnFinish);
    return nullptr;
}

bool CQuestInfo::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"lbl_title", Slot(m_pTitle)},
                                {"mainLabel_v2", Slot(m_pDescription)},
                                {"rewards", Slot(m_pRewards)},
                                {"SGNodeIconMision", Slot(m_pIcon)},
                                {"btn_cobrar", Slot(m_pCollect)},
                                {"requisites", Slot(m_pRequisites)},
                                {"headerBack", Slot(m_pHeader)}});
}

THeaderConfig CQuestInfo::GetHeaderConfig()
{
    THeaderConfig config = ScreenKit::CityHeaderConfig(QuestScreens::Localize("##IDS_GEN_LAB_QUESTINFO##"));
    config.mode = THeaderConfig::kModeTitle;
    // Replaces the title from the shared configuration: the header names the quest list, not this
    // popup.
    config.title = QuestScreens::Localize("##IDS_GEN_LAB_QUESTLIST##");
    return config;
}

void CQuestInfo::OnFinish(SGObject*, unsigned int)
{
    // The order matters: Holds has to confirm the record before GetState reads it. The two running
    // checks keep a second press from collecting again.
    if (m_command.IsRunning() || m_showing.IsRunning() || !QuestScreens::Holds(m_pQuest) ||
        m_pQuest->GetState() != CQuestData::kCompleted)
        return;
    if (m_pRewards != nullptr)
        m_pRewards->SetTooltipsEnabled(false);
    // Switched off before the request is made, so the button cannot be pressed while the answer is
    // awaited.
    if (m_pCollect != nullptr)
        m_pCollect->setEnabled(false);
    CQuestMgr* pQuests = CGameWorld::GetQuestMgr();
    CKeloLatentResult* pResult = pQuests != nullptr ? pQuests->CollectQuest(*m_pQuest) : nullptr;
    // Null when the manager refuses or when there is no manager; nothing is followed then and the
    // popup stays open.
    if (pResult == nullptr)
    {
        g_pLogFunc("WARN", "CQuestInfo::OnFinish(): the collection was refused");
        return;
    }
    (void)m_command.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnCollected(bDone); }, CScreenCommand::Quiet());
}

void CQuestInfo::OnCollected(bool bDone)
{
    if (!bDone)
    {
        // The reward stays where it was; so does the popup, its button off.
        g_pLogFunc("WARN", "CQuestInfo::OnCollected(): the collection failed");
        return;
    }
    // The book freed the record with the collection.
    m_pQuest = nullptr;
    // The popup waits for the reward showing if there is one and closes when it ends, whatever its
    // outcome. With no reward widget, nothing to show, or a showing that cannot be followed, it
    // closes at once.
    CKeloLatentResult* pShowing = m_pRewards != nullptr ? m_pRewards->StartCollect() : nullptr;
    if (pShowing == nullptr || !m_showing.Follow(
                                   pShowing, [this](bool, CKeloLatentResult*) { Close(); }, CScreenCommand::Quiet()))
        Close();
}

void CQuestInfo::Close()
{
    // The popup is removed before another screen may open. What follows uses none of its members,
    // and should stay so, since the popup may already be released.
    ScreenKit::RemoveFromCity(this);
    const CQuestMgrData* pBook = QuestScreens::Book();
    const CDailyQuestData* pDaily = pBook != nullptr ? pBook->GetDailyQuest() : nullptr;
    // The notice opens only when the book has a daily quest and that quest is already collected.
    if (pDaily != nullptr && pDaily->GetState() == CDailyQuestData::kCollected)
        (void)Screens::Open<CDailyBoxNotifPopup>({});
}
