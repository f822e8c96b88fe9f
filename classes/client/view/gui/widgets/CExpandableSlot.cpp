/*
 * Drives the opening and closing of a block of child rows that shares the scroll list with its
 * row. Expand and Collapse only start a change by handing the container to the list; the
 * container's added and removed events, connected in Init, finish it by moving m_nState on and
 * firing OnExpanded or OnCollapsed. AddChildSlot fills the container whether or not the row is in
 * a list yet. The row holds a reference to the container and the container points back to the row,
 * so Release has to cut that link.
 */
#include "classes/client/view/gui/widgets/CExpandableSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"

CExpandableSlot::CExpandableSlot() = default;

CExpandableSlot::~CExpandableSlot()
{
    CExpandableSlot::Release();
}

bool CExpandableSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TESlotInitInfo& slotInfo = WidgetBinding::InfoAs<TESlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pContainer = sg2d::SGRef<CExpandableSlotContainer>::adopt(new CExpandableSlotContainer());
    CExpandableSlotContainer::TESCInitInfo containerInfo;
    containerInfo.clip = slotInfo.clipChildren;
    (void)m_pContainer->Init(containerInfo);
    m_pContainer->SetOwner(this);
    m_addedListener.Connect(m_pContainer->GetAddedEvent(), this, &CExpandableSlot::OnContainerAdded);
    m_removedListener.Connect(m_pContainer->GetRemovedEvent(), this, &CExpandableSlot::OnContainerRemoved);
    m_nState = kCollapsed;
    m_bAnimated = false;
    m_bExpandWhenListed = false;
    m_bClearOnCollapse = false;
    m_pContainer->setVisible(false);
    return true;
}

void CExpandableSlot::Release()
{
    if (!m_bInitialised)
        return;
    // Disconnecting first keeps the steps below from calling OnContainerAdded or
    // OnContainerRemoved on a half-released row.
    m_addedListener.Disconnect();
    m_removedListener.Disconnect();
    if (m_pContainer != nullptr)
    {
        GameUtils::UnscheduleAllRecursive(m_pContainer);
        // An open block may outlive its row in the list: it must not reach the row again.
        m_pContainer->SetOwner(nullptr);
        m_pContainer.reset();
    }
    m_nState = kCollapsed;
    CBaseSGBSlot::Release();
}

void CExpandableSlot::SetList(CScrollList* pList)
{
    CBaseSGBSlot::SetList(pList);
    if (!m_bExpandWhenListed)
        return;
    // A request left by AddChildSlotAndExpand is spent by the next SetList call, so later list
    // changes do not reopen the row.
    m_bExpandWhenListed = false;
    Expand();
}

void CExpandableSlot::OnTapped()
{
    // A tap during kExpanding or kCollapsing also goes to Collapse, which accepts kExpanded alone,
    // so taps in mid-change do nothing.
    if (m_nState == kCollapsed)
        Expand();
    else
        Collapse(false);
}

void CExpandableSlot::Expand()
{
    CScrollList* pList = GetList();
    if (m_nState != kCollapsed || m_pContainer == nullptr || pList == nullptr)
        return;
    // Set before the insertion, because OnContainerAdded may run inside that call; set afterwards,
    // kExpanding would overwrite kExpanded and Collapse would refuse from then on.
    m_nState = kExpanding;
    // An insertion that ends at once tells the row, which may leave the list and be released on the spot (the
    // show-more row does): the block is held until it is scheduled.
    const sg2d::SGRef<CExpandableSlotContainer> pContainer(m_pContainer);
    pContainer->setVisible(true);
    pList->InsertSlotKeepInView(pContainer, m_bAnimated, pList->GetSlotIndex(this));
    pContainer->scheduleUpdate();
}

void CExpandableSlot::Collapse(bool bClearChildren)
{
    CScrollList* pList = GetList();
    if (m_nState != kExpanded || pList == nullptr)
        return;
    // Both fields are written before RemoveSlot, since OnContainerRemoved reads the flag and sets
    // the final state, possibly within that call.
    m_bClearOnCollapse = bClearChildren;
    m_nState = kCollapsing;
    pList->RemoveSlot(m_pContainer, m_bAnimated);
}

void CExpandableSlot::OnContainerAdded(CBaseSGBSlot*)
{
    m_nState = kExpanded;
    OnExpanded.Fire(this);
}

void CExpandableSlot::OnContainerRemoved(CBaseSGBSlot*)
{
    m_nState = kCollapsed;
    // Listeners run while the block still has its children. One that releases the row resets
    // m_pContainer, which the check below catches.
    OnCollapsed.Fire(this);
    if (m_pContainer == nullptr)
        return;
    m_pContainer->setVisible(false);
    if (m_bClearOnCollapse)
        m_pContainer->Clear();
}

CBaseSGBSlot* CExpandableSlot::AddChildSlot(const CBaseSGBSlot::TSlotInitInfoBase& info)
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    auto* pChild = dynamic_cast<CBaseSGBSlot*>(
        pDirector != nullptr ? pDirector->GetOrCreateNode(info.slotType.c_str(), nullptr) : nullptr);
    // A dynamic_cast of null gives null, so a missing director, no node and a node of another
    // class all end here.
    if (pChild == nullptr || m_pContainer == nullptr)
    {
        g_pLogFunc("WARN", "CExpandableSlot::AddChildSlot(): \"%s\" gives no slot", info.slotType.c_str());
        return nullptr;
    }
    (void)pChild->Init(info);
    // AddSlot reads the child's content size once to stack it, so the child is initialised before
    // this call.
    m_pContainer->AddSlot(pChild);
    return pChild;
}

CBaseSGBSlot* CExpandableSlot::AddChildSlotAndExpand(const CBaseSGBSlot::TSlotInitInfoBase& info)
{
    CBaseSGBSlot* pChild = AddChildSlot(info);
    // Outside a list Expand would return without effect, so the wish is kept for SetList.
    if (GetList() != nullptr)
        Expand();
    else
        m_bExpandWhenListed = true;
    return pChild;
}
