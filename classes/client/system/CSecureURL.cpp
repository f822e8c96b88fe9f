/*
 * Hands an address to the native UI only after a case-sensitive test of its prefix.
 */
#include "classes/client/system/CSecureURL.h"

#include "KeloFramework/classes/core/CKeloNativeUIMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"

bool CSecureURL::IsSecure(const std::string& strAddress)
{
    // rfind from position 0 can match only at the start. The prefix has 8 characters, so the bare
    // scheme is refused.
    return strAddress.rfind("https://", 0) == 0 && strAddress.size() > 8;
}

bool CSecureURL::Open(CKeloNativeUIMgr* pNativeUI, const std::string& strAddress, const char* szWho)
{
    if (!IsSecure(strAddress))
    {
        g_pLogFunc("WARN", "%s: not an https address: nothing opened", szWho);
        return false;
    }
    if (pNativeUI == nullptr)
    {
        g_pLogFunc("WARN", "%s: no native UI: nothing opened", szWho);
        return false;
    }
    pNativeUI->OpenURL(strAddress.c_str());
    return true;
}
