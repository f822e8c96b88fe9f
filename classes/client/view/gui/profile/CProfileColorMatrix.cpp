/*
 * Fills the colour cells from the profile palette and tells the colour field when the popup goes
 * away. Init passes the picker and a colour or a lock to each bound cell. The popup can end by a
 * touch outside the panel or by Release, and both paths clear m_pPicker before notifying, so the
 * picker hears of it once.
 */
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CProfileMgr.h"

#include <string>

// Copies colours until the cells or the palette run out: 10 colours fill cells 0 to 9 and leave 10
// to 23 empty, while of 30 the last 6 are dropped.
std::array<std::optional<SColorRGB>, CProfileColorMatrix::kCells>
CProfileColorMatrix::CellColors(const std::vector<SColorRGB>& palette)
{
    std::array<std::optional<SColorRGB>, kCells> colors{};
    for (size_t i = 0; i < colors.size() && i < palette.size(); ++i)
        colors[i] = palette[i];
    return colors;
}

CProfileColorMatrix::~CProfileColorMatrix()
{
    CProfileColorMatrix::Release();
}

bool CProfileColorMatrix::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (!IsInitialised() || !isVisible())
        return false;
    if (HitTest(m_pInputLayer, pTouch))
        return true;
    // Taken into a local and cleared before the removal: that may lead to Release, which would
    // notify a second time, and afterwards the member may no longer be there to read.
    CProfileColorPicker* pPicker = m_pPicker;
    m_pPicker = nullptr;
    (void)ScreenKit::RemoveFromCity(this);
    if (pPicker != nullptr)
        pPicker->OnMatrixClosed();
    return false;
}

void CProfileColorMatrix::Release()
{
    if (!IsInitialised())
        return;
    CProfileColorPicker* pPicker = m_pPicker;
    m_pPicker = nullptr;
    // Popped with its screen: the field no longer counts it open.
    if (pPicker != nullptr)
        pPicker->OnMatrixClosed();
    CBaseSGBLayer::Release();
    for (CProfileColorMatrixElement* pCell : m_apElements)
        if (pCell != nullptr)
            pCell->Release();
}

CSceneLayer::TLayerInfo CProfileColorMatrix::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(CSceneLayer::kKindPopup);
}

bool CProfileColorMatrix::Init(const CSceneLayer::TInitInfo& info)
{
    // The pointer form of the cast gives null for any other info type; the matrix then opens
    // without a picker.
    const auto* pMatrix = dynamic_cast<const CProfileColorMatrixElement::TProfileInfo*>(&info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Touches outside the panel close it, so it listens whatever the caller asked.
    setTouchEnabled(true);
    m_pPicker = pMatrix != nullptr ? pMatrix->pPicker : nullptr;
    const CProfileMgr* pProfiles = CProfileMgr::Get();
    const auto colors = CellColors(pProfiles != nullptr ? pProfiles->GetPalette() : std::vector<SColorRGB>());
    for (int i = 0; i < kCells; ++i)
    {
        if (m_apElements[i] == nullptr)
            continue;
        CProfileColorMatrixElement::TProfileInfo cell;
        cell.pPicker = m_pPicker;
        cell.bLocked = !colors[i].has_value();
        // Black is a mere filler for a locked cell; bLocked tells the two apart.
        cell.color = colors[i].value_or(SColorRGB{0, 0, 0});
        (void)m_apElements[i]->InitProfile(cell);
    }
    return true;
}

THeaderConfig CProfileColorMatrix::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig("");
}

bool CProfileColorMatrix::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode,
                            {{"inputLayer", WidgetBinding::Slot(m_pInputLayer)},
                             {"matrixContainer", WidgetBinding::Slot(m_pMatrixContainer)}}))
        return true;
    // Layout names count from 1 and the array from 0: "selector1" is cell 0 and "selector24" is
    // cell 23.
    for (int i = 0; i < kCells; ++i)
        if (WidgetBinding::Is(pName, ("selector" + std::to_string(i + 1)).c_str()))
        {
            // A node of another type leaves the cell null, which Init, Release and GetCell's
            // callers must allow for.
            m_apElements[i] = dynamic_cast<CProfileColorMatrixElement*>(pNode);
            return true;
        }
    return false;
}

CProfileColorMatrixElement* CProfileColorMatrix::GetCell(int nIndex) const
{
    return nIndex >= 0 && nIndex < kCells ? m_apElements[nIndex] : nullptr;
}
