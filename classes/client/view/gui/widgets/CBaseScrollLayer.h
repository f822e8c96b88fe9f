#pragma once

#include "extensions/GUI/SGScrollView.h"
#include "extensions/GUI/SGScrollViewDelegate.h"

// The scrolling feel of the game over the clipped scroll view: a dead zone against jitter, resistance past the
// ends with a bounce margin and a pull-back, a damped glide after release capped near the ends, and whole-point
// snapping. Its own delegate, so subclasses hear of every move of the content.
class CBaseScrollLayer : public sg2d::extension::SGScrollView, public sg2d::extension::SGScrollViewDelegate
{
public:
    struct TScrollInitInfo
    {
        virtual ~TScrollInitInfo() = default;
        sg2d::SGSize viewSize;
        sg2d::SGSize contentSize;
        int direction = sg2d::extension::kSGScrollViewDirectionBoth;
        bool inertia = true;
        float edgeSlowdown = 0.0f;
        bool bounce = false;
        sg2d::SGPoint bounceMargin;
        bool exactBounds = false;
        int touchPriority = 1;
        sg2d::SGNode* container = nullptr;
    };

    CBaseScrollLayer();

    [[nodiscard]] virtual bool Init(const TScrollInitInfo& info);
    virtual void Release();
    void scrollViewDidScroll(sg2d::extension::SGScrollView*) override {}
    void scrollViewDidZoom(sg2d::extension::SGScrollView*) override {}
    // The finger's share of a move on each axis: less the further the content is pulled out.
    virtual sg2d::SGPoint GetDragFactor();
    // How far past an end the content stands, as a share of the margin (signed, 0 inside).
    virtual sg2d::SGPoint GetOverscroll();
    virtual void ScrollStep(float fDt);
    virtual void StopScrolling();
    virtual void ApplyScrollDistance();
    virtual void UpdateScrollDistance();
    virtual void ClampToInsets();

    void setContentSize(const sg2d::SGSize& size) override;
    void registerWithTouchDispatcher() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    // Always lets its touch go; only the glide needs the layer on screen.
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void SnapContainer();
    bool IsTracking(sg2d::SGTouch* pTouch);

    bool IsInitialised() const { return m_bInitialised; }
    bool IsBouncingBack() const { return m_bBouncingBack; }
    const sg2d::SGPoint& GetMinInset() const { return m_fMinInset; }
    const sg2d::SGPoint& GetMaxInset() const { return m_fMaxInset; }
    const sg2d::SGPoint& GetBounceMargin() const { return m_bounceMargin; }
    void SetScrollDistance(const sg2d::SGPoint& distance) { m_tScrollDistance = distance; }

protected:
    bool m_bInitialised;
    bool m_bBounce;
    bool m_bBouncingBack;
    bool m_bExactBounds;
    bool m_bInertia;
    float m_fEdgeSlowdown;
    sg2d::SGPoint m_bounceMargin;
};
