#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CServerSlot.h"
#include "classes/client/view/gui/account/CUniverseJoinPopup.h"
#include "classes/client/view/gui/account/CUniverseSelectPopup.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"

#include <string>

#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

namespace
{
// The start-up chain from fresh data with the game's own popups: the welcome screen waits for the player.
class CUniverseJoinChainGLTest : public CStartupSceneGLTest
{
protected:
    void SetUp() override
    {
        CStartupSceneGLTest::SetUp();
        CGameServiceView::Install();
        CStartupPopups::Install();
        CStartupPopups::SetWelcomeShown(true);
    }
    void TearDown() override
    {
        CStartupSceneGLTest::TearDown();
        CStartupPopups::Uninstall();
        CGameServiceView::Uninstall();
    }
    // The welcome screen shown over the loading screen.
    CUniverseJoinPopup* AwaitWelcome(CStartupScene* pScene)
    {
        EXPECT_TRUE(RunUntil([] { return TopAs<CUniverseJoinPopup>() != nullptr || ErrorPopup() != nullptr; }))
            << "stopped at " << pScene->GetStep();
        return TopAs<CUniverseJoinPopup>();
    }
    // A fresh game joined through the welcome screen and saved, its user registered with the address and password:
    // the city running.
    void PlayAndRegister(const char* szEmail, const char* szPassword)
    {
        CStartupScene* pScene = RunStartup();
        CUniverseJoinPopup* pJoin = AwaitWelcome(pScene);
        ASSERT_NE(pJoin, nullptr);
        pJoin->OnPlay();
        ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
        TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
        ASSERT_NE(pSave, nullptr);
        ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
        CAwaitedCommand set;
        int nAnswer = -1;
        ASSERT_TRUE(set.Wait(KeloServer::CKeloServer::GetInstance()->SetUserEmailAuth(szEmail, szPassword, "1"),
                             [&nAnswer](bool bDone, CKeloLatentResult*) { nAnswer = bDone ? 1 : 0; }));
        ASSERT_TRUE(RunUntil([&nAnswer] { return nAnswer >= 0; }));
        ASSERT_EQ(nAnswer, 1);
    }
    // The association opened in the city with the pair typed and accepted.
    void Associate(const char* szEmail, const char* szPassword)
    {
        (void)CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo());
        ASSERT_TRUE(RunUntil([] { return TopAs<CAccountAssociatePopup>() != nullptr; }));
        CAccountAssociatePopup* pAssociate = TopAs<CAccountAssociatePopup>();
        pAssociate->GetEmailInput()->SetText(szEmail);
        pAssociate->GetPasswordInput()->SetText(szPassword);
        pAssociate->OnAccept();
    }
    // Frames until the city runs again, noting whether the welcome screen showed on the way.
    bool CityAgain(bool& bWelcomeSeen)
    {
        bWelcomeSeen = false;
        return RunUntil(
            [&bWelcomeSeen]
            {
                bWelcomeSeen = bWelcomeSeen || TopAs<CUniverseJoinPopup>() != nullptr;
                return CityRunning();
            });
    }
};

// The welcome screen's login button opens the association over it; its close leaves the welcome screen waiting.
TEST_F(CUniverseJoinChainGLTest, TheLoginButtonOpensTheAssociationOverTheWelcome)
{
    CStartupScene* pScene = RunStartup();
    CUniverseJoinPopup* pJoin = AwaitWelcome(pScene);
    ASSERT_NE(pJoin, nullptr);
    pJoin->OnLogin();
    ASSERT_TRUE(RunUntil([] { return TopAs<CAccountAssociatePopup>() != nullptr; }));
    TopAs<CAccountAssociatePopup>()->OnClose();
    ASSERT_TRUE(RunUntil([pJoin] { return Top() == pJoin; }));
    pJoin->OnPlay();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
}

// An association with the right pair restarts from the start-up, which logs in as that user and loads its game
// without the welcome screen; a wrong password ends in the invalid-credentials error, whose retry logs in with the
// last good credentials.
TEST_F(CUniverseJoinChainGLTest, TheAssociationLogsInAgainAsTheAccountsUser)
{
    ASSERT_NO_FATAL_FAILURE(PlayAndRegister("player@example.com", "Right#123"));
    const std::string strUser = KeloServer::CKeloServer::GetInstance()->GetLoggedUser()->id;
    const std::string strUniverse = m_service.GetUniverse();

    Associate("player@example.com", "Wrong#123");
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; }));
    EXPECT_EQ(ErrorPopup()->GetInfo().text, "##IDS_STARTUP_INVALID_CREDENTIALS##");
    ErrorPopup()->OnAccept();
    bool bWelcomeSeen = false;
    ASSERT_TRUE(CityAgain(bWelcomeSeen));
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(KeloServer::CKeloServer::GetInstance()->GetLoggedUser()->id, strUser);

    Associate("player@example.com", "Right#123");
    ASSERT_TRUE(RunUntil([] { return !CityRunning(); }));
    ASSERT_TRUE(CityAgain(bWelcomeSeen));
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(KeloServer::CKeloServer::GetInstance()->GetLoggedUser()->id, strUser);
    EXPECT_EQ(ErrorPopup(), nullptr);
    EXPECT_EQ(m_service.GetUniverse(), strUniverse);
}

