/*
 * Fills a panel with one row for each requirement of a task level or quest and works out whether
 * the player meets them. The methods that show a task or quest first call Clear, then add rows
 * through AddRow, and finish with UpdateWarning. Along the way, unmet requirements go one of two
 * ways: blockers turn m_bAllMet false, while shortages of other items are recorded in m_missing
 * with the amount lacking. UpdateWarning turns these two results into a warning, a notice or
 * neither. Later player changes refresh the duration text but leave the rows as they were built.
 */
#include "classes/client/view/gui/kit/CRequisitesList.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CQuestData.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <set>

using namespace sg2d;

namespace
{
// Item definition ids. Coins, prestige and player level all go through AddItemRequirement, so the
// player's level is read as an item count like the rest.
constexpr int32_t kCoins = 100;
constexpr int32_t kFans = 103;
constexpr int32_t kPrestige = 106;
constexpr int32_t kPlayerLevel = 135;
// A quest of this type counts seconds: its objective is shown in minutes.
constexpr int32_t kTimedQuestType = 5;
constexpr int kSecondsPerMinute = 60;

// A level is put as the parameter into a localised text, while an amount is formatted as a plain
// number.
std::string AmountText(int nValue, bool bAsLevel)
{
    return bAsLevel ? ScreenKit::LocalizeParam("##IDS_REQ_OBJ_LVL##", std::to_string(nValue))
                    : GameUtils::FormatNumber(nValue, 0);
}

// The name of a building's first level stands for the building in rows and tooltips. The result is
// a text id that still has to be localised, and it is empty for a null definition or one without
// levels, so callers may pass a failed lookup.
std::string LevelZeroName(const CBuildingDef* pDef)
{
    return pDef != nullptr && pDef->GetLevelCount() > 0 ? pDef->GetLevelName(0) : std::string();
}
} // namespace

CRequisitesList::~CRequisitesList()
{
    // The qualified name spells out that this class's Release runs: virtual calls made in a
    // destructor do not reach a derived override.
    CRequisitesList::Release();
}

// Runs the base Init first, because the code below uses the nodes bound from the layout. The
// header and warning options are applied after Clear, since Clear hides the warning node and would
// undo showWarn.
bool CRequisitesList::Init(const SRLInitInfo& listInfo)
{
    if (!CBaseSGBLayer::Init(listInfo) || !IsInitialised())
        return IsInitialised();
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTypeTitle, GameUtils::Localize("##IDS_REQ_TYPE##"));
    WidgetBinding::SetText(m_pNeedTitle, GameUtils::Localize("##IDS_REQ_NEED##"));
    WidgetBinding::SetText(m_pHaveTitle, GameUtils::Localize("##IDS_REQ_HAVE##"));
    if (m_pList != nullptr)
    {
        CVList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        list.moreAbove = m_pArrowUp;
        list.moreBelow = m_pArrowDown;
        (void)m_pList->Init(list);
        // Connected after the list's own Init; taps on rows arrive in OnRowTapped.
        if (m_pList->GetList() != nullptr)
            m_rowListener.Connect(m_pList->GetList()->OnSlotTouched, this, &CRequisitesList::OnRowTapped);
    }
    m_pSpark = nullptr;
    m_tooltip.Drop();
    Clear();
    GameUtils::SetVisible(m_pHeader, listInfo.showHeader);
    GameUtils::SetVisible(m_pWarnNode, listInfo.showWarn);
    m_nLevel = -1;
    // Boosts can change a duration while the panel is open, so player changes lead to
    // OnPlayerChanged, which writes the time again.
    m_playerListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CRequisitesList::OnPlayerChanged);
    return IsInitialised();
}

// Undoes Init while the bound nodes are still there, and hands over to the base class last. The
// guard makes a second call, such as the one from the destructor, skip this part.
void CRequisitesList::Release()
{
    if (IsInitialised())
    {
        m_playerListener.Disconnect();
        m_rowListener.Disconnect();
        DropTooltip();
        if (m_pList != nullptr)
            m_pList->Release();
        CPowerupSpark::Detach(m_pSpark);
        if (m_pTaskIcon != nullptr)
            m_pTaskIcon->removeAllChildrenWithCleanup(true);
        // The remembered frame is cleared together with the icon's children. If it stayed,
        // SetDescription with the same frame would return early and leave the icon empty.
        m_strTaskIconFrame.clear();
        m_pTaskDef = nullptr;
        m_pTaskData = nullptr;
        m_nLevel = -1;
        m_nFixedDuration = -1;
    }
    CBaseSGBLayer::Release();
}

