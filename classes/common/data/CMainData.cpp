/*
 * Builds, saves, restores and tears down the player's root record. A new game goes through Init,
 * which creates the world and mailbox children, while a stored one goes through LoadFromSnapshot,
 * which creates the same children and fills them from the snapshot. The data ID counter is
 * restored before the children are created, because starting a mailbox draws from it. The record
 * owns both children and the listed transactions, and Unregister frees them. Flags and numbers
 * without a field of their own live in two name and value lists served by the small templates
 * below.
 */
#include "classes/common/data/CMainData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CTransactionData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>
#include <cctype>

namespace
{
// Replaces the value of the first entry with this name or appends a new one, so names stay unique
// and keep the order of first use. The search is linear.
template <typename Value>
void SetProp(std::vector<std::pair<std::string, Value>>& props, const std::string& strName, Value value)
{
    for (auto& prop : props)
    {
        if (prop.first == strName)
        {
            prop.second = value;
            return;
        }
    }
    props.emplace_back(strName, value);
}

// A name that was never set gives Value(), which is false or 0, so callers can't tell it from a
// stored false or 0.
template <typename Value>
Value GetProp(const std::vector<std::pair<std::string, Value>>& props, const std::string& strName)
{
    for (const auto& prop : props)
        if (prop.first == strName)
            return prop.second;
    return Value();
}

// Writes the list as an array of objects with "name" and "value", the layout LoadProps reads back
// in the same order.
template <typename Value>
void SaveProps(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
               const std::vector<std::pair<std::string, Value>>& props)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const auto& prop : props)
    {
        CDataSnapshot::CObjectItemHandler entry = array.SaveInnerObject();
        entry.SaveProperty("name", prop.first.c_str());
        entry.SaveProperty("value", prop.second);
    }
}

// Empties the list before looking for the array, so a snapshot without it leaves no old entries
// behind. Entries are appended without a check for repeated names; GetProp and SetProp would then
// use the first one.
template <typename Value>
void LoadProps(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
               std::vector<std::pair<std::string, Value>>& props)
{
    props.clear();
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    if (!array.HasJSON())
        return;
    for (int i = 0; i < array.Length(); ++i)
    {
        CDataSnapshot::CObjectItemHandler entry = array.LoadInnerObject(i);
        std::pair<std::string, Value> prop;
        entry.LoadProperty("name", prop.first, "");
        entry.LoadProperty("value", prop.second, Value());
        props.push_back(prop);
    }
}
} // namespace

// Only the totals are stored. The start and length of the running session are left out, so they
// don't survive a restart.
bool CMainData::SGameStats::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    handler.SaveProperty("totalSessionLength", static_cast<int>(nTotalSessionLength));
    handler.SaveProperty("numSessionsStarted", static_cast<int>(nSessionsStarted));
    handler.SaveProperty("numSessionsFinished", static_cast<int>(nSessionsFinished));
    return true;
}

// Goes through one int because the snapshot stores these values as int; a missing property counts
// as 0. The running session's fields are not touched.
bool CMainData::SGameStats::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!handler.HasJSON())
        return false;
    int nValue = 0;
    handler.LoadProperty("totalSessionLength", nValue, 0);
    nTotalSessionLength = nValue;
    handler.LoadProperty("numSessionsStarted", nValue, 0);
    nSessionsStarted = nValue;
    handler.LoadProperty("numSessionsFinished", nValue, 0);
    nSessionsFinished = nValue;
    return true;
}

void CMainData::SGameStats::Reset()
{
    nTotalSessionLength = 0;
    nCurrentSessionStart = 0;
    nSessionsStarted = 0;
    nSessionsFinished = 0;
}

CMainData::~CMainData()
{
    CMainData::Unregister();
}

std::string CMainData::MakeGuestNick()
{
    // 10 digits, 26 small and 26 capital letters make 62 characters, so 61 is the last valid
    // index. Without a randomizer each pick is index 0 and the nick becomes "Guest-00000000".
    static const char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string strNick = "Guest-";
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    for (int i = 0; i < 8; ++i)
        strNick += kCharacters[pRandom ? pRandom->GetRandomInt(0, 61) : 0];
    return strNick;
}

// Sets up a new game. The result is whether the record is registered, not whether the init info
// had the right type.
bool CMainData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // Info of another type is logged but doesn't stop the start; the game world then stays an
    // empty string.
    const auto* pInfo = dynamic_cast<const TMainDataInitInfo*>(&info);
    if (pInfo == nullptr)
        g_pLogFunc("ERROR", "CMainData::Init(): wrong init info: no game world");
    m_bSaving = false;
    m_bNickChanged = false;
    m_bInitialGems = false;
    SetBoolProp("purchasesChecked", false);
    SetBoolProp("somePurchaseDone", false);
    SetBoolProp("nonBuyersPopupShown", false);
    SetIntProp("starterPackExpiration", 0);
    m_nLastNewShown = 0;
    m_pWorldData = new CGameWorldData();
    (void)m_pWorldData->Init(TInitInfo(-1, false));
    // The new city's quests count what the new game already holds (its cards, its trophies).
    if (CCityData* pCity = m_pWorldData->GetCityData(); pCity != nullptr && pCity->GetQuestMgrData() != nullptr)
        pCity->GetQuestMgrData()->RefreshQuests();
    m_strNick = MakeGuestNick();
    delete m_pMailMgrData;
    m_pMailMgrData = new CMailMgrData();
    (void)m_pMailMgrData->Init(TInitInfo(-1, false));
    m_strGameWorld = pInfo ? pInfo->universe : std::string();
    return IsRegistered();
}

