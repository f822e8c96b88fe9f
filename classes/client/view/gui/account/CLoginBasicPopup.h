#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The account flows' one-message popup: a text and an accept button. It answers through one event for every
// popup: an accept pops it, then tells whoever listens.
class CLoginBasicPopup : public CBaseSGBLayer
{
public:
    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string text; // as shown
    };
    // What Screens::Open<CLoginBasicPopup> takes; it opens on the running game scene.
    using TInfo = TBPInitInfo;

    // Every accept, after the popup asked to be popped.
    static TEvent<CLoginBasicPopup*>& OnAccepted();

    ~CLoginBasicPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetText() const { return m_pText; }
    sg2d::extension::SGControlButton* GetButton() const { return m_pButton; }

private:
    CShadowLabel* m_pText = nullptr;
    sg2d::extension::SGControlButton* m_pButton = nullptr;
    bool m_bAccepted = false; // a second tap while the pop runs tells no one again
};
