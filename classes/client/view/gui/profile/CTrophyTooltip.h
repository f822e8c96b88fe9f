#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The bubble over the trophy room that names a trophy, describes it and shows the progress toward it. It takes no
// touch, so taps reach the shelves under it.
class CTrophyTooltip : public CBaseSGBLayer
{
public:
    struct TTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string text;
        int32_t progress = 0;
        int32_t goal = 0;
        sg2d::SGPoint position;
        bool showBar = false;
    };

    ~CTrophyTooltip() override;

    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    std::string GetTitle() const;
    std::string GetText() const;
    sg2d::SGNode* GetBubble() const { return m_pBubble; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    sg2d::SGLabelTTF* GetBarText() const { return m_pBarText; }
    float GetFullBarWidth() const { return m_fFullBarWidth; }

private:
    sg2d::SGNode* m_pBubble = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBase = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
    sg2d::SGLabelTTF* m_pBarText = nullptr;
    float m_fFullBarWidth = -1.0f;
};
