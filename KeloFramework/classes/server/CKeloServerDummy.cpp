/*
 * Answers the server interface's requests on the device itself, keeping users, entities and
 * digests of login secrets in memory and as JSON text in the user defaults. SetUserDefaults loads
 * the stored lists and puts the bundle's two configuration entities over them. The base class then
 * steps its queues and calls the _Do hooks, which work on the lists and call the matching reply
 * callback before they return. Changed users and entities are only flagged; SaveChanges writes
 * them after an update step or at the end of a flush, followed by one synchronization. Init has to
 * come before SetUserDefaults, and Release saves what is left.
 */
#include "KeloFramework/classes/server/CKeloServerDummy.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloSecretDigest.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <fstream>

namespace KeloServer
{
namespace
{
// The login kinds serve as the type in the credentials, as keys of a user's authentications and as
// the inner keys of the stored secrets. Renaming one would leave saved logins and digests unfound.
const char kInternal[] = "internal";
const char kInternal2[] = "internal2";
const char kEmail[] = "email";
const char kAppConfigType[] = "appConfig";
const char kServersConfigType[] = "serversConfig";
const char kTransactionType[] = "transaction";
// Prefix of per-user keys in the user defaults, for example "USER_8001"; here they are only
// removed, when all users are reset.
const char kUserDefaultsUserPrefix[] = "USER_";

// A missing member and one that is not a string both give an empty text, so callers cannot tell
// these cases apart.
std::string StringMember(const cJSON* pObject, const char* szName)
{
    const cJSON* pMember = CJson::FindMember(pObject, szName);
    return CJson::IsString(pMember) ? pMember->valuestring : "";
}

// Sets a string member when it is absent or an empty text.
void FillMember(cJSON* pObject, const char* szName, const std::string& strValue)
{
    cJSON* pMember = CJson::FindMember(pObject, szName);
    // Three cases: an absent member is added, an empty text is replaced, and anything else stays,
    // including a member that is not a string. Data that already carries its own id therefore
    // keeps it.
    if (pMember == nullptr)
        cJSON_AddItemToObject(pObject, szName, cJSON_CreateString(strValue.c_str()));
    else if (CJson::IsString(pMember) && pMember->valuestring[0] == '\0')
        cJSON_ReplaceItemViaPointer(pObject, pMember, cJSON_CreateString(strValue.c_str()));
}

// The user in the user form, plus the e-mail login as "userId" of the "email" authentication, which the user
// form itself leaves out and the user load reads back.
cJSON* SaveUserObject(const CUserInfo& user)
{
    cJSON* pObject = cJSON_CreateObject();
    CDataSnapshot::CObjectItemHandler handler(pObject);
    user.SaveToSnapshot(handler);
    auto it = user.authentications.find(kEmail);
    // Looked up only after SaveToSnapshot, which is what fills the "authentication" member; when
    // the form holds no "email" entry there, the login is not added.
    cJSON* pEmail = CJson::FindMember(CJson::FindMember(pObject, "authentication"), kEmail);
    if (it != user.authentications.end() && pEmail)
        cJSON_AddItemToObject(pEmail, "userId", cJSON_CreateString(it->second.userId.c_str()));
    // The caller takes ownership of the tree: UserText holds it in a Ptr, WriteUsers passes it on
    // to its array.
    return pObject;
}

std::string UserText(const CUserInfo& user)
{
    CJson::Ptr tree(SaveUserObject(user));
    return CJsonPrinter::Print(tree.get());
}

// Reads a user written by SaveUserObject or by the game's user save (whose "email" authentication holds the
// address as "email").
void LoadUserObject(cJSON* pObject, CUserInfo& user)
{
    CDataSnapshot::CObjectItemHandler handler(pObject);
    user.LoadFromSnapshot(handler);
    auto it = user.authentications.find(kEmail);
    // A "userId" that the load found wins; the address is only the fallback for the other form.
    // Without it FindUserIDByEmail would not find such a user.
    if (it != user.authentications.end() && it->second.userId.empty())
        it->second.userId =
            StringMember(CJson::FindMember(CJson::FindMember(pObject, "authentication"), kEmail), kEmail);
}
} // namespace

CKeloServerDummy::CKeloServerDummy()
{
    m_nServerType = SERVER_TYPE_OFFLINE;
}

CKeloServerDummy::~CKeloServerDummy()
{
    // The save has to happen here, while this class's lists still exist; the base destructor could
    // no longer reach them. After an earlier Release that left the object uninitialized the call
    // returns at once.
    CKeloServerDummy::Release();
}

bool CKeloServerDummy::Init(const SStartupInfo& info)
{
    if (CKeloServer::Init(info))
    {
        // The counter and flags are reset only when the base could start. The lists are not
        // touched, but the id counter goes back to 0, so an Init after SetUserDefaults would make
        // NextID start again at "1" and store that.
        m_loggedUser.id.clear();
        m_nNextEntityID = 0;
        m_bUsersChanged = false;
        m_bEntitiesChanged = false;
        m_bSyncPending = false;
    }
    return IsInitialized();
}

void CKeloServerDummy::Release()
{
    if (!IsInitialized())
        return;
    // The order matters: operations still queued may change users or entities, so they run first,
    // then the changes are saved, and only then does the base shut down.
    FlushQueues();
    SaveChanges();
    CKeloServer::Release();
}

void CKeloServerDummy::Update()
{
    // The base step comes first because it runs the hooks that set the change flags; what they
    // changed is then saved in the same update.
    CKeloServer::Update();
    // A flush steps many times at once: its writes go out together when it ends.
    if (!IsFlushing())
        SaveChanges();
}

void CKeloServerDummy::_OnQueuesFlushed()
{
    SaveChanges();
}

void CKeloServerDummy::SaveChanges()
{
    if (m_bUsersChanged)
        WriteUsers();
    if (m_bEntitiesChanged)
        WriteEntities();
    // The writes above only put texts into the user defaults; Synchronize makes them lasting. The
    // pending mark can be set with neither list changed, since NextID and SetSecret write their
    // own keys at once and merely request the synchronization.
    m_bSyncPending = m_bSyncPending || m_bUsersChanged || m_bEntitiesChanged;
    m_bUsersChanged = false;
    m_bEntitiesChanged = false;
    if (!m_bSyncPending)
        return;
    m_bSyncPending = false;
    Synchronize();
}

cJSON* CKeloServerDummy::GetMetricsHeader()
{
    return cJSON_CreateObject();
}

// --- Attach, load and save ---

void CKeloServerDummy::SetUserDefaults(CKeloUserDefaults* pUserDefaults)
{
    // The pointer is kept, not owned: nothing here deletes it, and Release still saves through it,
    // so the user defaults must outlive this object or its Release. With null the server works in
    // memory only.
    m_pUserDefaults = pUserDefaults;
    if (m_pUserDefaults == nullptr)
        g_pLogFunc("ERROR", "CKeloServerDummy::SetUserDefaults(): no user defaults: nothing is kept");
    // The stored state comes first, so that the update step of the "appConfig" creation saves it unchanged.
    LoadUsers();
    LoadEntities();
    LoadSecrets();
    // NextID counts up before it answers, so with nothing stored the first id given out is "8001".
    m_nNextEntityID = m_pUserDefaults ? m_pUserDefaults->GetInt(kNextEntityIDKey, 8000) : 8000;
    // The bundle's entities come after LoadEntities, which empties the list and would drop them
    // again.
    LoadBundleEntity(kAppConfigType, kAppConfigPath);
    LoadBundleEntity(kServersConfigType, kServersConfigPath);
}

void CKeloServerDummy::LoadBundleEntity(const char* szType, const char* szRelativePath)
{
    // Registered before the creation below, whose hook refuses a type that is not open while
    // nobody is logged in.
    RegisterEntityType(szType, false, true);
    std::ifstream file(CKeloPlatformPaths::GetBundleDir() / szRelativePath, std::ios::binary);
    // Without the file, or with an empty one, the method ends before the erase, and the entity
    // stored by an earlier run stays in use.
    if (!file)
        return;
    // The buffer starts at the largest size accepted, and gcount then cuts it to what was really
    // read: a file of 300 bytes leaves a text of 300 characters with no zero bytes behind it.
    std::string strText(kMaxAppConfigBytes, '\0');
    file.read(strText.data(), static_cast<std::streamsize>(strText.size()));
    strText.resize(static_cast<size_t>(file.gcount()));
    if (strText.empty())
        return;
    // The bundle's entity replaces the one stored by an earlier run.
    const size_t nBefore = m_entities.size();
    std::erase_if(m_entities, [szType](const SStoredEntity& entity) { return entity.entityType == szType; });
    // The removal sets the flag by itself, so that it is saved whatever becomes of the creation
    // that follows.
    m_bEntitiesChanged = m_bEntitiesChanged || m_entities.size() != nBefore;
    CreateEntity(szType, strText.c_str(), nullptr);
    // CreateEntity goes through the operation queue; this step lets its hook run now, so that the
    // entity can be read once SetUserDefaults has returned.
    Update();
}

void CKeloServerDummy::LoadUsers()
{
    // Cleared before the check for user defaults, so that attaching null, or a store without a
    // usable list, leaves no users of an earlier attachment behind.
    m_users.clear();
    if (m_pUserDefaults == nullptr)
        return;
    CJson::Ptr tree = CJson::Parse(m_pUserDefaults->GetString(kUsersKey, ""));
    if (!CJson::IsArray(tree.get()))
        return;
    for (cJSON* pElement = tree->child; pElement; pElement = pElement->next)
    {
        CUserInfo user;
        LoadUserObject(pElement, user);
        // The id is the map key, so a record without one is dropped, and of two records with the
        // same id the later one stays.
        if (!user.id.empty())
            m_users[user.id] = user;
    }
}

void CKeloServerDummy::LoadEntities()
{
    m_entities.clear();
    if (m_pUserDefaults == nullptr)
        return;
    CJson::Ptr tree = CJson::Parse(m_pUserDefaults->GetString(kEntitiesKey, ""));
    if (!CJson::IsArray(tree.get()))
        return;
    for (const cJSON* pElement = tree->child; pElement; pElement = pElement->next)
    {
        if (!CJson::IsObject(pElement))
            continue;
        // The whole element is printed back as the entity's data, including the "entityType" and
        // "id" that WriteEntities filled in. After a restart the data can therefore hold these two
        // members although the creator never passed them.
        m_entities.push_back(
            {StringMember(pElement, "entityType"), StringMember(pElement, "id"), CJsonPrinter::Print(pElement)});
    }
}

void CKeloServerDummy::LoadSecrets()
{
    m_secrets.clear();
    if (m_pUserDefaults == nullptr)
        return;
    CJson::Ptr tree = CJson::Parse(m_pUserDefaults->GetString(kSecretsKey, ""));
    if (!CJson::IsObject(tree.get()))
        return;
    // Two levels, user id and then login kind, as in {"8001": {"internal": digest}}. Entries of
    // another shape are skipped one by one and do not spoil the rest.
    for (const cJSON* pUser = tree->child; pUser; pUser = pUser->next)
    {
        if (!CJson::IsObject(pUser) || pUser->string == nullptr)
            continue;
        for (const cJSON* pKind = pUser->child; pKind; pKind = pKind->next)
            if (CJson::IsString(pKind) && pKind->string)
                m_secrets[pUser->string][pKind->string] = pKind->valuestring;
    }
}

void CKeloServerDummy::WriteUsers()
{
    if (m_pUserDefaults == nullptr)
        return;
    CJson::Ptr array(cJSON_CreateArray());
    // Each tree from SaveUserObject goes straight into the array, which frees it. The key strID is
    // not written separately, because LoadUsers takes it from the record's own id; the two must
    // stay equal.
    for (const auto& [strID, user] : m_users)
        cJSON_AddItemToArray(array.get(), SaveUserObject(user));
    m_pUserDefaults->SetString(kUsersKey, CJsonPrinter::Print(array.get(), true).c_str());
}

void CKeloServerDummy::WriteEntities()
{
    if (m_pUserDefaults == nullptr)
        return;
    CJson::Ptr array(cJSON_CreateArray());
    for (const SStoredEntity& entity : m_entities)
    {
        CJson::Ptr data = CJson::Parse(entity.data);
        // Data that does not parse to an object is left out of the stored list, which is why the
        // create and change hooks refuse such data beforehand.
        if (!CJson::IsObject(data.get()))
            continue;
        // Type and id live beside the data in memory and are merged in only here. Data
        // {"provider":1} of type "transaction" with id "8001" is stored as
        // {"provider":1,"entityType":"transaction","id":"8001"}, from which LoadEntities recovers
        // both.
        FillMember(data.get(), "entityType", entity.entityType);
        FillMember(data.get(), "id", entity.id);
        // The array takes the tree over; release() keeps the Ptr from freeing it a second time.
        cJSON_AddItemToArray(array.get(), data.release());
    }
    m_pUserDefaults->SetString(kEntitiesKey, CJsonPrinter::Print(array.get(), true).c_str());
}

void CKeloServerDummy::WriteSecrets()
{
    if (m_pUserDefaults == nullptr)
        return;
    CJson::Ptr tree(cJSON_CreateObject());
    for (const auto& [strUserID, kinds] : m_secrets)
    {
        // The inner object already belongs to the tree, so it must not be freed on its own. What
        // is stored are digests, not the secrets themselves.
        cJSON* pKinds = cJSON_AddObjectToObject(tree.get(), strUserID.c_str());
        for (const auto& [strKind, strDigest] : kinds)
            cJSON_AddItemToObject(pKinds, strKind.c_str(), cJSON_CreateString(strDigest.c_str()));
    }
    m_pUserDefaults->SetString(kSecretsKey, CJsonPrinter::Print(tree.get()).c_str());
}

void CKeloServerDummy::Synchronize()
{
    if (m_pUserDefaults && !m_pUserDefaults->Synchronize())
        g_pLogFunc("ERROR", "CKeloServerDummy::Synchronize(): the user defaults could not be written");
}

// --- Lookups ---

std::string CKeloServerDummy::FindUserIDByAuthentication(const char* szKind, const std::string& strIdentifier) const
{
    // The first match ends the search and an empty result means nobody, which the callers test
    // for. An identifier must belong to one user only if a login is to reach that user.
    for (const auto& [strID, user] : m_users)
    {
        auto it = user.authentications.find(szKind);
        if (it != user.authentications.end() && it->second.userId == strIdentifier)
            return strID;
    }
    return "";
}

std::string CKeloServerDummy::FindUserIDByEmail(const std::string& strEmail) const
{
    return FindUserIDByAuthentication(kEmail, strEmail);
}

std::string CKeloServerDummy::FindUserIDByInternalID(const std::string& strInternalID) const
{
    return FindUserIDByAuthentication(kInternal, strInternalID);
}

std::string CKeloServerDummy::FindUserIDByFullName(const std::string& strFullName) const
{
    for (const auto& [strID, user] : m_users)
        if (user.fullName == strFullName)
            return strID;
    return "";
}

std::vector<CKeloServerDummy::SStoredEntity>::iterator CKeloServerDummy::FindEntity(const std::string& strType,
                                                                                    const std::string& strID)
{
    // Both type and id must match, since entities of different types may share an id. The iterator
    // is valid only until the list changes; the deleting hooks look up again or stop using it
    // after an erase.
    return std::find_if(m_entities.begin(), m_entities.end(),
                        [&](const SStoredEntity& entity)
                        { return entity.entityType == strType && entity.id == strID; });
}

std::string CKeloServerDummy::NextID()
{
    // Users and entities draw from this one counter: after "8001" for a user, an entity created
    // next gets "8002". The new value goes into the user defaults at once, so that the next run
    // continues after it.
    ++m_nNextEntityID;
    if (m_pUserDefaults)
    {
        m_pUserDefaults->SetInt(kNextEntityIDKey, m_nNextEntityID);
        RequestSync();
    }
    return std::to_string(m_nNextEntityID);
}

// --- Secrets ---

bool CKeloServerDummy::CheckSecret(const std::string& strUserID, const std::string& strKind,
                                   const std::string& strSecret)
{
    // A stored digest alone decides. Only when the user, the kind or the digest itself is missing
    // does the method go on to keep the secret it was given.
    auto itUser = m_secrets.find(strUserID);
    if (itUser != m_secrets.end())
    {
        auto itKind = itUser->second.find(strKind);
        if (itKind != itUser->second.end() && !itKind->second.empty())
            return CKeloSecretDigest::Verify(strSecret, itKind->second);
    }
    // A user stored before secrets were kept takes the secret of its next login.
    SetSecret(strUserID, strKind, strSecret);
    return true;
}

void CKeloServerDummy::SetSecret(const std::string& strUserID, const std::string& strKind, const std::string& strSecret)
{
    const std::string strDigest = CKeloSecretDigest::Make(strSecret);
    // An empty digest means that none could be made; the one stored before then stays in force
    // instead of being overwritten.
    if (strDigest.empty())
        return;
    m_secrets[strUserID][strKind] = strDigest;
    // Secrets have no change flag of their own, so they are written here; the requested
    // synchronization is done by the next SaveChanges.
    WriteSecrets();
    RequestSync();
}

// --- User hooks ---

void CKeloServerDummy::_DoSynchronizeTimestamp()
{
    _OnSyncronizeTimestampCB(true, GetLocalTime());
}

void CKeloServerDummy::_DoCreateUser(const std::string& strAccessToken, const std::string& strUserID)
{
    CUserInfo user;
    // The id is drawn first because a guest's internal login is derived from it: a guest who gets
    // "8001" also has "8001" as the "internal" identifier, and FindUserIDByInternalID finds the
    // user by it later.
    user.id = NextID();
    SUserAuthentication internal;
    // A guest is created without an identifier of its own: it takes its user id, since a second user with the same
    // empty one would be found as the first and refused that user's secret.
    internal.userId = strUserID.empty() ? user.id : strUserID;
    user.authentications[kInternal] = internal;
    m_users[user.id] = user;
    m_loggedUser.authentications[kInternal] = internal;
    // The secret is stored before the reply goes out, so that a login made in answer to it is
    // checked against the right digest.
    SetSecret(user.id, kInternal, strAccessToken);
    UsersChanged();
    _OnCreateUserCB(user, LOGIN_OK);
}

void CKeloServerDummy::_DoLogin(const SLoginCredentials& credentials)
{
    const bool bEmail = credentials.strType == kEmail;
    // Offline the second internal token is the user's id; its login proves the user's internal secret.
    const bool bInternal2 = credentials.strType == kInternal2;
    if (bEmail || bInternal2 || credentials.strType == kInternal)
    {
        // Each kind finds its user differently: "email" by the address, "internal" by the internal
        // identifier, and "internal2" takes the identifier as the user id if such a user exists.
        // Finding nobody gives an empty id.
        const std::string strID = bEmail ? FindUserIDByEmail(credentials.strIdentifier)
                                  : bInternal2
                                      ? (m_users.count(credentials.strIdentifier) ? credentials.strIdentifier : "")
                                      : FindUserIDByInternalID(credentials.strIdentifier);
        const char* szKind = bInternal2 ? kInternal : credentials.strType.c_str();
        // The test for an empty id must come first: CheckSecret would otherwise store a digest
        // under an empty user id.
        if (!strID.empty() && !CheckSecret(strID, szKind, credentials.strSecret))
        {
            g_pLogFunc("WARN", "CKeloServerDummy::_DoLogin(): wrong secret: user [%s]", strID.c_str());
            m_loggedUser.id.clear();
            _OnLoginCB(m_loggedUser, LOGIN_UNAUTHORIZED);
            return;
        }
        // When nobody was found this empties the logged user's id, so a failed login also ends the
        // earlier one. The reply is then LOGIN_NOT_JSON, whereas a wrong secret gives
        // LOGIN_UNAUTHORIZED.
        m_loggedUser.id = strID;
    }
    _OnLoginCB(m_loggedUser, m_loggedUser.id.empty() ? LOGIN_NOT_JSON : LOGIN_OK);
}

void CKeloServerDummy::_DoValidateSessionToken()
{
    _OnValidateSessionTokenCB(true, true);
}

void CKeloServerDummy::AnswerGetUserInfo(const std::string& strUserID)
{
    // The finders return an empty id for nobody, so the lookups by e-mail and by full name end in
    // the same "not found" reply as an unknown id. The reply text is a temporary that lives only
    // until the callback returns.
    auto it = strUserID.empty() ? m_users.end() : m_users.find(strUserID);
    if (it == m_users.end())
        _OnGetUserInfoCB(false, "{}", HTTP_NOT_FOUND);
    else
        _OnGetUserInfoCB(true, UserText(it->second).c_str(), HTTP_OK);
}

void CKeloServerDummy::_DoGetUserInfo(const std::string& strUserID)
{
    AnswerGetUserInfo(strUserID);
}

void CKeloServerDummy::_DoGetUserInfoByEmail(const std::string& strEmail)
{
    AnswerGetUserInfo(FindUserIDByEmail(strEmail));
}

void CKeloServerDummy::_DoGetUserInfoByFullName(const std::string& strFullName)
{
    AnswerGetUserInfo(FindUserIDByFullName(strFullName));
}

void CKeloServerDummy::_DoGetLoggedUserInternalToken2()
{
    // Offline the second internal token is the user's id, answered in the back end's reply form.
    CJson::Ptr reply(cJSON_CreateObject());
    // The token handed out is what _DoLogin accepts as the identifier of an "internal2" login:
    // user "8001" gets "8001" and can log in with it and the internal secret.
    cJSON_AddItemToObject(reply.get(), "accessToken", cJSON_CreateString(m_loggedUser.id.c_str()));
    const bool bOk = !m_loggedUser.id.empty();
    _OnGetInternalTokenCB(bOk, CJsonPrinter::Print(reply.get()).c_str(), bOk ? HTTP_OK : HTTP_UNAUTHORIZED);
}

void CKeloServerDummy::_DoChangeUser(const std::string& strUserID, const std::string& strUserJSON)
{
    CJson::Ptr tree = CJson::Parse(strUserJSON);
    if (!IsLoggedIn() || strUserID.empty() || !CJson::IsObject(tree.get()))
    {
        _OnChangeUserCB(false);
        return;
    }
    CUserInfo user;
    LoadUserObject(tree.get(), user);
    // The argument decides which record is replaced, whatever id the JSON carries. Key and record
    // must agree, because after a restart LoadUsers builds the key from the record.
    user.id = strUserID;
    // The ways of logging in change only through the authentication operations.
    auto it = m_users.find(strUserID);
    if (it != m_users.end())
        user.authentications = it->second.authentications;
    m_users[strUserID] = user;
    UsersChanged();
    _OnChangeUserCB(true);
}

void CKeloServerDummy::_DoResetUser()
{
    // Removing nobody still counts as success; the flag only spares the writes. The user's secrets
    // go with the record, while entities and the id counter stay, so the id is not given out
    // again.
    const bool bRemoved = m_users.erase(m_loggedUser.id) != 0;
    if (bRemoved)
    {
        m_secrets.erase(m_loggedUser.id);
        UsersChanged();
        WriteSecrets();
    }
    _OnResetUserCB(true);
}

void CKeloServerDummy::_DoResetAllUsers()
{
    if (m_pUserDefaults)
    {
        // This loop must run before m_users is cleared, since the keys to remove are built from
        // the ids in it. The id counter's key is kept, so later users get fresh ids.
        for (const auto& [strID, user] : m_users)
            m_pUserDefaults->Remove((kUserDefaultsUserPrefix + strID).c_str());
        m_pUserDefaults->Remove(kEntitiesKey);
        m_pUserDefaults->Remove(kSecretsKey);
    }
    m_users.clear();
    m_entities.clear();
    m_secrets.clear();
    UsersChanged();
    _OnResetAllUsersCB(true);
}

void CKeloServerDummy::_DoSendValidationCodeToEmail(const std::string& strEmail, int nKind,
                                                    const std::string& strTemplateName, const std::string& strLanguage)
{
    (void)strEmail;
    (void)nKind;
    (void)strTemplateName;
    (void)strLanguage;
    UsersChanged();
    _OnSendValidationCodeToEmailCB(true, 0);
}

void CKeloServerDummy::SetLoggedUserEmail(const std::string& strEmail)
{
    SUserAuthentication email;
    email.userId = strEmail;
    // m_loggedUser is a copy, not a reference into m_users, so both are changed. The lookups and
    // WriteUsers see only the record in the map.
    m_loggedUser.authentications[kEmail] = email;
    auto it = m_users.find(m_loggedUser.id);
    if (it != m_users.end())
        it->second.authentications[kEmail] = email;
    UsersChanged();
}

void CKeloServerDummy::_DoSetUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                           const std::string& strValidationCode)
{
    (void)strValidationCode;
    if (!HasLoggedUser())
    {
        _OnSetUserEmailAuthCB(false, HTTP_UNAUTHORIZED);
        return;
    }
    SetLoggedUserEmail(strEmail);
    // Secrets are filed under user id and kind, not under the address, so a later change of
    // address does not lose the digest.
    SetSecret(m_loggedUser.id, kEmail, strPassword);
    _OnSetUserEmailAuthCB(true, HTTP_OK);
}

