// The payments manager's answers and the back end's transaction search, as the payments service reads them.
#include "classes/client/system/CPaymentsAnswers.h"

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    return 0;
}

// Every call gets the same whole text, with no byte set aside to pick one, so a single input
// exercises them all. Results are dropped: only a crash or a sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    const std::string strText = FuzzSupport::Text(pData, uSize);
    std::vector<BrevCoreLib::SProductInfo> products;
    (void)CPaymentsAnswers::ReadProducts(strText, products);
    // Shared by ReadPurchase and ReadSearch, so the search runs with whatever id the purchase
    // left.
    BrevCoreLib::STransactionInfo transaction;
    (void)CPaymentsAnswers::ReadPurchase(strText, transaction);
    (void)CPaymentsAnswers::ReadAllFinished(strText);
    (void)CPaymentsAnswers::ReadPending(strText);
    (void)CPaymentsAnswers::ReadSearch(true, 200, strText, 0, transaction.transactionId);
    (void)CPaymentsAnswers::SearchQuery(0, strText);
    return 0;
}
