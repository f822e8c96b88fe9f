/*
 * Builds request bodies as cJSON trees and prints them. Texts that must already be JSON go through
 * ParseWhole before they are attached, and a failed check returns before anything is printed. A
 * parsed tree is owned by its CJson::Ptr until release() passes it to the parent tree, which then
 * frees it.
 */
#include "KeloFramework/classes/server/CBrevRequestBodies.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>

namespace KeloServer
{
namespace
{
// The text as a tree when it is one whole JSON value of the wanted kind (any kind when fnIs is null).
CJson::Ptr ParseWhole(const std::string& strText, bool (*fnIs)(const cJSON*))
{
    CJson::Ptr tree = CJson::ParseWhole(strText);
    if (tree && fnIs && !fnIs(tree.get()))
        tree.reset();
    return tree;
}

void AddString(cJSON* pObject, const char* szName, const std::string& strValue)
{
    cJSON_AddItemToObject(pObject, szName, cJSON_CreateString(strValue.c_str()));
}
} // namespace

bool CBrevRequestBodies::CreateEntity(const std::string& strEntity, const std::string& strAcl, std::string& strOut)
{
    // Cleared first, so that a failure leaves it empty; strOut must therefore not be the same
    // object as one of the inputs.
    strOut.clear();
    CJson::Ptr entity = ParseWhole(strEntity, &CJson::IsObject);
    CJson::Ptr acl = ParseWhole(strAcl, &CJson::IsObject);
    if (!entity || !acl)
        return false;
    // cJSON adds a member without replacing one of the same name, so an old "acl" has to go first:
    // {"acl":{},"x":1} keeps only "x" before the new lists are appended.
    cJSON_DeleteItemFromObjectCaseSensitive(entity.get(), "acl");
    cJSON_AddItemToObject(entity.get(), "acl", acl.release());
    strOut = CJsonPrinter::Print(entity.get());
    return true;
}

std::string CBrevRequestBodies::DeleteEntityBunch(const std::vector<std::string>& ids)
{
    CJson::Ptr body(cJSON_CreateObject());
    cJSON* pIDs = cJSON_AddArrayToObject(body.get(), "ids");
    for (const std::string& strID : ids)
        cJSON_AddItemToArray(pIDs, cJSON_CreateString(strID.c_str()));
    return CJsonPrinter::Print(body.get());
}

bool CBrevRequestBodies::Batch(const std::vector<const SEntityRequest*>& requests,
                               const std::map<std::string, std::string>& headers, std::string& strOut)
{
    strOut.clear();
    CJson::Ptr batch(cJSON_CreateArray());
    for (const SEntityRequest* pRequest : requests)
    {
        cJSON* pElement = cJSON_CreateObject();
        // Attached to the array before it is filled, so the early return below frees it together
        // with the batch.
        cJSON_AddItemToArray(batch.get(), pElement);
        AddString(pElement, "method", MethodName(pRequest->method));
        AddString(pElement, "endpoint", pRequest->url);
        cJSON* pHeaders = cJSON_AddObjectToObject(pElement, "headers");
        for (const auto& [strName, strValue] : headers)
            AddString(pHeaders, strName.c_str(), strValue);
        if (pRequest->body.empty())
            continue;
        CJson::Ptr body = ParseWhole(pRequest->body, nullptr);
        if (!body)
            return false;
        cJSON_AddItemToObject(pElement, "body", body.release());
    }
    strOut = CJsonPrinter::Print(batch.get());
    return true;
}

bool CBrevRequestBodies::Message(const std::string& strSenderID, const std::string& strReceiverID,
                                 int64_t nExpireAtSeconds, const std::string& strData, const std::string& strAcl,
                                 std::string& strOut)
{
    strOut.clear();
    CJson::Ptr data = ParseWhole(strData, nullptr);
    CJson::Ptr acl = ParseWhole(strAcl, &CJson::IsObject);
    if (!data || !acl)
        return false;
    CJson::Ptr body(cJSON_CreateObject());
    AddString(body.get(), "senderId", strSenderID);
    AddString(body.get(), "receiverId", strReceiverID);
    // Seconds become milliseconds, written as text: 1700000000 gives "1700000000000".
    AddString(body.get(), "expireAt", std::to_string(nExpireAtSeconds * 1000));
    cJSON_AddItemToObject(body.get(), "data", data.release());
    cJSON_AddItemToObject(body.get(), "acl", acl.release());
    strOut = CJsonPrinter::Print(body.get());
    return true;
}

const char* CBrevRequestBodies::MethodName(int32_t nMethod)
{
    switch (nMethod)
    {
    case BrevCoreLib::SRequestInfo::GET:
        return "GET";
    case BrevCoreLib::SRequestInfo::POST:
        return "POST";
    case BrevCoreLib::SRequestInfo::DELETE:
        return "DELETE";
    case BrevCoreLib::SRequestInfo::PUT:
        return "PUT";
    default:
        return "";
    }
}

bool CBrevRequestBodies::IsBatchable(const std::string& strBody)
{
    // The same test that Batch applies to each body, so a request that passes here does not make a
    // whole batch fail because of its body.
    return strBody.empty() || ParseWhole(strBody, nullptr) != nullptr;
}
} // namespace KeloServer
