/*
 * Turns the JSON texts of the payments manager and the back end into product and transaction
 * structures or a plain verdict. A reader parses the text, checks the type of the root and picks
 * the members through the small helpers at the top. A wrong root fails the read or gives an empty
 * or unknown outcome, while a wrong member costs just its own value. Texts and numbers are copied
 * out, because the tree is freed when the reader returns.
 */
#include "classes/client/system/CPaymentsAnswers.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"

#include <cjson/cJSON.h>

#include <cfloat>
#include <cmath>

namespace
{

// Null when the member is missing. Callers pass the result on unexamined, so the type checks they
// use have to accept null.
const cJSON* Member(const cJSON* pObject, const char* szName)
{
    return cJSON_GetObjectItemCaseSensitive(pObject, szName);
}

// A missing member and an empty text look the same here; who must tell them apart checks the type
// as well.
std::string Text(const cJSON* pObject, const char* szName)
{
    const cJSON* pValue = Member(pObject, szName);
    return CJson::IsString(pValue) ? std::string(pValue->valuestring) : std::string();
}

// Unlike Text, this leaves the caller's value as it was when the member is missing or no number.
void ReadInt32(const cJSON* pObject, const char* szName, int32_t& nValue)
{
    const cJSON* pValue = Member(pObject, szName);
    if (CJson::IsNumber(pValue))
        nValue = CJson::IntegerOf(pValue->valuedouble);
}

// A price the float holds; anything else reads as 0.
float Price(const cJSON* pObject)
{
    const cJSON* pValue = Member(pObject, "price");
    // Converting a double beyond the float's range is undefined, so the size is tested before the
    // cast: 1e39 exceeds FLT_MAX, about 3.4e38, and gives 0.
    if (!CJson::IsNumber(pValue) || !std::isfinite(pValue->valuedouble) || std::fabs(pValue->valuedouble) > FLT_MAX)
        return 0.0f;
    return static_cast<float>(pValue->valuedouble);
}

// The manager writes the flag as a number in a purchase and as the text "1" or "0" in a list.
void ReadVerified(const cJSON* pObject, bool& bVerified)
{
    // Without the member the flag keeps its value; a text other than "1" or "true" clears it.
    const cJSON* pValue = Member(pObject, "verified");
    if (CJson::IsBool(pValue))
        bVerified = CJson::IsTrue(pValue);
    else if (CJson::IsNumber(pValue))
        bVerified = pValue->valuedouble != 0.0;
    else if (CJson::IsString(pValue))
        bVerified = std::string(pValue->valuestring) == "1" || std::string(pValue->valuestring) == "true";
}

bool ListsTransaction(const cJSON* pArray, int nProvider, const std::string& strTransactionId)
{
    for (const cJSON* pItem = pArray->child; pItem; pItem = pItem->next)
    {
        const cJSON* pProvider = Member(pItem, "provider");
        // The type of transactionId is checked on its own because Text gives "" for a missing one,
        // which would match an empty id. The provider is compared as a double, so 2.5 does not
        // pass for 2.
        if (CJson::IsObject(pItem) && CJson::IsNumber(pProvider) && pProvider->valuedouble == nProvider &&
            CJson::IsString(Member(pItem, "transactionId")) && Text(pItem, "transactionId") == strTransactionId)
            return true;
    }
    return false;
}
} // namespace

bool CPaymentsAnswers::ReadProducts(const std::string& strJson, std::vector<BrevCoreLib::SProductInfo>& products)
{
    CJson::Ptr tree = CJson::Parse(strJson);
    if (!CJson::IsArray(tree.get()))
        return false;
    for (const cJSON* pItem = tree->child; pItem; pItem = pItem->next)
    {
        if (!CJson::IsObject(pItem))
            continue;
        // Products are appended to what the caller's vector holds. The reference is good until the
        // next emplace_back, which may move the elements.
        BrevCoreLib::SProductInfo& product = products.emplace_back();
        product.productId = Text(pItem, "productId");
        product.titleLocalized = Text(pItem, "titleLocalized");
        product.descLocalized = Text(pItem, "descLocalized");
        product.price = Price(pItem);
        product.priceLocaleStr = Text(pItem, "priceLocaleStr");
    }
    return true;
}