void CKeloServerDummy::_DoChangeUserEmailAuth(const std::string& strEmail, const std::string& strPassword,
                                              const std::string& strNewPassword)
{
    // The login test comes first and keeps CheckSecret from running without a user. The old
    // password must pass before either the address or the digest is touched.
    if (!HasLoggedUser() || !CheckSecret(m_loggedUser.id, kEmail, strPassword))
    {
        _OnChangeUserEmailAuthCB(false, HTTP_UNAUTHORIZED);
        return;
    }
    SetLoggedUserEmail(strEmail);
    SetSecret(m_loggedUser.id, kEmail, strNewPassword);
    _OnChangeUserEmailAuthCB(true, HTTP_OK);
}

void CKeloServerDummy::_DoResetPassword(const std::string& strEmail, const std::string& strNewPassword,
                                        const std::string& strVerificationCode)
{
    // No code is ever sent offline, so there is none to check: the device's owner resets the password.
    (void)strVerificationCode;
    const std::string strID = FindUserIDByEmail(strEmail);
    if (strID.empty())
    {
        _OnResetPasswordCB(false, HTTP_NOT_FOUND);
        return;
    }
    SetSecret(strID, kEmail, strNewPassword);
    _OnResetPasswordCB(true, HTTP_OK);
}

void CKeloServerDummy::_DoChangeUserInternalToken(const std::string& strAccessToken, const std::string& strUserID)
{
    // The count test makes sure that an "internal" entry exists, so that the operator[] below
    // changes it and does not create one.
    if (!HasLoggedUser() || m_loggedUser.authentications.count(kInternal) == 0)
    {
        _OnChangeUserInternalTokenCB(false, HTTP_UNAUTHORIZED);
        return;
    }
    // The identifier given becomes the internal login, as the online service takes it; another user's is refused.
    if (!strUserID.empty())
    {
        // A free identifier or the user's own is accepted; with "abc" held by user "8001", user
        // "8002" gets HTTP_FORBIDDEN before anything has changed. An empty identifier skips this
        // block, and only the secret changes.
        const std::string strHolder = FindUserIDByInternalID(strUserID);
        if (!strHolder.empty() && strHolder != m_loggedUser.id)
        {
            _OnChangeUserInternalTokenCB(false, HTTP_FORBIDDEN);
            return;
        }
        m_loggedUser.authentications[kInternal].userId = strUserID;
        auto it = m_users.find(m_loggedUser.id);
        if (it != m_users.end())
            it->second.authentications[kInternal].userId = strUserID;
        UsersChanged();
    }
    SetSecret(m_loggedUser.id, kInternal, strAccessToken);
    _OnChangeUserInternalTokenCB(true, HTTP_OK);
}

