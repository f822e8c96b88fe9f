#pragma once

#include <string>

class CKeloNativeUIMgr;

// Opens addresses that came from outside (legal pages, news) in the system browser, only when they are https.
class CSecureURL
{
public:
    // False (logged with the caller's name) when the address is not https or there is no native UI to open it.
    static bool Open(CKeloNativeUIMgr* pNativeUI, const std::string& strAddress, const char* szWho);
    static bool IsSecure(const std::string& strAddress);
};
