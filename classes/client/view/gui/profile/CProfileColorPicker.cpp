/*
 * Holds one colour, shows it on a swatch and opens a palette popup to change it. OnShowMatrix
 * opens the popup with this field as its target, and SetColor takes the chosen colour back,
 * repaints and tells the listeners. m_bMatrixShown and m_pMatrix describe the open popup and
 * change together. OnMatrixClosed has to be called when the popup goes, or OnShowMatrix keeps
 * refusing to open another.
 */
#include "classes/client/view/gui/profile/CProfileColorPicker.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

int CProfileColorPicker::Pack(const SColorRGB& color)
{
    // For r 255, g 128, b 0 this gives 255 + 128 * 256 = 33023. Unpack turns 33023 back into 255,
    // 128, 0 and ignores the bits above the lowest 24.
    return color.r | (color.g << 8) | (color.b << 16);
}

SColorRGB CProfileColorPicker::Unpack(int nColor)
{
    return {static_cast<uint8_t>(nColor & 0xff), static_cast<uint8_t>((nColor >> 8) & 0xff),
            static_cast<uint8_t>((nColor >> 16) & 0xff)};
}

CProfileColorPicker::~CProfileColorPicker()
{
    CProfileColorPicker::Release();
}

bool CProfileColorPicker::Init(const CSceneLayer::TInitInfo& info)
{
    const auto* pPicker = dynamic_cast<const TProfileInfo*>(&info);
    // An init info of another type gives an enabled white field.
    const TProfileInfo defaults;
    const TProfileInfo& picker = pPicker != nullptr ? *pPicker : defaults;
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_bMatrixShown = false;
    m_pMatrix = nullptr;
    m_color = picker.color;
    // Must follow the assignment of m_color: enabling shows the swatch and tints it with that
    // colour.
    SetPickerEnabled(!picker.bDisabled);
    if (m_pArrow != nullptr)
        m_pArrow->setVisible(false);
    (void)SetupButton(m_pFrameBtn, "", nullptr);
    return true;
}

void CProfileColorPicker::Release()
{
    if (!IsInitialised())
        return;
    // The popup points at this field: it goes with it.
    if (m_bMatrixShown && m_pMatrix != nullptr)
        (void)ScreenKit::RemoveFromCity(m_pMatrix);
    m_bMatrixShown = false;
    m_pMatrix = nullptr;
    CBaseSGBLayer::Release();
}

bool CProfileColorPicker::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"base", Slot(m_pBase)}, {"frameBtn", Slot(m_pFrameBtn)}, {"arrow", Slot(m_pArrow)}});
}

sg2d::extension::SEL_SGControlHandler CProfileColorPicker::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                         sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "OnShowMatrix") ? sgcontrol_selector(CProfileColorPicker::OnShowMatrix) : nullptr;
}

void CProfileColorPicker::SetColor(int nPackedColor)
{
    m_color = Unpack(nPackedColor);
    ProfileScreens::Tint(m_pBase, m_color);
    // Fired last, so a listener that calls GetColor already reads the new colour.
    ColorChangedEvent.Fire(this);
}

void CProfileColorPicker::ShowSwatch(bool bShown)
{
    if (m_pBase == nullptr)
        return;
    m_pBase->setVisible(bShown);
    if (bShown)
        ProfileScreens::Tint(m_pBase, m_color);
}

void CProfileColorPicker::SetPickerEnabled(bool bEnabled)
{
    ShowSwatch(bEnabled);
    if (m_pFrameBtn != nullptr)
        m_pFrameBtn->setEnabled(bEnabled);
}

bool CProfileColorPicker::IsPickerEnabled() const
{
    // The button's own state is the only record of being enabled. A field without a frame button
    // counts as disabled and never opens the palette.
    return m_pFrameBtn != nullptr && m_pFrameBtn->isEnabled();
}

void CProfileColorPicker::OnShowMatrix(sg2d::SGObject*, unsigned int)
{
    if (m_bMatrixShown || !IsPickerEnabled())
        return;
    CProfileColorMatrixElement::TProfileInfo info;
    info.color = m_color;
    info.pPicker = this;
    // The scene lets a popped popup go, so the palette is read afresh at every opening.
    m_pMatrix = Screens::Open<CProfileColorMatrix>(info);
    // The shown flag is still false here, so the next tap can try again after a failed opening.
    if (m_pMatrix == nullptr)
        return;
    // getPosition is relative to the parent, so the parent converts it to world space before it is
    // compared with the window.
    sg2d::SGPoint position = getParent() != nullptr ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    sg2d::SGNode* pContainer = m_pMatrix->GetMatrixContainer();
    const float fWidth = pContainer != nullptr ? pContainer->getContentSize().width : 0.0f;
    // The anchor says what share of the width lies left of the position. With x 900, width 300 and
    // anchor 0.5 the right edge is 1050; in a window 1024 wide the popup moves 26 to the left, to
    // 874.
    const float fRight = position.x + fWidth * (1.0f - m_pMatrix->getAnchorPoint().x);
    const float fWinWidth = sg2d::SGDirector::sharedDirector()->getWinSize().width;
    if (fRight > fWinWidth)
        position.x -= fRight - fWinWidth;
    m_pMatrix->setPosition(position);
    m_bMatrixShown = true;
    if (m_pArrow != nullptr)
        m_pArrow->setVisible(true);
}

void CProfileColorPicker::OnMatrixClosed()
{
    // A call with no popup shown changes nothing.
    if (!m_bMatrixShown)
        return;
    m_bMatrixShown = false;
    m_pMatrix = nullptr;
    if (m_pArrow != nullptr)
        m_pArrow->setVisible(false);
}