// Welcome screen, a change through the list, Play: the game joins that world and reaches the city; the next start
// loads that game without the welcome screen.
TEST_F(CUniverseJoinChainGLTest, TheChosenWorldIsJoinedAndTheNextStartShowsNoWelcome)
{
    // The shipped list: english00 for English, five visible worlds and the hidden world99.
    CStartupScene* pScene = RunStartup();
    CUniverseJoinPopup* pJoin = AwaitWelcome(pScene);
    ASSERT_NE(pJoin, nullptr);
    EXPECT_EQ(pJoin->GetUniverse(), "english00");
    pJoin->OnChangeUniverse();
    ASSERT_TRUE(RunUntil([] { return TopAs<CUniverseSelectPopup>() != nullptr; }));
    CUniverseSelectPopup* pList = TopAs<CUniverseSelectPopup>();
    CServerSlot* pSpain = nullptr;
    for (int i = 0; i < pList->GetList()->GetList()->GetSlotCount(); ++i)
        if (auto* pRow = dynamic_cast<CServerSlot*>(pList->GetList()->GetSlot(i));
            pRow && pRow->GetWorld() == "espana00")
            pSpain = pRow;
    ASSERT_NE(pSpain, nullptr);
    pSpain->OnTapped();
    ASSERT_TRUE(RunUntil([pJoin] { return Top() == pJoin; }));
    EXPECT_EQ(pJoin->GetUniverse(), "espana00");
    pJoin->OnPlay();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_service.GetUniverse(), "espana00");

    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(pSave, nullptr);
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
    (void)m_service.Shutdown();
    ASSERT_TRUE(m_service.Init());
    m_config.SetKeyValueStore(m_service.GetKeyValueStore());
    pScene = CStartupScene::Create(CGameScene::TInitInfo());
    m_pDirector->ReplaceScene(pScene);
    ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    bool bWelcomeSeen = false;
    ASSERT_TRUE(RunUntil(
        [&bWelcomeSeen]
        {
            bWelcomeSeen = bWelcomeSeen || TopAs<CUniverseJoinPopup>() != nullptr;
            return CityRunning();
        }))
        << "stopped at " << pScene->GetStep();
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(m_service.GetUniverse(), "espana00");
}

// A welcome screen let go unanswered (its scene's layers removed) fails the choice: the start-up shows that the
// world cannot be changed, with no welcome screen left under the error, and its retry shows the welcome again.
TEST_F(CUniverseJoinChainGLTest, AWelcomeScreenLetGoShowsTheErrorAloneAndTheRetryShowsItAgain)
{
    CStartupScene* pScene = RunStartup();
    CUniverseJoinPopup* pJoin = AwaitWelcome(pScene);
    ASSERT_NE(pJoin, nullptr);
    ASSERT_TRUE(CGameScene::GetRunning()->RemoveLayer(pJoin));
    ASSERT_TRUE(RunUntil([] { return ErrorPopup() != nullptr; })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(ErrorPopup()->GetInfo().text, "##IDS_STARTUP_CANNOT_CHANGE_UNIVERSE##");
    EXPECT_EQ(TopAs<CUniverseJoinPopup>(), nullptr);
    EXPECT_EQ(m_service.GetUniverse(), "limbo");
    ErrorPopup()->OnAccept();
    pJoin = AwaitWelcome(pScene);
    ASSERT_NE(pJoin, nullptr);
    EXPECT_EQ(pJoin->GetUniverse(), "english00");
    pJoin->OnPlay();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_service.GetUniverse(), "english00");
}

// A start that skips the first run joins the proposed world without showing the welcome screen.
TEST_F(CUniverseJoinChainGLTest, WithoutTheWelcomeScreenTheProposalIsJoined)
{
    CStartupPopups::SetWelcomeShown(false);
    CStartupScene* pScene = RunStartup();
    bool bWelcomeSeen = false;
    ASSERT_TRUE(RunUntil(
        [&bWelcomeSeen]
        {
            bWelcomeSeen = bWelcomeSeen || TopAs<CUniverseJoinPopup>() != nullptr;
            return CityRunning();
        }))
        << "stopped at " << pScene->GetStep();
    CStartupPopups::SetWelcomeShown(true);
    EXPECT_FALSE(bWelcomeSeen);
    EXPECT_EQ(m_service.GetUniverse(), "english00");
}
} // namespace
