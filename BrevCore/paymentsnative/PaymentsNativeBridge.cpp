/*
 * Free functions that pass the manager's calls on to the one PaymentsNative, found through its
 * singleton pointer. The manager argument matters only at creation, where it becomes the glue's
 * parent. Before creation and after destruction the calls do nothing and return false or an empty
 * list.
 */
#include "BrevCore/paymentsnative/PaymentsNativeBridge.h"

#include "BrevCore/paymentsnative/PaymentsNative.h"

namespace BrevCoreLib
{
namespace
{
PaymentsNative* glue()
{
    return PaymentsNative::getSingleton();
}
} // namespace

void nativeCreatePayments(PaymentsMgr* pMgr)
{
    // The pointer is not kept here: the constructor registers the object as the singleton, and
    // nativeDestroyPayments deletes it from there. Pair each creation with one destruction.
    new PaymentsNative(pMgr);
}

void nativeDestroyPayments(PaymentsMgr*)
{
    delete glue();
}

bool nativeCanMakePayments(PaymentsMgr*)
{
    return glue() && glue()->canMakePayments();
}

void nativeRetrieveProductsInfo(PaymentsMgr*, const std::vector<std::string>& productIds)
{
    if (glue())
        glue()->retrieveProductsInfo(productIds);
}

void nativeBuyProduct(PaymentsMgr*, const std::string& productId)
{
    if (glue())
        glue()->buyProduct(productId);
}

std::vector<STransactionInfo> nativeRetrievePendingTransactions(PaymentsMgr*)
{
    return glue() ? glue()->retrievePendingTransactions() : std::vector<STransactionInfo>();
}

void nativeFinishTransactions(PaymentsMgr*, const std::vector<std::string>& transactionIds)
{
    if (glue())
        glue()->finishTransactions(transactionIds);
}

void nativeProcessTxns(PaymentsMgr*)
{
    if (glue())
        glue()->doProcessTxns();
}

void nativeRemovePendingTransaction(PaymentsMgr*, const std::string& transactionId)
{
    if (glue())
        glue()->removePendingTransaction(transactionId);
}

void nativeRestoreTransactions(PaymentsMgr*)
{
    if (glue())
        glue()->restoreOldTransactions();
}
} // namespace BrevCoreLib
