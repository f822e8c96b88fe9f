/*
 * Runs the panel for one building, one task or a building yet to be built; Init picks the mode
 * from what it is given. Refresh derives a panel state from the current task and from whether the
 * subject can still advance, refills the content when that state changes, and lets ShowButtons set
 * up the controls. Tick repeats this while a countdown is shown and ends a premium wait. Button
 * handlers lead through optional popups to a game command, whose completion arrives in
 * OnCommandDone. Pointers into the game's data are held only between Init and Release.
 */
#include "classes/client/view/gui/building/CBuildingGeneral.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CPremiumWait.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/GameCmdCreateBuilding.h"
#include "classes/common/control/commands/GameCmdDemolishBuilding.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/control/commands/GameCmdUpgradeBuilding.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"

#include <cmath>

class CBuyResourcesPopUp;
class CListPopUp;
class COpportunityPopup;

using namespace sg2d;
using BuildingScreens::Localize;
using BuildingScreens::LocalizeParam;

namespace
{
// This and kReady are compared with the state of the building's data record.
constexpr int kDemolished = 4;
constexpr int kReady = 1;
// The item button shows this item as its price, and OnDemolishWithItem checks that the player
// holds at least one, so both must use the same id.
constexpr int32_t kDemolitionItem = 126;
constexpr int kCityArea = 0;
constexpr int kShopCoinsProperty = 24;
constexpr int kMultiLevelFreshOpacity = 150;
// These two tell the price rank of a construction from that of an upgrade in the premium metrics.
constexpr int kBuildPriceTable = 1;
constexpr int kUpgradePriceTable = 4;
// The durations a video offer of an accelerator is made for.

void SetEnabled(CCustomButton* pButton, bool bEnabled)
{
    if (pButton != nullptr)
        pButton->SetEnabled(bEnabled);
}

std::string LevelText(const std::string& strKey, int nLevel)
{
    // The number is shown as given, so a caller holding a zero-based level adds one first.
    return Localize(strKey) + " " + LocalizeParam("##IDS_BUILD_LVL##", std::to_string(nLevel));
}

std::string DefText(const CBuildingDef* pDef, int nLevel, bool bDescription)
{
    // Levels run from 0 to the level count minus one; outside that range the text is empty. What
    // comes back is still a localization key, which callers pass on to Localize or GetMetricText.
    if (pDef == nullptr || nLevel < 0 || nLevel >= static_cast<int>(pDef->GetLevelCount()))
        return std::string();
    return bDescription ? pDef->GetLevelDesc(nLevel) : pDef->GetLevelName(nLevel);
}

std::string BarImage(int nTaskType)
{
    // The first task definition of the type stands for all of them; with none, the image name
    // stays empty.
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const auto* pTasks = pContent != nullptr ? &pContent->GetTaskDefsByType(nTaskType) : nullptr;
    std::string strImage;
    if (pTasks != nullptr && !pTasks->empty())
        pTasks->front()->GetDurationBarImage(strImage);
    return strImage;
}

const CTaskDef* ConstructionTaskOf(const CBuildingDef* pDef)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pDef == nullptr || pContent == nullptr)
        return nullptr;
    // The first construction task found supplies the costs and durations of all the building's
    // levels.
    const auto tasks = pContent->GetTaskDefsOfBuildingAndType(pDef->GetID(), CTaskDef::kConstruction);
    return tasks.empty() ? nullptr : tasks.front();
}

// The text of a value after its caption, placed beside it.
void SetCaptioned(CShadowLabel* pCaption, const std::string& strCaption, CShadowLabel* pValue,
                  const std::string& strValue)
{
    // Both texts must be set before the placement, which measures the labels as they are at that
    // moment.
    WidgetBinding::SetText(pCaption, strCaption);
    WidgetBinding::SetText(pValue, strValue);
    BuildingScreens::PlaceAfterCaption(pCaption, pValue);
}
} // namespace

CBuildingGeneral::~CBuildingGeneral()
{
    // Virtual calls made during destruction stop at this class anyway; the qualified name makes
    // that plain.
    CBuildingGeneral::Release();
}

bool CBuildingGeneral::Init(const CSceneLayer::TInitInfo& info)
{
    // This is a reference into the caller's info; it is copied to m_info only once the base layer
    // has initialised.
    const TBGInitInifo& panelInfo = WidgetBinding::InfoAs<TBGInitInifo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_info = panelInfo;
    // A task wins over a building, and a building over a definition id. The rest of the class
    // relies on this: m_info.task is set in task mode, and m_info.building in building mode.
    m_nMode = m_info.task != nullptr ? kTask : (m_info.building != nullptr ? kBuilding : kNewBuilding);
    m_pDef = m_nMode == kTask       ? nullptr
             : m_nMode == kBuilding ? m_info.building->GetBuildingDef()
                                    : CGameContentMgr::FindDef<CBuildingDef>(m_info.buildingDefId);
    m_pTaskDef = m_nMode == kTask ? m_info.task->GetTaskDef() : ConstructionTaskOf(m_pDef);
    // Past this check m_pTaskDef is never null, and m_pDef is null only in task mode. The fill and
    // button methods use both without testing them again.
    if (m_pTaskDef == nullptr || (m_nMode != kTask && m_pDef == nullptr))
    {
        g_pLogFunc("WARN", "CBuildingGeneral::Init(): %s %d has no %s: no panel",
                   m_nMode == kTask ? "task" : "building definition",
                   m_nMode == kTask ? static_cast<int>(m_info.task->GetDefID())
                   : m_nMode == kBuilding
                       ? static_cast<int>(
                             m_info.building->GetBuildingData() ? m_info.building->GetBuildingData()->GetDefID() : -1)
                       : m_info.buildingDefId,
                   m_pDef == nullptr && m_nMode != kTask ? "definition" : "construction task");
        return false;
    }
    if (m_pBackHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        back.popOnBack = true;
        (void)m_pBackHeader->Init(back);
        // The header starts hidden; FillModeContent shows it for tasks and new buildings.
        m_pBackHeader->setVisible(false);
    }
    if (m_pImage != nullptr)
        (void)m_pImage->Init(CBaseSGBLayer::TSGBInitInfo());
    m_bLastPremium = false;
    m_pCurrentTask = nullptr;
    m_bTickRefresh = true;
    m_bLastUpgradePremium = false;
    m_bShopTaskSpark = false;
    m_bProductionSpark = false;
    // No state that Refresh works out equals this one, so the first Refresh counts as a change and
    // fills the panel.
    m_nPanelState = kStateNone;
    m_nVideoItem = 0;
    if (m_pRequirements != nullptr)
    {
        CRequisitesList::SRLInitInfo requirements;
        requirements.showHeader = true;
        requirements.showWarn = false;
        (void)m_pRequirements->Init(requirements);
    }
    // These parts belong to some modes or building types only. They start hidden, and the fill
    // methods show those that apply.
    for (SGNode* pNode : {m_pProductionNode, m_pRewardNode, m_pShopRewardNode, m_pStadiumNode,
                          static_cast<SGNode*>(m_pMainLabel), static_cast<SGNode*>(m_pTaskTitle)})
        GameUtils::SetVisible(pNode, false);
    // The order matters: the fill methods replace the titles and prices given here, for instance
    // turning the upgrade title into the build title at level 0. Ticking starts last, after the
    // first full refresh.
    SetupButtons();
    FillModeContent();
    Refresh(true);
    m_ticking.Set(true);
    return IsInitialised();
}

