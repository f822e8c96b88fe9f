/*
 * Keeps one shared web view object and passes a page's address to the native UI, which opens it.
 * MakeCurrent replaces the shared object and ReleaseCurrent deletes it, so a pointer from
 * GetCurrent is valid only until either of them runs.
 */
#include "classes/client/system/platform/linux/ZYWebView_linux.h"

#include "classes/client/system/CSecureURL.h"

#include <memory>

CKeloNativeUIMgr* ZYWebView_linux::ms_pNativeUI = nullptr;

namespace
{
// The platform object the web views share.
std::unique_ptr<ZYWebView_linux>& Current()
{
    static std::unique_ptr<ZYWebView_linux> s_pCurrent;
    return s_pCurrent;
}
} // namespace

ZYWebView_linux* ZYWebView_linux::GetCurrent()
{
    return Current().get();
}

void ZYWebView_linux::showWebView(float x, float y, float width, float height)
{
    // A new rectangle is taken only after removeWebView has cleared the flag.
    if (m_bShown)
        return;
    m_bShown = true;
    m_rect = {x, y, width, height};
}

void ZYWebView_linux::updateURL(const char* szURL)
{
    // A std::string cannot be built from null, so a null address becomes an empty one.
    m_strURL = szURL ? szURL : "";
    (void)CSecureURL::Open(ms_pNativeUI, m_strURL, "ZYWebView_linux::updateURL()");
}

void ZYWebView_linux::removeWebView()
{
    m_bShown = false;
}

ZYWebView_linux* ZYWebView_linux::MakeCurrent()
{
    if (Current())
        Current()->removeWebView();
    Current() = std::make_unique<ZYWebView_linux>();
    return Current().get();
}

void ZYWebView_linux::ReleaseCurrent()
{
    if (Current())
        Current()->removeWebView();
    Current().reset();
}
