#if GAME_DEVELOPER
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/view/gui/account/CDebugLoginPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameDataMgr.h"
#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxImplLinux.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/account/AccountTestSupport.h"
#include "tests/classes/client/view/gui/scenes/StartupSceneTestSupport.h"

namespace
{
using TCredentials = KeloServer::CKeloServer::SLoginCredentials;

constexpr const char* kAddress = "dev@example.com";
constexpr const char* kPassword = "Pass#word9";
constexpr const char* kToken = "tok-secret-17";

std::string PresetToken()
{
    return CGlobalConfig::GetInstance()->m_localConfig.internalLoginToken;
}

// What the field shows on screen (masked for a password).
std::string Shown(CSGBTextInput* pInput)
{
    auto* pImpl = static_cast<sg2d::extension::SGEditBoxImplLinux*>(pInput->GetEditBox()->getImpl());
    return pImpl->getTextLabel()->getString();
}

// Whether a logged line holds one of the texts.
bool LoggedAny(const CLogCapture& log, const std::vector<std::string>& texts)
{
    for (const std::string& strLine : log.Lines())
        for (const std::string& strText : texts)
            if (!strText.empty() && strLine.find(strText) != std::string::npos)
                return true;
    return false;
}

void ExpectCredentials(const TCredentials& actual, const TCredentials& expected)
{
    EXPECT_EQ(actual.strType, expected.strType);
    EXPECT_EQ(actual.strIdentifier, expected.strIdentifier);
    EXPECT_EQ(actual.strSecret, expected.strSecret);
}

// The developers' login over the city of a fresh game offline.
class CDebugLoginGLTest : public account_test::AccountGLTest
{
protected:
    CDebugLoginPopup* OpenDebug(const TCredentials& stored)
    {
        m_pResult = CDebugLoginPopup::Show(CDebugLoginPopup::InfoFor(stored));
        Settle();
        return TopAs<CDebugLoginPopup>();
    }
    static void Fill(CDebugLoginPopup* pPopup, const char* szId, const char* szToken, const char* szEmail,
                     const char* szPassword, const char* szInternal2)
    {
        pPopup->GetIdInput()->SetText(szId);
        pPopup->GetTokenInput()->SetText(szToken);
        pPopup->GetEmailInput()->SetText(szEmail);
        pPopup->GetPasswordInput()->SetText(szPassword);
        pPopup->GetInternal2Input()->SetText(szInternal2);
    }
    // Answers the question on top; false without one.
    bool AnswerQuestion(bool bAccept, const char* szTitle)
    {
        CConfirmationPopup* pQuestion = TopAs<CConfirmationPopup>();
        if (pQuestion == nullptr)
            return false;
        EXPECT_EQ(Text(pQuestion->GetTitle()), szTitle);
        bAccept ? pQuestion->OnAccept() : pQuestion->OnCancel();
        Settle();
        return true;
    }
    // The back end's record of the user, read anew.
    KeloServer::CUserInfo ReadUser(const std::string& strID)
    {
        CAwaitedCommand read;
        KeloServer::CUserInfo user;
        bool bRead = false;
        EXPECT_TRUE(read.Wait(KeloServer::CKeloServer::GetInstance()->GetUserInfo(strID),
                              [&](bool bDone, CKeloLatentResult* pResult)
                              {
                                  bRead = true;
                                  if (bDone)
                                      user =
                                          *static_cast<TKeloLatentResult<KeloServer::CUserInfo>*>(pResult)->GetResult();
                              }));
        Until([&bRead] { return bRead; });
        return user;
    }
    void RegisterEmail()
    {
        CAwaitedCommand set;
        int nAnswer = -1;
        ASSERT_TRUE(set.Wait(KeloServer::CKeloServer::GetInstance()->SetUserEmailAuth(kAddress, kPassword, "1"),
                             [&nAnswer](bool bDone, CKeloLatentResult*) { nAnswer = bDone ? 1 : 0; }));
        Until([&nAnswer] { return nAnswer >= 0; });
        ASSERT_EQ(nAnswer, 1);
    }

