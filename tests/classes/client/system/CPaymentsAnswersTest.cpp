/*
 * Checks how replies about purchases are turned into values the client can act on: search results,
 * purchase answers, finish results, pending transactions and product lists. The functions are
 * static and work on the text passed in, so the cases need no store, server or set-up. Across
 * them, input of the wrong shape is refused or reads as an empty list, while a wrong field inside
 * a good entry mostly costs only that field. Tables of cases carry the replies together with the
 * expected outcome.
 */
#include "classes/client/system/CPaymentsAnswers.h"

#include <gtest/gtest.h>

using BrevCoreLib::STransactionInfo;
using EHeld = CPaymentsAnswers::EHeld;

namespace
{
TEST(CPaymentsAnswersTest, ASearchHoldsTheTransactionOnlyWhenItListsItsEntity)
{
    struct SCase
    {
        const char* szName;
        bool bDone;
        int nError;
        const char* szReply;
        EHeld expected;
    };
    // "Not held" needs an answer that really says so: a finished request with a list lacking the
    // transaction or with no text, or the codes 404 and 204. Other failures, and replies that
    // cannot be read as a list, stay unknown, so a server error is not mistaken for an absent
    // transaction. An entry counts only if the provider is the number 0 and the id is the text
    // "T1"; "0" as text or 1 as id does not match.
    const SCase cases[] = {
        {"listed", true, 0, R"([{"provider":0,"transactionId":"T1","status":1}])", EHeld::kHeld},
        {"listed after another", true, 0,
         R"([{"provider":0,"transactionId":"T0"},{"provider":0,"transactionId":"T1"}])", EHeld::kHeld},
        {"an empty list", true, 0, "[]", EHeld::kNotHeld},
        {"another provider's", true, 0, R"([{"provider":1,"transactionId":"T1"}])", EHeld::kNotHeld},
        {"an id that is not a text", true, 0, R"([{"provider":0,"transactionId":1}])", EHeld::kNotHeld},
        {"a provider that is not a number", true, 0, R"([{"provider":"0","transactionId":"T1"}])", EHeld::kNotHeld},
        {"no reply text", true, 0, "", EHeld::kNotHeld},
        {"not found", false, 404, "", EHeld::kNotHeld},
        {"no content", false, 204, "", EHeld::kNotHeld},
        {"a server error", false, 500, "", EHeld::kUnknown},
        {"no answer", false, -1, "", EHeld::kUnknown},
        {"unauthorised", false, 401, "", EHeld::kUnknown},
        {"a reply that is not JSON", true, 0, "[{\"provider\":0,", EHeld::kUnknown},
        {"a reply that is not a list", true, 0, R"({"provider":0,"transactionId":"T1"})", EHeld::kUnknown},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CPaymentsAnswers::ReadSearch(c.bDone, c.nError, c.szReply, 0, "T1"), c.expected) << c.szName;
}

TEST(CPaymentsAnswersTest, TheSearchQueryCarriesTheIdAsAnEscapedText)
{
    EXPECT_EQ(CPaymentsAnswers::SearchQuery(0, "1000000007"), R"({"provider":0,"transactionId":"1000000007"})");
    // The id contains quotes and what looks like a second provider member. Escaping keeps all of
    // it inside one string value, so the query still has just its two members.
    EXPECT_EQ(CPaymentsAnswers::SearchQuery(0, R"(x","provider":{"$gt":-1})"),
              R"({"provider":0,"transactionId":"x\",\"provider\":{\"$gt\":-1}"})");
    // The id is four characters, a, backslash, b and newline; the raw string expects the last
    // three as escapes, except the plain b.
    EXPECT_EQ(CPaymentsAnswers::SearchQuery(2, "a\\b\n"), R"({"provider":2,"transactionId":"a\\b\n"})");
}

