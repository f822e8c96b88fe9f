#pragma once

#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsmgr/STransactionInfo.h"

#include <string>
#include <vector>

// Reads the payments manager's answers and the back end's transaction searches. The texts come from outside (the
// store's product texts travel inside them): every member is checked for its type before it is read, and a text
// that is not the expected JSON is reported as such, never trusted.
class CPaymentsAnswers
{
public:
    // What a search of the back end's "transaction" entities says about one store transaction.
    enum class EHeld
    {
        kHeld,
        kNotHeld,
        // A failure that tells nothing: the transaction may or may not be held.
        kUnknown
    };

    // The products answer: an array of objects; elements that are not objects are skipped. False when the text
    // is not a JSON array.
    static bool ReadProducts(const std::string& strJson, std::vector<BrevCoreLib::SProductInfo>& products);
    // The purchase answer over the transaction: productId and transactionId always (empty when missing), state
    // and error when present, verified only for a purchased transaction (false for any other state). False, with
    // the transaction untouched, when the text is not a JSON object.
    static bool ReadPurchase(const std::string& strJson, BrevCoreLib::STransactionInfo& transaction);
    // The finish answer: true only for an array whose every element carries "transactionError" 0.
    static bool ReadAllFinished(const std::string& strJson);
    // {"pending_transactions":[...]}; empty for a text that is not that object.
    static std::vector<BrevCoreLib::STransactionInfo> ReadPending(const std::string& strJson);

    // The search of the provider's transaction: {"provider":P,"transactionId":"..."} with the id escaped.
    static std::string SearchQuery(int nProvider, const std::string& strTransactionId);
    // Held only when a completed search lists an entity of this provider and id; a completed search without one,
    // 204 and 404 mean not held; any other failure, or a reply that is not a JSON array, tells nothing.
    static EHeld ReadSearch(bool bDone, int nError, const std::string& strReply, int nProvider,
                            const std::string& strTransactionId);
};
