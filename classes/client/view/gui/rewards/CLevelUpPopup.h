/*
 * Declares the popup that carries a level range from its opener to the rewards popup. The range
 * enters through the init struct, is copied into members by Init and leaves unchanged in OnPlay.
 * The widget pointers stay null until the layout's names are bound, so their getters can return
 * null.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <cstdint>

class CCustomBMFontLabel;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// Announces the level the player reached; its one button leads on to what the levels gained unlock.
class CLevelUpPopup : public CBaseSGBLayer
{
public:
    // The rewards popup counts the range from above previousLevel up to and including newLevel: 4
    // and 6 stand for levels 5 and 6.
    struct TLPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t previousLevel = 0;
        int32_t newLevel = 0;
    };

    ~CLevelUpPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Leaves for the rewards popup, once per showing.
    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int32_t GetPreviousLevel() const { return m_nPreviousLevel; }
    int32_t GetNewLevel() const { return m_nNewLevel; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    sg2d::SGLabelTTF* GetSubtitle() const { return m_pSubtitle; }
    sg2d::SGLabelTTF* GetLevelLabel() const { return m_pLevel; }
    sg2d::extension::SGControlButton* GetPlayButton() const { return m_pPlay; }

private:
    int32_t m_nNewLevel = 0;
    int32_t m_nPreviousLevel = 0;
    // Set by the first OnPlay and cleared by Init, which makes the button work again for the next
    // showing.
    bool m_bAccepted = false;
    CCustomBMFontLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pSubtitle = nullptr;
    sg2d::SGLabelTTF* m_pLevel = nullptr;
    sg2d::extension::SGControlButton* m_pPlay = nullptr;
};
