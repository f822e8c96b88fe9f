#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"

#include <string>
#include <utility>
#include <vector>

class CGameWorldData;
class CMailMgrData;
class CTransactionData;

// The root of the player's persistent state, saved locally and as the "mainData" entity: the player's nick and
// game world, the counter that gives every new record of the player its data ID, the world record, the mail
// manager record, play statistics, recent purchases, blocked users and open-ended named flags and numbers.
class CMainData : public CGameObjectData
{
public:
    // Play statistics, saved as the nested object "gameStats".
    struct SGameStats : public IStorableObject
    {
        int32_t nTotalSessionLength = 0;
        int32_t nCurrentSessionLength = 0;
        int32_t nCurrentSessionStart = 0;
        int32_t nSessionsStarted = 0;
        int32_t nSessionsFinished = 0;

        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
        using IStorableObject::LoadFromSnapshot;
        // Every field but the current play length.
        void Reset();
    };

    struct TMainDataInitInfo : public CGameObjectData::TInitInfo
    {
        // The game world the player plays in.
        std::string universe;
    };

    struct SBlockedUser
    {
        std::string strUserID;
        std::string strNick;
    };

    CMainData() = default;
    ~CMainData() override;

    int GetObjType() const override { return 100; }
    const char* GetStorageKey() const override { return "MAIN_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TMainDataInitInfo.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // Increments the next data ID and returns it.
    int32_t GetNewDataID() { return ++m_nNextDataID; }
    void RaiseDataID(int32_t nID)
    {
        if (nID > m_nNextDataID)
            m_nNextDataID = nID;
    }
    int32_t GetNextDataID() const { return m_nNextDataID; }

    CGameWorldData* GetWorldData() const { return m_pWorldData; }
    CMailMgrData* GetMailMgrData() const { return m_pMailMgrData; }
    const std::vector<CTransactionData*>& GetRecentTransactions() const { return m_recentTransactions; }
    // The record takes ownership of the transaction.
    void AddRecentTransaction(CTransactionData* pTransaction) { m_recentTransactions.push_back(pTransaction); }
    // Deletes the first transaction of the id and provider; false when none matches.
    bool RemoveRecentTransaction(const std::string& strTransactionID, int32_t nProvider);

    // The typed nick when there is one, else the lower-case nick.
    const std::string& GetNick() const { return m_strNickOriginal.empty() ? m_strNick : m_strNickOriginal; }
    const std::string& GetLowerCaseNick() const { return m_strNick; }
    void SetNick(const std::string& strNick, bool bChanged);
    bool IsNickChanged() const { return m_bNickChanged; }

    // The game world (universe) the player plays in, stored as "universe".
    const std::string& GetGameWorld() const { return m_strGameWorld; }
    void SetGameWorld(const std::string& strGameWorld) { m_strGameWorld = strGameWorld; }

    bool IsChatBlocked() const { return m_bChatBlocked; }
    void SetChatBlocked(bool bBlocked) { m_bChatBlocked = bBlocked; }
    bool GetInitialGems() const { return m_bInitialGems; }
    void SetInitialGems(bool bGiven) { m_bInitialGems = bGiven; }
    int32_t GetLastNewShown() const { return m_nLastNewShown; }
    void SetLastNewShown(int32_t nNew) { m_nLastNewShown = nNew; }
    bool IsSaving() const { return m_bSaving; }

    bool IsUserBlocked(const std::string& strUserID, const std::string& strNick) const;
    void AddBlockedUser(const std::string& strUserID, const std::string& strNick);
    void RemoveBlockedUser(const std::string& strUserID, const std::string& strNick);
    const std::vector<SBlockedUser>& GetBlockedUsers() const { return m_blockedUsers; }

    void SetBoolProp(const std::string& strName, bool bValue);
    bool GetBoolProp(const std::string& strName) const;
    void SetIntProp(const std::string& strName, int32_t nValue);
    int32_t GetIntProp(const std::string& strName) const;
    const std::vector<std::pair<std::string, bool>>& GetBoolProps() const { return m_boolProps; }
    const std::vector<std::pair<std::string, int32_t>>& GetIntProps() const { return m_intProps; }

    const SGameStats& GetGameStats() const { return m_gameStats; }
    void StartSessionStats(int32_t nNow);
    void EndSessionStats(int32_t nNow);

    // "Guest-" and 8 letters and digits from the game's random numbers.
    static std::string MakeGuestNick();

    // Fired by SetNick with the record.
    TEvent<CMainData*> OnNickChanged;

private:
    void DeleteChildren();

    CGameWorldData* m_pWorldData = nullptr;
    CMailMgrData* m_pMailMgrData = nullptr;
    SGameStats m_gameStats;
    bool m_bInitialGems = false;
    std::string m_strNick;
    std::string m_strNickOriginal;
    bool m_bNickChanged = false;
    std::string m_strGameWorld;
    bool m_bChatBlocked = false;
    std::vector<CTransactionData*> m_recentTransactions;
    std::vector<std::pair<std::string, bool>> m_boolProps;
    std::vector<std::pair<std::string, int32_t>> m_intProps;
    std::vector<SBlockedUser> m_blockedUsers;
    int32_t m_nLastNewShown = 0;
    int32_t m_nNextDataID = 0;
    mutable bool m_bSaving = false;
};
