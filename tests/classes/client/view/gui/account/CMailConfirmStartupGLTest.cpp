#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CAccountMailConfirmPopup.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"

#include <string>

#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

using KeloServer::CKeloServer;

namespace
{
// A player whose e-mail account was removed meets the e-mail confirmation at the next start, offline.
class CMailConfirmStartupGLTest : public CGameStartupPopupsGLTest
{
protected:
    // The back end's record of the logged user, read anew; empty when it cannot be read.
    KeloServer::CUserInfo ReadUser()
    {
        CKeloServer* pServer = CKeloServer::GetInstance();
        KeloServer::CUserInfo user;
        (void)Settled(pServer->GetUserInfo(pServer->GetLoggedUser()->id),
                      [&user](bool bDone, CKeloLatentResult* pRead)
                      {
                          if (bDone)
                              user = *static_cast<TKeloLatentResult<KeloServer::CUserInfo>*>(pRead)->GetResult();
                      });
        return user;
    }
    // A game in the city whose user is marked as having lost its e-mail account, started again.
    void StartWithRemovedEmail()
    {
        CStartupScene* pScene = RunStartup();
        ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
        KeloServer::CUserInfo user = *CKeloServer::GetInstance()->GetLoggedUser();
        ASSERT_EQ(user.custom.count("credentialsApproved"), 0U);
        user.custom["emailDeletedPopupPending"] = "true";
        ASSERT_TRUE(Settled(CKeloServer::GetInstance()->ChangeUser(user)));
        ASSERT_NO_FATAL_FAILURE(StartAgain());
        ASSERT_TRUE(RunUntil([] { return TopAs<CAccountMailConfirmPopup>() != nullptr; }));
    }
};

class CMailConfirmLeftGLTest : public CMailConfirmStartupGLTest, public ::testing::WithParamInterface<bool>
{
};

// Leaving the confirmation, straight away or from the registration it opened, goes on to the city with the
// popups gone; the user keeps no pending confirmation and is not marked approved, so the next start shows nothing.
TEST_P(CMailConfirmLeftGLTest, GoesOnAndIsNotShownAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartWithRemovedEmail());
    CStartupScene* pScene = dynamic_cast<CStartupScene*>(CGameScene::GetRunning());
    ASSERT_NE(pScene, nullptr);
    EXPECT_EQ(pScene->GetStep(), "connect");
    if (GetParam())
    {
        TopAs<CAccountMailConfirmPopup>()->OnAccept();
        ASSERT_TRUE(RunUntil([] { return TopAs<CAccountCreatePopup>() != nullptr; }));
        TopAs<CAccountCreatePopup>()->OnClose();
    }
    else
        TopAs<CAccountMailConfirmPopup>()->OnClose();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const KeloServer::CUserInfo user = ReadUser();
    ASSERT_FALSE(user.id.empty());
    const auto pending = user.custom.find("emailDeletedPopupPending");
    ASSERT_NE(pending, user.custom.end());
    EXPECT_EQ(pending->second, "false");
    EXPECT_EQ(user.custom.count("credentialsApproved"), 0U);
    ASSERT_NO_FATAL_FAILURE(StartAgain());
    ASSERT_TRUE(RunUntil([] { return CityRunning(); }));
    EXPECT_EQ(TopAs<CAccountMailConfirmPopup>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Account, CMailConfirmLeftGLTest, ::testing::Bool(),
                         [](const auto& info)
                         { return std::string(info.param ? "ThroughTheRegistration" : "Closed"); });
} // namespace
