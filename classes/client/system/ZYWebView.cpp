/*
 * Turns a design-space rectangle into pixels and hands it, with the URL, to the one current page
 * object. showWebView goes through ToPixels to openWebView, while removal and destruction act on
 * that same shared page, whichever view opened it.
 */
#include "classes/client/system/ZYWebView.h"

#include "classes/client/system/platform/linux/ZYWebView_linux.h"
#include "sg2d/platform/SGEGLView.h"

ZYWebView::~ZYWebView()
{
    ZYWebView_linux::ReleaseCurrent();
}

ZYWebView::SPixelRect ZYWebView::ToPixels(float fDesignWidth, float fDesignHeight, float fFrameWidth,
                                          float fFrameHeight, float fScaleX, float fScaleY, float x, float y,
                                          float width, float height)
{
    const float fFrameDesignWidth = fFrameWidth / fScaleX;
    const float fFrameDesignHeight = fFrameHeight / fScaleY;
    const float fMarginX = (fFrameDesignWidth - fDesignWidth) * 0.5f;
    const float fMarginY = (fFrameDesignHeight - fDesignHeight) * 0.5f;
    // Design units per pixel, from the heights. With a design of 1000x500, a frame of 2400x1000
    // and both scales 2, the frame spans 1200x500 design units, so the side margin is 100 and f is
    // 0.5; x = 10 then lands at pixel 200 + 20 = 220.
    const float f = fDesignHeight / fFrameHeight;
    return {fMarginX / f + x / f, y / f + fMarginY / f, width / f, height / f};
}

void ZYWebView::showWebView(const char* szURL, float x, float y, float width, float height)
{
    sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
    const sg2d::SGSize& design = pView->getDesignResolutionSize();
    const sg2d::SGSize& frame = pView->getFrameSize();
    const SPixelRect rect = ToPixels(design.width, design.height, frame.width, frame.height, pView->getScaleX(),
                                     pView->getScaleY(), x, y, width, height);
    openWebView(szURL, rect.x, rect.y, rect.width, rect.height);
}

// A second page replaces the first (the desktop shows one page at a time).
void ZYWebView::openWebView(const char* szURL, float x, float y, float width, float height)
{
    ZYWebView_linux* pPage = ZYWebView_linux::MakeCurrent();
    pPage->showWebView(x, y, width, height);
    pPage->updateURL(szURL);
}

void ZYWebView::removeWebView()
{
    // GetCurrent may give null, and then there is nothing to remove.
    if (ZYWebView_linux* pPage = ZYWebView_linux::GetCurrent())
        pPage->removeWebView();
}
