#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/common/SColorRGB.h"

class CProfileColorPicker;

namespace sg2d
{
class SGSprite;
}

// One cell of the palette popup: its colour, or a lock when the palette has no colour for it yet. A tap gives the
// colour to the field that opened the popup.
class CProfileColorMatrixElement : public CBaseSGBLayer
{
public:
    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        SColorRGB color{0, 0, 0};
        CProfileColorPicker* pPicker = nullptr;
        bool bLocked = false;
    };

    ~CProfileColorMatrixElement() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    [[nodiscard]] bool InitProfile(const TProfileInfo& info) { return Init(info); }
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnChangeColor(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const SColorRGB& GetColor() const { return m_color; }
    bool IsLocked() const { return m_bLocked; }
    sg2d::SGSprite* GetLockIcon() const { return m_pLockIcon; }
    sg2d::extension::SGControlButton* GetFrameButton() const { return m_pFrameBtn; }

private:
    CProfileColorPicker* m_pPicker = nullptr;
    SColorRGB m_color{0, 0, 0};
    sg2d::SGSprite* m_pColorSprite = nullptr;
    sg2d::SGSprite* m_pLockIcon = nullptr;
    sg2d::extension::SGControlButton* m_pFrameBtn = nullptr;
    bool m_bLocked = false;
};