void CBuildingGeneral::Release()
{
    if (IsInitialised())
    {
        // The listener, the command and the popup can all call back into this object, so they are
        // cut off before anything they would touch is released.
        m_stateListener.Disconnect();
        m_command.Cancel();
        m_popup.Cancel();
        if (m_pBackHeader != nullptr)
            m_pBackHeader->Release();
        if (m_pImage != nullptr)
            m_pImage->Release();
        if (m_pRequirements != nullptr)
            m_pRequirements->Release();
        m_ticking.Set(false);
        stopAllActions();
        // Dropping the info also drops the building and task pointers, which the panel does not
        // own.
        m_info = TBGInitInifo();
        m_pCurrentTask = nullptr;
        // The sparks hang on value labels of this layout and are detached before the base layer is
        // released.
        CPowerupSpark::Detach(m_pShopTaskSpark);
        CPowerupSpark::Detach(m_pProductionSpark);
    }
    CBaseSGBLayer::Release();
}

bool CBuildingGeneral::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The names are those given in the layout and must match it exactly. A member the layout lacks
    // stays unbound, which is why the widgets are tested for null before use.
    return WidgetBinding::Bind(pName, pNode,
                               {{"btn_info", Slot(m_pInfoBtn)},
                                {"btn_accelerar", Slot(m_pAccelerateBtn)},
                                {"btn_derribar", Slot(m_pDemolishBtn)},
                                {"botoneraMejora", Slot(m_pUpgradeFrame)},
                                {"botoneraDemoler", Slot(m_pDemolishFrame)},
                                {"estadioNode", Slot(m_pStadiumNode)},
                                {"headerBack", Slot(m_pBackHeader)},
                                {"imageContainer", Slot(m_pImage)},
                                {"mainLabel_v2", Slot(m_pMainLabel)},
                                {"requisitesList", Slot(m_pRequirements)},
                                {"estadioLabel_v2", Slot(m_pStadiumLabel)},
                                {"taskTitle", Slot(m_pTaskTitle)},
                                {"nodeReward", Slot(m_pRewardNode)},
                                {"taskReward", Slot(m_pRewardCaption)},
                                {"taskReward2", Slot(m_pRewardValue)},
                                {"nodeRewardShop", Slot(m_pShopRewardNode)},
                                {"taskRewardShopA", Slot(m_pShopCoinsCaption)},
                                {"taskRewardShopA2", Slot(m_pShopCoinsValue)},
                                {"taskRewardShopB", Slot(m_pShopBonusCaption)},
                                {"taskRewardShopB2", Slot(m_pShopBonusValue)},
                                {"capacityLbl", Slot(m_pCapacityCaption)},
                                {"capacityValue", Slot(m_pCapacityValue)},
                                {"ticketValueLbl", Slot(m_pTicketCaption)},
                                {"ticketValueValue", Slot(m_pTicketValue)},
                                {"premiumBtn", Slot(m_pPremiumBtn)},
                                {"upgradeBtn", Slot(m_pUpgradeBtn)},
                                {"demolishBtn", Slot(m_pDemolishItemBtn)},
                                {"produccionTiendas", Slot(m_pProductionNode)},
                                {"produccion", Slot(m_pProductionCaption)},
                                {"monedasNum", Slot(m_pProductionValue)}});
}

void CBuildingGeneral::SetupButtons()
{
    // Titles set here are defaults; the fill methods later overwrite those that depend on mode and
    // level.
    CCustomButton::Setup(m_pInfoBtn, "", false, sgcontrol_selector(CBuildingGeneral::OnInfo), this);
    CCustomButton::Setup(m_pAccelerateBtn, "##IDS_BT_ACELERATE##", true,
                         sgcontrol_selector(CBuildingGeneral::OnAccelerate), this);
    CCustomButton::Setup(m_pDemolishBtn, "##IDS_BUILD_SMASH##", true, sgcontrol_selector(CBuildingGeneral::OnDemolish),
                         this);
    if (m_pDemolishItemBtn != nullptr)
    {
        // The price is counted in items, not in currency: one item pays for one demolition.
        CItemsButton::SBTInitInfo item(this, "##IDS_BUILD_COLL##",
                                       sgcontrol_selector(CBuildingGeneral::OnDemolishWithItem));
        item.itemId = kDemolitionItem;
        item.price = 1;
        (void)m_pDemolishItemBtn->Init(item);
    }
    if (m_pPremiumBtn != nullptr)
    {
        CPremiumButton::SBTInitInfo premium;
        premium.button = CCustomButton::TCustomButtonInitInfo(
            "", false, sgcontrol_selector(CBuildingGeneral::OnPremium), this, nullptr);
        (void)m_pPremiumBtn->Init(premium);
    }
    if (m_pUpgradeBtn != nullptr)
    {
        CNormalButton::SBTInitInfo upgrade;
        upgrade.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_UPGRADE##", true, sgcontrol_selector(CBuildingGeneral::OnUpgrade), this, nullptr);
        (void)m_pUpgradeBtn->Init(upgrade);
    }
}

CBuildingData* CBuildingGeneral::GetBuildingData() const
{
    // Null in task mode and for a new building, and also when the building has no data record.
    return m_info.building != nullptr ? m_info.building->GetBuildingData() : nullptr;
}

void CBuildingGeneral::FillModeContent()
{
    if (m_nMode == kTask)
        FillTaskMode();
    else
        FillBuildingMode();
}

