/*
 * Ties the native user interface to its Linux wrapper and passes addresses and query values on to
 * CKeloURLOpener.
 */
#include "KeloFramework/classes/core/CKeloNativeUIMgr.h"

#include "KeloFramework/platform/linux/CKeloNativeUIMgrLinuxWrapper.h"
#include "KeloFramework/platform/linux/CKeloURLOpener.h"

std::unique_ptr<CKeloNativeUIMgr> CKeloNativeUIMgr::Create(std::unique_ptr<IKeloNativeUIView> pView)
{
    std::unique_ptr<CKeloNativeUIMgr> pMgr(new CKeloNativeUIMgr(std::move(pView)));
    (void)pMgr->Init();
    return pMgr;
}

CKeloNativeUIMgr::CKeloNativeUIMgr(std::unique_ptr<IKeloNativeUIView> pView) : m_pView(std::move(pView))
{
}

CKeloNativeUIMgr::~CKeloNativeUIMgr()
{
    Release();
}

bool CKeloNativeUIMgr::Init()
{
    m_bInitialized = false;
    // The first Init moves the view into the wrapper, so m_pView is null afterwards; a second
    // wrapper would get no view.
    if (!m_pWrapper)
        m_pWrapper = std::make_unique<CKeloNativeUIMgrLinuxWrapper>(std::move(m_pView));
    m_bInitialized = true;
    return true;
}

void CKeloNativeUIMgr::Release()
{
    // Only the flag falls: GetWrapper still returns the wrapper, and Init can raise the flag
    // again.
    m_bInitialized = false;
}

void CKeloNativeUIMgr::OpenURL(const char* szAddress)
{
    (void)CKeloURLOpener::Open(szAddress);
}

std::optional<std::string> EscapeURLText(const char* szText)
{
    return CKeloURLOpener::EscapeQueryValue(szText);
}
