#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The tutorial's speech bubble: a text on a stretched background with an arrow that points at a node on screen
// and follows it every frame, kept inside the layer.
class CTooltipLayer : public CBaseSGBLayer
{
public:
    enum EOrient
    {
        kDown = 0,
        kTop = 1,
        kLeft = 2,
        kRight = 3
    };

    struct STTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string strText; // a text key
        int nOrient = -1;    // any value outside 0 to 3 shows no arrow
        sg2d::SGNode* pTarget = nullptr;
    };

    ~CTooltipLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;

    // Puts the bubble next to the world point by the orientation, clamped into the layer; the arrows shift with it.
    void PlaceAt(const sg2d::SGPoint& point);

    sg2d::SGNode* GetTarget() const { return m_pTarget; }
    int GetOrient() const { return m_nOrient; }
    sg2d::SGLabelTTF* GetText() const { return m_pText; }
    sg2d::extension::SGScale9Sprite* GetBase() const { return m_pBase; }
    sg2d::SGSprite* GetArrow(int nOrient) const;

private:
    sg2d::SGPoint TargetCentre() const;

    sg2d::SGNode* m_pTarget = nullptr;
    int m_nOrient = -1;
    sg2d::SGLabelTTF* m_pText = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBase = nullptr;
    sg2d::SGSprite* m_pTop = nullptr;
    sg2d::SGSprite* m_pDown = nullptr;
    sg2d::SGSprite* m_pLeft = nullptr;
    sg2d::SGSprite* m_pRight = nullptr;
};