// Leaving the stage also drops the tooltip, so it does not outlast the panel it belongs to.
void CRequisitesList::onExit()
{
    DropTooltip();
    CBaseSGBLayer::onExit();
}

void CRequisitesList::DropTooltip()
{
    m_tooltip.Drop();
}

bool CRequisitesList::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // Ties the node names of the layout to the members. A member whose name never comes up stays
    // null, which is why the list and the task icon are checked before they are used directly.
    return WidgetBinding::Bind(pName, pNode,
                               {{"lbl_info", Slot(m_pInfo)},
                                {"contenidoLista", Slot(m_pContent)},
                                {"lbl_tipo_v2", Slot(m_pTypeTitle)},
                                {"lbl_necesitas_v2", Slot(m_pNeedTitle)},
                                {"lbl_tienes_v2", Slot(m_pHaveTitle)},
                                {"list", Slot(m_pList)},
                                {"infoNode", Slot(m_pInfoNode)},
                                {"lbl_desc", Slot(m_pDescription)},
                                {"lbl_duration", Slot(m_pDuration)},
                                {"header", Slot(m_pHeader)},
                                {"icon_task", Slot(m_pTaskIcon)},
                                {"icon_duration", Slot(m_pDurationIcon)},
                                {"node_warn", Slot(m_pWarnNode)},
                                {"icon_warn", Slot(m_pWarnIcon)},
                                {"lbl_warn", Slot(m_pWarning)},
                                {"node_exclamacion", Slot(m_pNoticeNode)},
                                {"lbl_exclam", Slot(m_pNotice)},
                                {"arrowSupNode", Slot(m_pArrowUp)},
                                {"arrowInfNode", Slot(m_pArrowDown)}});
}

// Returns to the state of no requirements: nothing missing and all met. A method that clears and
// then gives up on bad input therefore leaves AllMet true and GetMissing empty. The description
// text and the remembered icon frame are kept.
void CRequisitesList::Clear()
{
    // The tooltip may point at a tapped row, so it lets go of its target before the rows are
    // removed below.
    m_tooltip.ForgetTarget();
    m_missing.clear();
    m_bAllMet = true;
    m_pTaskDef = nullptr;
    m_pTaskData = nullptr;
    m_nLevel = -1;
    m_nFixedDuration = -1;
    GameUtils::SetVisible(m_pNoticeNode, false);
    GameUtils::SetVisible(m_pWarnNode, false);
    GameUtils::SetVisible(m_pInfoNode, false);
    // Brings back the content that ShowMessage hides.
    GameUtils::SetVisible(m_pContent, true);
    GameUtils::SetVisible(m_pTaskIcon, false);
    GameUtils::SetVisible(m_pDurationIcon, false);
    WidgetBinding::SetText(m_pDuration, "");
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
}

void CRequisitesList::BeginRows(const CTaskDef* pTask)
{
    GameUtils::SetVisible(m_pTaskIcon, true);
    GameUtils::SetVisible(m_pDurationIcon, true);
    m_pTaskDef = pTask;
}

void CRequisitesList::ShowRequirements(const CTaskDef* pTask, int nLevel)
{
    Clear();
    // Levels count from 0: a task with 3 levels accepts 0, 1 and 2.
    if (pTask == nullptr || nLevel < 0 || nLevel >= pTask->GetLevelCount())
    {
        g_pLogFunc("WARN", "CRequisitesList::ShowRequirements(): task %d has no level %d",
                   pTask != nullptr ? static_cast<int>(pTask->GetID()) : -1, nLevel);
        return;
    }
    BeginRows(pTask);
    // Set after Clear, which resets it to -1. A level of 0 or more tells OnPlayerChanged to read
    // the duration of this fixed level.
    m_nLevel = nLevel;
    const CTaskDef::SRequisites& requisites = pTask->GetRequisites(nLevel);
    const CTaskDef::SCosts& costs = pTask->GetCosts(nLevel);
    ShowDuration(pTask->GetDuration(nLevel), pTask->HasActiveTimeModifier());
    // With no task record at hand, the task's building is judged by the best one of its kind in
    // the city; FillTaskRows checks the record's own building instead.
    AddBuildingRequirement(pTask->GetBuildingID(), requisites.nBuildingLevel);
    for (const auto& [nBuilding, nLevelNeeded] : requisites.extBuildReqs)
        AddBuildingRequirement(nBuilding, nLevelNeeded);
    AddItemRequirement(kCoins, costs.nCoins, 0.0f);
    AddItemRequirement(kPrestige, costs.nPrestige, 0.0f);
    AddItemRequirement(kPlayerLevel, requisites.nPlayerLevelReq, 0.0f);
    for (const auto& [nTech, nLevelNeeded] : requisites.techReqs)
        AddTechRequirement(nTech, nLevelNeeded);
    for (const auto& [nItem, nAmount] : requisites.itemsReqs)
        AddItemRequirement(nItem, nAmount, 0.0f);
    UpdateWarning();
}

