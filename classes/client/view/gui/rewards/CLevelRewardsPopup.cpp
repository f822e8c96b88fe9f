/*
 * Shows what a rise from one player level to another brings: the summed reward, the buildings that
 * can now be built and the upgrades that open up. Init fills the list and then issues the grant of
 * the total, so closing the popup plays no part in the payment. Closing may lead on to one more
 * popup, the notifications question or the starter pack offer, chosen by the player's level at
 * that moment.
 */
#include "classes/client/view/gui/rewards/CLevelRewardsPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"
#include "classes/client/view/gui/kit/CNotificationPermission.h"
#include "classes/client/view/gui/kit/CTaskSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CLineSlot.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTaskDef.h"
#include "extensions/GUI/SGControlButton.h"

#include <map>

using WidgetBinding::Slot;

namespace
{
// The premium currency's resource type.
constexpr int kPremium = 101;
// The level that asks for notifications, and the one that offers the starter pack.
constexpr int32_t kNotificationsLevel = 2;
constexpr int32_t kStarterPackLevel = 6;

// Null when the content or the level is missing; the caller must then count the level as nothing.
const CLevelDef* LevelDef(int32_t nLevel)
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CLevelDef* pDef = pContent != nullptr ? pContent->GetLevelDef(nLevel) : nullptr;
    if (pDef == nullptr)
        g_pLogFunc("WARN", "CLevelRewardsPopup: level %d has no definition: it gives nothing", nLevel);
    return pDef;
}

} // namespace

// Adds the rewards of the levels after the previous one up to and including the new one: from 3 to
// 5 it adds those of 4 and 5. A new level that is not higher gives 0.
int32_t CLevelRewardsPopup::RewardFor(int32_t nPreviousLevel, int32_t nNewLevel)
{
    int64_t nTotal = 0;
    for (int32_t nLevel = nPreviousLevel + 1; nLevel <= nNewLevel; ++nLevel)
        if (const CLevelDef* pDef = LevelDef(nLevel))
            nTotal += pDef->GetReward();
    // The sum is kept in 64 bits so that it can be brought into range here: above INT32_MAX it
    // stays at INT32_MAX, and below 0 it becomes 0.
    return nTotal > INT32_MAX ? INT32_MAX : (nTotal < 0 ? 0 : static_cast<int32_t>(nTotal));
}

// Sorts the construction tasks by what the level rise opened. A task whose first level falls in
// the range is a new building; one with only later levels in it is an upgrade. Both lists are
// emptied first, so without content they come back empty.
void CLevelRewardsPopup::FindUnlocks(int32_t nPreviousLevel, int32_t nNewLevel, std::vector<SUnlock>& buildings,
                                     std::vector<SUnlock>& upgrades)
{
    buildings.clear();
    upgrades.clear();
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    // Keyed by task id, so a task appears once among the upgrades however many of its levels
    // opened.
    std::map<int32_t, SUnlock> upgradesById;
    for (const CTaskDef* pTask : pContent->GetTaskDefsByType(CTaskDef::kConstruction))
    {
        const auto* pBuilding = pContent->GetDef<CBuildingDef>(pTask->GetBuildingID());
        if (pBuilding == nullptr)
        {
            g_pLogFunc("WARN", "CLevelRewardsPopup: task %d names no building (%d): left out", pTask->GetID(),
                       pTask->GetBuildingID());
            continue;
        }
        if (!pBuilding->IsEnabled())
            continue;
        for (int k = 0; k < pTask->GetLevelCount(); ++k)
        {
            // The range leaves out the previous level and takes in the new one: from 3 to 5, a
            // requirement of 3 was met before, 4 and 5 count, and 6 is still to come.
            const int32_t nRequired = pTask->GetRequisites(k).nPlayerLevelReq;
            if (nRequired <= nPreviousLevel || nRequired > nNewLevel)
                continue;
            // Index 0 is the construction itself. Its later levels are skipped, so a new building
            // is not listed again as an upgrade.
            if (k == 0)
            {
                buildings.push_back({pTask, 0});
                break;
            }
            // A later level replaces an earlier one. With requirements 2, 4 and 5 and a rise from
            // 3 to 5, index 1 is stored first and index 2 remains.
            upgradesById[pTask->GetID()] = {pTask, k};
        }
    }
    // The map hands the upgrades over in ascending task id, while the buildings keep the order of
    // the content.
    for (const auto& entry : upgradesById)
        upgrades.push_back(entry.second);
}

CLevelRewardsPopup::~CLevelRewardsPopup()
{
    CLevelRewardsPopup::Release();
}

bool CLevelRewardsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TLRInitInfo& levels = WidgetBinding::InfoAs<TLRInitInfo>(info);
    // If the base Init declines a layer that is already initialised, the answer is true but
    // nothing below runs, so the reward is not granted a second time.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_LEVELUP_REWARDS##"));
    m_nNewLevel = levels.newLevel;
    m_nPreviousLevel = levels.previousLevel;
    m_pLevelDef = LevelDef(m_nNewLevel);
    m_bClosed = false;
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
    }
    (void)SetupButton(m_pCloseButton, GameUtils::Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    // Must run before the grant, because it works out m_nTotal.
    AddRewardSection();
    AddUnlockSections();
    // Granted on opening, whatever the player does next; the popup does not watch the command.
    CGameCmdModifyPlayer::TInitInfo grant;
    grant.premium = m_nTotal;
    // A refused grant is only logged; the popup stays open and still shows the amount.
    if (ScreenCommands::Issue<CGameCmdModifyPlayer>(grant) == nullptr)
        g_pLogFunc("WARN", "CLevelRewardsPopup::Init(): the reward of %d was not granted", m_nTotal);
    return true;
}

