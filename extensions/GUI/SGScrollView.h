#pragma once

#include "extensions/GUI/SGScrollViewDelegate.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

namespace sg2d
{
class SGEGLViewProtocol;
}

namespace sg2d::extension
{
// Scroll directions.
enum
{
    kSGScrollViewDirectionHorizontal = 0,
    kSGScrollViewDirectionVertical = 1,
    kSGScrollViewDirectionBoth = 2
};

// A window (the view size) onto a larger container that one finger drags, with a glide after release, a
// rubber-band overshoot at the edges and a short settle back into range; drawing is clipped to the window.
class SGScrollView : public sg2d::SGLayer
{
public:
    SGScrollView();
    ~SGScrollView() override;

    static SGScrollView* create();
    static SGScrollView* create(const sg2d::SGSize& viewSize, sg2d::SGNode* pContainer = nullptr);
    bool init() override;
    bool initWithViewSize(const sg2d::SGSize& viewSize, sg2d::SGNode* pContainer = nullptr);

    // The container's content size.
    const sg2d::SGSize& getContentSize() override;
    // Sets the container's content size; nothing without a container.
    void setContentSize(const sg2d::SGSize& size) override;
    void addChild(sg2d::SGNode* child) override;
    void addChild(sg2d::SGNode* child, int zOrder) override;
    void addChild(sg2d::SGNode* child, int zOrder, int tag) override;
    void visit() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void registerWithTouchDispatcher() override;
    virtual void setDirection(int eDirection) { m_eDirection = eDirection; }

    int getDirection() const { return m_eDirection; }
    void setContentOffset(sg2d::SGPoint offset, bool animated = false);
    const sg2d::SGPoint& getContentOffset();
    void setContentOffsetInDuration(sg2d::SGPoint offset, float dt);
    void setZoomScale(float s);
    float getZoomScale();
    sg2d::SGPoint minContainerOffset();
    sg2d::SGPoint maxContainerOffset();
    const sg2d::SGSize& getViewSize() const { return m_tViewSize; }
    void setViewSize(const sg2d::SGSize& size);
    sg2d::SGNode* getContainer() { return m_pContainer; }
    // A null container is refused: the view keeps the one it has.
    void setContainer(sg2d::SGNode* pContainer);
    void updateInset();
    void relocateContainer(bool animated);
    // Also ends every gesture when switched off.
    void setTouchEnabled(bool enabled);
    bool isBounceable() const { return m_bBounceable; }
    void setBounceable(bool bBounceable) { m_bBounceable = bBounceable; }
    bool isClippingToBounds() const { return m_bClippingToBounds; }
    void setClippingToBounds(bool bClipping)
    {
        if (bClipping != m_bClippingToBounds)
            markDrawingChanged();
        m_bClippingToBounds = bClipping;
    }
    bool isDragging() const { return m_bDragging; }
    bool isTouchMoved() const { return m_bTouchMoved; }
    unsigned int getTrackedTouchCount() const;
    SGScrollViewDelegate* getDelegate() { return m_pDelegate; }
    void setDelegate(SGScrollViewDelegate* pDelegate) { m_pDelegate = pDelegate; }
    const sg2d::SGPoint& getScrollDistance() const { return m_tScrollDistance; }

    // The glide, once per frame after a moving release.
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();

protected:
    // The window on screen: the view's position in world space with the view size.
    sg2d::SGRect getViewRect();
    void beforeDraw();
    void afterDraw();
    // The midpoint of the two tracked touches in the view's space and their distance in the container's.
    sg2d::SGPoint trackedMidpoint();
    float trackedLength();

    SGScrollViewDelegate* m_pDelegate;
    int m_eDirection;
    bool m_bDragging;
    sg2d::SGNode* m_pContainer;
    bool m_bTouchMoved;
    sg2d::SGPoint m_fMaxInset;
    sg2d::SGPoint m_fMinInset;
    bool m_bBounceable;
    bool m_bClippingToBounds;
    sg2d::SGPoint m_tScrollDistance;
    sg2d::SGPoint m_tTouchPoint;
    float m_fTouchLength;
    sg2d::SGArray* m_pTouches;
    sg2d::SGSize m_tViewSize;
    float m_fMinScale;
    float m_fMaxScale;
    // The view the clip of the visit under way went on.
    sg2d::SGEGLViewProtocol* m_pClipView = nullptr;
};
} // namespace sg2d::extension