void CBuildingGeneral::FillBuildingMode()
{
    const CBuildingData* pData = GetBuildingData();
    // A building not yet built counts as level 0, so level 0 selects the construction texts and
    // costs below.
    m_nLevel = m_nMode == kBuilding && pData != nullptr ? pData->GetLevel() : 0;
    const int nType = m_pDef->GetType();
    // An existing building shows no back header. GetLayerInfo reads this visibility to choose the
    // transition.
    GameUtils::SetVisible(m_pBackHeader, m_nMode == kNewBuilding);
    GameUtils::SetVisible(m_pStadiumNode, nType == CBuildingDef::kStadium);
    GameUtils::SetVisible(m_pImage, nType != CBuildingDef::kStadium);
    GameUtils::SetVisible(m_pMainLabel, nType != CBuildingDef::kStadium);
    GameUtils::SetVisible(m_pTaskTitle, false);
    if (nType != CBuildingDef::kStadium)
    {
        if (nType == CBuildingDef::kTeam)
        {
            const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
            // The rate is per second and is shown per day: 0.001 gives 86.4, which the cast cuts
            // to 86.
            const float fRate = pPlayer != nullptr ? pPlayer->GetEnergyRecoveryRate() : 0.0f;
            GameUtils::SetVisible(m_pRewardNode, true);
            SetCaptioned(m_pRewardCaption, Localize("##IDS_ENERGY_RECOVER_SHORT##"), m_pRewardValue,
                         GameUtils::FormatNumber(static_cast<int>(fRate * 3600.0f * 24.0f), 1) + "/" +
                             Localize("##IDS_STATS_LABEL_PROD_TICKETS_DAY##"));
        }
        WidgetBinding::SetText(m_pMainLabel, Localize(DefText(m_pDef, m_nLevel, true)));
        if (m_pImage != nullptr)
            m_pImage->ShowBuilding(m_pDef->GetID(), -1, true);
    }
    else
        FillStadium();
    // Prices use m_nLevel, so they come after the level has been read above.
    FillBuildingPrices();
    // The event covers every building of the city; OnStateChanged looks only at the panel's own
    // one.
    m_stateListener.Connect(CCityData::ms_events.BuildingStateChanged, this, &CBuildingGeneral::OnStateChanged);
}

void CBuildingGeneral::FillStadium()
{
    WidgetBinding::SetText(m_pStadiumLabel, Localize(DefText(m_pDef, m_nLevel, true)));
    WidgetBinding::SetText(m_pCapacityCaption, Localize("##IDS_BUILD_CAPACITY##"));
    WidgetBinding::SetText(m_pTicketCaption, Localize("##IDS_BUILD_TICKETSELL##"));
    // Only an existing stadium gets figures. For a new one the value labels keep the text they
    // already have.
    if (m_nMode == kBuilding)
    {
        if (m_nLevel >= 0 && m_nLevel < static_cast<int>(m_pDef->GetLevelCount()))
            WidgetBinding::SetText(m_pCapacityValue, GameUtils::FormatNumber(m_pDef->GetLevelCapacity(m_nLevel), 0));
        const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
        const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
        // The ticket value depends on the league that the player's points fall in, not on the
        // stadium's level.
        const CLeagueDef* pLeague = pPlayer != nullptr && pContent != nullptr
                                        ? pContent->GetLeagueDefForPoints(pPlayer->GetLeaguePoints())
                                        : nullptr;
        if (pLeague != nullptr)
            WidgetBinding::SetText(m_pTicketValue, GameUtils::FormatDecimal(pLeague->GetMTValue()));
    }
    // The placement comes after both captions and values are set, because it measures their texts.
    BuildingScreens::PlaceAfterCaption(m_pCapacityCaption, m_pCapacityValue);
    BuildingScreens::PlaceAfterCaption(m_pTicketCaption, m_pTicketValue);
}

void CBuildingGeneral::FillBuildingPrices()
{
    // While a demolition is the current task, the bar describes it and no price is offered.
    if (m_pCurrentTask != nullptr && m_pCurrentTask->GetTaskType() == CTaskDef::kDemolition)
    {
        if (m_pRequirements != nullptr)
            m_pRequirements->SetDescription(m_pCurrentTask->GetBarText().c_str(),
                                            BarImage(CTaskDef::kDemolition).c_str());
        return;
    }
    // The costs are indexed by the level the step starts from: entry 0 pays for the construction,
    // entry 2 for going from level 2 to 3. A level at or past the count has no entry, so it must
    // not reach GetCosts.
    if (m_nLevel >= m_pTaskDef->GetLevelCount())
        return;
    const int nPrice = m_pTaskDef->GetCosts(m_nLevel).nPremium;
    // The title names the level to be reached: at level 2 it shows 3.
    const std::string strTitle = m_nLevel == 0 ? Localize("##IDS_REQ_BAR_BUILDING##")
                                               : LevelText("##IDS_REQ_BAR_UPGRADE_BUILDING##", m_nLevel + 1);
    std::string strImage;
    m_pTaskDef->GetDurationBarImage(strImage);
    if (m_pRequirements != nullptr)
        m_pRequirements->SetDescription(strTitle.c_str(), strImage.c_str());
    if (m_pPremiumBtn != nullptr)
    {
        m_pPremiumBtn->SetText(Localize(m_nLevel == 0 ? "##IDS_BT_BUILD_PREMIUM##" : "##IDS_BT_UPGRADE_PREMIUM##"));
        m_pPremiumBtn->SetPrice(nPrice);
    }
    if (m_pUpgradeBtn != nullptr)
        m_pUpgradeBtn->SetTitle(Localize(m_nLevel == 0 ? "##IDS_BT_BUILD##" : "##IDS_BT_UPGRADE##"));
}

void CBuildingGeneral::FillTaskMode()
{
    CTaskData* pTask = m_info.task;
    GameUtils::SetVisible(m_pStadiumNode, false);
    GameUtils::SetVisible(m_pBackHeader, true);
    m_nLevel = pTask->GetLevel();
    GameUtils::SetVisible(m_pMainLabel, true);
    WidgetBinding::SetText(m_pMainLabel, pTask->GetDescriptionText());
    GameUtils::SetVisible(m_pTaskTitle, true);
    WidgetBinding::SetText(m_pTaskTitle, pTask->GetTitleText());
    if (m_pImage != nullptr)
        m_pImage->ShowTaskIcon(m_pTaskDef, true);
    // Both tests are needed: the first ends a task that is complete, the second keeps the level
    // inside the cost table.
    if (!pTask->IsMaxLevel() && m_nLevel < m_pTaskDef->GetLevelCount())
    {
        std::string strImage;
        m_pTaskDef->GetDurationBarImage(strImage);
        if (m_pPremiumBtn != nullptr)
        {
            m_pPremiumBtn->SetPrice(m_pTaskDef->GetCosts(m_nLevel).nPremium);
            m_pPremiumBtn->SetText(Localize("##IDS_BT_TASK_PREMIUM##"));
        }
        if (m_pRequirements != nullptr)
            m_pRequirements->SetDescription(pTask->GetBarText().c_str(), strImage.c_str());
    }
    // Rewards come after the prices because a research task replaces the premium text set just
    // above with its own.
    FillTaskRewards();
    // A multi-level task not yet begun has a dimmed picture, at 150 of 255. The full value is set
    // in the other cases because this method runs again on each state change and has to undo the
    // dimming once level 1 is reached.
    if (m_pImage != nullptr)
        GameUtils::SetSpritesOpacity(m_pImage,
                                     m_pTaskDef->IsMultiLevel() && m_nLevel == 0 ? kMultiLevelFreshOpacity : 255, 0.0f);
}

