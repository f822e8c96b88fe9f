/*
 * Lists the packs of a shop category, the contents of a locker category or, for category -1, rows
 * that stand for further categories. Init records the mode and connects the events, while the rows
 * are built on each onEnter and dropped on onExit. In locker mode a used item schedules a rebuild,
 * and a player change refreshes the new counts through m_slotMap. That map points at the list's
 * rows without owning them, so it is cleared together with them and rebuilt after a batch is
 * added.
 */
#include "classes/client/view/gui/shop/CItemList.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CSafetyBoxSlot.h"
#include "classes/client/view/gui/shop/CShopCategorySlot.h"
#include "classes/client/view/gui/shop/CShopPackSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGamePlayer.h"

#include <algorithm>
#include <memory>

namespace
{
constexpr int kMore = -1;
constexpr int kSafetyBoxes = 10;

// The row of an item: a safety box's own row for its category, the pack row otherwise.
std::unique_ptr<CShopPackSlot::TSlotInitInfo> RowOf(CItemDef* pItem, int nCategory, bool bLocker)
{
    // Held by pointer to the pack row's info, because storing a TSBInitInfo by value in that type
    // would slice off the part that makes it a safety box row.
    std::unique_ptr<CShopPackSlot::TSlotInitInfo> pRow;
    if (nCategory == kSafetyBoxes)
        pRow = std::make_unique<CSafetyBoxSlot::TSBInitInfo>();
    else
        pRow = std::make_unique<CShopPackSlot::TSlotInitInfo>();
    pRow->order = pItem->GetOrder();
    pRow->item = pItem;
    pRow->countItself = bLocker;
    return pRow;
}

void AddBatch(CVList* pList, std::vector<std::unique_ptr<CShopPackSlot::TSlotInitInfo>>& rows)
{
    // The list gets borrowed pointers: rows keeps the infos alive until AddSlots has returned and
    // frees them right after.
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const auto& pRow : rows)
        infos.push_back(pRow.get());
    if (pList != nullptr && !infos.empty())
        pList->AddSlots(infos, false);
    rows.clear();
}
} // namespace

const std::vector<int>& CItemList::MoreCategories()
{
    // The order counts for ShowCategories, which walks it backwards; OnItemConsumed only tests
    // membership.
    static const std::vector<int> categories = {4, 5, 6, 7, 3};
    return categories;
}

CItemList::~CItemList()
{
    CItemList::Release();
}

bool CItemList::Init(const CSceneLayer::TInitInfo& info)
{
    const TSILInitInfo& listInfo = WidgetBinding::InfoAs<TSILInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nCategory = listInfo.category;
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = m_nCategory == kMore ? 3 : 1;
        (void)m_pList->Init(list);
    }
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    m_packUsed.Connect(events.OnPackUsed, this, &CItemList::OnPackUsed);
    m_itemLost.Connect(events.OnResourceLost, this, &CItemList::OnResourceLost);
    m_bShop = listInfo.isShop;
    // Only a locker list follows the player's changes, which OnPlayerChanged uses to refresh the
    // new counts.
    if (!m_bShop)
        if (CGamePlayer* pPlayer = ScreenKit::Player())
            m_playerChanged.Connect(pPlayer->OnChanged, this, &CItemList::OnPlayerChanged);
    return true;
}

void CItemList::Release()
{
    // Disconnected ahead of the initialised check, so no event can reach the list whatever state
    // it is in.
    m_packUsed.Disconnect();
    m_itemLost.Disconnect();
    m_playerChanged.Disconnect();
    if (!IsInitialised())
        return;
    // A rebuild still waiting for the next frame would otherwise run on a released list.
    unschedule(SG_SCHEDULE_SELECTOR(CItemList::Rebuild));
    Empty();
    CBaseSGBLayer::Release();
}

void CItemList::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (IsInitialised())
        Fill();
}

void CItemList::onExit()
{
    CBaseSGBLayer::onExit();
    if (!IsInitialised())
        return;
    if (!m_bShop)
        if (CGamePlayer* pPlayer = ScreenKit::Player())
        {
            // The loop walks a copy, so it does not depend on m_slotMap should a reset lead back
            // into this list.
            const std::map<int32_t, CBaseItemSlot*> slots = m_slotMap;
            for (const auto& [nItemId, pSlot] : slots)
                pPlayer->ResetLockerItemCount(nItemId);
            pPlayer->ResetLockerCategoryCount(m_nCategory);
        }
    // Comes after the resets, which take their item ids from m_slotMap.
    Empty();
}

bool CItemList::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode, {{"list", WidgetBinding::Slot(m_pList)}, {"lbl_empty", WidgetBinding::Slot(m_pEmptyLabel)}});
}

void CItemList::Fill()
{
    // Entering again starts from nothing, so rows are not doubled.
    Empty();
    if (m_nCategory == kMore)
        ShowCategories();
    else if (m_bShop)
        ShowShopPacks();
    else
        ShowLockerItems();
    ShowEmptyText();
}

void CItemList::ShowEmptyText()
{
    if (m_pEmptyLabel == nullptr)
        return;
    CScrollList* pList = m_pList != nullptr ? m_pList->GetList() : nullptr;
    // A shop list never shows the empty text. In the locker a missing list counts as empty.
    const bool bEmpty = !m_bShop && (pList == nullptr || pList->GetSlotCount() == 0);
    m_pEmptyLabel->setVisible(bEmpty);
    if (bEmpty)
        WidgetBinding::SetText(m_pEmptyLabel, IGameLocalization::Get().Localize("##IDS_LOCKER_EMPTY##"));
}

