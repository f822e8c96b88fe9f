#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>
#include <vector>

class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The notice that a daily briefcase was won; its button leads to the briefcase.
class CDailyBoxNotifPopup : public CBaseSGBLayer
{
public:
    ~CDailyBoxNotifPopup() override;

    // A script's way in ("FRAME open CDailyBoxNotifPopup"): empty when the screen was opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

private:
    CShadowLabel* m_pHeading = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::extension::SGControlButton* m_pAcceptButton = nullptr;
};