bool CPaymentsAnswers::ReadPurchase(const std::string& strJson, BrevCoreLib::STransactionInfo& transaction)
{
    CJson::Ptr tree = CJson::Parse(strJson);
    if (!CJson::IsObject(tree.get()))
        return false;
    transaction.productId = Text(tree.get(), "productId");
    transaction.transactionId = Text(tree.get(), "transactionId");
    // The state has to be read before the flag, as it decides below whether "verified" counts at
    // all.
    ReadInt32(tree.get(), "transactionState", transaction.transactionState);
    ReadInt32(tree.get(), "transactionError", transaction.transactionError);
    if (transaction.transactionState == 1)
        ReadVerified(tree.get(), transaction.verified);
    else
        transaction.verified = false;
    return true;
}

bool CPaymentsAnswers::ReadAllFinished(const std::string& strJson)
{
    CJson::Ptr tree = CJson::Parse(strJson);
    if (!CJson::IsArray(tree.get()))
        return false;
    // One element that is no object, lacks the number or carries another value fails the whole
    // answer; an empty array passes.
    for (const cJSON* pItem = tree->child; pItem; pItem = pItem->next)
    {
        const cJSON* pError = Member(pItem, "transactionError");
        if (!CJson::IsObject(pItem) || !CJson::IsNumber(pError) || pError->valuedouble != 0.0)
            return false;
    }
    return true;
}

std::vector<BrevCoreLib::STransactionInfo> CPaymentsAnswers::ReadPending(const std::string& strJson)
{
    std::vector<BrevCoreLib::STransactionInfo> transactions;
    CJson::Ptr tree = CJson::Parse(strJson);
    // pList points into the tree, so the tree must live until the loop is done.
    const cJSON* pList = CJson::IsObject(tree.get()) ? Member(tree.get(), "pending_transactions") : nullptr;
    if (!CJson::IsArray(pList))
        return transactions;
    for (const cJSON* pItem = pList->child; pItem; pItem = pItem->next)
    {
        if (!CJson::IsObject(pItem))
            continue;
        BrevCoreLib::STransactionInfo& transaction = transactions.emplace_back();
        ReadInt32(pItem, "transactionState", transaction.transactionState);
        // Here the flag is read whatever the state is, unlike in ReadPurchase.
        ReadVerified(pItem, transaction.verified);
        transaction.productId = Text(pItem, "productId");
        transaction.transactionId = Text(pItem, "transactionId");
        ReadInt32(pItem, "transactionError", transaction.transactionError);
    }
    return transactions;
}

std::string CPaymentsAnswers::SearchQuery(int nProvider, const std::string& strTransactionId)
{
    // Provider 2 and the id a"b give {"provider":2,"transactionId":"a\"b"}.
    std::string strQuery = "{\"provider\":" + std::to_string(nProvider) + ",\"transactionId\":";
    CJsonPrinter::AppendString(strQuery, strTransactionId);
    return strQuery + "}";
}

CPaymentsAnswers::EHeld CPaymentsAnswers::ReadSearch(bool bDone, int nError, const std::string& strReply, int nProvider,
                                                     const std::string& strTransactionId)
{
    // The payments service may grant a purchase on kNotHeld, so a failure counts as that just for
    // the two codes that say nothing was found. A timeout, say, must stay kUnknown, or a
    // transaction could be granted twice.
    if (!bDone)
        return nError == KeloServer::HTTP_NO_CONTENT || nError == KeloServer::HTTP_NOT_FOUND ? EHeld::kNotHeld
                                                                                             : EHeld::kUnknown;
    // Must come before the parse: an empty text is no JSON array and would end as kUnknown.
    if (strReply.empty())
        return EHeld::kNotHeld;
    CJson::Ptr tree = CJson::Parse(strReply);
    if (!CJson::IsArray(tree.get()))
        return EHeld::kUnknown;
    return ListsTransaction(tree.get(), nProvider, strTransactionId) ? EHeld::kHeld : EHeld::kNotHeld;
}
