/*
 * Gives a list row its press highlight, its tap and its list events. A move only hides the
 * highlight; it does not cancel the tap, so sgTouchEnded still reaches OnTapped on a selectable
 * slot.
 */
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include "classes/common/IGameSound.h"

CBaseSGBSlot::CBaseSGBSlot() : m_pList(nullptr), m_pHighlight(nullptr), m_bSelectable(false)
{
}

CBaseSGBSlot::~CBaseSGBSlot()
{
    CBaseSGBSlot::Release();
}

bool CBaseSGBSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (CBaseSGBLayer::Init(info))
        m_bSelectable = true;
    return m_bInitialised;
}

void CBaseSGBSlot::Release()
{
    m_pList = nullptr;
    if (m_bInitialised)
        CBaseSGBLayer::Release();
}

bool CBaseSGBSlot::sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*)
{
    ShowHighlight();
    return true;
}

void CBaseSGBSlot::sgTouchMoved(sg2d::SGTouch*, sg2d::SGEvent*)
{
    HideHighlight();
}

void CBaseSGBSlot::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    HideHighlight();
    if (!m_bSelectable)
        return;
    OnTapped();
    IGameSound::Get().PlayEffect("FX_IN", false);
}

void CBaseSGBSlot::SetList(CScrollList* pList)
{
    // Stored first, so that the hook and the listeners can already ask for the list.
    m_pList = pList;
    OnAddedToList();
    m_added.Fire(this);
}

void CBaseSGBSlot::OnRemovedFromList()
{
    // Fired before the list is forgotten, so listeners can still call GetList.
    m_removed.Fire(this);
    m_pList = nullptr;
}

void CBaseSGBSlot::ShowHighlight()
{
    if (m_pHighlight != nullptr && m_bSelectable)
        m_pHighlight->setVisible(true);
}

void CBaseSGBSlot::HideHighlight()
{
    if (m_pHighlight != nullptr)
        m_pHighlight->setVisible(false);
}
