#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// A layout node that clips its subtree to its own rectangle on screen (axis-aligned, within any enclosing clip).
class CScissorNode : public CBaseSGBLayer
{
public:
    ~CScissorNode() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void visit() override;

private:
    // True when one of its children is shown.
    bool HasVisibleChild();
};