// Uses the costs and duration of the definition at the record's current level index, then shares
// the row building with ShowTaskRequirementsWithCosts.
void CRequisitesList::ShowTaskRequirements(CTaskData* pTask)
{
    const CTaskDef* pDef = pTask != nullptr ? pTask->GetTaskDef() : nullptr;
    if (pDef == nullptr || pDef->GetLevelCount() == 0)
    {
        Clear();
        g_pLogFunc("WARN", "CRequisitesList::ShowTaskRequirements(): a task without levels shows no requirement");
        return;
    }
    const int nIndex = pTask->GetLevelIndex();
    ShowTaskRequirementsWithCosts(pTask, pDef->GetCosts(nIndex), pDef->GetDuration(nIndex),
                                  pDef->HasActiveTimeModifier());
    // The call above stored the duration as fixed. Here it comes from the definition, so the mark
    // is taken back to -1 and OnPlayerChanged may refresh it.
    m_nFixedDuration = -1;
}

void CRequisitesList::ShowTaskRequirementsWithCosts(CTaskData* pTask, const CTaskDef::SCosts& costs, int nSeconds,
                                                    bool bBoosted)
{
    Clear();
    const CTaskDef* pDef = pTask != nullptr ? pTask->GetTaskDef() : nullptr;
    if (pDef == nullptr || pDef->GetLevelCount() == 0)
    {
        g_pLogFunc("WARN", "CRequisitesList::ShowTaskRequirementsWithCosts(): a task without levels shows no "
                           "requirement");
        return;
    }
    BeginRows(pDef);
    m_pTaskData = pTask;
    // Any value but -1 keeps OnPlayerChanged from replacing the caller's duration with the one of
    // the definition. It is set after Clear, which resets it.
    m_nFixedDuration = nSeconds;
    ShowDuration(nSeconds, bBoosted);
    FillTaskRows(pTask, costs);
    UpdateWarning();
}

// Needs a task with a definition that has levels; ShowTaskRequirementsWithCosts checks this before
// calling. The costs come from the caller, the other requirements from the definition at the
// record's level index.
void CRequisitesList::FillTaskRows(CTaskData* pTask, const CTaskDef::SCosts& costs)
{
    const CTaskDef::SRequisites& requisites = pTask->GetTaskDef()->GetRequisites(pTask->GetLevelIndex());
    AddOwnBuildingRequirement(pTask->GetBuildingData(), requisites.nBuildingLevel);
    for (const auto& [nBuilding, nLevelNeeded] : requisites.extBuildReqs)
        AddBuildingRequirement(nBuilding, nLevelNeeded);
    for (const auto& [nTech, nLevelNeeded] : requisites.techReqs)
        AddTechRequirement(nTech, nLevelNeeded);
    AddItemRequirement(kCoins, costs.nCoins, 0.0f);
    AddItemRequirement(kPrestige, costs.nPrestige, 0.0f);
    AddItemRequirement(kPlayerLevel, requisites.nPlayerLevelReq, 0.0f);
    for (const auto& [nItem, nAmount] : requisites.itemsReqs)
        AddItemRequirement(nItem, nAmount, 0.0f);
}

