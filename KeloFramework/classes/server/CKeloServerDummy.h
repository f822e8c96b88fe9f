#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"

#include <map>
#include <string>
#include <vector>

class CKeloUserDefaults;

namespace KeloServer
{
// The offline back end: users, the logged user and the game's entities live on the device, in the user defaults,
// and every hook is answered at once through its reply callback. Secrets are kept only as salted digests, under a
// key of their own, and a login must present the secret its user was given.
class CKeloServerDummy : public CKeloServer
{
public:
    // User-defaults keys.
    static constexpr const char* kUsersKey = "USERS";
    static constexpr const char* kEntitiesKey = "ENTITIESDB";
    static constexpr const char* kNextEntityIDKey = "nextEntityID";
    static constexpr const char* kSecretsKey = "USERSECRETS";
    // The bundle files read as the "appConfig" and "serversConfig" entities, and the most of each that is read.
    static constexpr const char* kAppConfigPath = "server/appconfig.json";
    static constexpr const char* kServersConfigPath = "server/serversConfig.json";
    static constexpr size_t kMaxAppConfigBytes = 30000;

    CKeloServerDummy();
    ~CKeloServerDummy() override;

    int GetServerType() const override { return SERVER_TYPE_OFFLINE; }
    const std::string& GetAppID() const override { return m_strAppID; }
    // The base step, then what it changed is saved in one write (at the end of the flush during a flush).
    void Update() override;
    CUserInfo* GetLoggedUser() override { return &m_loggedUser; }
    cJSON* GetMetricsHeader() override;
    bool Init(const SStartupInfo& info) override;
    // Flushes the queues and saves what is left, then the base release.
    void Release() override;

    // Attaches the storage (not owned; it must outlive this back end or its Release): restores the stored users,
    // entities, secrets and id counter, then creates the "appConfig" and "serversConfig" entities from the bundle.
    void SetUserDefaults(CKeloUserDefaults* pUserDefaults);

protected:
    void _OnQueuesFlushed() override;
    void _DoSynchronizeTimestamp() override;
    void _DoCreateUser(const std::string& strAccessToken, const std::string& strUserID) override;
    void _DoChangeUser(const std::string& strUserID, const std::string& strUserJSON) override;
    void _DoResetUser() override;
    void _DoResetAllUsers() override;
    void _DoGetUserInfo(const std::string& strUserID) override;
    void _DoGetUserInfoByEmail(const std::string& strEmail) override;
    void _DoGetUserInfoByFullName(const std::string& strFullName) override;
    void _DoGetLoggedUserInternalToken2() override;
    void _DoSendValidationCodeToEmail(const std::string& strEmail, int nKind, const std::string& strTemplateName,
                                      const std::string& strLanguage) override;
    void _DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                             const std::string& strValidationCode) override;
    void _DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                const std::string& strNewPassword) override;
    void _DoResetPassword(const std::string& strEmail, const std::string& strNewPassword,
                          const std::string& strVerificationCode) override;
    void _DoChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID) override;
    void _DoLogin(const SLoginCredentials& credentials) override;
    void _DoBeginBatch() override;
    void _DoCommitBatch() override;
    void _DoCreateEntity(bool bVersioned, const std::string& strType, const std::string& strData,
                         const SEntityAcl& acl) override;
    void _DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID) override;
    void _DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strData) override;
    void _DoDeleteEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                         const std::string& strVersion) override;
    void _DoDeleteEntityBunch(const std::string& strType, const std::vector<std::string>& ids) override;
    void _DoSetPermissions(bool bVersioned, const std::string& strType, const std::string& strID, const SEntityAcl& acl,
                           const std::string& strVersion) override;
    void _DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery, int nPageIndex,
                         int nPageSize, const std::string& strOrderField, const std::string& strOrder) override;
    void _DoCountEntities(bool bVersioned, const std::string& strType, const std::string& strQuery) override;
    void _DoGetFile(const std::string& strURL) override;
    void _DoReservedRequestB(const std::string& strText, const std::vector<std::string>& texts) override;
    void _DoReservedRequestA() override {}
    void _DoSignalMetric(const Metrics::SMetricData& metric) override;
    void _DoValidateSessionToken() override;
    void _DoSendMessage(SMessageOperation* pMessage) override;

    CUserInfo* _GetLoggedUserInfo() override { return &m_loggedUser; }
    // Used by the REST back end for its replies; nothing to do here.
    void _OnStoreOperationResponse(SStoreOperation* pOperation, int nStatus, std::stringstream& reply) override;

private:
    struct SStoredEntity
    {
        std::string entityType;
        std::string id;
        std::string data;
    };
    // By kind ("internal", "email"): the stored digest of the user's secret.
    using SecretMap = std::map<std::string, std::string>;

    // Registers the type as readable before a login and replaces its "singleton" with the bundle file's.
    void LoadBundleEntity(const char* szType, const char* szRelativePath);
    void LoadUsers();
    void LoadEntities();
    void LoadSecrets();
    // Write into the user defaults; Synchronize then writes them out.
    void WriteUsers();
    void WriteEntities();
    void WriteSecrets();
    void Synchronize();
    // Asks for the user defaults to be written at the end of the current step (update, flush or release), so the
    // changes of one step go out in one write.
    void RequestSync() { m_bSyncPending = true; }
    // The users go into the user defaults once, when the step's changes are saved.
    void UsersChanged()
    {
        m_bUsersChanged = true;
        RequestSync();
    }
    // The changed users and entities into the user defaults, then one write when anything asked for it.
    void SaveChanges();

    std::string FindUserIDByEmail(const std::string& strEmail) const;
    std::string FindUserIDByInternalID(const std::string& strInternalID) const;
    std::string FindUserIDByAuthentication(const char* szKind, const std::string& strIdentifier) const;
    std::string FindUserIDByFullName(const std::string& strFullName) const;
    std::vector<SStoredEntity>::iterator FindEntity(const std::string& strType, const std::string& strID);
    std::string NextID();
    // The e-mail authentication of the logged user, here and in the stored users.
    void SetLoggedUserEmail(const std::string& strEmail);
    // Checks the secret against the stored digest of the user's kind; a user without one takes this secret.
    [[nodiscard]] bool CheckSecret(const std::string& strUserID, const std::string& strKind,
                                   const std::string& strSecret);
    void SetSecret(const std::string& strUserID, const std::string& strKind, const std::string& strSecret);
    void AnswerGetUserInfo(const std::string& strUserID);
    // The front store operation (the one being answered) with its error code set.
    SStoreOperation* FrontWithError(int nError);
    // The base's logged-in flag and this back end's logged user agree that somebody is logged in.
    bool HasLoggedUser() const { return IsLoggedIn() && !m_loggedUser.id.empty(); }
    // Creating and reading need a logged-in user unless the type is open.
    bool CanReach(const std::string& strType) const;

    std::map<std::string, CUserInfo> m_users;
    CUserInfo m_loggedUser;
    int m_nNextEntityID = 0;
    std::string m_strAppID;
    std::vector<SStoredEntity> m_entities;
    CKeloUserDefaults* m_pUserDefaults = nullptr;
    bool m_bUsersChanged = false;
    bool m_bEntitiesChanged = false;
    bool m_bSyncPending = false;
    std::map<std::string, SecretMap> m_secrets;
};
} // namespace KeloServer
