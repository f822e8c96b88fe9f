/*
 * Drives the mailbox through whole requests against a loopback server: refreshing, deleting,
 * claiming, sending and counting. Tests seed stored mails, start a request, then pump the server
 * and the mailbox together until the result arrives. They check the page shown to the player, the
 * unread count, and what was stored or sent over the wire. Mail times are set relative to the
 * server time read at the end of SetUp, so seeded mails are due, expired or still to come whatever
 * the real clock says.
 */
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/IGameWorldList.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// The mailbox of a new game against the loopback back end, whose batches hold at most four operations.
// The servers configuration of a game whose worlds are all listed, so internal mail is read.
class CEveryWorldListed : public IGameWorldList
{
public:
    bool IsWorldListed(const std::string&) override { return true; }
};

class CMailMgrRestTest : public CBrevServerTest
{
protected:
    // The order matters: the server must run before the login, and the login must exist before
    // mainDataID can be written on its user. The server time is read last, from the running
    // server.
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        IGameWorldList::Register(&m_worlds);
        ASSERT_TRUE(StartServer(Loopback().BaseUrl(true), TestTransport(), kAppID, 4));
        m_strUser = LogIn();
        Server().GetLoggedUser()->custom["mainDataID"] = "main-rest";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<CRecordEnvironment>();
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
        m_nNow = Server().GetServerTime();
    }
    // The game data goes first, while the server it uses is still up. The world list is then
    // unregistered, because m_worlds dies with the fixture and the registry would keep a dangling
    // pointer.
    void TearDown() override
    {
        m_pEnv.reset();
        IGameWorldList::Register(nullptr);
        CBrevServerTest::TearDown();
    }

    CEveryWorldListed m_worlds;

    CMailMgrData& Mail() { return *m_pEnv->m_data.GetMainData()->GetMailMgrData(); }

    // Serves the server and the mailbox's queue until the capture was called.
    bool Run(const CResultCapture& capture)
    {
        // The round limit turns a reply that does not come into a false result instead of a hang.
        // True means just that the result arrived; callers check success separately.
        for (int i = 0; i < 400 && capture.nCalls == 0; ++i)
        {
            Server().Update();
            Mail().Update();
            Server().WaitForReplies(100);
        }
        return capture.nCalls > 0;
    }

    // Widened before multiplying, since present-day seconds times 1000 overflow 32 bits.
    std::string Ms(int32_t nSeconds) { return std::to_string(int64_t{nSeconds} * 1000); }

    // strFields is a list of JSON members without braces, as it is spliced in after user_id. The
    // assertion is fatal to this helper alone; the calling test goes on.
    void SeedMail(const std::string& strFields)
    {
        ASSERT_TRUE(
            Loopback().Seed("plain", "mailInbox", R"({"user_id":")" + m_strUser + "\"," + strFields + "}", m_strUser));
    }

    // Subjects come in page order, so comparing them checks the sorting as well as the contents.
    std::vector<std::string> PageSubjects()
    {
        std::vector<std::string> subjects;
        for (unsigned int i = 0; i < Mail().GetMailCount(); ++i)
            subjects.push_back(Mail().GetMail(i)->GetSubject());
        return subjects;
    }

    bool Refresh()
    {
        CResultCapture refreshed;
        refreshed.Listen(Mail().Refresh());
        return Run(refreshed) && refreshed.Done();
    }

    std::unique_ptr<CRecordEnvironment> m_pEnv;
    std::string m_strUser;
    int32_t m_nNow = 0;
};