void CRequisitesList::ShowQuestRequirement(const CQuestData* pQuest)
{
    Clear();
    const CQuestDef* pDef = pQuest != nullptr ? pQuest->GetQuestDef() : nullptr;
    if (pDef == nullptr)
    {
        g_pLogFunc("WARN",
                   "CRequisitesList::ShowQuestRequirement(): a quest without a definition shows no requirement");
        return;
    }
    const CQuestDef::TRequisites& requisites = pDef->GetRequisites();
    // Timed quests are shown in whole minutes, with target and progress divided alike. A target of
    // 300 shows as 5, and progress of 90 shows as 1 because the division drops the rest.
    const int nDivisor = pDef->GetType() == kTimedQuestType ? kSecondsPerMinute : 1;
    const int nTarget = pQuest->GetTarget() / nDivisor;
    const std::string strTooltip = GameUtils::Localize(requisites.strLblTooltip);
    SGNode* pIcon = ScreenKit::MakeSprite(pDef->GetGraphic());
    const bool bNaturalIconSize = !pQuest->GetSecondDisplayFlag();
    // A completed quest gets a finished text instead of a held amount and is met without
    // comparing, so AddSlot is called directly and m_bAllMet keeps the true set by Clear.
    if (pQuest->GetState() == CQuestData::kCompleted)
    {
        AddSlot(pIcon, requisites.strLbl, std::to_string(nTarget), GameUtils::Localize("##IDS_REQ_COMPLETED##"), true,
                bNaturalIconSize, strTooltip);
        WidgetBinding::SetText(m_pHaveTitle, GameUtils::Localize("##IDS_REQ_STATUS##"));
    }
    else
    {
        m_bAllMet = AddRow(pIcon, requisites.strLbl, nTarget, pQuest->GetAmount() / nDivisor,
                           !pQuest->GetFirstDisplayFlag(), bNaturalIconSize, strTooltip);
    }
    UpdateWarning();
}

// Replaces the rows on screen with a text. The rows, m_bAllMet and m_missing stay as they are, and
// the next Clear makes the content visible again.
void CRequisitesList::ShowMessage(const std::string& strText)
{
    GameUtils::SetVisible(m_pContent, false);
    WidgetBinding::SetText(m_pInfo, strText);
    GameUtils::SetVisible(m_pInfoNode, true);
}

// Warning, notice and info exclude each other here: the other two are hidden first. This changes
// the display alone, not m_bAllMet.
void CRequisitesList::ShowWarning(const std::string& strText)
{
    GameUtils::SetVisible(m_pNoticeNode, false);
    GameUtils::SetVisible(m_pWarnNode, false);
    GameUtils::SetVisible(m_pInfoNode, false);
    GameUtils::SetVisible(m_pWarnNode, true);
    WidgetBinding::SetText(m_pWarning, strText);
    GameUtils::SetVisible(m_pWarnIcon, true);
}

void CRequisitesList::SetDescription(const char* szText, const char* szIconFrame)
{
    const std::string strFrame = szIconFrame != nullptr ? szIconFrame : "";
    WidgetBinding::SetText(m_pDescription, szText != nullptr ? szText : "");
    GameUtils::SetVisible(m_pDescription, true);
    // Visibility is set before the early return below, because Clear and BeginRows change it even
    // when the frame stays the same.
    GameUtils::SetVisible(m_pTaskIcon, !strFrame.empty());
    if (strFrame == m_strTaskIconFrame || m_pTaskIcon == nullptr)
        return;
    // The sprite is rebuilt just when the frame changes. An empty frame removes the old sprite and
    // adds none.
    m_strTaskIconFrame = strFrame;
    m_pTaskIcon->removeAllChildrenWithCleanup(true);
    if (SGNode* pSprite = strFrame.empty() ? nullptr : IGameGraphics::Get().CreateSprite(strFrame))
        m_pTaskIcon->addChild(pSprite);
}

void CRequisitesList::ShowDuration(int nSeconds, bool bBoosted)
{
    WidgetBinding::SetText(m_pDuration, GameUtils::Localize("##IDS_GEN_LAB_TIME##") + ": " +
                                            GameUtils::FormatTime(nSeconds, true, 3, 0));
    GameUtils::SetVisible(m_pDuration, true);
    GameUtils::SetVisible(m_pDurationIcon, true);
    // Player changes call this repeatedly, so a spark is attached only when none is held;
    // otherwise they would pile up on the label.
    if (bBoosted && m_pSpark == nullptr)
        m_pSpark = CPowerupSpark::Attach(m_pDuration);
    else if (!bBoosted)
        CPowerupSpark::Detach(m_pSpark);
}

