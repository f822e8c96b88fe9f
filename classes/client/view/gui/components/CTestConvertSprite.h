#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

// A developer screen checking the rendering of nodes into sprites: each time it enters the stage, each of its
// eight target nodes gains a sprite made from the matching source node.
class CTestConvertSprite : public CBaseSGBLayer
{
public:
    static constexpr int kNodeCount = 8;

    ~CTestConvertSprite() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    // "node1" to "node8" are the sources, "rnode1" to "rnode8" the targets; no other name is taken.
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetSource(int i) const { return m_sources[i]; }
    sg2d::SGNode* GetTarget(int i) const { return m_targets[i]; }

private:
    std::array<sg2d::SGNode*, kNodeCount> m_sources{};
    std::array<sg2d::SGNode*, kNodeCount> m_targets{};
};
