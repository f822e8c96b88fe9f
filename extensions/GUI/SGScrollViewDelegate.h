#pragma once

namespace sg2d::extension
{
class SGScrollView;

// Told when a scroll view's content moves or zooms.
class SGScrollViewDelegate
{
public:
    virtual ~SGScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(SGScrollView* pView) = 0;
    virtual void scrollViewDidZoom(SGScrollView* pView) = 0;
};
} // namespace sg2d::extension
