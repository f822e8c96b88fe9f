/*
 * Keeps one colour cell and hands its colour to the picker it was given. Init takes the colour,
 * the lock flag and the picker from the init info and tints the sprite. A tap then reaches
 * OnChangeColor, which packs the colour and calls the picker's SetColor. The picker is held as a
 * plain pointer, so it has to stay alive as long as the cell can be tapped.
 */
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CProfileColorMatrixElement::~CProfileColorMatrixElement()
{
    CProfileColorMatrixElement::Release();
}

bool CProfileColorMatrixElement::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pCell = dynamic_cast<const TProfileInfo*>(&info);
    // With an init info of another type the cell comes up black, locked and without a picker, so a
    // tap on it does nothing.
    const TProfileInfo locked = []
    {
        TProfileInfo cell;
        cell.bLocked = true;
        return cell;
    }();
    const TProfileInfo& cell = pCell != nullptr ? *pCell : locked;
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_color = cell.color;
    ProfileScreens::Tint(m_pColorSprite, m_color);
    m_pPicker = cell.pPicker;
    m_bLocked = cell.bLocked;
    if (m_pLockIcon != nullptr)
        m_pLockIcon->setVisible(m_bLocked);
    return true;
}

bool CProfileColorMatrixElement::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"baseColor", Slot(m_pColorSprite)}, {"candadoIcon", Slot(m_pLockIcon)}, {"frameBtn", Slot(m_pFrameBtn)}});
}

sg2d::extension::SEL_SGControlHandler CProfileColorMatrixElement::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                                sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "OnChangeColor") ? sgcontrol_selector(CProfileColorMatrixElement::OnChangeColor)
                                                     : nullptr;
}

void CProfileColorMatrixElement::OnChangeColor(sg2d::SGObject*, unsigned int)
{
    // Any one of these is enough to drop the tap; the null check also guards the call below.
    if (m_bLocked || m_pPicker == nullptr || !IsInitialised())
        return;
    m_pPicker->SetColor(CProfileColorPicker::Pack(m_color));
}