void CBuildingGeneral::FillTaskRewards()
{
    CTaskData* pTask = m_info.task;
    const int nType = m_pTaskDef->GetType();
    // May be null, which the fan tasks below show as a reward of 0.
    const CTaskDef::SRewards* pRewards = pTask->GetNextRewards();
    if (nType == CTaskDef::kFanParty || nType == CTaskDef::kFanCampaign)
    {
        GameUtils::SetVisible(m_pRewardNode, true);
        SetCaptioned(m_pRewardCaption, Localize("##IDS_RES_SOCIO##") + ": ", m_pRewardValue,
                     std::to_string(pRewards != nullptr ? pRewards->nMembers : 0));
    }
    else if (nType == CTaskDef::kResearch)
    {
        if (m_pUpgradeBtn != nullptr)
            m_pUpgradeBtn->SetTitle(Localize(m_nLevel == 0 ? "##IDS_BT_INV##" : "##IDS_BT_UPGRADE##"));
        if (m_pPremiumBtn != nullptr)
            m_pPremiumBtn->SetText(Localize(m_nLevel == 0 ? "##IDS_BT_INV_PREMIUM##" : "##IDS_BT_UPGRADE_PREMIUM##"));
        // A reward without a known modifier improves nothing: shown as "-".
        const CModifierDef* pModifier = pTask->GetRewardModifier();
        // The total grows with the level: a modifier value of 5 at level 3 shows 15%. Level 0
        // gives 0, which is shown as a dash.
        const int nImprovement = pModifier != nullptr ? pModifier->GetVal() * m_nLevel : 0;
        GameUtils::SetVisible(m_pRewardNode, true);
        SetCaptioned(m_pRewardCaption, Localize("##IDS_TEC_IMPROV##"), m_pRewardValue,
                     nImprovement < 1 ? std::string("-") : std::to_string(nImprovement) + "%");
    }
    else if (nType == CTaskDef::kShopTask)
    {
        GameUtils::SetVisible(m_pShopRewardNode, true);
        SetCaptioned(m_pShopCoinsCaption, Localize("##IDS_RES_COINS_REWARD##"), m_pShopCoinsValue,
                     GameUtils::FormatNumber(pTask->GetRewardCoins(), 0));
        SetCaptioned(m_pShopBonusCaption, Localize("##IDS_RES_SUPPORTERS_BONUS##"), m_pShopBonusValue,
                     GameUtils::FormatNumber(pTask->GetRewardCoinsBuildingBonus(), 0));
        const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
        const CGamePlayerData::SBonus bonus =
            pPlayer != nullptr ? pPlayer->GetImprovement(kShopCoinsProperty) : CGamePlayerData::SBonus();
        // The flag keeps a second spark off the label, since the rewards are filled again whenever
        // the panel state changes.
        if ((bonus.nAbsolute > 0 || bonus.nPercent > 0) && !m_bShopTaskSpark)
        {
            m_pShopTaskSpark = CPowerupSpark::Attach(m_pShopCoinsValue);
            m_bShopTaskSpark = true;
        }
    }
    // Research has chosen its own title above; every other task is started rather than upgraded.
    if (nType != CTaskDef::kResearch && m_pUpgradeBtn != nullptr)
        m_pUpgradeBtn->SetTitle(Localize("##IDS_BT_INIT##"));
}

CTaskData* CBuildingGeneral::FindCurrentTask() const
{
    if (m_nMode == kTask)
    {
        // A finish time of 1 or more marks a running task. If the shown task is idle, a running
        // one of the same type on the same building is returned instead, so that the panel can
        // report that the place is taken.
        if (m_info.task->GetFinishTS() >= 1)
            return m_info.task;
        const CBuildingData* pData = m_info.task->GetBuildingData();
        return pData != nullptr ? pData->GetActiveTaskOfType(m_pTaskDef->GetType()) : nullptr;
    }
    // For buildings the whole city area is searched, so the task found may belong to another
    // building. IsOwnTask tells the two apart.
    const CCityData* pCity = CityLookup::City();
    const CTaskMgrData* pTasks = pCity != nullptr ? pCity->GetTaskMgrData() : nullptr;
    return pTasks != nullptr ? pTasks->GetAreaTasks(kCityArea) : nullptr;
}

bool CBuildingGeneral::CanAct()
{
    if (m_nMode == kNewBuilding)
        return true;
    if (m_nMode == kTask)
        return !m_info.task->IsMaxLevel();
    const CBuildingData* pData = GetBuildingData();
    if (pData == nullptr || !m_info.building->IsInitialised() || pData->GetState() == kDemolished)
        return false;
    // The stored level is brought up to date here as a side effect, so a refresh after an upgrade
    // fills in the new level's texts and costs.
    m_nLevel = pData->GetLevel();
    // The last level has nothing above it: with 5 levels, level 3 can still be upgraded and level
    // 4 cannot.
    return m_nLevel < static_cast<int>(m_pDef->GetLevelCount()) - 1;
}

bool CBuildingGeneral::IsOwnTask(const CTaskData* pTask) const
{
    // The task must not be null, since building mode reads its building id.
    if (m_nMode == kTask)
        return pTask == m_info.task;
    const CBuildingData* pData = GetBuildingData();
    return m_nMode == kBuilding && pData != nullptr && pTask->GetBuildingDataID() == pData->GetDataID();
}

void CBuildingGeneral::Refresh(bool bFull)
{
    if (!IsInitialised())
        return;
    // The current task is found first, because the state, the fill methods and ShowButtons all
    // read it.
    m_pCurrentTask = FindCurrentTask();
    int nState = kStateDone;
    if (CanAct())
    {
        // Only the subject's own task counts as progress. Another running task leaves the panel
        // able to act, and ShowButtons then holds back the buttons and explains why.
        if (m_pCurrentTask != nullptr && m_pCurrentTask->GetFinishTS() > 0)
            nState = m_nMode != kNewBuilding && IsOwnTask(m_pCurrentTask) ? kStateInProgress : kStateCanAct;
        else
        {
            // With nothing running the buttons are rebuilt even on a tick. Otherwise a task that
            // has just ended would leave the accelerate button on show, as only a full pass hides
            // it. ShowButtons then switches off refreshing by tick, so this is not repeated on
            // each tick.
            nState = kStateCanAct;
            bFull = true;
        }
    }
    // A premium action waits for its run whatever the game shows meanwhile.
    if (m_nPanelState == kStateWaitingPremium && nState != kStateDone)
        nState = kStateWaitingPremium;
    // The list is cleared before the refill, which writes the new description into it.
    if (nState != m_nPanelState)
    {
        if (m_pRequirements != nullptr)
            m_pRequirements->Clear();
        m_nPanelState = nState;
        FillModeContent();
    }
    ShowButtons(nState, bFull);
}

