#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

// An invisible touch proxy over a control button (or any touch layer, such as a nick label) inside a scrolling
// area: a short tap presses the target, but a finger that travels more than 10 points cancels the target's touch
// and hands the drag to the scrolling node. Touches outside the scrolling node's box are not taken.
class CSlideButton : public TTypedInit<CSlideButton, CSceneLayer>
{
public:
    struct TSlideBtnInfo : public CSceneLayer::TInitInfo
    {
        TSlideBtnInfo(sg2d::SGNode* pClip, sg2d::SGLayer* pBtn)
            : CSceneLayer::TInitInfo(true, true), pClipNode(pClip), pButton(pBtn)
        {
        }
        sg2d::SGNode* pClipNode = nullptr;
        sg2d::SGLayer* pButton = nullptr;
    };

    // A new proxy, initialised from the info (it adds itself beside the button), autoreleased; null when the
    // info has no button or the init fails.
    static CSlideButton* Create(const TSlideBtnInfo& info);

    CSlideButton();
    ~CSlideButton() override;

    void setVisible(bool bVisible) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    // Takes the target's box, visibility and touch priority and switches the target's own touches off.
    [[nodiscard]] bool Init(const TSlideBtnInfo& info);
    // Forgets button and clip node and leaves the button's parent.
    void Release() override;

    // A proxy that takes touches outside its clip node too (a handle beside the area it scrolls).
    void SetTouchOutsideClip(bool bOutside) { m_bOutsideClip = bOutside; }

    sg2d::SGLayer* GetButton() const { return m_pButton; }
    sg2d::SGNode* GetClipNode() const { return m_pClipNode; }
    bool IsHandedOver() const { return m_bHandedOver; }

    // A move longer than this (in points) hands the touch to the clip node.
    static constexpr float kSlideDistance = 10.0f;

private:
    // The clip node as a touch handler, or null when it is none.
    sg2d::SGLayer* ClipLayer() const;

    sg2d::SGLayer* m_pButton;
    sg2d::SGPoint m_touchStart;
    sg2d::SGNode* m_pClipNode;
    bool m_bHandedOver;
    bool m_bOutsideClip = false;
};
