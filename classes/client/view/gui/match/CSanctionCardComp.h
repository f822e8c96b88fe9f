#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

namespace sg2d::extension
{
class SGScale9Sprite;
}

// The yellow or red card that flies over the match pitch; its owner plays "local" or "rival" and gives it back
// to the pool when the timeline ends.
class CSanctionCardComp : public TTypedInit<CSanctionCardComp, CBaseSGBLayer>
{
public:
    struct TSanctionCardInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool red = false;
    };

    ~CSanctionCardComp() override;

    [[nodiscard]] bool Init(const TSanctionCardInitInfo& info);
    // The tint goes on at every entry: a pooled card may have been of the other colour.
    void onEnter() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    bool IsRed() const { return m_bRed; }
    sg2d::extension::SGScale9Sprite* GetCard() const { return m_pCard; }

private:
    sg2d::extension::SGScale9Sprite* m_pCard = nullptr;
    bool m_bRed = false;
};
