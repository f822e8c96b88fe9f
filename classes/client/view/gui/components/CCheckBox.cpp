/*
 * Keeps a checked flag and shows it through the visibility of a mark from the layout. A finished
 * touch flips the flag, updates the mark and then tells the listeners, who so read the new state.
 */
#include "classes/client/view/gui/components/CCheckBox.h"

#include "sg2d/cocoa/SGString.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstring>

using namespace sg2d;

CCheckBox::~CCheckBox()
{
    CBaseSGBLayer::Release();
}

bool CCheckBox::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    const auto* pInfo = dynamic_cast<const SCBInitInfo*>(&info);
    // Info of another type means unchecked.
    m_bChecked = pInfo != nullptr && pInfo->checked;
    if (m_pCheckMark)
        m_pCheckMark->setVisible(m_bChecked);
    return IsInitialised();
}

void CCheckBox::sgTouchEnded(SGTouch*, SGEvent*)
{
    m_bChecked = !m_bChecked;
    if (m_pCheckMark)
        m_pCheckMark->setVisible(m_bChecked);
    m_toggled.Fire(this);
}

bool CCheckBox::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    if (pName == nullptr || std::strcmp(pName->getCString(), "check") != 0)
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    // The mark may be null, so the flag works without it.
    m_pCheckMark = dynamic_cast<SGSprite*>(pNode);
    return true;
}
