/*
 * Sets up a playable game whose payments service talks to a store run from two local files, and
 * moves both forward one frame at a time. The shop definitions and the store's catalogue are
 * generated from the same product ids, so a pack found in one can be bought in the other. A test
 * starts the game, asks the service for something, listens to the answer with a capture and runs
 * frames until it arrives. The environment installs its controller, metrics and tracking objects
 * as process-wide instances, so two environments cannot live at the same time.
 */
#pragma once

#include "BrevCore/paymentsmgr/PaymentsMgr.h"
#include "BrevCore/paymentsnative/CStandInStore.h"
#include "BrevCore/paymentsnative/PaymentsNative.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CPaymentsAnswers.h"
#include "classes/client/system/CPaymentsService.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/system/platform/linux/CMetrics_linux.h"
#include "classes/common/control/commands/GameCmdCreateTransaction.h"
#include "classes/common/data/CShopProducts.h"
#include "classes/common/data/CTransactionData.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/KeloFramework/classes/server/ResultCapture.h"
#include "tests/classes/common/game/GameTestSupport.h"
#include "tests/support/TestSupport.h"

// The payments service over the stand-in store and the game: shop packs "gems0" to "gems7" (quantity 100 to 800)
// sold by a store file of the tests' own, a running command manager whose saves succeed, the analytics and its
// verification stand-in (valid by default), and install tracking recorded. The back end is the fixture's.
namespace PaymentsTest
{
// Both JSON builders loop to this bound, which keeps shop and store in step; valid pack numbers
// are 0 to 7.
inline constexpr int kStorePacks = 8;

// The one link between a shop pack and a store product: it is written into both files and used
// again by Buy() for its lookup.
inline std::string ProductId(int nPack)
{
    return "gems" + std::to_string(nPack);
}

// Differs for each pack, so a change of the premium balance tells which pack was paid out: pack 0
// gives 100, pack 2 gives 300, pack 7 gives 800.
inline int32_t Quantity(int nPack)
{
    return 100 * (nPack + 1);
}

// The small game's packs, then the store's.
inline std::string ShopPacksJson()
{
    // The array is left open here: each store pack added by the loop brings its own leading comma,
    // and the bracket is closed on return.
    std::string strJson = R"([{"ID":1000,"category":1,"objectId":100,"quantity":50,"price":1},
        {"ID":1001,"category":8,"objectId":2000,"quantity":1,"price":1},
        {"ID":1002,"category":8,"objectId":150,"quantity":1,"price":1})";
    // Pack 2, for example, becomes ID 1102 with quantity 300 and product "gems2". Starting at 1100
    // keeps these IDs clear of 1000 to 1002 above.
    for (int i = 0; i < kStorePacks; ++i)
        strJson += R"(,{"ID":)" + std::to_string(1100 + i) + R"(,"category":1,"objectId":101,"quantity":)" +
                   std::to_string(Quantity(i)) + R"(,"price":0.99,"currencyType":1,"productIdiTunes":")" +
                   ProductId(i) + R"("})";
    return strJson + "]";
}

inline std::string StoreProductsJson()
{
    std::string strJson = R"({"canMakePayments":true,"products":[)";
    // The store's price is the pack number plus 1.5 in euros, so pack 0 costs 1.5 and pack 7 costs
    // 8.5. It differs from the 0.99 in the shop definitions, which lets a check tell the two
    // prices apart.
    for (int i = 0; i < kStorePacks; ++i)
        strJson += std::string(i ? "," : "") + R"({"productId":")" + ProductId(i) + R"(","title":"Pack )" +
                   std::to_string(i) + R"(","description":"Diamonds","price":)" + std::to_string(i + 1) +
                   R"(.5,"currency":"EUR","outcome":"purchased"})";
    return strJson + "]}";
}

// Registers itself as the tracking instance for as long as it lives. On destruction the instance
// becomes null; one that was set before is not put back.
class CTrackingRecorder : public MobileAppTracking
{
public:
    CTrackingRecorder() { SetInstance(this); }
    ~CTrackingRecorder() override { SetInstance(nullptr); }
    void TrackInstall() override {}
    void TrackLogin() override {}
    void TrackPurchase(const std::string& strName, const std::string& strProductId, float fUnitPrice, int nQuantity,
                       float fRevenue, const std::string& strReferenceId, const std::string& strCurrencyCode) override
    {
        // The fields are joined by single spaces, and std::to_string gives floats six decimals: a
        // price of 1.5 is recorded as "1.500000". Expected texts must be written in that form.
        purchases.push_back(strName + " " + strProductId + " " + std::to_string(fUnitPrice) + " " +
                            std::to_string(nQuantity) + " " + std::to_string(fRevenue) + " " + strReferenceId + " " +
                            strCurrencyCode);
    }
    void TrackRegistration() override {}
    void TrackLeagueEntered() override {}
    void TrackLevelAchieved(int) override {}
    void TrackPremiumPackPurchased(int) override {}