void CBuildingGeneral::ShowButtons(int nState, bool bFull)
{
    // A full pass hides every action button first, so that the branches below only have to show
    // what the state needs. A light pass leaves visibility and requirements as they are and
    // updates the rest.
    if (bFull)
    {
        if (m_pRequirements != nullptr)
            m_pRequirements->ShowMessage("");
        for (SGNode* pNode : {static_cast<SGNode*>(m_pPremiumBtn), static_cast<SGNode*>(m_pUpgradeBtn),
                              static_cast<SGNode*>(m_pDemolishBtn), static_cast<SGNode*>(m_pDemolishItemBtn),
                              m_pDemolishFrame, static_cast<SGNode*>(m_pAccelerateBtn), m_pUpgradeFrame})
            GameUtils::SetVisible(pNode, false);
    }
    if (nState == kStateInProgress)
    {
        // Keeps the countdown moving: each tick comes back here with the time that is left.
        m_bTickRefresh = true;
        if (m_pCurrentTask != nullptr && m_pRequirements != nullptr)
        {
            const CTaskDef* pDef = m_pCurrentTask->GetTaskDef();
            m_pRequirements->ShowMessage(GameUtils::GetFinishNowText(*m_pCurrentTask));
            m_pRequirements->ShowDuration(m_pCurrentTask->GetModifiedDuration(),
                                          pDef != nullptr && pDef->HasActiveTimeModifier());
        }
        GameUtils::SetVisible(m_pAccelerateBtn, true);
        SetEnabled(m_pAccelerateBtn, true);
        ShowProduction();
        return;
    }
    // Switched off by default and back on below only while another task runs, whose remaining time
    // has to be followed.
    m_bTickRefresh = false;
    const CBuildingData* pData = GetBuildingData();
    // A building counts as standing only while its object is initialised and its record is not in
    // the demolished state. Demolition is offered for nothing else.
    const bool bStanding = m_nMode == kBuilding && pData != nullptr && m_info.building->IsInitialised() &&
                           pData->GetState() != kDemolished;
    if (bStanding)
    {
        const bool bDestructible = m_pDef->IsDestructible();
        GameUtils::SetVisible(m_pDemolishBtn, bDestructible);
        GameUtils::SetVisible(m_pDemolishFrame, bDestructible);
        GameUtils::SetVisible(m_pDemolishItemBtn, bDestructible);
    }
    if (nState == kStateCanAct || nState == kStateWaitingPremium)
    {
        GameUtils::SetVisible(m_pPremiumBtn, true);
        GameUtils::SetVisible(m_pUpgradeBtn, true);
        GameUtils::SetVisible(m_pUpgradeFrame, true);
        // The requirements are rebuilt on full passes only; light ones reuse the list for the
        // check below.
        if (bFull && m_pRequirements != nullptr)
        {
            if (m_nMode == kTask)
                m_pRequirements->ShowTaskRequirements(m_info.task);
            else
                m_pRequirements->ShowRequirements(m_pTaskDef, m_nLevel);
        }
        // Read after the list has been filled, as it reports on the requirements shown. A layout
        // without a list counts as having them all met.
        const bool bAllMet = m_pRequirements == nullptr || m_pRequirements->AllMet();
        const bool bOtherRunning = m_pCurrentTask != nullptr && m_pCurrentTask->GetFinishTS() > 0;
        // A plain start needs both a free slot and met requirements. The premium button is not
        // disabled here, whatever the two say.
        if (m_pUpgradeBtn != nullptr)
            m_pUpgradeBtn->SetEnabled(!bOtherRunning && bAllMet);
        SetEnabled(m_pDemolishBtn, !bOtherRunning);
        if (bOtherRunning)
        {
            m_bTickRefresh = true;
            // The warning names the kind of task in the way: building work, research or any other.
            const int nType = m_pCurrentTask->GetTaskType();
            const char* szText = nType == CTaskDef::kConstruction || nType == CTaskDef::kDemolition
                                     ? "##IDS_GEN_BUILDING_OTHER##"
                                 : nType == CTaskDef::kResearch ? "##IDS_GEN_INV_OTHER##"
                                                                : "##IDS_GEN_TASK_OTHER##";
            // Missing requirements take precedence over the notice about the other task, which
            // appears only when all are met.
            if (bAllMet && m_pRequirements != nullptr)
                m_pRequirements->ShowWarning(
                    LocalizeParam(szText, GameUtils::FormatTime(m_pCurrentTask->GetTimeLeft(), true, 3, 0)));
        }
    }
    else if (nState == kStateDone)
    {
        // A building that is gone has nothing left to show. Returning at once also skips
        // ShowProduction, after the call that may have taken this screen away.
        if (m_nMode == kBuilding && !bStanding)
        {
            BuildingScreens::BackToCity();
            return;
        }
        if (m_pRequirements != nullptr)
        {
            m_pRequirements->SetDescription("", "");
            m_pRequirements->ShowMessage(
                Localize(m_nMode == kTask ? "##IDS_GEN_MAX_LVL_TASK##" : "##IDS_GEN_MAX_LVL_BUILD##"));
        }
    }
    ShowProduction();
}

void CBuildingGeneral::ShowProduction()
{
    // The building may have lost its initialised state while the panel is open, and the rest reads
    // from it.
    if (m_nMode != kBuilding || !m_info.building->IsInitialised())
        return;
    const CBuildingData* pData = GetBuildingData();
    if (m_pDef->GetType() == CBuildingDef::kShop && pData != nullptr)
    {
        GameUtils::SetVisible(m_pProductionNode, true);
        const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
        const SModifierEntry* pIncome = pPlayer != nullptr ? pPlayer->GetActiveIncomeModifier() : nullptr;
        // The level indexes the income table, so it is kept between 0 and the last entry.
        const int nLevel = std::clamp<int>(pData->GetLevel(), 0, static_cast<int>(m_pDef->GetLevelCount()) - 1);
        // An income of 50 per minute gives 3000 per hour; an active modifier of 20 adds 3000 * 20
        // / 100 = 600, making 3600. Multiplying before the integer division keeps small
        // percentages from being cut to 0.
        int nPerHour = m_pDef->GetLevelMoneyPerMinute(nLevel) * 60;
        if (pIncome != nullptr && pIncome->pModifier != nullptr)
            nPerHour += nPerHour * pIncome->pModifier->GetVal() / 100;
        SetCaptioned(m_pProductionCaption, Localize("##IDS_STATS_LABEL_PROD##"), m_pProductionValue,
                     GameUtils::FormatNumber(nPerHour, 1) + "/" + Localize("##IDS_STATS_LABEL_PROD_SHOPS_H##"));
        // Attached once only, as this method runs on every refresh in building mode.
        if (pIncome != nullptr && !m_bProductionSpark)
        {
            m_pProductionSpark = CPowerupSpark::Attach(m_pProductionValue);
            m_bProductionSpark = true;
        }
    }
    CCityScene* pCity = CCityScene::GetCurrent();
    // Set on each pass, so a changed display name reaches the header while the panel is open.
    if (CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr)
        pHeader->SetCityName(m_info.building->GetDisplayName().c_str());
}