TEST_F(CMailMgrRestTest, TheRefreshDeliversCopiesCountsAndDropsBlockedSenders)
{
    // Of the three internal mails, the deleted one is not copied, the gift is delivered at once,
    // and the one valid 5000 seconds from now is copied but stays off the page.
    ASSERT_TRUE(Loopback().Seed("occ", "internalMailOCC",
                                R"({"universe":"international00","mails":[{"id":"1","subject":"Gone","deleted":true},)"
                                R"({"id":"2","subject":"Gift","gifts":"101,5"},)"
                                R"({"id":"3","subject":"Later","validFrom":)" +
                                    Ms(m_nNow + 5000) + "}]}"));
    // Four stored mails cover the other outcomes. Due has passed its validFrom and is delivered.
    // Late has also passed its validTo and is removed from storage. Old is an ordinary unread
    // mail, and Spam comes from the sender blocked below.
    SeedMail(R"("id":"due","subject":"Due","deliveryPending":true,"validFrom":)" + Ms(m_nNow - 100));
    SeedMail(R"("id":"late","subject":"Late","deliveryPending":true,"validFrom":)" + Ms(m_nNow - 900) +
             R"(,"validTo":)" + Ms(m_nNow - 50));
    SeedMail(R"("id":"old","subject":"Old","read":false,"date":)" + Ms(m_nNow - 1000));
    SeedMail(R"("id":"troll","subject":"Spam","from":"troll","fromUserID":"u9","read":false,"date":)" +
             Ms(m_nNow - 10));
    m_pEnv->m_data.GetMainData()->AddBlockedUser("u9", "troll");
    struct SCounter
    {
        int n = 0;
        void On(int) { ++n; }
    } notified;
    // Declared after the counter, so it is destroyed before the object its delegate points to.
    TEventListener<int> listener;
    listener.Connect(Mail().m_OnMailNotify, TDelegate<int>(&notified, &SCounter::On));

    ASSERT_TRUE(Refresh());
    // The fresh copy stands last on this page although it is the newest; the next refresh puts it
    // first.
    EXPECT_EQ(PageSubjects(), (std::vector<std::string>{"Due", "Old", "Gift"}));
    // A delivered mail is dated by its validFrom, not by the moment of the refresh.
    EXPECT_EQ(Mail().GetMail(0)->GetDate(), m_nNow - 100);
    EXPECT_FALSE(Mail().GetMail(0)->IsDeliveryPending());
    const CMailData& copy = *Mail().GetMail(2);
    EXPECT_FALSE(copy.GetID().empty());
    EXPECT_EQ(copy.GetGiftsText(), "101,5");
    // The two terms add up to 31 days in seconds, counted from the date of the copy.
    EXPECT_EQ(copy.GetExpireAtCustom(), copy.GetDate() + 2592000 + 86400);
    // The mark moves past mail 3 even though its copy is not yet visible. This is what keeps the
    // next refresh from copying it again.
    EXPECT_EQ(Mail().GetLastInternalMailCloned(), "3");
    EXPECT_TRUE(Mail().IsDirty());
    // Due, Old, Spam and Gift are unread; the later copy waits for its delivery.
    EXPECT_EQ(Mail().GetUnreadMailCount(), 4);
    EXPECT_EQ(notified.n, 1);
    std::string strStored;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/mailInbox", "", &strStored));
    EXPECT_EQ(strStored.find("\"Late\""), std::string::npos);
    EXPECT_NE(strStored.find("\"Later\""), std::string::npos);

    // A second refresh copies nothing again; the copy is the newest mail of the page now.
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(PageSubjects(), (std::vector<std::string>{"Gift", "Due", "Old"}));
}

// A world without an internal mail entity and an inbox without pending mails: both finds answer 204.
TEST_F(CMailMgrRestTest, AnEmptyInboxRefreshesThroughEmptyFinds)
{
    ASSERT_TRUE(Refresh());
    EXPECT_EQ(Mail().GetMailCount(), 0u);
    EXPECT_EQ(Mail().GetUnreadMailCount(), 0);
}

