#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CGameViewDirector;

namespace sg2d
{
class SGLabelBMFont;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The engine demo's screen, read from its layout and bound by name: it slides in over the scene, plays its
// entrance timeline, and its close button pops it.
class CDemoScreenLayer : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "demoScreen";

    // The screen from its layout (the pool first, as every get-or-create); null when it cannot be had.
    static CDemoScreenLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Teaches the view director's registry the screen's class.
    static void RegisterLoader();

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    void OnPushEnd() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnClose(sg2d::SGObject* pSender, unsigned int uEvent);

    sg2d::SGLabelBMFont* GetTitle() const { return m_pTitle; }
    sg2d::extension::SGControlButton* GetCloseButton() const { return m_pCloseButton; }
    // Where the demo's face and animation are shown, beside the title.
    sg2d::SGNode* GetShowcase() const { return m_pShowcase; }

private:
    sg2d::SGLabelBMFont* m_pTitle = nullptr;
    sg2d::extension::SGControlButton* m_pCloseButton = nullptr;
    sg2d::SGNode* m_pShowcase = nullptr;
};