    std::vector<std::string> purchases;
};

class CPaymentsEnvironment : public GameTest::CGameEnvironment
{
public:
    using STransactionInfo = BrevCoreLib::STransactionInfo;

    // The base class receives the shop definitions before the body runs, so the game's pack data
    // already holds the store packs when the store's own files are written.
    CPaymentsEnvironment() : CGameEnvironment({{"ShopPackDefs.json", ShopPacksJson()}})
    {
        m_storeDir = TestSupport::MakeTempDir("store");
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is handed on.
        std::ofstream(m_storeDir / "products.json") << StoreProductsJson();
        // Nothing is written to state.json here, only its path is given. Restart() relies on both
        // paths staying the same.
        BrevCoreLib::PaymentsNative::setStoreFiles(m_storeDir / "products.json", m_storeDir / "state.json");
        AppController::SetRef(&m_controller);
        m_controller.GetStandInConfig().txVerification = 1;
        (void)m_analytics.Init();
        // Registered after Init(), so code that goes through CMetrics finds an object that has
        // been initialised.
        CMetrics::SetInstance(&m_analytics);
        // The user and the clock of the back end the fixture starts.
        IGameServerInfo::Register(nullptr);
    }
    // The service goes first, while the controller, the metrics and the store's paths it was
    // started with are still in place. The global pointers are then cleared before the members
    // they point to are destroyed.
    ~CPaymentsEnvironment()
    {
        m_pService.reset();
        CMetrics::SetInstance(nullptr);
        (void)m_analytics.Shutdown();
        AppController::SetRef(nullptr);
        BrevCoreLib::PaymentsNative::setStoreFiles({}, {});
        // The constructor registered null in its place; m_server goes back before the base class's
        // destructor runs.
        IGameServerInfo::Register(&m_server);
    }
    // The globals hold pointers to this object's members, and a copy's destructor would clear them
    // while the first object is still in use.
    CPaymentsEnvironment(const CPaymentsEnvironment&) = delete;
    CPaymentsEnvironment& operator=(const CPaymentsEnvironment&) = delete;

    // Once the back end has logged the player in: a new game and the service with its products.
    void StartGame()
    {
        EXPECT_TRUE(m_data.Init());
        NewGame();
        StartService();
    }
    // Runs frames until nothing is queued and the products have arrived, 50 at most. Both
    // conditions are needed: the queue alone could be empty before the catalogue is in.
    void StartService()
    {
        m_pService = std::make_unique<CPaymentsService>();
        EXPECT_TRUE(m_pService->Init());
        for (int i = 0; i < 50 && (m_pService->GetQueuedCount() > 0 || m_pService->GetProducts().empty()); ++i)
            Frame();
        EXPECT_EQ(m_pService->GetQueuedCount(), 0u);
    }
    // The application ends wherever it is and starts again: the commands on their way are lost, the service and
    // its store are made again over the same files, and the store delivers what it has not finished.
    void Restart()
    {
        // Lets the store finish its current work before the service is destroyed. The singleton
        // may be absent, hence the test for null.
        if (BrevCoreLib::PaymentsNative* pGlue = BrevCoreLib::PaymentsNative::getSingleton())
            pGlue->getStore().WaitIdle();
        m_pService.reset();
        (void)m_cmdMgr.Stop();
        m_cmdMgr.Start();
        StartService();
        // StartService() stops as soon as the products are there; these ten frames give the
        // redelivered transactions time to pass through the service.
        for (int i = 0; i < 10; ++i)
            Frame();
    }
    // What the city scene does at the start: each pending transaction processed, then finished.
    void ResumePending()
    {
        // The loop walks this local list, so it does not depend on the service's own list while
        // transactions are being finished.
        std::vector<STransactionInfo> pending;
        m_pService->GetPendingTransactions(pending);
        for (const STransactionInfo& transaction : pending)
        {
            // Each step needs a fresh capture: RunUntil() returns at once for one that has already
            // been called. The assertions demand an answer, not a successful one.
            CResultCapture processed;
            processed.Listen(m_pService->ProcessTransaction(transaction));
            ASSERT_TRUE(RunUntil(processed));
            CResultCapture finished;
            finished.Listen(m_pService->FinishTransaction(transaction.transactionId));
            ASSERT_TRUE(RunUntil(finished));
        }
    }