TEST(CPaymentsAnswersTest, APurchaseAnswerIsReadByItsStoreState)
{
    struct SCase
    {
        const char* szName;
        const char* szJson;
        bool bRead;
        int32_t nState;
        bool bVerified;
        const char* szTransaction;
    };
    // The transaction read over starts as purchased, verified, "old".
    const SCase cases[] = {
        {"purchased and verified", R"({"verified":1,"productId":"p","transactionId":"T","transactionState":1})", true,
         1, true, "T"},
        {"purchased, refused", R"({"verified":0,"transactionId":"T","transactionState":1})", true, 1, false, "T"},
        {"purchased, no flag: kept", R"({"transactionId":"T","transactionState":1})", true, 1, true, "T"},
        {"failed: never verified", R"({"verified":1,"transactionId":"T","transactionState":2})", true, 2, false, "T"},
        {"no state: kept", R"({"verified":true})", true, 1, true, ""},
        {"a state that is not a number", R"({"transactionState":"2","verified":false})", true, 1, false, ""},
        {"not an object", R"([{"transactionState":2}])", false, 1, true, "old"},
        {"not JSON", R"({"productId":"a "b"})", false, 1, true, "old"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.szName);
        // The state is not set here, so the 1 expected after a refused answer is the struct's own
        // default.
        STransactionInfo transaction;
        transaction.verified = true;
        transaction.transactionId = "old";
        EXPECT_EQ(CPaymentsAnswers::ReadPurchase(c.szJson, transaction), c.bRead);
        EXPECT_EQ(transaction.transactionState, c.nState);
        EXPECT_EQ(transaction.verified, c.bVerified);
        EXPECT_EQ(transaction.transactionId, c.szTransaction);
    }
}

TEST(CPaymentsAnswersTest, AFinishSucceedsOnlyWhenEveryTransactionFinishedWithoutError)
{
    struct SCase
    {
        const char* szJson;
        bool bOk;
    };
    // Each entry must be an object whose transactionError is the number 0; a missing error, the
    // text "0" or a bare 0 counts as failure. An empty list succeeds because nothing in it failed.
    const SCase cases[] = {
        {"[]", true},
        {R"([{"verified":"1","transactionError":0},{"transactionError":0}])", true},
        {R"([{"transactionError":0},{"transactionError":6}])", false},
        {R"([{"verified":"1"}])", false},
        {R"([{"transactionError":"0"}])", false},
        {R"([0])", false},
        {R"({"transactionError":0})", false},
        {"", false},
        {"[{", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CPaymentsAnswers::ReadAllFinished(c.szJson), c.bOk) << c.szJson;
}

TEST(CPaymentsAnswersTest, PendingTransactionsStartFromTheDefaultAndTakeWhatIsPresent)
{
    const std::vector<STransactionInfo> pending = CPaymentsAnswers::ReadPending(
        R"({"pending_transactions" : [{"verified":1,"productId":"p","transactionId":"T1","transactionState":1,
        "transactionError":0},"junk",{"transactionId":"T2","transactionState":3,"transactionError":6}]})");
    // The "junk" entry is skipped, so T2 moves up to index 1. It has no verified member and must
    // not inherit the flag from T1.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_TRUE(pending[0].verified);
    EXPECT_EQ(pending[0].productId, "p");
    EXPECT_EQ(pending[0].transactionId, "T1");
    EXPECT_EQ(pending[0].transactionState, 1);
    EXPECT_FALSE(pending[1].verified);
    EXPECT_EQ(pending[1].transactionState, 3);
    EXPECT_EQ(pending[1].transactionError, 6);
    // Cut-off text, a wrong outer type and a list that is really an object all read as no pending
    // transactions.
    for (const char* szText : {"", "{\"pending_transactions\" : [", "[]", "{\"pending_transactions\":{}}", "null"})
        EXPECT_TRUE(CPaymentsAnswers::ReadPending(szText).empty()) << szText;
}

TEST(CPaymentsAnswersTest, ProductsKeepTheirFieldsAndSkipWhatIsNotAnObject)
{
    std::vector<BrevCoreLib::SProductInfo> products;
    ASSERT_TRUE(CPaymentsAnswers::ReadProducts(
        R"([{"productId":"a","titleLocalized":"A","descLocalized":"D","price":0.99,"priceLocaleStr":"EUR"},1,
        {"productId":"b","price":1e300},{"productId":7,"price":"2"}])",
        products));
    // Four entries give three products: the bare 1 is dropped, while an object with unusable
    // fields stays. The price 1e300 does not fit a float and becomes 0, as does the text "2", and
    // the numeric id 7 becomes empty.
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].titleLocalized, "A");
    EXPECT_EQ(products[0].descLocalized, "D");
    EXPECT_FLOAT_EQ(products[0].price, 0.99f);
    EXPECT_EQ(products[0].priceLocaleStr, "EUR");
    EXPECT_EQ(products[1].price, 0.0f);
    EXPECT_EQ(products[2].productId, "");
    EXPECT_EQ(products[2].price, 0.0f);
    EXPECT_FALSE(CPaymentsAnswers::ReadProducts(R"({"productId":"a"})", products));
    EXPECT_FALSE(CPaymentsAnswers::ReadProducts("", products));
}
} // namespace