bool CRequisitesList::AddRow(SGNode* pIcon, const std::string& strTypeTextId, int nNeed, int nHave, bool bAsLevel,
                             bool bNaturalIconSize, const std::string& strTooltip)
{
    // A need of 0 counts as met and gets no row, so callers can pass optional requirements without
    // checking them first.
    if (nNeed == 0)
        return true;
    const bool bMet = nHave >= nNeed;
    // Holding less than 1 shows a dash. A need of 5 with 0 held reads 5 and a dash, in red; with 5
    // held it is met and green.
    AddSlot(pIcon, strTypeTextId, AmountText(nNeed, bAsLevel), nHave < 1 ? "-" : AmountText(nHave, bAsLevel), bMet,
            bNaturalIconSize, strTooltip);
    return bMet;
}

void CRequisitesList::AddSlot(SGNode* pIcon, const std::string& strTypeTextId, const std::string& strNeed,
                              const std::string& strHave, bool bMet, bool bNaturalIconSize,
                              const std::string& strTooltip)
{
    CResourceSlot::TSlotInitInfo row;
    row.touchEnabled = true;
    // Takes a text id and localises it here, so callers pass the raw id, while the need, have and
    // tooltip texts arrive ready to show.
    row.typeText = GameUtils::Localize(strTypeTextId);
    row.needText = strNeed;
    row.haveText = strHave;
    row.haveColour = bMet ? GameUtils::ColorBrightGreen() : GameUtils::ColorBrightRed();
    row.icon = pIcon;
    row.naturalIconSize = bNaturalIconSize;
    row.tooltipText = strTooltip;
    if (m_pList != nullptr)
        (void)m_pList->AddSlot(row, false);
}

void CRequisitesList::AddLevelRow(const CBuildingDef* pDef, int nLevel, int nHeld)
{
    // AddRow would drop a need of 0 anyway; leaving here avoids creating an icon that no row would
    // take.
    if (nLevel == 0)
        return;
    const std::string strName = LevelZeroName(pDef);
    CLevelIcon* pIcon = GetOrCreateLayer<CLevelIcon>(CGameViewDirector::Get(), nullptr);
    if (pIcon != nullptr)
    {
        CLevelIcon::SLIInitInfo iconInfo;
        iconInfo.buildingDef = pDef;
        iconInfo.level = nLevel;
        // If the icon cannot be set up, the row is still added without it, so the requirement
        // still counts.
        if (!pIcon->Init(iconInfo))
            pIcon = nullptr;
    }
    // The &= evaluates AddRow even when an earlier requirement has failed. A short-circuiting &&
    // would leave out all rows after the first unmet one.
    m_bAllMet &= AddRow(pIcon, strName, nLevel, nHeld, true, true,
                        ScreenKit::LocalizeParam("##IDS_REQ_TOOLTIP_001##", GameUtils::Localize(strName)));
}

// Compares with the highest level among the city's buildings of this definition. With levels 2, 5
// and 3 and a need of 4, the held level is 5 and the row is met. With no city or no such building
// the held level is 0. An unknown definition adds no row and does not block.
void CRequisitesList::AddBuildingRequirement(int32_t nBuildingDefId, int nLevel)
{
    const CBuildingDef* pDef = CGameContentMgr::FindDef<CBuildingDef>(nBuildingDefId);
    if (pDef == nullptr)
        return;
    int nHeld = 0;
    std::set<CBuildingData*> buildings;
    if (const CCityData* pCity = CityLookup::City();
        pCity != nullptr && pCity->GetBuildingsByDefId(nBuildingDefId, &buildings))
        for (const CBuildingData* pBuilding : buildings)
            nHeld = std::max(nHeld, static_cast<int>(pBuilding->GetLevel()));
    AddLevelRow(pDef, nLevel, nHeld);
}

// Judges this one building, not the best of its kind: at level 2 with a need of 4 it is unmet,
// even if another of the same kind stands at 5.
void CRequisitesList::AddOwnBuildingRequirement(const CBuildingData* pBuilding, int nLevel)
{
    const CBuildingDef* pDef = pBuilding != nullptr ? pBuilding->GetBuildingDef() : nullptr;
    if (pDef == nullptr)
        return;
    AddLevelRow(pDef, nLevel, pBuilding->GetLevel());
}