void CItemList::Empty()
{
    // Cleared before the rows go, so the map never points at removed rows.
    m_slotMap.clear();
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
}

void CItemList::ShowCategories()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const std::vector<int>& categories = MoreCategories();
    // Walked from the back, so 4, 5, 6, 7, 3 is added as 3, 7, 6, 5, 4.
    for (auto it = categories.rbegin(); it != categories.rend(); ++it)
    {
        if (!m_bShop)
        {
            // The locker leaves out a category for which the player has no item entries, and
            // without player data it shows none. The shop shows them all.
            const std::map<int32_t, int32_t>* pItems = pPlayer != nullptr ? pPlayer->FindLockerItems(*it) : nullptr;
            if (pItems == nullptr || pItems->empty())
                continue;
        }
        CShopCategorySlot::TSlotInitInfo slot;
        slot.category = *it;
        slot.isShop = m_bShop;
        if (m_pList != nullptr)
            (void)m_pList->AddSlot(slot, false);
    }
}

void CItemList::ShowShopPacks()
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    std::vector<std::unique_ptr<CShopPackSlot::TSlotInitInfo>> rows;
    for (CShopPackDef* pPack : pContent->GetShopPacksByCategory(m_nCategory))
        if (pPack->IsAvailable() && !pPack->IsAdAllowed())
            rows.push_back(RowOf(pPack, m_nCategory, false));
    AddBatch(m_pList, rows);
    RebuildSlotMap();
}

void CItemList::ShowLockerItems()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    if (pPlayer == nullptr)
        return;
    // Packs are added before single items, as two separate batches.
    AddLockerSlots(pPlayer->FindLockerPack(m_nCategory));
    AddLockerSlots(pPlayer->FindLockerItems(m_nCategory));
}

void CItemList::AddLockerSlots(const std::map<int32_t, int32_t>* pEntries)
{
    if (pEntries == nullptr)
        return;
    std::vector<std::unique_ptr<CShopPackSlot::TSlotInitInfo>> rows;
    for (const auto& [nItemId, nCount] : *pEntries)
    {
        // With entries {12: 3, 15: 0} only item 12 gets a row.
        if (nCount <= 0)
            continue;
        CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItemId);
        if (pItem == nullptr)
        {
            g_pLogFunc("WARN", "CItemList: locker item %d has no definition: not listed", nItemId);
            continue;
        }
        // The row type follows the item's own category, not the list's.
        rows.push_back(RowOf(pItem, pItem->GetCategory(), true));
    }
    AddBatch(m_pList, rows);
    // Scans the whole list, so the second batch's pass picks up the rows of the first again.
    RebuildSlotMap();
}

void CItemList::RebuildSlotMap()
{
    m_slotMap.clear();
    CScrollList* pList = m_pList != nullptr ? m_pList->GetList() : nullptr;
    for (int i = 0; pList != nullptr && i < pList->GetSlotCount(); ++i)
    {
        auto* pSlot = dynamic_cast<CShopPackSlot*>(pList->GetSlot(i));
        // Rows the player holds none of stay out of the map. If two rows share an item id, the
        // later one takes the entry.
        if (pSlot != nullptr && pSlot->GetHave() > 0 && pSlot->GetItem() != nullptr)
            m_slotMap[pSlot->GetItem()->GetID()] = pSlot;
    }
}

void CItemList::OnPackUsed(const CPlayerDataEvents::SPackEvent& event)
{
    if (event.pPack != nullptr)
        OnItemConsumed(event.pPack->GetCategory());
}

void CItemList::OnResourceLost(const CPlayerDataEvents::SResourceEvent& event)
{
    if (event.pItem != nullptr)
        OnItemConsumed(event.pItem->GetCategory());
}

void CItemList::OnItemConsumed(int nCategory)
{
    // A more list lists the categories of its items.
    const bool bOurs = m_nCategory == kMore ? std::find(MoreCategories().begin(), MoreCategories().end(), nCategory) !=
                                                  MoreCategories().end()
                                            : nCategory == m_nCategory;
    // A list off the stage needs no rebuild, since its next onEnter fills it afresh.
    if (m_bShop || !bOurs || !isRunning())
        return;
    // Rebuilt on the next frame: the row that used the item may still be on the stack of this call.
    unschedule(SG_SCHEDULE_SELECTOR(CItemList::Rebuild));
    // With the unschedule before it, several items used in one frame lead to a single rebuild.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CItemList::Rebuild), 0.0f);
}

void CItemList::Rebuild(float)
{
    // The list may have left the stage between the scheduling and this call.
    if (!IsInitialised() || !isRunning())
        return;
    Empty();
    // There is no shop branch because OnItemConsumed never schedules a rebuild for a shop list.
    if (m_nCategory == kMore)
        ShowCategories();
    else
        ShowLockerItems();
    ShowEmptyText();
}

void CItemList::OnPlayerChanged(CGamePlayer*)
{
    // Only the counts on existing rows change here; an item newly gained gets its row at the next
    // fill or rebuild.
    for (const auto& [nItemId, pSlot] : m_slotMap)
        if (auto* pRow = dynamic_cast<CShopPackSlot*>(pSlot))
            pRow->RefreshNewCount();
}
