#pragma once

#include "classes/client/view/gui/widgets/IScrollListHandler.h"
#include "sg2d/cocoa/SGGeometry.h"

// Stacks the slots vertically (index 0 lowest), slides them into place on insertion and removal, scrolls so the
// content top or the new slot shows, and hides the slots outside the view.
class CScrollListVHandler : public IScrollListHandler
{
public:
    static constexpr int kMoveTag = 0x51e7;

    [[nodiscard]] bool Init(const THandlerConfig& config) override;
    void Clear() override;
    void UpdateVisibility(CBaseSGBSlot* pSlot) override;
    void Layout(bool bAnimated, bool bRemoving, bool bKeepInView) override;
    void ScrollToCurrent() override;
    void FinishRunning() override;

    sg2d::SGPoint ComputeScrollTarget(bool bRemoving, bool bKeepInView, float fHeight);
    int GetAlignment() const { return m_nAlignment; }
    bool IsScrollRunning() const { return m_bScrollRunning; }

private:
    void PlaceSlots(bool bAnimated);
    void MoveSlot(CBaseSGBSlot* pSlot, float y, bool bAnimated);
    void CompleteScroll();

    int m_nAlignment = 0; // 0 top, 1 bottom
    bool m_bScrollRunning = false;
    bool m_bFinishingRemoval = false;
    sg2d::SGPoint m_scrollTarget;
    CBaseSGBSlot* m_pFinishingSlot = nullptr;
};