void CLevelRewardsPopup::AddTitle(const char* szKey)
{
    CFinishEventSlotTitle::FESTInitInfo row;
    row.textKey = szKey;
    if (m_pList != nullptr)
        (void)m_pList->AddSlot(row, false);
}

void CLevelRewardsPopup::AddSeparator()
{
    if (m_pList != nullptr)
        (void)m_pList->AddSlot(CLineSlot::TLSInfo(), false);
}

void CLevelRewardsPopup::AddTask(const SUnlock& unlock, bool bNewBuilding)
{
    CTaskSlot::TSlotInitInfo row;
    row.task = unlock.task;
    row.level = unlock.level;
    row.showInfo = false;
    // The tile is shown for a new building and hidden for an upgrade.
    row.tileVisible = bNewBuilding;
    if (m_pList != nullptr)
        (void)m_pList->AddSlot(row, false);
}

void CLevelRewardsPopup::AddRewardSection()
{
    AddTitle("##IDS_COMP_DES_REWARD##");
    // Worked out whether or not there is a list to show it in, since Init grants this figure.
    m_nTotal = RewardFor(m_nPreviousLevel, m_nNewLevel);
    CRewardSlot::TRSInitInfo reward;
    reward.itemId = kPremium;
    reward.amount = m_nTotal;
    if (m_pList != nullptr)
        (void)m_pList->AddSlot(reward, false);
    AddSeparator();
}

void CLevelRewardsPopup::AddUnlockSections()
{
    std::vector<SUnlock> buildings;
    std::vector<SUnlock> upgrades;
    FindUnlocks(m_nPreviousLevel, m_nNewLevel, buildings, upgrades);
    if (!buildings.empty())
    {
        AddTitle("##IDS_LEVELUP_BUILDINGS##");
        for (const SUnlock& unlock : buildings)
            AddTask(unlock, true);
    }
    // Leaving here keeps a title without rows, or a separator with nothing after it, off the list.
    if (upgrades.empty())
        return;
    // The reward section already ended with a separator, so another is needed only when buildings
    // stand in between.
    if (!buildings.empty())
        AddSeparator();
    AddTitle("##IDS_LEVELUP_UPGRADES##");
    for (const SUnlock& unlock : upgrades)
        AddTask(unlock, false);
}

void CLevelRewardsPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // A second press would run the removal and the follow-up popups again.
    if (m_bClosed)
        return;
    m_bClosed = true;
    // A failed removal is logged and does not stop the follow-up below.
    if (!ScreenKit::RemoveFromCity(this))
        g_pLogFunc("WARN", "CLevelRewardsPopup::OnClose(): the popup is not on the city scene");
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // The level comes from the player record as it is now, not from the levels the popup was
    // opened with. Without a record it is 0, which matches neither follow-up.
    const int32_t nLevel = pPlayer != nullptr ? pPlayer->GetLevel() : 0;
    // With a notification model this branch always returns, so the starter pack is considered only
    // without one. The question needs exactly level 2: a player at level 3 after a jump from 1 is
    // not asked here.
    if (CNotificationPermission::HasModel())
    {
        if (nLevel != kNotificationsLevel)
            return;
        CBasicPopupImage::TBPInitInfo question;
        question.title = GameUtils::Localize("##IDS_NOTIFS_POPUP_HEADER##");
        question.text = GameUtils::Localize("##IDS_NOTIFS_POPUP_QUESTION##");
        question.acceptText = GameUtils::Localize("##IDS_NOTIFS_POPUP_YES##");
        question.cancelText = GameUtils::Localize("##IDS_NOTIFS_POPUP_NO##");
        question.twoButtons = true;
        question.callback = &CNotificationPermission::OnAnswer;
        (void)CBasicPopupImage::Show(question);
        return;
    }
    const CMainData* pMain = ScreenKit::MainData();
    // The offer needs exactly level 6 and main data that does not yet say it was shown twice.
    if (nLevel != kStarterPackLevel || pMain == nullptr || pMain->GetBoolProp("starterPackPopupShownTwice"))
        return;
    TStarterPackArgs offer;
    // The first offer is the one made while "starterPackPopupShown" is unset; the flags are only
    // read here.
    offer.firstOffer = !pMain->GetBoolProp("starterPackPopupShown");
    (void)Screens::Open<CStarterPackOfferPopup>(offer);
}

void CLevelRewardsPopup::Release()
{
    // The list is emptied and released before the base, and only if the popup was initialised.
    if (IsInitialised() && m_pList != nullptr)
    {
        m_pList->RemoveAllSlots();
        m_pList->Release();
    }
    m_pLevelDef = nullptr;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CLevelRewardsPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CLevelRewardsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode, {{"title", Slot(m_pTitle)}, {"list", Slot(m_pList)}, {"closeBtn", Slot(m_pCloseButton)}});
}

sg2d::extension::SEL_SGControlHandler CLevelRewardsPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                        sg2d::SGString* pName)
{
    // This name ties the close button to OnClose, as Init passes no handler to SetupButton.
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CLevelRewardsPopup::OnClose);
    return nullptr;
}
