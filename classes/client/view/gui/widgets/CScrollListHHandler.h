#pragma once

#include "classes/client/view/gui/widgets/IScrollListHandler.h"

// Places the slots left to right in the order they come, at a chosen height; insertions and removals complete at
// once, and a removal leaves its gap.
class CScrollListHHandler : public IScrollListHandler
{
public:
    [[nodiscard]] bool Init(const THandlerConfig& config) override;
    // Only a list that clips to its view: what lies beyond an unclipped one is seen.
    void UpdateVisibility(CBaseSGBSlot* pSlot) override;
    void Layout(bool bAnimated, bool bRemoving, bool bKeepInView) override;
    void ScrollToCurrent() override;

    int GetAlignment() const { return m_nAlignment; }

private:
    int m_nAlignment = 2; // 0 top, 1 centre, 2 bottom
    int m_nHOffset = 0;
};
