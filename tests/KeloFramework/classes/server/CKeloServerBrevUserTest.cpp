#include "BrevCore/metric/Metric.h"
#include "BrevCore/metric/SMetricData.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>

#include <algorithm>

#include "tests/KeloFramework/classes/server/BrevServerFixture.h"

using KeloServer::CKeloServer;
using KeloServer::CUserInfo;

namespace
{
using CKeloServerBrevUserTest = CBrevServerTest;

// The value of the last validation code the loopback back end "mailed".
std::string LastMailedCode()
{
    std::string strReply;
    EXPECT_TRUE(CBrevServerTest::Loopback().Control("GET", "mail", "", &strReply));
    CJson::Ptr tree = CJson::Parse(strReply);
    const cJSON* pMail = CJson::FindMember(tree.get(), "mail");
    const cJSON* pLast = pMail ? cJSON_GetArrayItem(pMail, cJSON_GetArraySize(pMail) - 1) : nullptr;
    const cJSON* pCode = CJson::FindMember(pLast, "code");
    return CJson::IsString(pCode) ? pCode->valuestring : "";
}

TEST_F(CKeloServerBrevUserTest, NoSecretReachesTheLogOrTheDiagnosticLines)
{
    const char* const szEmail = "player@mail.test";
    const char* const szPassword = "Pw-Secret-77";
    const char* const szAccessToken = "AccessTok-9f3e";
    std::vector<std::string> secrets = {szEmail, szPassword, szAccessToken};

    LogIn("device-1", szAccessToken);
    secrets.push_back(Server().GetSessionToken());
    CResultCapture mailed;
    mailed.Listen(Server().SendValidationCodeToEmail(szEmail, 0, "welcome", "es"));
    ASSERT_TRUE(Await(mailed) && mailed.Done());
    CResultCapture set;
    set.Listen(Server().SetUserEmailAuth(szEmail, szPassword, LastMailedCode().c_str()));
    ASSERT_TRUE(Await(set) && set.Done());
    TValueCapture<std::string> tokenTwo;
    tokenTwo.Listen(Server().GetLoggedUserInternalToken2());
    ASSERT_TRUE(Await(tokenTwo) && tokenTwo.Done());
    secrets.push_back(tokenTwo.value);
    TValueCapture<CUserInfo> found;
    found.Listen(Server().GetUserInfoByEmail(szEmail));
    ASSERT_TRUE(Await(found) && found.Done());
    EXPECT_EQ(found.value.authentications["email"].userId, szEmail);

    for (const CKeloServer::SLoginCredentials& credentials :
         {CKeloServer::SLoginCredentials{"email", szEmail, szPassword},
          CKeloServer::SLoginCredentials{"internal2", tokenTwo.value, ""}})
    {
        TValueCapture<CKeloServer::SLoginInfo> login;
        login.Listen(Server().Login(credentials));
        ASSERT_TRUE(Await(login) && login.Done()) << credentials.strType;
        secrets.push_back(Server().GetSessionToken());
    }
    CKeloServer::Shutdown();

    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::_DoLogin. JobID: 7. AuthType: email, AuthId: <redacted>"));
    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::_DoSendValidationCodeToEmail. JobID: 3 | email: <redacted> | "
                               "templateName: welcome | language: es"));
    std::vector<std::string> lines = m_log.Lines();
    const std::vector<std::string> diag = m_diag.Snapshot();
    lines.insert(lines.end(), diag.begin(), diag.end());
    ASSERT_GT(lines.size(), 20u);
    for (const std::string& secret : secrets)
    {
        ASSERT_FALSE(secret.empty());
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in: " << line;
    }
}

// The device header with the changes of the metrics header: the text before the last brace, then the members.
std::string DeviceHeaderWith(const std::string& strVantariID, const std::string& strTail)
{
    std::string strHeader = Metrics::Metric::getSingleton()->getHeader();
    const std::string strEmpty = R"("vantari_id":"")";
    strHeader.replace(strHeader.find(strEmpty), strEmpty.size(), R"("vantari_id":")" + strVantariID + "\"");
    strHeader.pop_back();
    return strHeader + strTail + "}";
}

std::string PrintAndFree(cJSON* pTree)
{
    std::string strText = CJsonPrinter::Print(pTree);
    cJSON_Delete(pTree);
    return strText;
}

TEST_F(CKeloServerBrevUserTest, TheMetricsHeaderCarriesTheUsersIdsAfterTheDeviceHeader)
{
    LogIn("dev1", "tok1");
    Server().GetLoggedUser()->authentications["email"].userId = "e1";
    m_log.Clear();
    EXPECT_EQ(PrintAndFree(Server().GetMetricsHeader()), DeviceHeaderWith("dev1", R"(,"email":"e1","abtesting":0)"));
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(CKeloServerBrevUserTest, TheMetricsHeaderOfAUserWithoutAuthenticationsIsTheDeviceHeaderAndAnError)
{
    m_log.Clear();
    EXPECT_EQ(PrintAndFree(Server().GetMetricsHeader()), DeviceHeaderWith("", R"(,"abtesting":0)"));
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{
                                 "ERROR: CKeloServerBrev::GetMetricsHeader. No internal Id found on Loggeduserinfo"});
}