TEST_F(CMailMgrRestTest, DeletionGoesInBatchesAndClaimsOfMissingMailsEndDone)
{
    for (int i = 0; i < 10; ++i)
        SeedMail(R"("id":"m)" + std::to_string(i) + R"(","subject":"S","read":false,"date":)" + Ms(m_nNow - i));
    ASSERT_TRUE(Refresh());
    ASSERT_EQ(Mail().GetMailCount(), 10u);
    EXPECT_EQ(Mail().GetUnreadMailCount(), 10);
    // Forgets the requests of the refresh, so that the batches counted below belong to the
    // deletion alone.
    ASSERT_TRUE(Loopback().ClearRequests());
    std::vector<std::string> ids;
    for (int i = 0; i < 10; ++i)
        ids.push_back("m" + std::to_string(i));
    CResultCapture deleted;
    deleted.Listen(Mail().DeleteMails(ids));
    ASSERT_TRUE(Run(deleted));
    EXPECT_TRUE(deleted.Done());
    size_t nBatches = 0;
    for (const auto& request : Requests())
        nBatches += request.target.find("/batch") != std::string::npos ? 1 : 0;
    // Ten deletions at no more than four a batch make 4 + 4 + 2, three requests.
    EXPECT_EQ(nBatches, 3u);
    EXPECT_EQ(Mail().GetMailCount(), 0u);
    EXPECT_EQ(Mail().GetUnreadMailCount(), 0);

    SeedMail(R"("id":"g1","subject":"G","gifts":"101,5","date":)" + Ms(m_nNow));
    TValueCapture<bool> page;
    // A mail has to be on the loaded page before it can be claimed, so the page is fetched after
    // seeding g1.
    page.Listen(Mail().RequestPage(0));
    ASSERT_TRUE(Run(page) && page.Done());
    Mail().AddGiftGranted("g1");
    // The update of the mail is answered as not found. The claim must still end done and drop g1
    // from the granted list, or the entry would stay for a mail that no longer exists.
    ASSERT_TRUE(AddRule(R"({"method":"PUT","pathPrefix":"/v1/entities/mailInbox/","action":"status","status":404,)"
                        R"("body":"{\"code\":2}"})"));
    CResultCapture claimed;
    claimed.Listen(Mail().ClaimMail("g1"));
    ASSERT_TRUE(Run(claimed));
    EXPECT_TRUE(claimed.Done());
    EXPECT_TRUE(Mail().GetGiftsGranted().empty());

    CLogCapture log;
    CResultCapture missing;
    missing.Listen(Mail().ClaimMail("nope"));
    // A mail that is not on the page is refused at once, without pumping the server.
    EXPECT_TRUE(missing.Failed(-1));
    EXPECT_TRUE(log.Contains("WARN: CMailMgrData::ClaimMail(): mail nope is not on the page"));
}

TEST_F(CMailMgrRestTest, SentMailReachesTheAddresseeAndQueuedRequestsFailWhenTheMailboxGoes)
{
    TValueCapture<std::string> sent;
    sent.Listen(Mail().SendMail("u2", "Hola", "Que tal"));
    ASSERT_TRUE(Run(sent) && sent.Done());
    EXPECT_FALSE(sent.value.empty());
    const std::string strBody = LastRequest().body;
    EXPECT_NE(strBody.find(R"("user_id":"u2")"), std::string::npos) << strBody;
    EXPECT_NE(strBody.find(R"("gifts":"")"), std::string::npos);
    EXPECT_NE(strBody.find(R"("type":1)"), std::string::npos);
    // The sender keeps read access alone, while the addressee may read, write and administer the
    // mail.
    EXPECT_NE(strBody.find(R"("acl":{"read":{"user":[")" + m_strUser +
                           R"("],"groups":[]},"rw":{"user":["u2"],"groups":[]},"admin":{"user":["u2"],"groups":[]}})"),
              std::string::npos)
        << strBody;

    // Both requests are still unanswered when the main data is deleted. The mailbox has to fail
    // them on its way out, so that no listener is left waiting; the captures outlive it and record
    // the -1.
    TValueCapture<int> counted;
    counted.Listen(Mail().CountMails());
    TValueCapture<bool> paged;
    paged.Listen(Mail().RequestPage(0));
    Mail().Update();
    m_pEnv->m_data.DeleteMainData();
    EXPECT_TRUE(counted.Failed(-1));
    EXPECT_TRUE(paged.Failed(-1));
    Drain();
}
} // namespace
