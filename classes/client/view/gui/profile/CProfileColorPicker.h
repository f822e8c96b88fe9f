#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/SColorRGB.h"

class CProfileColorMatrix;

namespace sg2d
{
class SGSprite;
}

// A colour field of the appearance editors: a swatch in a frame button that opens the palette popup beside it. A
// colour chosen there becomes the field's colour and is announced through ColorChangedEvent.
class CProfileColorPicker : public CBaseSGBLayer
{
public:
    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        SColorRGB color{255, 255, 255};
        bool bDisabled = false;
    };

    // Red in the lowest byte, then green, then blue.
    static int Pack(const SColorRGB& color);
    static SColorRGB Unpack(int nColor);

    ~CProfileColorPicker() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    [[nodiscard]] bool InitPicker(const TProfileInfo& info) { return Init(info); }
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    const SColorRGB& GetColor() const { return m_color; }
    // Keeps and shows the colour and fires the event, even for the colour it already had.
    void SetColor(int nPackedColor);
    void SetPickerEnabled(bool bEnabled);
    bool IsPickerEnabled() const;
    void OnShowMatrix(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The palette popup closed.
    void OnMatrixClosed();

    bool IsMatrixShown() const { return m_bMatrixShown; }
    CProfileColorMatrix* GetMatrix() const { return m_bMatrixShown ? m_pMatrix : nullptr; }
    sg2d::SGSprite* GetSwatch() const { return m_pBase; }
    sg2d::SGSprite* GetArrow() const { return m_pArrow; }
    sg2d::extension::SGControlButton* GetFrameButton() const { return m_pFrameBtn; }

    TEvent<CProfileColorPicker*> ColorChangedEvent;

private:
    void ShowSwatch(bool bShown);

    CProfileColorMatrix* m_pMatrix = nullptr;
    bool m_bMatrixShown = false;
    SColorRGB m_color{255, 255, 255};
    sg2d::SGSprite* m_pBase = nullptr;
    sg2d::extension::SGControlButton* m_pFrameBtn = nullptr;
    sg2d::SGSprite* m_pArrow = nullptr;
};
