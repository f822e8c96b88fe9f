#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"

namespace sg2d::extension
{
class SGControlButton;
}

// An invisible touch proxy over a control button inside a scrolling area: a short tap presses the button, but a
// finger that travels more than 10 points cancels the button's touch and hands the drag to the scrolling node.
class CSlideButton : public CSceneLayer
{
public:
    struct TSlideBtnInfo : public CSceneLayer::TInitInfo
    {
        TSlideBtnInfo(sg2d::SGNode* pClip, sg2d::extension::SGControlButton* pBtn)
            : CSceneLayer::TInitInfo(true, true), pClipNode(pClip), pButton(pBtn)
        {
        }
        sg2d::SGNode* pClipNode = nullptr;
        sg2d::extension::SGControlButton* pButton = nullptr;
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

    // Takes the button's box, visibility and touch priority and switches the button's own touches off.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // Forgets button and clip node and leaves the button's parent.
    void Release() override;

    // A proxy that takes touches outside its clip node too (a handle beside the area it scrolls).
    void SetTouchOutsideClip(bool bOutside) { m_bOutsideClip = bOutside; }

    sg2d::extension::SGControlButton* GetButton() const { return m_pButton; }
    sg2d::SGNode* GetClipNode() const { return m_pClipNode; }
    bool IsHandedOver() const { return m_bHandedOver; }

    // A move longer than this (in points) hands the touch to the clip node.
    static constexpr float kSlideDistance = 10.0f;

private:
    // The clip node as a touch handler, or null when it is none.
    sg2d::SGLayer* ClipLayer() const;

    sg2d::extension::SGControlButton* m_pButton;
    sg2d::SGPoint m_touchStart;
    sg2d::SGNode* m_pClipNode;
    bool m_bHandedOver;
    bool m_bOutsideClip = false;
};
