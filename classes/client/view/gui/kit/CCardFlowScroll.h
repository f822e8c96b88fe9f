#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"

class CCardFlow;

// The carousel's touch surface: scrolls the row sideways at half the finger's speed, and tells a sideways scroll
// from an upward pull of the selected card or a sideways peel of a stack's top card.
class CCardFlowScroll : public TTypedInit<CCardFlowScroll, CBaseScrollLayer, EOtherInfo::kDefaultsForOthers,
                                          CBaseScrollLayer::TScrollInitInfo>
{
public:
    static constexpr int kTag = 201;
    static constexpr float kPullSlope = 2.5f;
    static constexpr float kPullMinimum = 0.2f;

    struct TInitInfo : public CBaseScrollLayer::TScrollInitInfo
    {
        CCardFlow* pFlow = nullptr;
    };

    // A new scroll, initialised and autoreleased; null when Init fails.
    static CCardFlowScroll* Create(const TInitInfo& info);

    ~CCardFlowScroll() override;

    [[nodiscard]] bool Init(const TInitInfo& info);
    void Release() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void scrollViewDidScroll(sg2d::extension::SGScrollView* pView) override;
    sg2d::SGPoint GetDragFactor() override;

    void ScrollTo(float fX, float fDuration);
    void SetContentSize(const sg2d::SGSize& size);
    void AddContentWidth(int nSteps);

    bool IsPulling() const { return m_bPulling; }
    bool IsGroupDragging() const { return m_bGroupDragging; }

private:
    void Scrolled();
    void ClearDragState();

    CCardFlow* m_pFlow = nullptr;
    bool m_bPulling = false;
    bool m_bGroupDragging = false;
    sg2d::SGPoint m_lastDelta;
};
