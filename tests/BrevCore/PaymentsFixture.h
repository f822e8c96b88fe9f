#pragma once

#include "BrevCore/paymentsmgr/PaymentsListener.h"
#include "BrevCore/paymentsmgr/PaymentsMgr.h"
#include "BrevCore/paymentsnative/CStandInStore.h"
#include "BrevCore/paymentsnative/PaymentsNative.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

// The payments manager over the stand-in store with the shipped test products, a private store state file, a fixed
// store clock and a recording verification callback.
// The stand-in store's products of these tests (the shipped file lists the game's own).
inline constexpr const char* kProducts = R"({
  "canMakePayments": true,
  "products": [
    {"productId": "coins_small", "title": "Bolsa de monedas", "description": "100 monedas", "price": 0.99, "currency": "EUR", "outcome": "purchased"},
    {"productId": "coins_big", "title": "Cofre de monedas", "description": "1200 monedas", "price": 9.99, "currency": "EUR", "outcome": "purchased"},
    {"productId": "vip_pass", "title": "Pase VIP", "description": "Sin anuncios", "price": 4.5, "currency": "EUR", "nonConsumable": true, "outcome": "purchased"},
    {"productId": "broken_pack", "title": "Sobre roto", "description": "Siempre falla", "price": 1.99, "currency": "EUR", "outcome": "failed"}
  ]
})";

class CPaymentsTest : public ::testing::Test
{
protected:
    struct SEvent
    {
        uint32_t requestId;
        std::string json;
        bool operator==(const SEvent& other) const { return requestId == other.requestId && json == other.json; }
    };

    class CRecorder : public BrevCoreLib::PaymentsListener
    {
    public:
        void onPaymentsEvent(uint32_t requestId, const std::string& json) override
        {
            events.push_back({requestId, json});
        }
        std::vector<SEvent> events;
    };

    void SetUp() override
    {
        m_dir = TestSupport::MakeTempDir("store");
        std::ofstream(m_dir / "products.json") << kProducts;
        BrevCoreLib::PaymentsNative::setStoreFiles(m_dir / "products.json", m_dir / "state.json");
        Verified().clear();
        BrevCoreLib::PaymentsNative::setPaymentsCb(&CPaymentsTest::Verify);
        Start();
    }
    void TearDown() override
    {
        if (BrevCoreLib::PaymentsMgr::exists())
            BrevCoreLib::PaymentsMgr::destroy();
        BrevCoreLib::PaymentsNative::setPaymentsCb(nullptr);
        BrevCoreLib::PaymentsNative::setStoreFiles({}, {});
    }

    void Start()
    {
        BrevCoreLib::PaymentsMgr::init();
        Store().SetClock(1700000000);
    }
    // The application ends and starts again: a new manager, glue and store over the same store state file.
    void Restart()
    {
        BrevCoreLib::PaymentsMgr::destroy();
        Start();
    }

    static BrevCoreLib::PaymentsMgr* Mgr() { return BrevCoreLib::PaymentsMgr::getSingleton(); }
    static BrevCoreLib::PaymentsNative* Glue() { return BrevCoreLib::PaymentsNative::getSingleton(); }
    static BrevCoreLib::CStandInStore& Store() { return Glue()->getStore(); }

    // One frame, once the store's thread has done what it was asked.
    static void Frame()
    {
        Store().WaitIdle();
        Mgr()->update();
    }
    void LoadProducts()
    {
        Mgr()->retrieveProductsInfo(&m_products, {"coins_small", "coins_big", "vip_pass", "broken_pack"});
        Frame();
        Frame();
        ASSERT_EQ(m_products.events.size(), 1u);
    }
    // The transactions handed to the verification callback so far.
    static std::vector<BrevCoreLib::SStoreTransaction>& Verified()
    {
        static std::vector<BrevCoreLib::SStoreTransaction> seen;
        return seen;
    }

    std::filesystem::path m_dir;
    CRecorder m_products;
    CRecorder m_purchases;
    CRecorder m_finishes;

private:
    static void Verify(const BrevCoreLib::SStoreTransaction& transaction) { Verified().push_back(transaction); }
};