void CBuildingGeneral::Tick()
{
    // Refreshing by tick takes precedence; the check for the end of a premium wait runs only while
    // it is off.
    if (m_bTickRefresh)
    {
        Refresh(false);
        return;
    }
    if (m_nPanelState != kStateWaitingPremium)
        return;
    // The wait popup closes by itself when the run ends; the panel only shows what follows.
    const CBuildingData* pData = GetBuildingData();
    // A building is done once its state is ready again, a task once it has no finish time. A new
    // building has no record to watch, so its wait is never ended here.
    const bool bOver = m_nMode == kBuilding ? pData != nullptr && pData->GetState() == kReady
                       : m_nMode == kTask   ? m_info.task->GetFinishTS() < 1
                                            : false;
    if (bOver)
    {
        // The waiting state has to be dropped first, because Refresh would otherwise hold on to
        // it.
        m_nPanelState = kStateNone;
        Refresh(true);
    }
}

void CBuildingGeneral::onEnter()
{
    CBaseSGBLayer::onEnter();
    const CBuildingData* pData = m_nMode == kBuilding ? GetBuildingData() : nullptr;
    CTaskData* pConstruction = pData != nullptr ? pData->GetActiveTaskOfType(CTaskDef::kConstruction) : nullptr;
    // Opening a building whose construction was started with premium brings the wait popup back.
    // The state test avoids a second popup if this panel is already waiting.
    if (pConstruction != nullptr && pConstruction->IsPremiumStart() && m_nPanelState != kStateWaitingPremium)
        ShowWait(pConstruction, LocalizeParam("##IDS_PROCANDNOT_TEXT_BUILDING##", Localize(DefText(m_pDef, 0, false))));
    CCityScene* pCity = CCityScene::GetCurrent();
    if (CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr)
        pHeader->SetShown(true, m_info.building == nullptr);
    // Paired with unscheduleUpdate in onExit, so update runs only while the screen is entered.
    scheduleUpdate();
}

void CBuildingGeneral::onExit()
{
    // The power-up list lives in the city's header and outlives this screen, so its open detail
    // must be closed here.
    if (CBuildingPowerUps* pPowerUps = BuildingScreens::HeaderPowerUps())
        pPowerUps->CloseDetail();
    unscheduleUpdate();
    CBaseSGBLayer::onExit();
}

void CBuildingGeneral::update(float)
{
    // The building's tutorial waits until the panel can act, so it does not start over a running
    // task or a premium wait. Definitions with no positive tutorial id have none.
    if (m_nMode != kBuilding || m_nPanelState != kStateCanAct || m_pDef == nullptr || m_pDef->GetTutoId() <= 0)
        return;
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // Tested on every update: an action already under way is left alone, and this one starts once
    // none is current.
    if (pTutorial != nullptr && pTutorial->GetCurrentActionDef() == nullptr)
        (void)pTutorial->StartAction(m_pDef->GetTutoId(), true);
}

std::vector<int> CBuildingGeneral::PowerupTypes() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without an existing building to ask about, a fixed list is used.
    if (m_nMode == kNewBuilding || pContent == nullptr)
        return {3};
    // Task mode takes the building that the task belongs to. If that has no record, the list is
    // empty.
    const CBuildingData* pData = m_nMode == kBuilding ? GetBuildingData() : m_info.task->GetBuildingData();
    return pData != nullptr ? pContent->GetModifierAmbitsForBuilding(pData->GetDefID()) : std::vector<int>();
}

THeaderConfig CBuildingGeneral::GetHeaderConfig()
{
    // Asking for the header setup also fills the header's power-up list for this panel, so the
    // call is more than a query.
    if (CBuildingPowerUps* pPowerUps = BuildingScreens::HeaderPowerUps())
        pPowerUps->SetPowerupList(PowerupTypes());
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    // Task mode sets no city name and leaves the default in the config.
    if (m_nMode == kNewBuilding)
        config.cityName = Localize(DefText(m_pDef, 0, false));
    else if (m_nMode == kBuilding)
        config.cityName = m_info.building->GetDisplayName();
    config.boostFooterShown = true;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

CSceneLayer::TLayerInfo CBuildingGeneral::GetLayerInfo()
{
    // Must be read after Init, which sets the back header's visibility by mode. New buildings and
    // tasks slide in; an existing building has no back header, and its transition is cleared.
    TLayerInfo info = SlidingScreenInfo();
    if (m_pBackHeader == nullptr || !m_pBackHeader->isVisible())
    {
        info.transition = 0;
        info.slideBoth = false;
    }
    return info;
}

void CBuildingGeneral::OnStateChanged(CBuildingData*)
{
    // The argument is ignored and the panel's own building is checked instead. Setting the done
    // state also ends a premium wait, and the next Refresh then sees no state change, so it does
    // not refill from the lost building and goes straight to ShowButtons, which returns to the
    // city.
    if (m_info.building != nullptr && !m_info.building->IsInitialised())
        m_nPanelState = kStateDone;
}

void CBuildingGeneral::ShowWait(CTaskData* pTask, const std::string& strText)
{
    // If no popup opened, the state stays as it was, so the panel cannot end up waiting for
    // something that is not shown.
    if (CPremiumWait::Show(strText, pTask) == nullptr)
        return;
    // From here Refresh keeps this state and OnCommandDone does nothing; Tick ends the wait when
    // the run is over.
    m_nPanelState = kStateWaitingPremium;
    m_bTickRefresh = false;
}

// Buttons.

void CBuildingGeneral::OnInfo(SGObject*, unsigned int)
{
    // The definition is null in task mode only, so the other branch can rely on m_info.task.
    if (m_pDef != nullptr)
        (void)ScreenOpeners::Ask<CListPopUp, TInfoListArgs>(
            {Localize(DefText(m_pDef, m_nLevel, false)), Localize(m_pDef->GetInfo())});
    else
        (void)ScreenOpeners::Ask<CListPopUp, TInfoListArgs>(
            {Localize(m_pTaskDef->GetTitle()), m_info.task->GetDescriptionText()});
}

void CBuildingGeneral::OnAccelerate(SGObject*, unsigned int)
{
    (void)m_popup.Follow(
        ScreenOpeners::Ask<CListPopUp, CTaskData*>(m_pCurrentTask), [this](bool, CKeloLatentResult*) { Refresh(true); },
        CScreenCommand::Quiet());
}

void CBuildingGeneral::OnUpgrade(SGObject*, unsigned int)
{
    // With nothing missing the action starts at once. Otherwise the popup gets the list, and only
    // a successful answer leads on to the same plain start.
    if (m_pRequirements == nullptr || m_pRequirements->GetMissing().empty())
    {
        Act(false);
        return;
    }
    (void)m_popup.Follow(
        ScreenOpeners::Ask<CBuyResourcesPopUp, const CRequisitesList*>(m_pRequirements),
        [this](bool bDone, CKeloLatentResult*)
        {
            if (bDone)
                Act(false);
        },
        CScreenCommand::Quiet());
}

void CBuildingGeneral::OnPremium(SGObject*, unsigned int)
{
    Act(true);
}

void CBuildingGeneral::Act(bool bUsePremium)
{
    // Kept for the fan check, which may start the task later, from the answer to its warning.
    m_bLastPremium = bUsePremium;
    if (m_nMode == kNewBuilding)
        CreateBuilding(bUsePremium);
    else if (m_nMode == kBuilding)
        UpgradeBuilding(bUsePremium);
    else if (m_pTaskDef->GetType() == CTaskDef::kFanParty)
        StartTaskAfterFanCheck();
    else
        StartTask(bUsePremium);
}

void CBuildingGeneral::WaitFor(CKeloLatentResult* pResult)
{
    (void)m_command.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnCommandDone(bDone); }, CScreenCommand::Quiet());
}

