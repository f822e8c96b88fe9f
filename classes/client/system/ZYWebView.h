#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <string>

class CKeloNativeUIMgr;

// A web page laid over the game's view inside a rectangle of the design area (the news popup's page). On a desktop
// the page opens in the system browser; one page is shown at a time, a second open replacing the first.
class ZYWebView : public sg2d::SGObject
{
public:
    // A rectangle in pixels.
    struct SPixelRect
    {
        float x = 0.0f;
        float y = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
    };

    ZYWebView() = default;
    ~ZYWebView() override;

    bool init() { return true; }
    // The rectangle in design coordinates from the top-left corner of the design area.
    void showWebView(const char* szURL, float x, float y, float width, float height);
    // The rectangle in pixels.
    void openWebView(const char* szURL, float x, float y, float width, float height);
    void removeWebView();

    // The design rectangle in pixels for a view of that design size, frame size (pixels) and design scale factors.
    static SPixelRect ToPixels(float fDesignWidth, float fDesignHeight, float fFrameWidth, float fFrameHeight,
                               float fScaleX, float fScaleY, float x, float y, float width, float height);
};