// Resets the pointers and empties the list after deleting, so a second call finds nothing left to
// free.
void CMainData::DeleteChildren()
{
    delete m_pWorldData;
    m_pWorldData = nullptr;
    delete m_pMailMgrData;
    m_pMailMgrData = nullptr;
    for (CTransactionData* pTransaction : m_recentTransactions)
        delete pTransaction;
    m_recentTransactions.clear();
}

// Does nothing on a record that isn't registered. The children are freed before the base class
// unregisters the record.
void CMainData::Unregister()
{
    if (!IsRegistered())
        return;
    m_gameStats.Reset();
    DeleteChildren();
    CGameObjectData::Unregister();
}

bool CMainData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Lets code called while the nested records are written see IsSaving() as true. The flag is
    // mutable because saving is const.
    m_bSaving = true;
    handler.SaveProperty("universe", m_strGameWorld.c_str());
    handler.SaveProperty("nextDataID", static_cast<int>(m_nNextDataID));
    handler.SaveProperty("nick", m_strNick.c_str());
    handler.SaveProperty("nickOriginal", m_strNickOriginal.c_str());
    handler.SaveProperty("nickChanged", m_bNickChanged);
    handler.SaveProperty("chatBlocked", m_bChatBlocked);
    handler.SaveProperty("initialGems", m_bInitialGems);
    handler.SaveProperty("gameStats", m_gameStats);
    if (m_pWorldData != nullptr)
        handler.SaveProperty("worldData", *m_pWorldData);
    handler.SaveProperty("lastNewShown", static_cast<int>(m_nLastNewShown));
    CDataSnapshot::CArrayItemHandler transactions = handler.SaveInnerArray("recentTransactions");
    for (const CTransactionData* pTransaction : m_recentTransactions)
    {
        CDataSnapshot::CObjectItemHandler element = transactions.SaveInnerObject();
        (void)pTransaction->SaveToSnapshot(element);
    }
    if (m_pMailMgrData != nullptr)
        handler.SaveProperty("mailMgr", *m_pMailMgrData);
    CDataSnapshot::CArrayItemHandler blocked = handler.SaveInnerArray("blockedUsers");
    for (const SBlockedUser& user : m_blockedUsers)
    {
        CDataSnapshot::CObjectItemHandler element = blocked.SaveInnerObject();
        element.SaveProperty("userID", user.strUserID.c_str());
        element.SaveProperty("nick", user.strNick.c_str());
    }
    SaveProps(handler, "bProps", m_boolProps);
    SaveProps(handler, "iProps", m_intProps);
    m_bSaving = false;
    return true;
}

bool CMainData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    m_bSaving = false;
    handler.LoadProperty("universe", m_strGameWorld, "international00");
    // Shared by the numbers read below, each copied out before the next load overwrites it.
    int nValue = 0;
    handler.LoadProperty("nextDataID", nValue, 0);
    m_nNextDataID = nValue;
    handler.LoadProperty("nick", m_strNick, "");
    handler.LoadProperty("nickOriginal", m_strNickOriginal, "");
    handler.LoadProperty("nickChanged", m_bNickChanged, false);
    handler.LoadProperty("chatBlocked", m_bChatBlocked, false);
    handler.LoadProperty("initialGems", m_bInitialGems, false);
    // Stats that can't be loaded are set to zero instead of keeping values from earlier play.
    if (!handler.LoadProperty("gameStats", m_gameStats))
        m_gameStats.Reset();
    m_pWorldData = new CGameWorldData();
    CDataSnapshot::CObjectItemHandler world = handler.LoadInnerObject("worldData");
    (void)m_pWorldData->LoadFromSnapshot(world);
    handler.LoadProperty("lastNewShown", nValue, 0);
    m_nLastNewShown = nValue;
    // Runs once the world is loaded but before the transactions, mailbox, blocked users and named
    // properties are read, so it can't count on their stored values.
    if (CCityData* pCity = m_pWorldData->GetCityData())
        pCity->AfterLoad();
    CDataSnapshot::CArrayItemHandler transactions = handler.LoadInnerArray("recentTransactions");
    if (transactions.HasJSON())
    {
        for (int i = 0; i < transactions.Length(); ++i)
        {
            auto* pTransaction = new CTransactionData();
            CDataSnapshot::CObjectItemHandler element = transactions.LoadInnerObject(i);
            (void)pTransaction->LoadFromSnapshot(element);
            m_recentTransactions.push_back(pTransaction);
        }
    }
    m_pMailMgrData = new CMailMgrData();
    // A stored mailbox takes back its own data ID: the one its start took is given back.
    const int32_t nNextDataID = m_nNextDataID;
    (void)m_pMailMgrData->Init(TInitInfo(-1, false));
    CDataSnapshot::CObjectItemHandler mail = handler.LoadInnerObject("mailMgr");
    if (mail.HasJSON())
    {
        // With a stored counter of 41, the mailbox started above takes 42; the counter goes back
        // to 41 before the mailbox loads its own ID. Without a stored mailbox this is skipped, and
        // the new one keeps 42.
        m_nNextDataID = nNextDataID;
        (void)m_pMailMgrData->LoadFromSnapshot(mail);
    }
    m_blockedUsers.clear();
    CDataSnapshot::CArrayItemHandler blocked = handler.LoadInnerArray("blockedUsers");
    if (blocked.HasJSON())
    {
        for (int i = 0; i < blocked.Length(); ++i)
        {
            CDataSnapshot::CObjectItemHandler element = blocked.LoadInnerObject(i);
            SBlockedUser user;
            element.LoadProperty("userID", user.strUserID, "");
            element.LoadProperty("nick", user.strNick, "");
            m_blockedUsers.push_back(user);
        }
    }
    LoadProps(handler, "bProps", m_boolProps);
    LoadProps(handler, "iProps", m_intProps);
    return bResult;
}