// --- Store hooks ---

CKeloServer::SStoreOperation* CKeloServerDummy::FrontWithError(int nError)
{
    // Used as an argument of the reply callbacks, so the status is in the operation before the
    // callback runs. Despite its name, nError carries successes too, such as HTTP_OK or 201. With
    // no operation at the front the result is null.
    SStoreOperation* pOperation = _GetFrontStoreOperation();
    if (pOperation)
        pOperation->nError = nError;
    return pOperation;
}

bool CKeloServerDummy::CanReach(const std::string& strType) const
{
    // Only creating and reading an entity ask this; changing, deleting, finding and setting
    // permissions require a login even for an open type. That lets the configuration entities be
    // loaded and read before anyone logs in.
    return IsLoggedIn() || IsEntityTypeOpen(strType);
}

void CKeloServerDummy::_DoCreateEntity(bool bVersioned, const std::string& strType, const std::string& strData,
                                       const SEntityAcl& acl)
{
    (void)bVersioned;
    (void)acl;
    if (!CanReach(strType))
    {
        _OnCreateEntityCB(FrontWithError(HTTP_UNAUTHORIZED), false, "");
        return;
    }
    CJson::Ptr tree = CJson::Parse(strData);
    const cJSON* pID = CJson::FindMember(tree.get(), "id");
    if (!CJson::IsObject(tree.get()) || (pID && !CJson::IsString(pID)))
    {
        g_pLogFunc("ERROR", "CKeloServerDummy::_DoCreateEntity(): not an entity object with a text id: type [%s]",
                   strType.c_str());
        _OnCreateEntityCB(FrontWithError(HTTP_BAD_REQUEST), false, "");
        return;
    }
    // A non-empty text id is kept; {} or {"id":""} gets the next number instead, for example
    // "8001". The data is stored as it came, so a generated id stands only beside it until
    // WriteEntities merges it in.
    const std::string strID = (pID && pID->valuestring[0] != '\0') ? std::string(pID->valuestring) : NextID();
    m_bEntitiesChanged = true;
    m_entities.push_back({strType, strID, strData});

    // The reply holds only id and type, not the data; it is how the caller learns a generated id.
    CJson::Ptr reply(cJSON_CreateObject());
    cJSON_AddItemToObject(reply.get(), "id", cJSON_CreateString(strID.c_str()));
    cJSON_AddItemToObject(reply.get(), "entityType", cJSON_CreateString(strType.c_str()));
    _OnCreateEntityCB(FrontWithError(201), true, CJsonPrinter::Print(reply.get()).c_str());
}

