#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"
#include "classes/common/SColorRGB.h"

#include <array>
#include <optional>
#include <vector>

class CProfileColorPicker;

// The palette popup of a colour field: 24 cells in palette order, the cells past the palette locked. A touch on
// its panel stays there; any other touch closes it and goes on to the screen below.
class CProfileColorMatrix : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kCells = 24;
    // What Screens::Open<CProfileColorMatrix> takes: the field's colour and picker.
    using TInfo = CProfileColorMatrixElement::TProfileInfo;

    // The colour of each cell, in palette order; none for a locked cell past the palette.
    static std::array<std::optional<SColorRGB>, kCells> CellColors(const std::vector<SColorRGB>& palette);

    ~CProfileColorMatrix() override;

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void Release() override;
    CSceneLayer::TLayerInfo GetLayerInfo() override;
    // Takes a CProfileColorMatrixElement::TProfileInfo: the field's colour and the field.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetMatrixContainer() const { return m_pMatrixContainer; }
    sg2d::SGNode* GetInputLayer() const { return m_pInputLayer; }
    CProfileColorMatrixElement* GetCell(int nIndex) const;

private:
    sg2d::SGNode* m_pInputLayer = nullptr;
    sg2d::SGNode* m_pMatrixContainer = nullptr;
    CProfileColorPicker* m_pPicker = nullptr;
    std::array<CProfileColorMatrixElement*, kCells> m_apElements{};
};
