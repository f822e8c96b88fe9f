/*
 * Runs the offers manager against a loopback server. The fixture logs in, builds a small game and
 * takes the server's time, then the tests seed offer records around that time, refresh, and look
 * at what the manager holds. Two rules are covered: which records a refresh lets in (world, time
 * window, known pack, price), and that offers added locally survive it. Offers() is worth reading
 * only after Refresh() has returned, since the answer arrives while that helper waits.
 */
#include "classes/common/game/COffersMgr.h"

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

namespace
{
// The offers of a new game against the loopback back end.
class COffersMgrRestTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before LogIn() is called, and the record environment must
        // exist before Init() and NewGame() run on it.
        CBrevServerTest::SetUp();
        m_strUser = LogIn();
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<RecordTest::CRecordEnvironment>();
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
        // In seconds, and read once: the tests place the windows relative to this value, with ends
        // 100 seconds ahead as slack for the time a test takes.
        m_nNow = Server().GetServerTime();
    }
    void TearDown() override
    {
        // The game's records go first, while the base fixture they were built on is still up.
        m_pEnv.reset();
        CBrevServerTest::TearDown();
    }

    COffersMgr& Offers() { return *m_pEnv->m_data.GetOffersMgr(); }

    // Waits for the refresh to answer, so the caller can read the offers straight after. A failed
    // wait is recorded but does not stop the test, hence the ASSERT_TRUE around the calls whose
    // result matters.
    bool Refresh()
    {
        CResultCapture refreshed;
        refreshed.Listen(Offers().Refresh());
        EXPECT_TRUE(Await(refreshed));
        return refreshed.Done();
    }

    // Takes the window in seconds and stores it in milliseconds. The widening to 64 bits comes
    // before the multiplication, because a present-day time in seconds times 1000 does not fit 32
    // bits.
    void SeedOffer(int32_t nItem, int32_t nStart, int32_t nEnd, const char* szUniverse, int nPrice = 5)
    {
        ASSERT_TRUE(Loopback().Seed(
            "plain", "offer",
            "{\"itemId\":" + std::to_string(nItem) + ",\"offerPrice\":" + std::to_string(nPrice) +
                ",\"startTime\":" + std::to_string(int64_t{nStart} * 1000) +
                ",\"endTime\":" + std::to_string(int64_t{nEnd} * 1000) + ",\"universe\":\"" + szUniverse + "\"}"));
    }

    std::unique_ptr<RecordTest::CRecordEnvironment> m_pEnv;
    std::string m_strUser;
    int32_t m_nNow = 0;
};

TEST_F(COffersMgrRestTest, ActiveOffersOfTheWorldAreReadOnceAndKeepTheLocalOnes)
{
    CLogCapture log;
    EXPECT_TRUE(Refresh());
    EXPECT_EQ(Offers().CountActiveOffers(), 0);

    SeedOffer(1000, m_nNow - 10, m_nNow + 100, "international00");
    SeedOffer(1010, m_nNow - 10, m_nNow + 100, "");
    SeedOffer(1020, m_nNow - 10, m_nNow + 100, "world9");
    SeedOffer(1050, m_nNow + 1, m_nNow + 100, "");
    // A local offer that is on no server record, with the largest 32-bit end time so that it does
    // not run out. It is added twice and followed by two refreshes: the size of 2 expected below
    // is pack 1000 plus one starter, so neither repeat may leave a duplicate.
    COffersMgr::SOffer starter;
    starter.itemId = 5450;
    starter.endTime = 2147483647;
    Offers().AddOffer(starter);
    Offers().AddOffer(starter);
    ASSERT_TRUE(Refresh());
    ASSERT_TRUE(Refresh());
    // Pack 1010 has no definition in the small game: not kept; the starter pack (none either) is not counted.
    EXPECT_EQ(Offers().GetOffers().size(), 2u);
    EXPECT_EQ(Offers().CountActiveOffers(), 1);
    EXPECT_EQ(Offers().CountOffersInCategory(1), 1);
    ASSERT_NE(Offers().FindOffer(1000), nullptr);
    EXPECT_EQ(Offers().FindOffer(1000)->offerPrice, 5);
    EXPECT_EQ(Offers().FindOffer(1020), nullptr);
    EXPECT_TRUE(log.Contains("WARN: COffersMgr::Refresh(): the offer of pack 1010 names no shop pack: ignored"));

    // The window's edges are outside it.
    COffersMgr::SOffer edge;
    edge.startTime = m_nNow;
    edge.endTime = m_nNow + 10;
    EXPECT_FALSE(edge.IsActive(m_nNow));
    EXPECT_FALSE(edge.IsActive(m_nNow + 10));
    EXPECT_TRUE(edge.IsActive(m_nNow + 1));
    // The filter applies the same strict comparisons as IsActive(), in the records' unit: second 7
    // becomes 7000.
    EXPECT_EQ(COffersMgr::MakeFilter("U", 7),
              R"({$or:[{"universe":"U"},{"universe":""}],"startTime" : {$lt:7000},"endTime" : {$gt:7000}})");
}
struct SPriceCase
{
    const char* name;
    int nPrice;
    bool bKept;
};

// The fixture is already a test class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class COffersMgrPriceTest : public COffersMgrRestTest, public testing::WithParamInterface<SPriceCase>
{
};

// An offer of the back end priced below 1 would sell the pack for nothing: it is left out.
TEST_P(COffersMgrPriceTest, AnOfferPricedBelowOneIsIgnored)
{
    CLogCapture log;
    SeedOffer(1001, m_nNow - 10, m_nNow + 100, "", GetParam().nPrice);
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(Offers().FindOffer(1001) != nullptr, GetParam().bKept);
    EXPECT_EQ(Offers().CountActiveOffers(), GetParam().bKept ? 1 : 0);
    // The warning and the offer exclude each other: price 0 must log and keep nothing, price 1
    // must keep the offer and log no such line.
    EXPECT_EQ(log.Contains("WARN: COffersMgr::Refresh(): the offer of pack 1001 is priced " +
                           std::to_string(GetParam().nPrice) + ": ignored"),
              !GetParam().bKept);
}

// Zero and One sit on either side of the limit.
INSTANTIATE_TEST_SUITE_P(Prices, COffersMgrPriceTest,
                         testing::Values(SPriceCase{"Zero", 0, false}, SPriceCase{"Negative", -20, false},
                                         SPriceCase{"One", 1, true}),
                         [](const testing::TestParamInfo<SPriceCase>& info) { return std::string(info.param.name); });
} // namespace