// Keeps two forms: "AnnaB" is stored as "annab" for GetLowerCaseNick and as typed for GetNick.
// Listeners run before the changed flag is stored, so IsNickChanged still gives the old value
// during the event.
void CMainData::SetNick(const std::string& strNick, bool bChanged)
{
    m_strNick = strNick;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(m_strNick.begin(), m_strNick.end(), m_strNick.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    m_strNickOriginal = strNick;
    OnNickChanged.Fire(this);
    m_bNickChanged = bChanged;
}

// Either match is enough. With u1/bob on the list, u2/bob counts as blocked too. Nicks are
// compared with their case.
bool CMainData::IsUserBlocked(const std::string& strUserID, const std::string& strNick) const
{
    return std::any_of(m_blockedUsers.begin(), m_blockedUsers.end(),
                       [&](const SBlockedUser& user)
                       { return user.strUserID == strUserID || user.strNick == strNick; });
}

// Both the id and the provider must match. The transaction is deleted, so pointers to it taken
// from GetRecentTransactions become invalid.
bool CMainData::RemoveRecentTransaction(const std::string& strTransactionID, int32_t nProvider)
{
    auto it = std::find_if(m_recentTransactions.begin(), m_recentTransactions.end(),
                           [&](const CTransactionData* p)
                           { return p->GetTransactionID() == strTransactionID && p->GetProvider() == nProvider; });
    if (it == m_recentTransactions.end())
        return false;
    delete *it;
    m_recentTransactions.erase(it);
    return true;
}

// Adds nothing when the id or the nick is already listed: after u1/bob, adding u2/bob leaves the
// list as it is.
void CMainData::AddBlockedUser(const std::string& strUserID, const std::string& strNick)
{
    if (!IsUserBlocked(strUserID, strNick))
        m_blockedUsers.push_back({strUserID, strNick});
}

// Removes only the first entry that matches by id or nick. With u1/bob and u3/carl listed,
// removing u1/carl drops u1/bob and keeps u3/carl.
void CMainData::RemoveBlockedUser(const std::string& strUserID, const std::string& strNick)
{
    auto it =
        std::find_if(m_blockedUsers.begin(), m_blockedUsers.end(),
                     [&](const SBlockedUser& user) { return user.strUserID == strUserID || user.strNick == strNick; });
    if (it != m_blockedUsers.end())
        m_blockedUsers.erase(it);
}

void CMainData::SetBoolProp(const std::string& strName, bool bValue)
{
    SetProp(m_boolProps, strName, bValue);
}

bool CMainData::GetBoolProp(const std::string& strName) const
{
    return GetProp(m_boolProps, strName);
}

void CMainData::SetIntProp(const std::string& strName, int32_t nValue)
{
    SetProp(m_intProps, strName, nValue);
}

int32_t CMainData::GetIntProp(const std::string& strName) const
{
    return GetProp(m_intProps, strName);
}

// Counts the session as started right away, so one that never reaches EndSessionStats shows up as
// a gap between the started and finished counts.
void CMainData::StartSessionStats(int32_t nNow)
{
    m_gameStats.nCurrentSessionStart = nNow;
    m_gameStats.nCurrentSessionLength = 0;
    ++m_gameStats.nSessionsStarted;
}

// Needs StartSessionStats first, since the length is measured from the stored start: a start of
// 1000 and an end of 1600 add 600 to the total. The start is kept, so a second call would add the
// time from 1000 again.
void CMainData::EndSessionStats(int32_t nNow)
{
    m_gameStats.nCurrentSessionLength = nNow - m_gameStats.nCurrentSessionStart;
    m_gameStats.nTotalSessionLength += m_gameStats.nCurrentSessionLength;
    ++m_gameStats.nSessionsFinished;
}