void CKeloServerDummy::_DoGetEntity(bool bVersioned, const std::string& strType, const std::string& strID)
{
    (void)bVersioned;
    if (!CanReach(strType))
    {
        _OnGetEntityCB(FrontWithError(HTTP_UNAUTHORIZED), false, "");
        return;
    }
    auto it = FindEntity(strType, strID);
    if (it == m_entities.end())
        _OnGetEntityCB(FrontWithError(HTTP_NOT_FOUND), false, "");
    else
        _OnGetEntityCB(_GetFrontStoreOperation(), true, it->data.c_str());
}

void CKeloServerDummy::_DoChangeEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                                       const std::string& strData)
{
    (void)bVersioned;
    if (!IsLoggedIn())
    {
        _OnChangeEntityCB(FrontWithError(HTTP_UNAUTHORIZED), false, "");
        return;
    }
    auto it = FindEntity(strType, strID);
    if (it == m_entities.end())
    {
        _OnChangeEntityCB(FrontWithError(HTTP_NOT_FOUND), false, "");
        return;
    }
    // Checked before the assignment, so that a bad text leaves the old data in place. The new text
    // replaces the old one as a whole: members missing from it are gone, not merged.
    if (!CJson::IsObject(CJson::Parse(strData).get()))
    {
        g_pLogFunc("ERROR", "CKeloServerDummy::_DoChangeEntity(): not an entity object: type [%s]", strType.c_str());
        _OnChangeEntityCB(FrontWithError(HTTP_BAD_REQUEST), false, "");
        return;
    }
    it->data = strData;
    m_bEntitiesChanged = true;
    _OnChangeEntityCB(FrontWithError(HTTP_OK), true, strData.c_str());
}

