#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

class CGameViewDirector;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// A speech bubble beside a target node that follows the target while it moves; any touch closes it.
class CTooltipResources : public CBaseSGBLayer
{
public:
    enum EArrowSide
    {
        kArrowDown = 0, // the bubble above the target
        kArrowTop = 1,
        kArrowLeft = 2,
        kArrowRight = 3
    };

    struct STRInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string text;
        int arrowSide = kArrowDown;
        sg2d::SGNode* target = nullptr;
    };

    static CTooltipResources* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Points rpTooltip at pTarget with the text: opens it over the running city scene when it is null, else moves
    // the open one. False, leaving rpTooltip null, when no city scene runs or the tooltip cannot be made.
    static bool ShowInCity(CTooltipResources*& rpTooltip, sg2d::SGNode* pTarget, const std::string& strText,
                           int nArrowSide);
    // Gives an open tooltip back to the pool and nulls rpTooltip.
    static void DropFromCity(CTooltipResources*& rpTooltip);
    // Fired (argument 0) whenever a tooltip closes.
    static TEvent<int>& OnTooltipClosed();

    ~CTooltipResources() override { CTooltipResources::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void update(float fDt) override;
    // Closes the tooltip and lets the touch through.
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The tooltip is visible exactly while it has a target, which it keeps alive.
    void SetTarget(sg2d::SGNode* pTarget);
    void SetText(const std::string& strText);
    void PlaceAt(const sg2d::SGPoint& centre);
    // The target's centre in world space.
    sg2d::SGPoint TargetCentre() const;

    sg2d::extension::SGScale9Sprite* GetBase() const { return m_pBase; }
    sg2d::SGLabelTTF* GetText() const { return m_pText; }
    sg2d::SGSprite* GetArrow(int nSide) const;
    sg2d::SGNode* GetTarget() const { return m_pTarget; }

private:
    int m_nArrowSide = kArrowDown;
    sg2d::extension::SGScale9Sprite* m_pBase = nullptr;
    sg2d::SGNode* m_pTarget = nullptr; // retained
    sg2d::SGLabelTTF* m_pText = nullptr;
    sg2d::SGSprite* m_pTopArrow = nullptr;
    sg2d::SGSprite* m_pDownArrow = nullptr;
    sg2d::SGSprite* m_pLeftArrow = nullptr;
    sg2d::SGSprite* m_pRightArrow = nullptr;
};
