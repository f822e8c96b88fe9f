#pragma once

#include "KeloFramework/classes/server/CKeloServerDummy.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/IGameServiceView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The offline back end with its login operations answered from a script, at once or when the test says; it notes
// every login operation it was asked for.
class CScriptedLoginServer : public KeloServer::CKeloServerDummy
{
public:
    enum EAnswer
    {
        kDone = 0,
        kFailed = 1,
        kLater = 2
    };
    struct SScript
    {
        EAnswer create = kDone;
        std::string createdID = "dev-1";
        // Login: kDone, or failed with the status.
        EAnswer login = kDone;
        int loginStatus = KeloServer::LOGIN_OK;
        // Validation: its answer and, when done, whether the session is active.
        EAnswer validate = kDone;
        bool active = true;
        EAnswer info = kDone;
        EAnswer token2 = kDone;
        std::string token2Value = "tok2";
        std::string sessionToken = "sess";
        // The clock synchronisation: answered at once or by FinishSync.
        EAnswer sync = kDone;

        // The login steps' answers in the order a connection asks for them.
        static SScript Of(EAnswer eCreate, EAnswer eLogin, int nStatus, EAnswer eValidate, bool bActive, EAnswer eInfo,
                          EAnswer eToken2)
        {
            SScript script;
            script.create = eCreate;
            script.login = eLogin;
            script.loginStatus = nStatus;
            script.validate = eValidate;
            script.active = bActive;
            script.info = eInfo;
            script.token2 = eToken2;
            return script;
        }
    };

    explicit CScriptedLoginServer(SScript& script) : m_script(script) {}

    TKeloLatentResult<KeloServer::CUserInfo>* CreateUser(const SLoginCredentials& credentials) override;
    TKeloLatentResult<SLoginInfo>* Login(const SLoginCredentials& credentials) override;
    TKeloLatentResult<bool>* ValidateSessionToken() override;
    TKeloLatentResult<KeloServer::CUserInfo>* GetUserInfo(const std::string& strUserID) override;
    TKeloLatentResult<std::string>* GetLoggedUserInternalToken2() override;
    std::string GetSessionToken() const override { return m_script.sessionToken; }

    std::string Calls() const;
    const std::vector<SLoginCredentials>& Sent() const { return m_sent; }
    TKeloLatentResult<bool>& Validation() { return m_validate; }
    void FinishSync(bool bOk) { _OnSyncronizeTimestampCB(bOk, GetLocalTime()); }

protected:
    void _DoSynchronizeTimestamp() override
    {
        if (m_script.sync != kLater)
            _OnSyncronizeTimestampCB(m_script.sync == kDone, GetLocalTime());
    }

private:
    template <typename T>
    TKeloLatentResult<T>* Answer(TKeloLatentResult<T>& result, EAnswer answer, const T& value, int nError);

    SScript& m_script;
    std::vector<std::string> m_calls;
    std::vector<SLoginCredentials> m_sent;
    TKeloLatentResult<KeloServer::CUserInfo> m_create;
    TKeloLatentResult<SLoginInfo> m_login;
    TKeloLatentResult<bool> m_validate;
    TKeloLatentResult<KeloServer::CUserInfo> m_info;
    TKeloLatentResult<std::string> m_token2;
};

// The screens as the game service sees them: a scene with a count of input blocks, and popups that stay up until
// the test closes them.
class CRecordingServiceView : public IGameServiceView
{
public:
    int GetInputBlockCount() override { return nBlocks; }
    void BlockInput() override { ++nBlocks; }
    void UnblockInput() override { --nBlocks; }
    void RemoveLayer(void* pLayer) override { removed.push_back(pLayer); }
    bool IsNewsPopupCreated() override { return bNews; }
    void RemoveNewsPopup() override { ++nNewsRemoved; }
    CKeloLatentResult* ShowErrorPopup(const std::string& strButton, const std::string& strText, bool bReport) override;
    void ShowBasicImagePopup(const std::string& strTitle, const std::string& strText,
                             const std::string& strButton) override;
    void* ShowWaitPopup(const std::string& strText) override;
    void RestartFromStartupScene() override { ++nRestarts; }

    // Closes the error popup (its retry).
    void CloseError();
    static void CloseBasicImagePopup() { BasicImagePopupClosed().Fire(0); }

    int nBlocks = 0;
    bool bNews = false;
    int nNewsRemoved = 0;
    int nRestarts = 0;
    std::vector<std::string> shown;
    std::vector<void*> removed;
    CKeloLatentResult error;
    int nWaitLayer = 0;
};

// A game service over the scripted back end, with fresh stores and the configuration the start-up reads.
class CGameServiceTestBase : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the controller on the scripted back end; false when it did not start.
    [[nodiscard]] bool StartService();
    void Store(const std::string& strKey, const std::string& strValue);
    std::string Stored(const std::string& strKey);
    CScriptedLoginServer& Server() { return *m_pServer; }

    CScriptedLoginServer::SScript m_script;
    CScriptedLoginServer* m_pServer = nullptr;
    CGlobalConfig m_config;
    CRecordingServiceView m_view;
    CGameService m_service;
};
