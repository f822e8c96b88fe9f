#pragma once

#include "classes/client/system/ZYWebView.h"

#include <string>

class CKeloNativeUIMgr;

// The platform side of the web view: it keeps the page's rectangle and opens its address in the system browser
// through the native UI (https addresses only).
class ZYWebView_linux
{
public:
    // The native UI that opens addresses, for every web view (not owned; null opens nothing).
    static void SetNativeUIMgr(CKeloNativeUIMgr* pNativeUI) { ms_pNativeUI = pNativeUI; }

    // Keeps the rectangle unless a page is shown already.
    void showWebView(float x, float y, float width, float height);
    void updateURL(const char* szURL);
    void removeWebView();

    bool IsShown() const { return m_bShown; }
    const ZYWebView::SPixelRect& GetRect() const { return m_rect; }
    const std::string& GetURL() const { return m_strURL; }

    // The object the web views share (null when none).
    static ZYWebView_linux* GetCurrent();
    // A new shared object in place of the previous one, which is removed first.
    static ZYWebView_linux* MakeCurrent();
    // Removes and deletes the shared object.
    static void ReleaseCurrent();

private:
    bool m_bShown = false;
    ZYWebView::SPixelRect m_rect;
    std::string m_strURL;
    static CKeloNativeUIMgr* ms_pNativeUI;
};
