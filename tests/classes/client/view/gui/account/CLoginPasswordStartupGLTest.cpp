#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/view/gui/account/CAccountCreateLoginPasswordPopup.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"

#include <string>

#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

using KeloServer::CKeloServer;

namespace
{
using CLoginPasswordStartupGLTest = CGameStartupPopupsGLTest;

// Offline: a login and password given in the city are what the next start logs in with (a refused login would
// show the start-up's error first), as the same player; the old internal token no longer logs in.
TEST_F(CLoginPasswordStartupGLTest, TheNextStartLogsInWithTheNewLogin)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    const std::string strUser = CKeloServer::GetInstance()->GetLoggedUser()->id;
    CAccountCreateLoginPasswordPopup::TResult* pResult = CAccountCreateLoginPasswordPopup::Show();
    ASSERT_TRUE(RunUntil([] { return TopAs<CAccountCreateLoginPasswordPopup>() != nullptr; }));
    CAccountCreateLoginPasswordPopup* pLogin = TopAs<CAccountCreateLoginPasswordPopup>();
    pLogin->GetLoginInput()->SetText("chosen_login");
    pLogin->GetPasswordInput()->SetText("Secret77");
    pLogin->GetRepeatInput()->SetText("Secret77");
    pLogin->OnAccept();
    ASSERT_TRUE(RunUntil([pResult] { return pResult->IsReady(); }));
    ASSERT_EQ(pResult->GetState(), CKeloLatentObject::STATE_DONE);
    ASSERT_EQ(m_service.GetCredentials().strIdentifier, "chosen_login");

    ASSERT_NO_FATAL_FAILURE(StartAgain());
    bool bErrorSeen = false;
    ASSERT_TRUE(RunUntil(
        [&bErrorSeen]
        {
            bErrorSeen = bErrorSeen || ErrorPopup() != nullptr;
            return CityRunning();
        }));
    EXPECT_FALSE(bErrorSeen);
    EXPECT_EQ(CKeloServer::GetInstance()->GetLoggedUser()->id, strUser);
    EXPECT_EQ(CKeloServer::GetInstance()->GetLoggedUser()->authentications["internal"].userId, "chosen_login");
}
} // namespace