TEST_F(CKeloServerBrevUserTest, AMetricRecordBelongsToTheLoggedUserUnlessItNamesOne)
{
    const std::string strUser = LogIn();
    const Metrics::SMetricData own("visit", "", 4);
    const Metrics::SMetricData other("visit", "u7", 4);
    EXPECT_EQ(own.userId, strUser);
    EXPECT_EQ(other.userId, "u7");
    EXPECT_EQ(own.timestamp, kNow);
    EXPECT_EQ(own.kind, 4);
    CDataSnapshot::CObjectItemHandler saved(own);
    std::string strText;
    saved.ToString(strText, false);
    EXPECT_EQ(strText, R"({"type":"visit","userId":")" + strUser + R"(","timestamp":)" + std::to_string(kNow) + "}");
}

TEST_F(CKeloServerBrevUserTest, TheServiceAndMetricSingletonLiveFromInitToRelease)
{
    EXPECT_TRUE(BrevCoreLib::BrevCore::exists());
    EXPECT_NE(Metrics::Metric::getSingleton(), nullptr);
    EXPECT_EQ(BrevCoreLib::BrevCore::getSingleton()->getDefaultHeaders(),
              (std::vector<std::string>{"Accept:application/json", "Content-Type:application/json",
                                        std::string("Vantari-App-Id:") + kAppID}));
    EXPECT_TRUE(
        m_log.Contains("INFO: CKeloServerBrev::ServerURL = " + Loopback().BaseUrl(true) + ". AppID = " + kAppID));
    CKeloServer::Shutdown();
    EXPECT_FALSE(BrevCoreLib::BrevCore::exists());
    EXPECT_EQ(Metrics::Metric::getSingleton(), nullptr);
}

// Credentials written into the server's address stay out of the log and the transfer lines; the host stays readable.
TEST_F(CKeloServerBrevUserTest, CredentialsInTheServerAddressAreShownAsStars)
{
    const std::string strPort = std::to_string(Loopback().HttpsPort());
    ASSERT_TRUE(StartServer("https://ana:Pw-Url-31@127.0.0.1:" + strPort + "/v1", TestTransport()));
    LogIn();
    EXPECT_TRUE(m_log.Contains("INFO: CKeloServerBrev::ServerURL = https://***@127.0.0.1:" + strPort +
                               "/v1. AppID = " + kAppID));
    const std::vector<std::string> transfers = m_diag.Snapshot();
    EXPECT_NE(
        std::find(transfers.begin(), transfers.end(),
                  "curl perform for https://***@127.0.0.1:" + strPort + "/v1/session/internalToken returned: 0\n"),
        transfers.end());
    for (const std::string& strLine : transfers)
        EXPECT_EQ(strLine.find("Pw-Url-31"), std::string::npos) << strLine;
    for (const std::string& strLine : m_log.Lines())
        EXPECT_EQ(strLine.find("Pw-Url-31"), std::string::npos) << strLine;
}

TEST_F(CKeloServerBrevUserTest, AnApplicationIdThatCannotGoIntoAHeaderStopsTheStart)
{
    EXPECT_FALSE(StartServer(Loopback().BaseUrl(true), TestTransport(), ""));
    EXPECT_FALSE(Server().IsInitialized());
    EXPECT_FALSE(BrevCoreLib::BrevCore::exists());
    EXPECT_EQ(Metrics::Metric::getSingleton(), nullptr);
    EXPECT_TRUE(m_log.Contains("ERROR: CKeloServerBrev::Init(): no default headers: the application id is empty or "
                               "holds a line break"));
    EXPECT_FALSE(StartServer(Loopback().BaseUrl(true), TestTransport(), "app\r\nX-Evil: 1"));
    EXPECT_FALSE(BrevCoreLib::BrevCore::exists());
}

TEST_F(CKeloServerBrevUserTest, AnAdoptedSessionGoesWithTheNextRequests)
{
    const std::string strUser = LogIn();
    const std::string strToken = Server().GetSessionToken();
    ASSERT_TRUE(StartServer(Loopback().BaseUrl(true), TestTransport()));
    Server().SetSession(strUser, strToken);
    EXPECT_EQ(Server().GetLoggedUser()->id, strUser);
    TValueCapture<CUserInfo> user;
    user.Listen(Server().GetUserInfo(strUser));
    ASSERT_TRUE(Await(user));
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(LastRequest().Header("Vantari-Session-Token"), strToken);
    // A logout leaves the session as it is.
    Server().Logout(true);
    EXPECT_EQ(Server().GetSessionToken(), strToken);
}

TEST_F(CKeloServerBrevUserTest, TheUnsupportedUserOperationsFailAtOnce)
{
    TValueCapture<CUserInfo> byName;
    byName.Listen(Server().GetUserInfoByFullName("Ann"));
    CResultCapture reset;
    reset.Listen(Server().ResetUser());
    CResultCapture resetAll;
    ASSERT_TRUE(Await(byName));
    resetAll.Listen(Server().ResetAllUsers());
    Server().Update();
    EXPECT_TRUE(byName.Failed(0));
    EXPECT_TRUE(reset.Failed(-1));
    EXPECT_TRUE(resetAll.Failed(-1));
    EXPECT_TRUE(Requests().empty());
}
} // namespace
