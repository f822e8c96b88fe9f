#pragma once

#include "classes/client/view/gui/widgets/TMessagePopup.h"

// The one-button message popup over the engine's button; its layout also names the node its show animates.
class CBasicPopup : public TMessagePopup<CBasicPopup, sg2d::extension::SGControlButton>
{
public:
    static constexpr TMessagePopupLayout kLayout = {"tituloLbl", "btn_simple", "descripcionTxt_v2", "onAcept"};

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

private:
    sg2d::SGNode* m_pNodeToAnim = nullptr;
};
