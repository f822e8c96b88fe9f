/*
 * Runs the game service against a login back end that answers from a script and a view that
 * records its popups. SetUp registers the view, the configuration and a maker for the back end
 * before it initialises the service; StartService then starts it offline. The server reads the
 * fixture's script by reference, so a test can change an answer between two steps. Results are
 * members handed out by pointer, and a repeated call reuses the same one.
 */
#include "tests/classes/client/system/GameServiceTestSupport.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cstdlib>
#include <string>

#include "tests/support/TestSupport.h"

using KeloServer::CKeloServer;

namespace
{
// Every game a test starts draws the same numbers: the randomizer starts from GAME_TEST_SEED, or 1, never from the
// clock, so a run can be repeated exactly.
[[maybe_unused]] const bool g_bSeeded = []
{
    // strtoul reads in base 10: "42" seeds with 42, while text without a leading number gives 0,
    // not the default of 1.
    const char* pSeed = std::getenv("GAME_TEST_SEED");
    const uint32_t uSeed = pSeed ? static_cast<uint32_t>(std::strtoul(pSeed, nullptr, 10)) : 1u;
    CGameRandomizer::SetStartSeed(&uSeed);
    return true;
}();
} // namespace

// Resets the member first so that a result used by an earlier call can run again. kDone completes
// it with error 0 and kFailed with nError, both carrying the value. kLater matches neither branch:
// the result goes back started, and the test completes it later, for example through Validation().
// Callers must therefore accept a result that is already complete.
template <typename T>
TKeloLatentResult<T>* CScriptedLoginServer::Answer(TKeloLatentResult<T>& result, EAnswer answer, const T& value,
                                                   int nError)
{
    result.Reset();
    (void)result.Start();
    if (answer == kDone)
        result.Complete(true, value, 0);
    else if (answer == kFailed)
        result.Complete(false, value, nError);
    return &result;
}

TKeloLatentResult<KeloServer::CUserInfo>* CScriptedLoginServer::CreateUser(const SLoginCredentials& credentials)
{
    m_calls.push_back("create");
    m_sent.push_back(credentials);
    KeloServer::CUserInfo user;
    user.authentications["internal"].userId = m_script.createdID;
    return Answer(m_create, m_script.create, user, 1);
}

TKeloLatentResult<CKeloServer::SLoginInfo>* CScriptedLoginServer::Login(const SLoginCredentials& credentials)
{
    m_calls.push_back("login");
    m_sent.push_back(credentials);
    SLoginInfo info;
    info.user.id = "u1";
    info.nLoginResult = m_script.loginStatus;
    // The logged-in state is set before the result completes, so whoever reacts to the completion
    // already finds the user in place. With kFailed or kLater it is left untouched.
    if (m_script.login == kDone)
    {
        GetLoggedUser()->id = "u1";
        SetLoggedIn(true);
    }
    return Answer(m_login, m_script.login, info, 1);
}

TKeloLatentResult<bool>* CScriptedLoginServer::ValidateSessionToken()
{
    m_calls.push_back("validate");
    // The script separates two outcomes: a validation that is done but reports an inactive
    // session, and one that fails with error 1.
    return Answer(m_validate, m_script.validate, m_script.active, 1);
}

TKeloLatentResult<KeloServer::CUserInfo>* CScriptedLoginServer::GetUserInfo(const std::string& strUserID)
{
    m_calls.push_back("info");
    KeloServer::CUserInfo user;
    // Echoes the requested ID, so the answer always fits the user who was asked for.
    user.id = strUserID;
    return Answer(m_info, m_script.info, user, 1);
}

TKeloLatentResult<std::string>* CScriptedLoginServer::GetLoggedUserInternalToken2()
{
    m_calls.push_back("token2");
    return Answer(m_token2, m_script.token2, m_script.token2Value, 1);
}

// Joins the calls in order with single spaces, such as "create login", so that a test can check
// the whole sequence with one comparison.
std::string CScriptedLoginServer::Calls() const
{
    std::string strCalls;
    for (const std::string& strCall : m_calls)
        strCalls += (strCalls.empty() ? "" : " ") + strCall;
    return strCalls;
}

// The result stays pending, as an open popup would, until CloseError completes it. There is one
// result for all error popups, so a second popup resets the first one's.
CKeloLatentResult* CRecordingServiceView::ShowErrorPopup(const std::string&, const std::string& strText, bool)
{
    shown.push_back("error:" + strText);
    error.Reset();
    (void)error.Start();
    return &error;
}

void CRecordingServiceView::ShowBasicImagePopup(const std::string&, const std::string& strText, const std::string&)
{
    shown.push_back("basic:" + strText);
}

void* CRecordingServiceView::ShowWaitPopup(const std::string& strText)
{
    shown.push_back("wait:" + strText);
    // The address serves only as a distinct layer handle; a test can look for it in removed once
    // the service takes the layer away.
    return &nWaitLayer;
}

void CRecordingServiceView::CloseError()
{
    error.Complete(true, 0);
}

void CGameServiceTestBase::SetUp()
{
    TestSupport::ResetUserDataHome();
    CKeloPlatformPaths::SetBundleDir(TestSupport::BundleDir());
    CGameControllerBase::SetBackEndMaker(
        [this](const CKeloServer::SStartupInfo&)
        {
            auto pServer = std::make_unique<CScriptedLoginServer>(m_script);
            // The service owns the server; this raw pointer is for the test. It is null until the
            // maker has run, so Server() must not be used earlier.
            m_pServer = pServer.get();
            return std::unique_ptr<CKeloServer>(std::move(pServer));
        });
    m_config.m_localConfig.internalLoginToken = "preset-token-for-tests";
    CGlobalConfig::SetInstance(&m_config);
    IGameServiceView::Register(&m_view);
    CGameService::SetInstance(&m_service);
    IGameServiceLink::Register(&m_service);
    ASSERT_TRUE(m_service.Init());
}

void CGameServiceTestBase::TearDown()
{
    (void)m_service.Shutdown();
    CGameService::SetInstance(nullptr);
    IGameServiceLink::Register(nullptr);
    IGameServiceView::Register(nullptr);
    CGlobalConfig::SetInstance(nullptr);
    // The maker captures this fixture, so it must not stay registered after the fixture is gone.
    CGameControllerBase::SetBackEndMaker(nullptr);
}

bool CGameServiceTestBase::StartService()
{
    CKeloServer::SStartupInfo info;
    info.serverType = KeloServer::SERVER_TYPE_OFFLINE;
    info.appId = "app1";
    return m_service.Start(info);
}

void CGameServiceTestBase::Store(const std::string& strKey, const std::string& strValue)
{
    m_service.GetKeyValueStore()->SetString(strKey, strValue);
}

std::string CGameServiceTestBase::Stored(const std::string& strKey)
{
    // The marker tells a missing key from one stored with an empty value.
    return m_service.GetKeyValueStore()->GetString(strKey, "<none>");
}
