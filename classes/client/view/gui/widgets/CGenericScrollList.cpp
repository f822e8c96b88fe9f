/*
 * Wraps a CScrollList whose settings are gathered from layout properties. The OnSGBProperty
 * methods store named values in fields, Init copies those fields and the init info into one config
 * and creates the list from it, and the slot methods forward to that list. Between onEnter and
 * onExit, update compares slot positions with the visible range to show or hide two indicator
 * nodes. Before Init and after Release m_pList is null, and the slot methods then do nothing or
 * return null.
 */
#include "classes/client/view/gui/widgets/CGenericScrollList.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>

// A property the layout leaves out keeps the value given here; m_bDiscrete at false, for instance,
// means inertia without paging.
CGenericScrollList::CGenericScrollList()
    : m_pList(nullptr), m_bSlotButton(false), m_bDiscrete(false), m_bInverse(false), m_bBottom(false),
      m_nInitialOffset(0), m_nSlotOffset(0), m_nVerticalMargin(0), m_pMoreAbove(nullptr), m_pMoreBelow(nullptr)
{
}

CGenericScrollList::~CGenericScrollList()
{
    CGenericScrollList::Release();
}

bool CGenericScrollList::Init(const CSceneLayer::TInitInfo& info)
{
    const TGLInitInfo& listInfo = WidgetBinding::InfoAs<TGLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pMoreAbove = listInfo.moreAbove;
    m_pMoreBelow = listInfo.moreBelow;
    // The fields are read just once, here: a property set after this point changes its field but
    // not the existing list.
    CScrollList::TListInitInfo config;
    config.viewSize = getContentSize();
    config.direction = GetOrientation();
    config.backgroundName = m_strBackground;
    config.touchMode = listInfo.touchMode;
    // One property drives two opposite settings: a discrete list pages and has no inertia, any
    // other list has inertia and no paging.
    config.paging = m_bDiscrete;
    config.inertia = !m_bDiscrete;
    config.appendAtEnd = m_bInverse;
    config.alignBottom = m_bBottom;
    // The layout's "verticalAlign" arrives in hAlignment, and its "verticalMargin" in hOffset
    // further down; keep both names in mind when tracing either setting.
    config.hAlignment = m_strVerticalAlign;
    config.initialLength = m_nInitialOffset;
    config.spacing = m_nSlotOffset;
    config.hOffset = m_nVerticalMargin;
    m_pList.reset(CScrollList::create(config));
    m_pList->setAnchorPoint(sg2d::SGPoint(0, 0));
    addChild(m_pList);
    return m_bInitialised;
}

void CGenericScrollList::Release()
{
    if (!m_bInitialised)
        return;
    if (m_pList != nullptr)
    {
        m_pList->Reset();
        m_pList->removeFromParentAndCleanup(true);
        m_pList.reset();
    }
    CBaseSGBLayer::Release();
}

bool CGenericScrollList::OnSGBPropertyString(const char* szName, sg2d::SGString* pValue)
{
    // Entry i of names belongs to entry i of targets, so a new property needs a place in both
    // arrays and a higher loop bound. A null value is stored as an empty string.
    std::string* const targets[] = {&m_strSlotType, &m_strBackground, &m_strVerticalAlign};
    const char* const names[] = {"slotType", "bg", "verticalAlign"};
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(szName, names[i]) == 0)
        {
            *targets[i] = pValue != nullptr ? pValue->getCString() : "";
            return true;
        }
    return false;
}

bool CGenericScrollList::OnSGBPropertyCheck(const char* szName, bool bValue)
{
    bool* const targets[] = {&m_bSlotButton, &m_bDiscrete, &m_bInverse, &m_bBottom};
    const char* const names[] = {"slotButton", "discrete", "inverse", "bottom"};
    // A match writes the field at the same index: "inverse" is found at 2 and sets m_bInverse,
    // which Init passes on as appendAtEnd. Unknown names return false and change nothing.
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(szName, names[i]) == 0)
        {
            *targets[i] = bValue;
            return true;
        }
    return false;
}

bool CGenericScrollList::OnSGBPropertyInteger(const char* szName, int nValue)
{
    int* const targets[] = {&m_nInitialOffset, &m_nSlotOffset, &m_nVerticalMargin};
    const char* const names[] = {"initialOffset", "slotOffset", "verticalMargin"};
    // "slotOffset" with 12 matches at 1 and stores 12 in m_nSlotOffset, later the list's spacing.
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(szName, names[i]) == 0)
        {
            *targets[i] = nValue;
            return true;
        }
    return false;
}

void CGenericScrollList::update(float)
{
    // Both indicators are required; with only one of them given, neither is updated.
    if (!m_bInitialised || m_pList == nullptr || m_pMoreAbove == nullptr || m_pMoreBelow == nullptr)
        return;
    bool bMoreAbove = false;
    bool bMoreBelow = false;
    // For any orientation but 1 both flags stay false, so the indicators are hidden.
    if (GetOrientation() == 1)
    {
        // Slots are placed in the container's coordinates, where the view spans -fContainerY to
        // fViewHeight - fContainerY. With the container at -100 and a view 300 high that is 100 to
        // 400: a slot at 50 counts as below, and one at 350 with height 80 reaches 430 and counts
        // as above. A partly hidden slot is enough.
        const float fContainerY = m_pList->getContainer()->getPosition().y;
        const float fViewHeight = m_pList->getViewSize().height;
        for (int i = 0; i < m_pList->GetSlotCount(); ++i)
        {
            CBaseSGBSlot* pSlot = m_pList->GetSlot(i);
            const float y = pSlot->getPosition().y;
            bMoreBelow = bMoreBelow || y < -fContainerY;
            bMoreAbove = bMoreAbove || y + pSlot->getContentSize().height > fViewHeight - fContainerY;
        }
    }
    m_pMoreAbove->setVisible(bMoreAbove);
    m_pMoreBelow->setVisible(bMoreBelow);
}

void CGenericScrollList::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Paired with unscheduleUpdate in onExit, so the slot scan runs only while the node is on
    // stage.
    scheduleUpdate();
}

void CGenericScrollList::onExit()
{
    unscheduleUpdate();
    CBaseSGBLayer::onExit();
}

void CGenericScrollList::setVisible(bool bVisible)
{
    if (m_bInitialised && m_pList != nullptr)
        m_pList->setVisible(bVisible);
    CBaseSGBLayer::setVisible(bVisible);
}

bool CGenericScrollList::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // Visibility and position alone decide the claim; the touch is not passed to a slot from here.
    return isVisible(true) && IsTouchInside(pTouch);
}

void CGenericScrollList::AddSlots(const std::vector<const CBaseSGBSlot::TSlotInitInfoBase*>& infos, bool bAnimated)
{
    if (m_pList != nullptr)
        m_pList->AddSlots(infos, bAnimated);
}

CBaseSGBSlot* CGenericScrollList::AddSlot(const CBaseSGBSlot::TSlotInitInfoBase& info, bool bAnimated)
{
    return m_pList != nullptr ? m_pList->AddSlot(info, bAnimated) : nullptr;
}

CBaseSGBSlot* CGenericScrollList::GetSlot(int nIndex) const
{
    return m_pList != nullptr ? m_pList->GetSlot(nIndex) : nullptr;
}

void CGenericScrollList::RemoveAllSlots()
{
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
}
