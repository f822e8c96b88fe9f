#include "classes/common/IGameAgeCheck.h"
#include "classes/common/control/commands/GameCmdCheckSomePurchaseDone.h"
#include "classes/common/control/commands/GameCmdClaimMailReward.h"
#include "classes/common/control/commands/GameCmdCountMails.h"
#include "classes/common/control/commands/GameCmdDeleteMail.h"
#include "classes/common/control/commands/GameCmdMailPageRead.h"
#include "classes/common/control/commands/GameCmdReadMail.h"
#include "classes/common/control/commands/GameCmdSendMail.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CSocialNotificationMgr.h"

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"
#include "tests/classes/common/game/GameTestSupport.h"

namespace
{
// The mail commands of a new game against the loopback back end.
// A player whose age is verified, so that player mail is read.
class CVerifiedAge : public IGameAgeCheck
{
public:
    bool IsAgeVerificationPending() override { return false; }
    bool IsAgeVerified() override { return true; }
};

class GameCmdMailRestTest : public CBrevServerTest
{
protected:
    void SetUp() override
    {
        CBrevServerTest::SetUp();
        IGameAgeCheck::Register(&m_age);
        m_strUser = LogIn();
        Server().GetLoggedUser()->custom["mainDataID"] = "main-rest";
        CGameDataMgr::RegisterEntityTypes();
        m_pEnv = std::make_unique<GameTest::CGameEnvironment>();
        IGameServerInfo::Register(nullptr);
        ASSERT_TRUE(m_pEnv->m_data.Init());
        m_pEnv->NewGame();
    }
    void TearDown() override
    {
        CSocialNotificationMgr::Destroy();
        m_pEnv.reset();
        IGameAgeCheck::Register(nullptr);
        CBrevServerTest::TearDown();
    }

    CVerifiedAge m_age;

    CMailMgrData& Mail() { return *m_pEnv->m_data.GetMainData()->GetMailMgrData(); }

    // Runs the command of the info to its end; the capture of its result, null when it was refused.
    template <typename Cmd, typename Info> std::unique_ptr<CResultCapture> Run(const Info& info)
    {
        CGameCommand::TResult* pResult = m_pEnv->m_cmdMgr.AddCommand<Cmd>(info);
        if (pResult == nullptr)
            return nullptr;
        auto pCapture = std::make_unique<CResultCapture>();
        pCapture->Listen(pResult);
        for (int i = 0; i < 400 && pCapture->nCalls == 0; ++i)
        {
            Server().Update();
            Mail().Update();
            m_pEnv->Frame();
            Server().WaitForReplies(100);
        }
        EXPECT_EQ(pCapture->nCalls, 1);
        return pCapture;
    }

    void SeedProfile(const char* szNick, const char* szUniverse, const char* szUserID)
    {
        ASSERT_TRUE(Loopback().Seed("plain", "sharedProfile",
                                    std::string(R"({"nick":")") + szNick + R"(","universe":")" + szUniverse +
                                        R"(","userID":")" + szUserID + "\"}"));
    }

    void SeedMail(const std::string& strFields)
    {
        ASSERT_TRUE(
            Loopback().Seed("plain", "mailInbox", R"({"user_id":")" + m_strUser + "\"," + strFields + "}", m_strUser));
    }

    std::unique_ptr<GameTest::CGameEnvironment> m_pEnv;
    std::string m_strUser;
};