    // The singleton must exist when this is called. Frame() and Restart() test for it themselves
    // because they can run without it.
    static BrevCoreLib::CStandInStore& Store() { return BrevCoreLib::PaymentsNative::getSingleton()->getStore(); }
    static KeloServer::CKeloServer* Server() { return KeloServer::CKeloServer::GetInstance(); }

    // One turn of the whole set-up, in the order in which results travel: store, controller,
    // service, back end, game. With the store idle first, what it produced can be pumped and
    // handled within the same frame.
    void Frame()
    {
        if (BrevCoreLib::PaymentsNative* pGlue = BrevCoreLib::PaymentsNative::getSingleton())
            pGlue->getStore().WaitIdle();
        m_controller.Pump();
        // There is no service before StartService(), yet frames may already be needed for the back
        // end.
        if (m_pService)
            m_pService->Update();
        if (KeloServer::CKeloServer* pServer = Server())
        {
            // Waiting only while a request is out keeps frames without traffic short.
            if (pServer->HasPendingRequests())
                pServer->WaitForReplies(100);
            pServer->Update();
        }
        CGameEnvironment::Frame();
    }
    // Returns true for any answer, failed ones included, so callers that need success test the
    // capture's Done(). A capture that was already called runs no frame; without an answer the
    // loop gives up after nMaxFrames.
    bool RunUntil(const CResultCapture& capture, int nMaxFrames = 300)
    {
        for (int i = 0; i < nMaxFrames && capture.nCalls == 0; ++i)
            Frame();
        return capture.nCalls > 0;
    }

    // Starts the purchase and returns at once: the caller listens to the result and runs frames.
    // nPack must be 0 to 7, since the pack found is dereferenced.
    TKeloLatentResult<STransactionInfo>* Buy(int nPack)
    {
        const CShopPackDef* pPack = CShopProducts::FindPackByProductId(ProductId(nPack));
        EXPECT_NE(pPack, nullptr);
        return m_pService->BuyProduct(*pPack);
    }
    int64_t Premium() const { return m_data.GetWorldData()->GetPlayerData()->GetPremium(); }
    // Counts the same journal that Journal() adds to.
    size_t JournalSize() const { return m_data.GetMainData()->GetRecentTransactions().size(); }
    // A journal entry as an interrupted purchase leaves it.
    void Journal(const std::string& strTransactionId, const std::string& strProductId, bool bVerified)
    {
        CTransactionData::TTransactionInitInfo info;
        info.transactionId = strTransactionId;
        info.productId = strProductId;
        info.verified = bVerified;
        CGameCmdCreateTransaction::TInitInfo command;
        // The entry goes in through the game's own command instead of being written into the data
        // directly.
        command.transaction = CGameObjectData::Create<CTransactionData>(info);
        ASSERT_NE(m_cmdMgr.AddCommand<CGameCmdCreateTransaction>(command), nullptr);
        // Gives the command manager its turn, so the entry can be looked for as soon as this
        // method returns.
        Frame();
    }
    // The back end's "transaction" entities of the store's transaction.
    int HeldCount(const std::string& strTransactionId)
    {
        // Returns the number of entities found, 0 also when the search failed, and -1 when the
        // answer is not a JSON array. A test that expects 0 therefore also sees the failed
        // expectation if no answer came.
        TValueCapture<std::string> found;
        // Kept in a named variable so that the pointer from c_str() stays valid through the call
        // below.
        const std::string strQuery = CPaymentsAnswers::SearchQuery(0, strTransactionId);
        found.Listen(m_data.GetStorageMgr()->FindEntities("transaction", strQuery.c_str(), -1, -1, "", "ASC"));
        EXPECT_TRUE(RunUntil(found));
        if (!found.Done())
            return 0;
        CJson::Ptr list = CJson::Parse(found.value);
        return CJson::IsArray(list.get()) ? cJSON_GetArraySize(list.get()) : -1;
    }
    // Builds the record in memory; neither the store nor the journal learns of it. Members not set
    // here keep their defaults.
    static STransactionInfo Purchased(const std::string& strTransactionId, int nPack, bool bVerified = true)
    {
        STransactionInfo transaction;
        transaction.transactionId = strTransactionId;
        transaction.productId = ProductId(nPack);
        transaction.transactionState = 1;
        transaction.verified = bVerified;
        return transaction;
    }

    std::filesystem::path m_storeDir;
    AppController m_controller;
    CMetrics_linux m_analytics;
    // Constructed as a member, so it is already registered when the environment's constructor body
    // runs.
    CTrackingRecorder m_tracking;
    // Null until StartService(), and again for a moment within Restart().
    std::unique_ptr<CPaymentsService> m_pService;
};
} // namespace PaymentsTest