    CDebugLoginPopup::TResult* m_pResult = nullptr;
};

struct FieldsCase
{
    const char* name;
    TCredentials stored;
    const char* id;
    const char* token; // null: the settings' default token
    const char* email;
    const char* password;
    const char* internal2;
};

void PrintTo(const FieldsCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class CDebugLoginFieldsGLTest : public CDebugLoginGLTest, public ::testing::WithParamInterface<FieldsCase>
{
};

// Only the stored login's own fields are filled; an empty token is the settings' default; the token and the
// password are masked on screen, the other fields shown as they are.
TEST_P(CDebugLoginFieldsGLTest, TheStoredLoginFillsItsOwnFields)
{
    const FieldsCase& c = GetParam();
    CDebugLoginPopup* pPopup = OpenDebug(c.stored);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetTitle()), "Debug Login");
    const std::string strToken = c.token != nullptr ? c.token : PresetToken();
    ASSERT_FALSE(strToken.empty());
    EXPECT_EQ(pPopup->GetIdInput()->GetText(), c.id);
    EXPECT_EQ(pPopup->GetTokenInput()->GetText(), strToken);
    EXPECT_EQ(pPopup->GetEmailInput()->GetText(), c.email);
    EXPECT_EQ(pPopup->GetPasswordInput()->GetText(), c.password);
    EXPECT_EQ(pPopup->GetInternal2Input()->GetText(), c.internal2);
    EXPECT_EQ(Shown(pPopup->GetIdInput()), c.id);
    EXPECT_EQ(Shown(pPopup->GetEmailInput()), c.email);
    EXPECT_EQ(Shown(pPopup->GetInternal2Input()), c.internal2);
    EXPECT_EQ(Shown(pPopup->GetTokenInput()).find(strToken), std::string::npos);
    EXPECT_FALSE(Shown(pPopup->GetTokenInput()).empty());
    if (*c.password != '\0')
    {
        EXPECT_EQ(Shown(pPopup->GetPasswordInput()).find(c.password), std::string::npos);
    }
    EXPECT_EQ(pPopup->GetIdInput()->GetPlaceholder(), *c.id == '\0' ? "<empty>" : "");
    EXPECT_EQ(pPopup->GetIdInput()->GetEditBox()->getMaxLength(), 45);
    EXPECT_EQ(pPopup->GetEmailInput()->GetFilterMode(), 4);
    EXPECT_EQ(pPopup->GetTokenInput()->GetFilterMode(), 3);
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_PENDING);
}

const FieldsCase kFieldsCases[] = {
    {"Internal", {"internal", "dev-17", kToken}, "dev-17", kToken, "", "", "<empty>"},
    {"InternalWithoutToken", {"internal", "dev-17", ""}, "dev-17", nullptr, "", "", "<empty>"},
    {"Email", {"email", kAddress, kPassword}, "", nullptr, kAddress, kPassword, "<empty>"},
    {"Internal2", {"internal2", "i2-55", "ignored"}, "", nullptr, "", "", "i2-55"},
    {"NothingStored", {"", "", ""}, "", nullptr, "", "", "<empty>"},
};
INSTANTIATE_TEST_SUITE_P(Account, CDebugLoginFieldsGLTest, ::testing::ValuesIn(kFieldsCases),
                         [](const auto& info) { return std::string(info.param.name); });

enum class EButton
{
    kInternal,
    kInternal2,
    kEmail
};

struct LoginCase
{
    const char* name;
    EButton button;
    const char* id;
    const char* token;
    const char* email;
    const char* password;
    const char* internal2;
    bool done;
    TCredentials expected;
};