void CBuildingGeneral::CreateBuilding(bool bUsePremium)
{
    // No wait popup is shown for a new building: when the command is done, OnCommandDone goes back
    // to the city.
    CGameCmdCreateBuilding::TInitInfo create;
    create.slotID = m_info.plotId;
    create.buildingDefID = m_pDef->GetID();
    create.premium = bUsePremium;
    create.taskType = CTaskDef::kConstruction;
    if (ScreenCommands::CanIssue<CGameCmdCreateBuilding>(create))
        WaitFor(ScreenCommands::Issue<CGameCmdCreateBuilding>(create));
    else
        (void)Screens::Open<CPremiumShopPopUp>({});
    SendBuildMetrics(bUsePremium);
}

void CBuildingGeneral::SendBuildMetrics(bool bUsePremium)
{
    // The metric uses the name of level 0, so one building keeps one name at every level.
    SGameMetricEvent purchase(GameMetricNames::kPurchaseItem, "Building", GetMetricText(DefText(m_pDef, 0, false)));
    purchase.AddIntParam("Days Since Install", BuildingScreens::DaysSinceInstall());
    purchase.Send();
    if (!bUsePremium)
        return;
    SGameMetricEvent premium(GameMetricNames::kPremiumBuyBuilding);
    // Entry 0 of the costs is the price of the construction itself.
    premium.SetPriceRankParam(kBuildPriceTable, m_pTaskDef->GetCosts(0).nPremium, "");
    premium.Send();
}

void CBuildingGeneral::UpgradeBuilding(bool bUsePremium)
{
    CBuildingData* pData = GetBuildingData();
    if (pData == nullptr)
        return;
    CGameCmdUpgradeBuilding::TInitInfo upgrade;
    upgrade.buildingDataID = pData->GetDataID();
    upgrade.premium = bUsePremium;
    m_bLastUpgradePremium = bUsePremium;
    // The metrics name the level the upgrade starts from.
    const int nLevel = pData->GetLevel();
    if (ScreenCommands::CanIssue<CGameCmdUpgradeBuilding>(upgrade))
    {
        WaitFor(ScreenCommands::Issue<CGameCmdUpgradeBuilding>(upgrade));
        if (bUsePremium)
        {
            // The construction task is looked up only after the command has been issued, since it
            // is the upgrade that sets it going.
            CTaskData* pConstruction = pData->GetActiveTaskOfType(CTaskDef::kConstruction);
            ShowWait(pConstruction, pConstruction != nullptr ? pConstruction->GetWaitText() : std::string());
        }
    }
    else
        (void)Screens::Open<CPremiumShopPopUp>({});
    const std::string strName = "Upgrade " + GetMetricText(DefText(m_pDef, 0, false));
    SGameMetricEvent event(strName, "Level", std::to_string(nLevel));
    event.AddIntParam("Days Since Install", BuildingScreens::DaysSinceInstall());
    event.Send();
    // The level from before the command is the index of the price paid; one past the cost table
    // has no price to report.
    if (bUsePremium && nLevel < m_pTaskDef->GetLevelCount())
    {
        SGameMetricEvent premium(strName);
        premium.SetPriceRankParam(kUpgradePriceTable, m_pTaskDef->GetCosts(nLevel).nPremium, "");
        premium.Send();
    }
}

void CBuildingGeneral::StartTaskAfterFanCheck()
{
    const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
    if (pPlayer == nullptr)
        return;
    const int nFans = pPlayer->GetFans();
    const int nMembers = pPlayer->GetMembers();
    std::string strWarning;
    // Members are drawn from the fans, so equal numbers leave nobody to win over.
    if (nMembers == nFans)
        strWarning = Localize("##IDS_WARNING_NO_FANS##");
    else
    {
        const int nFree = nFans - nMembers;
        const CTaskDef::SRewards* pRewards = m_info.task->GetNextRewards();
        // With 1000 fans and 950 members, 50 are free: a reward of 40 members starts at once,
        // while one of 60 warns and names the 50.
        if (nFree >= (pRewards != nullptr ? pRewards->nMembers : 0))
        {
            StartTask(m_bLastPremium);
            return;
        }
        strWarning = LocalizeParam("##IDS_WARNING_FEW_FANS##", std::to_string(nFree));
    }
    CConfirmationPopup::TBPInitInfo warning;
    warning.title = Localize("##IDS_WARNING_HEADER##");
    warning.text = strWarning;
    // The first button goes back and the second goes on, so continuing arrives as a refusal.
    // OnSecondButton is built for that.
    warning.acceptText = "##IDS_BT_BACK##";
    warning.cancelText = "##IDS_BT_CONTINUE##";
    OnSecondButton(CConfirmationPopup::Show(warning), [this]() { StartTask(m_bLastPremium); });
}