void CKeloServerDummy::_DoDeleteEntity(bool bVersioned, const std::string& strType, const std::string& strID,
                                       const std::string& strVersion)
{
    (void)bVersioned;
    (void)strVersion;
    if (!IsLoggedIn())
    {
        _OnDeleteEntityCB(FrontWithError(HTTP_UNAUTHORIZED), false);
        return;
    }
    auto it = FindEntity(strType, strID);
    if (it == m_entities.end())
    {
        _OnDeleteEntityCB(FrontWithError(HTTP_NOT_FOUND), false);
        return;
    }
    m_entities.erase(it);
    m_bEntitiesChanged = true;
    _OnDeleteEntityCB(FrontWithError(HTTP_OK), true);
}

void CKeloServerDummy::_DoDeleteEntityBunch(const std::string& strType, const std::vector<std::string>& ids)
{
    if (!IsLoggedIn())
    {
        _OnDeleteEntityBunchCB(FrontWithError(HTTP_UNAUTHORIZED), false);
        return;
    }
    // Every listed entity that exists is removed; the bunch succeeds when none was missing.
    bool bAllFound = true;
    for (const std::string& strID : ids)
    {
        // Looked up afresh for each id, because erasing invalidates earlier iterators. With "a"
        // and "b" each stored once, the list {"a","b","a"} removes both, yet its third lookup
        // fails and the reply is HTTP_NOT_FOUND. An empty list succeeds.
        auto it = FindEntity(strType, strID);
        if (it == m_entities.end())
        {
            bAllFound = false;
            continue;
        }
        m_entities.erase(it);
        m_bEntitiesChanged = true;
    }
    _OnDeleteEntityBunchCB(FrontWithError(bAllFound ? HTTP_OK : HTTP_NOT_FOUND), bAllFound);
}