void PrintTo(const LoginCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

class CDebugLoginAnswerGLTest : public CDebugLoginGLTest, public ::testing::WithParamInterface<LoginCase>
{
};

// Each login closes the popup and answers its own credentials as typed, with no question when no other login
// names a user; an empty e-mail fails (-1). An untouched internal-2 field ("<empty>") names no one.
TEST_P(CDebugLoginAnswerGLTest, EachLoginAnswersItsCredentials)
{
    const LoginCase& c = GetParam();
    CDebugLoginPopup* pPopup = OpenDebug({});
    ASSERT_NE(pPopup, nullptr);
    Fill(pPopup, c.id, c.token, c.email, c.password, c.internal2);
    CLogCapture log;
    switch (c.button)
    {
    case EButton::kInternal:
        pPopup->OnLoginInternal();
        break;
    case EButton::kInternal2:
        pPopup->OnLoginInternal2();
        break;
    case EButton::kEmail:
        pPopup->OnLoginEmail();
        break;
    }
    Settle();
    EXPECT_EQ(TopAs<CConfirmationPopup>(), nullptr);
    EXPECT_EQ(TopAs<CDebugLoginPopup>(), nullptr);
    ASSERT_EQ(m_pResult->GetState(), c.done ? CKeloLatentObject::STATE_DONE : CKeloLatentObject::STATE_FAILED);
    if (c.done)
        ExpectCredentials(*m_pResult->GetResult(), c.expected);
    else
        EXPECT_EQ(m_pResult->GetError(), -1);
    EXPECT_FALSE(LoggedAny(log, {c.token, c.password}));
}

const LoginCase kLoginCases[] = {
    {"Internal", EButton::kInternal, "dev-17", kToken, "", "", "<empty>", true, {"internal", "dev-17", kToken}},
    {"InternalNewGuest", EButton::kInternal, "", kToken, "", "", "<empty>", true, {"internal", "", kToken}},
    {"Internal2", EButton::kInternal2, "", kToken, "", "", "i2-55", true, {"internal2", "i2-55", ""}},
    {"Internal2Untouched", EButton::kInternal2, "", kToken, "", "", "<empty>", true, {"internal2", "", ""}},
    {"Email", EButton::kEmail, "dev-17", kToken, kAddress, kPassword, "i2-55", true, {"email", kAddress, kPassword}},
    {"EmptyEmail", EButton::kEmail, "dev-17", kToken, "", kPassword, "<empty>", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Account, CDebugLoginAnswerGLTest, ::testing::ValuesIn(kLoginCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A login without its own id while another login names a user asks first: back leaves the popup open with its
// answer pending, accept answers the new guest's credentials.
TEST_F(CDebugLoginGLTest, ANewGuestInPlaceOfANamedUserIsAskedFirst)
{
    struct
    {
        EButton button;
        const char* email;
        const char* otherId; // the other internal login's id
        TCredentials expected;
    } const cases[] = {
        {EButton::kInternal, kAddress, "<empty>", {"internal", "", kToken}},
        {EButton::kInternal, "", "i2-55", {"internal", "", kToken}},
        {EButton::kInternal2, "", "dev-17", {"internal2", "", ""}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected.strType + " " + c.email + " " + c.otherId);
        CDebugLoginPopup* pPopup = OpenDebug({});
        ASSERT_NE(pPopup, nullptr);
        const bool bInternal = c.button == EButton::kInternal;
        Fill(pPopup, bInternal ? "" : c.otherId, kToken, c.email, "", bInternal ? c.otherId : "");
        const auto press = [&] { bInternal ? pPopup->OnLoginInternal() : pPopup->OnLoginInternal2(); };
        press();
        Settle();
        ASSERT_TRUE(AnswerQuestion(false, "Creacion de nuevo usuario"));
        EXPECT_EQ(TopAs<CDebugLoginPopup>(), pPopup);
        EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_PENDING);
        press();
        // A second press while the question is up asks nothing more.
        press();
        Settle();
        ASSERT_TRUE(AnswerQuestion(true, "Creacion de nuevo usuario"));
        EXPECT_EQ(TopAs<CConfirmationPopup>(), nullptr);
        EXPECT_EQ(TopAs<CDebugLoginPopup>(), nullptr);
        ASSERT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_DONE);
        ExpectCredentials(*m_pResult->GetResult(), c.expected);
    }
}

// A Show while the answer is pending fails at once and opens nothing; a popup let go fails its answer (-1), and
// the next Show opens it again.
TEST_F(CDebugLoginGLTest, EveryWayOutEndsTheAnswer)
{
    CDebugLoginPopup* pPopup = OpenDebug({"internal", "dev-17", kToken});
    ASSERT_NE(pPopup, nullptr);
    CDebugLoginPopup::TResult* pSecond = CDebugLoginPopup::Show(CDebugLoginPopup::TPopupInitInfo());
    EXPECT_EQ(pSecond->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(pSecond->GetError(), -1);
    Settle();
    EXPECT_EQ(TopAs<CDebugLoginPopup>(), pPopup);
    ASSERT_TRUE(City()->RemoveLayer(pPopup));
    Settle();
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(m_pResult->GetError(), -1);
    pPopup = OpenDebug({"email", kAddress, kPassword});
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetEmailInput()->GetText(), kAddress);
    EXPECT_EQ(pPopup->GetIdInput()->GetText(), "");
}

// The reset asks first; accepted, it logs in with the first filled login, cuts the user's link to its game on the
// back end and fails the answer (-1); a refused login leaves the popup open and pending; back or no login filled
// do nothing. No password reaches the log.
TEST_F(CDebugLoginGLTest, TheResetCutsTheUsersLinkToItsGame)
{
    RegisterEmail();
    const std::string strUserID = User().id;
    ASSERT_NE(ReadUser(strUserID).custom.count("mainDataID"), 0U);
    CLogCapture log;
    CDebugLoginPopup* pPopup = OpenDebug({});
    ASSERT_NE(pPopup, nullptr);
    pPopup->OnReset();
    Settle();
    ASSERT_TRUE(AnswerQuestion(true, "Reset de usuario"));
    EXPECT_EQ(TopAs<CDebugLoginPopup>(), pPopup);

    Fill(pPopup, "", kToken, kAddress, "wrong-password", "<empty>");
    pPopup->OnReset();
    Settle();
    ASSERT_TRUE(AnswerQuestion(false, "Reset de usuario"));
    pPopup->OnReset();
    Settle();
    ASSERT_TRUE(AnswerQuestion(true, "Reset de usuario"));
    Until([pPopup] { return !pPopup->IsBusy(); });
    EXPECT_EQ(TopAs<CDebugLoginPopup>(), pPopup);
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_PENDING);

    pPopup->GetPasswordInput()->SetText(kPassword);
    pPopup->OnReset();
    Settle();
    ASSERT_TRUE(AnswerQuestion(true, "Reset de usuario"));
    Until([this] { return m_pResult->GetState() != CKeloLatentObject::STATE_PENDING; });
    Settle();
    EXPECT_EQ(m_pResult->GetState(), CKeloLatentObject::STATE_FAILED);
    EXPECT_EQ(m_pResult->GetError(), -1);
    EXPECT_TRUE(m_pResult->GetResult()->strIdentifier.empty());
    EXPECT_EQ(TopAs<CDebugLoginPopup>(), nullptr);
    EXPECT_EQ(ReadUser(strUserID).custom.count("mainDataID"), 0U);
    EXPECT_FALSE(LoggedAny(log, {kPassword, kToken, "wrong-password"}));
}

// The start-up with the game's own popups: the developers' login stands over the loading screen in place of the
// login, filled with the stored login.
class CDebugLoginStartupGLTest : public CGameStartupPopupsGLTest
{
protected:
    void AlwaysAsk()
    {
        CKeloKeyValueStore* pStore = m_service.GetKeyValueStore();
        pStore->SetBool("alwaysLoginPopup", true);
        ASSERT_TRUE(pStore->SaveToFile());
    }
    static CDebugLoginPopup* Popup() { return TopAs<CDebugLoginPopup>(); }
};

// On fresh data the popup shows the default token; its internal login makes a new guest and the game reaches the
// city. The token never reaches the log.
TEST_F(CDebugLoginStartupGLTest, ThePopupChoosesTheLoginOfTheStart)
{
    AlwaysAsk();
    CLogCapture log;
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(pScene->GetStep(), "login");
    EXPECT_EQ(Popup()->GetTokenInput()->GetText(), PresetToken());
    Popup()->OnLoginInternal();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_FALSE(LoggedAny(log, {PresetToken()}));
}

// An e-mail login without an e-mail fails the answer: the start-up's invalid-credentials error.
TEST_F(CDebugLoginStartupGLTest, AFailedAnswerIsAnInvalidLogin)
{
    AlwaysAsk();
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; })) << "stopped at " << pScene->GetStep();
    Popup()->OnLoginEmail();
    ASSERT_TRUE(RunUntil([pScene] { return pScene->IsErrorPopupShown(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(pScene->GetStep(), "login");
    sg2d::SGNode* pOverlay = CGameScene::GetRunning()->GetOverlayNode();
    ASSERT_GT(pOverlay->getChildrenCount(), 0U);
    auto* pError = dynamic_cast<CErrorPopup*>(pOverlay->getChildren()->lastObject());
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->GetInfo().text, IGameLocalization::Get().Localize("##IDS_STARTUP_INVALID_CREDENTIALS##"));
}

// The start-up's side with the recording popups: a later start hands the stored login to the popup and logs in
// with its answer (the same game); a failed answer is the invalid-credentials error; without the setting no popup.
using CDebugLoginRecordedGLTest = CStartupSceneGLTest;

TEST_F(CDebugLoginRecordedGLTest, TheDevelopersLoginGetsTheStoredLoginAndItsAnswerLogsIn)
{
    CStartupScene* pScene = RunStartup();
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(std::count(m_popups.shown.begin(), m_popups.shown.end(), "debugLogin:"), 0);
    const std::string strMainID = m_service.GetDataMgr()->GetMainDataEntityID();
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
    const TCredentials stored = m_service.GetCredentials();
    ASSERT_FALSE(stored.strType.empty());
    (void)m_service.Shutdown();
    m_popups.shown.clear();
    ASSERT_TRUE(m_service.Init());
    m_config.SetKeyValueStore(m_service.GetKeyValueStore());
    m_service.GetKeyValueStore()->SetBool("alwaysLoginPopup", true);
    ASSERT_TRUE(m_service.GetKeyValueStore()->SaveToFile());
    CLogCapture log;
    pScene = CStartupScene::Create(CGameScene::TInitInfo());
    m_pDirector->ReplaceScene(pScene);
    ASSERT_TRUE(RunUntil([this] { return !m_popups.shown.empty(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown, std::vector<std::string>{"debugLogin:" + stored.strType});
    ExpectCredentials(m_popups.debugLoginStored, stored);
    // Nothing goes on until the popup answers.
    EXPECT_FALSE(RunUntil([pScene] { return pScene->GetStep() != "login"; }, 30));
    m_popups.debugLogin.Complete(false, TCredentials(), -1);
    ASSERT_TRUE(RunUntil([this] { return m_popups.shown.size() == 2; })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(),
              "error:" + IGameLocalization::Get().Localize("##IDS_STARTUP_INVALID_CREDENTIALS##"));
    // The retry asks again; its answer logs in.
    m_popups.error.Complete(true, 0);
    ASSERT_TRUE(RunUntil([this] { return m_popups.shown.size() == 3; })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_popups.shown.back(), "debugLogin:" + stored.strType);
    m_popups.debugLogin.Complete(true, stored, 0);
    ASSERT_TRUE(RunUntil([] { return CityRunning(); })) << "stopped at " << pScene->GetStep();
    EXPECT_EQ(m_service.GetDataMgr()->GetMainDataEntityID(), strMainID);
    EXPECT_FALSE(LoggedAny(log, {stored.strSecret}));
}
} // namespace
#endif