void CBuildingGeneral::StartTask(bool bUsePremium)
{
    CTaskData* pTask = m_info.task;
    // The command takes its start info over: the check and the start get one each.
    auto startInfo = [pTask, bUsePremium]()
    {
        CGameCmdInitTask::TInitInfo start;
        start.startInfo = std::make_unique<CTaskData::TStartInfo>(pTask->GetDataID(), bUsePremium);
        return start;
    };
    // A refused premium start leads to the premium shop; a refused plain start ends quietly.
    if (!ScreenCommands::CanIssue<CGameCmdInitTask>(startInfo()))
    {
        if (bUsePremium)
            (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    if (bUsePremium)
    {
        // The premium path skips the accelerator offer. Its wait popup follows the task, and Tick
        // refreshes the panel at the end.
        WaitFor(ScreenCommands::Issue<CGameCmdInitTask>(startInfo()));
        ShowWait(pTask, pTask->GetWaitText());
        return;
    }
    // A plain start may first offer an accelerator for a video; a declined or closed offer starts nothing.
    const int nDuration = m_nLevel < m_pTaskDef->GetLevelCount() ? m_pTaskDef->GetBaseDuration(m_nLevel) : 0;
    // A null result means no offer was made, and the task then starts directly at the end of this
    // method.
    if (CKeloLatentResult* pOffer = ScreenOpeners::TryAsk<COpportunityPopup, TAcceleratorOfferArgs>({nDuration}))
    {
        (void)m_popup.Follow(
            pOffer,
            [this](bool bDone, CKeloLatentResult* pResult)
            {
                auto* pAnswer = dynamic_cast<TKeloLatentResult<int>*>(pResult);
                // The answer is an item id, and StartWithOffer treats 0 as a start without an
                // accelerator.
                if (bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr)
                    StartWithOffer(*pAnswer->GetResult());
            },
            CScreenCommand::Quiet());
        return;
    }
    WaitFor(ScreenCommands::Issue<CGameCmdInitTask>(startInfo()));
}

void CBuildingGeneral::StartWithOffer(int nItemId)
{
    CGameCmdInitTask::TInitInfo start;
    start.startInfo = std::make_unique<CTaskData::TStartInfo>(m_info.task->GetDataID(), false);
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdInitTask>(start);
    // With no result there is nothing to follow, and the accelerator is not used.
    if (pResult == nullptr)
        return;
    (void)m_command.Follow(
        pResult,
        [this, nItemId](bool bDone, CKeloLatentResult*)
        {
            Refresh(true);
            // The offered accelerator goes only to a task that runs; otherwise it stays held.
            if (bDone && nItemId != 0)
                if (CGamePlayer* pPlayer = BuildingScreens::Player())
                    (void)pPlayer->UseAccelerator(nItemId, m_info.task->GetDataID(), false);
            // Comes last because it may take this layer off the scene, while the steps above still
            // use the panel and its task.
            OnCommandDone(bDone);
        },
        CScreenCommand::Quiet());
}

void CBuildingGeneral::OnCommandDone(bool)
{
    // While the wait popup is up the panel must stay; Tick takes over when the run ends.
    if (m_nPanelState == kStateWaitingPremium)
        return;
    if (m_nMode == kTask && m_pTaskDef->GetType() == CTaskDef::kShopTask && !m_bLastUpgradePremium)
    {
        // Back past the shop's task list, closing both by reference.
        CGameScene* pScene = CGameViewDirector::CurrentGameScene();
        // Looked up before the removal, as the position of this layer is lost with it. The scene's
        // first layer is never removed, so the city remains even when the panel was opened
        // straight from it.
        CSceneLayer* pBelow = pScene != nullptr ? pScene->GetLayerBelow(this) : nullptr;
        if (pScene != nullptr && pScene->RemoveLayer(this) && pBelow != nullptr && pBelow != pScene->GetFirstLayer())
            (void)pScene->RemoveLayer(pBelow);
        return;
    }
    // A task screen stays open and shows the new state, while building work is watched from the
    // city.
    if (m_nMode == kTask)
        Refresh(true);
    else
        BuildingScreens::BackToCity();
}

void CBuildingGeneral::OnSecondButton(CKeloLatentResult* pConfirmation, std::function<void()> action)
{
    (void)m_popup.Follow(
        pConfirmation,
        [action](bool bDone, CKeloLatentResult* pResult)
        {
            auto* pAnswer = dynamic_cast<TKeloLatentResult<bool>*>(pResult);
            // Only an explicit false, the second button, runs the action. The first button, or a
            // popup closed without an answer, does nothing.
            if (bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr && !*pAnswer->GetResult())
                action();
        },
        CScreenCommand::Quiet());
}

bool CBuildingGeneral::RefusesDemolition()
{
    const CBuildingData* pData = GetBuildingData();
    // A missing record refuses without a message, a building without a task may go ahead, and an
    // active task refuses with the popup below.
    if (pData == nullptr || !pData->HasActiveTask())
        return pData == nullptr;
    CBasicPopup::TBPInitInfo refusal;
    refusal.title = Localize("##IDS_WARNING_BUILD_DOWN_HEADER##");
    refusal.text = Localize("##IDS_DERRIBO_TAREA_ON##");
    (void)CBasicPopup::Show(refusal);
    return true;
}

void CBuildingGeneral::OnDemolish(SGObject*, unsigned int)
{
    if (RefusesDemolition())
        return;
    // Going back is the first button, so tearing the building down takes the second one.
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = Localize("##IDS_WARNING_BUILD_DOWN_HEADER##");
    confirm.text = Localize("##IDS_DERRIBO_SEGURO##");
    confirm.acceptText = "##IDS_BT_BACK##";
    confirm.cancelText = "##IDS_BUILD_SMASH##";
    OnSecondButton(CConfirmationPopup::Show(confirm), [this]() { Demolish(false); });
}

void CBuildingGeneral::OnDemolishWithItem(SGObject*, unsigned int)
{
    if (RefusesDemolition())
        return;
    const CGamePlayerData* pPlayer = BuildingScreens::PlayerData();
    // Without the item its shop list opens and the attempt ends here; after buying, the player has
    // to press the button again.
    if (pPlayer == nullptr || pPlayer->GetItemCountById(kDemolitionItem) < 1)
    {
        (void)ScreenOpeners::Ask<CListPopUp, TShopListArgs>({Localize("##IDS_BUILD_COLL##"), CItemDef::kCategoryObjects,
                                                             CItemDef::kSubcatPermit, CPopupItemSlot::kBuyRow});
        return;
    }
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = Localize("##IDS_WARNING_BUILD_DOWN_HEADER##");
    confirm.text = Localize("##IDS_WARNING_BUILD_DOWN_TEXT##");
    confirm.acceptText = "##IDS_BT_BACK##";
    confirm.cancelText = "##IDS_BUILD_COLL##";
    OnSecondButton(CConfirmationPopup::Show(confirm), [this]() { Demolish(true); });
}

void CBuildingGeneral::Demolish(bool bUseItem)
{
    // The record is fetched again because time has passed while the confirmation was open.
    const CBuildingData* pData = GetBuildingData();
    if (pData == nullptr || !ScreenCommands::Available())
        return;
    CGameCmdDemolishBuilding::TInitInfo demolish;
    demolish.buildingDataID = pData->GetDataID();
    demolish.useItem = bUseItem;
    (void)ScreenCommands::Issue<CGameCmdDemolishBuilding>(demolish);
    // The command's result is not followed; the screen closes right after issuing it.
    BuildingScreens::BackToCity();
}