TEST_F(GameCmdMailRestTest, MailGoesToTheNickOfTheSameWorldWithForbiddenWordsReplaced)
{
    SeedProfile("Rival", "international00", "u-rival");
    SeedProfile("Far", "world9", "u-far");
    CSocialNotificationMgr::Create();
    CGameCmdSendMail::TInitInfo info;
    info.recipientNick = "Rival";
    info.subject = "so bad";
    info.text = "bad!";
    auto pSent = Run<CGameCmdSendMail>(info);
    ASSERT_NE(pSent, nullptr);
    EXPECT_TRUE(pSent->Done());
    std::string strStored;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/mailInbox", "", &strStored));
    EXPECT_NE(strStored.find(R"("subject":"so -")"), std::string::npos) << strStored;
    EXPECT_NE(strStored.find(R"("text":"-!")"), std::string::npos);
    EXPECT_NE(strStored.find(R"("user_id":"u-rival")"), std::string::npos);
    Drain();
    std::string strNotes;
    ASSERT_TRUE(Loopback().Control("GET", "entities/plain/socialNotification", "", &strNotes));
    EXPECT_NE(strNotes.find("u-rival"), std::string::npos) << strNotes;

    struct Case
    {
        const char* name;
        const char* nick;
        const char* subject;
        bool accepted;
    };
    const Case cases[] = {
        {"another world", "Far", "hi", true},
        {"unknown nick", "Nobody", "hi", true},
        {"quote in the nick", R"(Rival","universe":"world9)", "hi", true},
        {"empty subject", "Rival", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        info.recipientNick = c.nick;
        info.subject = c.subject;
        auto pFailed = Run<CGameCmdSendMail>(info);
        ASSERT_EQ(pFailed != nullptr, c.accepted);
        if (pFailed)
        {
            EXPECT_TRUE(pFailed->Failed(-1));
        }
    }
    EXPECT_EQ(CGameCmdSendMail::MakeRecipientFilter("U", "N"), R"({"universe":"U","nick":"N"})");
}

// Unread mail leaves a bulletin note: when the mail record tells of it, on each return from the background, and
// when the bulletin starts.
TEST_F(GameCmdMailRestTest, UnreadMailLeavesABulletinNote)
{
    SeedMail(R"("id":"a","subject":"A","read":false,"date":1000)");
    m_pEnv->MakeWorld();
    const auto mailNotes = []
    {
        const auto& notes = CGameWorld::GetBulletinMgr()->GetNotes();
        return std::count_if(notes.begin(), notes.end(), [](const auto& pNote) { return pNote->type == 19; });
    };
    EXPECT_EQ(mailNotes(), 0);
    CKeloLatentResult* pRefresh = Mail().Refresh();
    for (int i = 0; i < 400 && !pRefresh->IsReady(); ++i)
    {
        Server().Update();
        Mail().Update();
        m_pEnv->Frame();
        Server().WaitForReplies(100);
    }
    ASSERT_EQ(pRefresh->GetState(), CKeloLatentObject::STATE_DONE);
    ASSERT_EQ(Mail().GetUnreadMailCount(), 1);
    ASSERT_EQ(mailNotes(), 1);
    EXPECT_EQ(CGameWorld::GetBulletinMgr()->GetNotes().back()->relevance, 2);
    CGameWorld::GetBulletinMgr()->OnEnterForeground();
    EXPECT_EQ(mailNotes(), 2);
    m_pEnv->MakeWorld();
    EXPECT_EQ(mailNotes(), 1);
}

TEST_F(GameCmdMailRestTest, PagesCountsReadsAndDeletes)
{
    SeedMail(R"("id":"a","subject":"A","read":false,"date":1000)");
    SeedMail(R"("id":"b","subject":"B","read":false,"date":2000)");
    CGameCmdMailPageRead::TInitInfo page;
    ASSERT_TRUE(Run<CGameCmdMailPageRead>(page)->Done());
    ASSERT_EQ(Mail().GetMailCount(), 2u);
    EXPECT_EQ(Mail().GetMail(0)->GetSubject(), "B");
    auto pCount = Run<CGameCmdCountMails>(CGameCmdCountMails::TInitInfo());
    EXPECT_TRUE(pCount->Done());

    CGameCmdReadMail::TInitInfo read;
    read.mailID = "b";
    ASSERT_TRUE(Run<CGameCmdReadMail>(read)->Done());
    EXPECT_TRUE(Mail().GetMail(0)->IsRead());

    CGameCmdDeleteMail::TInitInfo erase;
    erase.mailIDs = {"a", "b", "zz"};
    ASSERT_TRUE(Run<CGameCmdDeleteMail>(erase)->Done());
    EXPECT_EQ(Mail().GetMailCount(), 0u);
    // With an empty page the deletion succeeds at once.
    ASSERT_TRUE(Run<CGameCmdDeleteMail>(erase)->Done());
}

TEST_F(GameCmdMailRestTest, GiftsAreGrantedOnceAndOnlyShopPacksOfPositiveAmounts)
{
    SeedMail(R"("id":"g1","subject":"G","gifts":"1000,2,4321,1","date":1000)");
    SeedMail(R"("id":"p1","subject":"P","type":1,"gifts":"1000,9","date":900)");
    ASSERT_TRUE(Run<CGameCmdMailPageRead>(CGameCmdMailPageRead::TInitInfo())->Done());
    ASSERT_EQ(Mail().GetMailCount(), 2u);
    CGamePlayerData& player = *m_pEnv->m_data.GetWorldData()->GetPlayerData();
    const int32_t nCoins = player.GetCoins();

    CGameCmdClaimMailReward::TInitInfo claim;
    claim.mail = Mail().FindPageMail("g1");
    auto pClaimed = Run<CGameCmdClaimMailReward>(claim);
    ASSERT_NE(pClaimed, nullptr);
    EXPECT_TRUE(pClaimed->Done());
    EXPECT_EQ(player.GetCoins(), nCoins + 100);
    EXPECT_TRUE(Mail().FindPageMail("g1")->IsClaimed());
    EXPECT_TRUE(Mail().GetGiftsGranted().empty());

    // A claimed mail, and one whose gifts were granted before a failed save, are refused.
    EXPECT_EQ(Run<CGameCmdClaimMailReward>(claim), nullptr);
    CGameCmdClaimMailReward::TInitInfo player_mail;
    player_mail.mail = Mail().FindPageMail("p1");
    m_pEnv->m_service.eSave = GameTest::CFakeService::ESave::kFailed;
    auto pFailed = Run<CGameCmdClaimMailReward>(player_mail);
    ASSERT_NE(pFailed, nullptr);
    EXPECT_TRUE(pFailed->Failed(-1));
    EXPECT_EQ(player.GetCoins(), nCoins + 100);
    EXPECT_EQ(Mail().GetGiftsGranted(), std::vector<std::string>{"p1"});
    EXPECT_FALSE(Mail().FindPageMail("p1")->IsClaimed());
    EXPECT_EQ(Run<CGameCmdClaimMailReward>(player_mail), nullptr);
}
// The same fixture serves the purchase count, which also needs the back end.
TEST_F(GameCmdMailRestTest, TheVerifiedPurchaseCountSetsThePurchaseFlags)
{
    CMainData& main = *m_pEnv->m_data.GetMainData();
    ASSERT_TRUE(Run<CGameCmdCheckSomePurchaseDone>(CGameCommand::TInitInfoBase())->Done());
    EXPECT_TRUE(main.GetBoolProp("purchasesChecked"));
    EXPECT_FALSE(main.GetBoolProp("somePurchaseDone"));
    ASSERT_TRUE(Loopback().Seed("plain", "transaction", R"({"userId":")" + m_strUser + R"(","verified":true})"));
    ASSERT_TRUE(Run<CGameCmdCheckSomePurchaseDone>(CGameCommand::TInitInfoBase())->Done());
    EXPECT_TRUE(main.GetBoolProp("somePurchaseDone"));
    EXPECT_EQ(CGameCmdCheckSomePurchaseDone::MakeFilter("u\"1"), R"({"userId":"u\"1","verified":true})");
}
} // namespace
