#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// A page of the building screen that shows its layout as authored, with no behaviour of its own: each label of the
// layout shows its own text, in the player's language.
class CAuthoredPage : public CBaseSGBLayer
{
public:
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    // The page binds no member of its layout: every name is left to the layout reader.
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
};
