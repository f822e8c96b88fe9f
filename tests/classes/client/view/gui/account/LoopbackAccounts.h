#pragma once

#include <cjson/cJSON.h>

#include <string>

#include "tests/BrevCore/loopback/CLoopbackServer.h"

// What the loopback peer holds of its accounts, read as another device or its mail box would.
namespace loopback_accounts
{
// The newest code the peer mailed to the address; "" without one. The operation and the template it was asked
// with go to the pointers given.
inline std::string MailedCode(CLoopbackServer& peer, const std::string& strAddress, std::string* pOperation = nullptr,
                              std::string* pTemplate = nullptr)
{
    std::string strReply;
    if (!peer.Control("GET", "mail", "", &strReply))
        return "";
    std::string strCode;
    cJSON* pRoot = cJSON_Parse(strReply.c_str());
    cJSON* pMail = nullptr;
    const auto text = [](cJSON* pItem, const char* szName)
    {
        const char* szValue = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pItem, szName));
        return szValue != nullptr ? std::string(szValue) : std::string();
    };
    cJSON_ArrayForEach(pMail, cJSON_GetObjectItemCaseSensitive(pRoot, "mail"))
    {
        if (text(pMail, "email") != strAddress || text(pMail, "code").empty())
            continue;
        strCode = text(pMail, "code");
        if (pOperation != nullptr)
            *pOperation = text(pMail, "operation_type");
        if (pTemplate != nullptr)
            *pTemplate = text(pMail, "template");
    }
    cJSON_Delete(pRoot);
    return strCode;
}

// The peer's answer to a login of the kind ("email" or "internalToken") as another device would send it: 201 with
// a session, 401 refused.
inline long LoginStatus(CLoopbackServer& peer, const char* szAppID, const std::string& strKind,
                        const std::string& strId, const std::string& strSecret)
{
    cJSON* pBody = cJSON_CreateObject();
    cJSON_AddStringToObject(pBody, strKind == "email" ? "email" : "userId", strId.c_str());
    cJSON_AddStringToObject(pBody, strKind == "email" ? "password" : "accessToken", strSecret.c_str());
    char* szBody = cJSON_PrintUnformatted(pBody);
    const std::string strBody = szBody;
    cJSON_free(szBody);
    cJSON_Delete(pBody);
    long nStatus = 0;
    (void)CLoopbackServer::Fetch("POST", peer.BaseUrl() + "/session/" + strKind, strBody, nStatus,
                                 {std::string("Vantari-App-Id: ") + szAppID, "Content-Type: application/json"});
    return nStatus;
}
} // namespace loopback_accounts