// A scale of 0 leaves the sprite's own scale alone and asks the row not to keep the natural icon
// size; any other value scales the sprite and keeps that size. Without a player, nothing counts as
// held.
void CRequisitesList::AddItemRequirement(int32_t nItemId, int nAmount, float fIconScale)
{
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItemId);
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (pItem == nullptr || nAmount == 0)
        return;
    const int nHeld = pPlayer != nullptr ? pPlayer->GetItemCount(pItem) : 0;
    SGNode* pIcon = pItem->CreateGraphicSprite();
    if (pIcon != nullptr && fIconScale != 0.0f)
        pIcon->setScale(fIconScale);
    const std::string strTooltip =
        GameUtils::Localize(nItemId == kPlayerLevel ? "##IDS_REQ_TOOLTIP_002##" : "##IDS_REQ_TOOLTIP_003##");
    const bool bMet =
        AddRow(pIcon, pItem->GetName(), nAmount, nHeld, nItemId == kPlayerLevel, fIconScale != 0.0f, strTooltip);
    // Fans, prestige and player level block the task when short. Any other item goes into
    // m_missing and leaves m_bAllMet alone: needing 500 and holding 320 records 180. The entry is
    // assigned, not summed, so a repeated item keeps its latest shortage.
    if (nItemId == kFans || nItemId == kPrestige || nItemId == kPlayerLevel)
        m_bAllMet &= bMet;
    else if (!bMet)
        m_missing[nItemId] = nAmount - nHeld;
}

// A technology is looked up through the task that grants it. An unknown one adds no row and does
// not block.
void CRequisitesList::AddTechRequirement(int32_t nTechId, int nLevel)
{
    const CTaskDef* pTask =
        CGameContentMgr::GetInstance() ? CGameContentMgr::GetInstance()->GetTaskDefByTech(nTechId) : nullptr;
    if (pTask == nullptr)
        return;
    // A construction task stands for a building, so its requirement is checked against building
    // levels rather than the city's technology levels.
    if (pTask->GetType() == CTaskDef::kConstruction)
    {
        AddBuildingRequirement(pTask->GetBuildingID(), nLevel);
        return;
    }
    const CCityData* pCity = CityLookup::City();
    const int nHeld = pCity != nullptr ? pCity->GetTechLevel(nTechId) : 0;
    const CBuildingDef* pBuilding = CGameContentMgr::FindDef<CBuildingDef>(pTask->GetBuildingID());
    const std::string strTooltip =
        ScreenKit::LocalizeParam("##IDS_REQ_TOOLTIP_004##", GameUtils::Localize(LevelZeroName(pBuilding)));
    // The icon is created only for a level other than 0, since AddRow adds no row for a need of 0
    // and would not use it.
    m_bAllMet &= AddRow(nLevel != 0 ? pTask->CreateSmallIcon() : nullptr, pTask->GetTitle(), nLevel, nHeld, true, false,
                        strTooltip);
}

// Blockers come before shortages: with a building level too low and 180 coins missing, only the
// warning shows, though m_missing still holds the coins. The public Add methods do not call this,
// so a row added on its own changes the results but not the warning or notice.
void CRequisitesList::UpdateWarning()
{
    if (!m_bAllMet)
    {
        ShowWarning(GameUtils::Localize("##IDS_TASK_BLK##"));
        return;
    }
    if (m_missing.empty())
    {
        GameUtils::SetVisible(m_pNoticeNode, false);
        GameUtils::SetVisible(m_pWarnNode, false);
        GameUtils::SetVisible(m_pInfoNode, false);
        return;
    }
    GameUtils::SetVisible(m_pNoticeNode, true);
    WidgetBinding::SetText(m_pNotice, GameUtils::Localize("##IDS_TASK_BLK_RES##"));
}

// Refreshes the duration, unless the caller fixed it or no task is shown. A level set by
// ShowRequirements is used first; otherwise the level index is read again from the task record, so
// it follows the record if that has moved on.
void CRequisitesList::OnPlayerChanged(CGamePlayerData*)
{
    if (m_nFixedDuration != -1 || m_pTaskDef == nullptr)
        return;
    if (m_nLevel >= 0 && m_nLevel < m_pTaskDef->GetLevelCount())
        ShowDuration(m_pTaskDef->GetDuration(m_nLevel), m_pTaskDef->HasActiveTimeModifier());
    else if (m_pTaskData != nullptr)
        ShowDuration(m_pTaskDef->GetDuration(m_pTaskData->GetLevelIndex()), m_pTaskDef->HasActiveTimeModifier());
}

void CRequisitesList::OnRowTapped(CBaseSGBSlot* pSlot)
{
    // The tooltip works on resource rows; a slot of another type becomes null in the cast.
    m_tooltip.Show(dynamic_cast<CResourceSlot*>(pSlot));
}