void CKeloServerDummy::_DoSetPermissions(bool bVersioned, const std::string& strType, const std::string& strID,
                                         const SEntityAcl& acl, const std::string& strVersion)
{
    // Access lists mean nothing on one device; the entity must exist all the same.
    (void)bVersioned;
    (void)acl;
    (void)strVersion;
    if (!IsLoggedIn())
        _OnSetPermissionsCB(FrontWithError(HTTP_UNAUTHORIZED), false, "");
    else if (FindEntity(strType, strID) == m_entities.end())
        _OnSetPermissionsCB(FrontWithError(HTTP_NOT_FOUND), false, "");
    else
        _OnSetPermissionsCB(FrontWithError(HTTP_OK), true, "{}");
}

void CKeloServerDummy::_DoFindEntities(bool bVersioned, const std::string& strType, const std::string& strQuery,
                                       int nPageIndex, int nPageSize, const std::string& strOrderField,
                                       const std::string& strOrder)
{
    (void)bVersioned;
    (void)nPageIndex;
    (void)nPageSize;
    (void)strOrderField;
    (void)strOrder;
    if (!IsLoggedIn())
    {
        _OnFindEntitiesCB(FrontWithError(HTTP_UNAUTHORIZED), false, "");
        return;
    }
    CJson::Ptr query = CJson::Parse(strQuery);
    m_bEntitiesChanged = true;
    const cJSON* pWantedID = CJson::FindMember(query.get(), "transactionId");
    // Only transactions can be searched: another type is answered as not found, a "transactionId"
    // that is not a text as a bad request.
    if (strType != kTransactionType || (pWantedID && !CJson::IsString(pWantedID)))
    {
        _OnFindEntitiesCB(FrontWithError(strType != kTransactionType ? HTTP_NOT_FOUND : HTTP_BAD_REQUEST), false, "");
        return;
    }
    const cJSON* pWantedProvider = CJson::FindMember(query.get(), "provider");
    // The defaults differ on purpose of the comparison: an entity without a provider counts as 0,
    // a query without one asks for -1. So {"provider":0,"transactionId":"t1"} finds an entity
    // holding only "transactionId":"t1", while the query {"transactionId":"t1"} does not.
    const int nWantedProvider = CJson::IsNumber(pWantedProvider) ? pWantedProvider->valueint : -1;
    const std::string strWantedID = pWantedID ? pWantedID->valuestring : "";

    // The stored texts are joined unparsed into an array, in stored order and without paging. Two
    // matches give "[first,second]"; none gives "[]" with HTTP_NOT_FOUND.
    std::string strResult = "[";
    bool bFound = false;
    for (const SStoredEntity& entity : m_entities)
    {
        CJson::Ptr data = CJson::Parse(entity.data);
        const cJSON* pProvider = CJson::FindMember(data.get(), "provider");
        const int nProvider = CJson::IsNumber(pProvider) ? pProvider->valueint : 0;
        if (nProvider != nWantedProvider || StringMember(data.get(), "transactionId") != strWantedID)
            continue;
        if (bFound)
            strResult += ",";
        strResult += entity.data;
        bFound = true;
    }
    strResult += "]";
    _OnFindEntitiesCB(FrontWithError(bFound ? HTTP_OK : HTTP_NOT_FOUND), bFound, strResult.c_str());
}

void CKeloServerDummy::_DoCountEntities(bool bVersioned, const std::string& strType, const std::string& strQuery)
{
    (void)bVersioned;
    (void)strType;
    (void)strQuery;
    _OnCountEntitiesCB(FrontWithError(HTTP_OK), true, "0");
}

void CKeloServerDummy::_DoGetFile(const std::string& strURL)
{
    (void)strURL;
    _OnGetFileCB(FrontWithError(HTTP_OK), true, "");
}

void CKeloServerDummy::_DoBeginBatch()
{
    // The callback comes first, so that batch mode is off when this hook returns, whatever the
    // callback did to it.
    _OnBeginBatchCB(true, 0);
    // Offline, the operations of a batch are sent and answered one by one.
    _SetBatchMode(false);
}

void CKeloServerDummy::_DoCommitBatch()
{
    // Nothing is left to send, as each operation has already been answered by its own hook; the
    // reply text is therefore empty.
    _OnCommitBatchCB(true, "", 0);
}

void CKeloServerDummy::_DoReservedRequestB(const std::string& strText, const std::vector<std::string>& texts)
{
    (void)strText;
    (void)texts;
    _OnReservedRequestBCB(false);
}

// The metric is dropped, and unlike the other hooks here this one calls no reply callback.
void CKeloServerDummy::_DoSignalMetric(const Metrics::SMetricData& metric)
{
    (void)metric;
}

void CKeloServerDummy::_DoSendMessage(SMessageOperation* pMessage)
{
    // There is nobody to deliver a message to on one device.
    (void)pMessage;
    _OnSendMessageCB(false);
}

// Nothing to do: the store hooks above call their reply callbacks directly, so no reply stream has
// to be taken apart.
void CKeloServerDummy::_OnStoreOperationResponse(SStoreOperation* pOperation, int nStatus, std::stringstream& reply)
{
    (void)pOperation;
    (void)nStatus;
    (void)reply;
}
} // namespace KeloServer
