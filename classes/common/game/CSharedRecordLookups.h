#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CGameObjectData;
class CMPBlackBoardData;
class CSharedProfileData;
class CSharedTeamData;

// The championship manager's reads of other players' public records (shared profile, published team,
// blackboard), each answered through its own latent result and served from a cache of data IDs once fetched.
// A lookup of a kind whose previous one is still pending gets the shared failed result. The records read are kept
// (and freed) by the lookups, so that what they handed out stays valid while they live.
class CSharedRecordLookups
{
public:
    struct TNickEntry
    {
        std::string userID;
        std::string nick;
        int32_t dataID = -1;
    };
    using TTeamMap = std::map<std::string, const CSharedTeamData*>;

    CSharedRecordLookups() = default;
    ~CSharedRecordLookups();
    CSharedRecordLookups(const CSharedRecordLookups&) = delete;
    CSharedRecordLookups& operator=(const CSharedRecordLookups&) = delete;

    TKeloLatentResult<const CSharedProfileData*>* GetSharedProfile(const std::string& strUserID,
                                                                   const std::string& strEntityID);
    TKeloLatentResult<const CSharedProfileData*>* GetSharedProfileByNick(const std::string& strNick);
    TKeloLatentResult<const CSharedTeamData*>* GetSharedTeam(const std::string& strUserID,
                                                             const std::string& strEntityID);
    TKeloLatentResult<const CMPBlackBoardData*>* GetMPBlackBoard(const std::string& strUserID,
                                                                 const std::string& strEntityID);
    TKeloLatentResult<TTeamMap>* GetSharedTeamArray(const std::map<std::string, std::string>& requests);

    // The profile (by IDs or by nick) or blackboard lookup still pending; null when none runs. A caller that
    // would get the failed result may wait for it to end and ask then.
    CKeloLatentResult* GetPendingProfileLookup() { return Pending(m_profileResult); }
    CKeloLatentResult* GetPendingBlackBoardLookup() { return Pending(m_blackboardResult); }

    // The caches learn a record (also from reads made elsewhere, such as a search of rivals).
    void RememberProfile(const CSharedProfileData& profile);
    void RememberBlackBoard(const CMPBlackBoardData& blackboard);

    const std::map<std::string, int32_t>& GetProfileCache() const { return m_profiles; }
    const std::map<std::string, TNickEntry>& GetNickCache() const { return m_nicks; }
    const std::map<std::string, int32_t>& GetTeamCache() const { return m_teams; }
    const std::map<std::string, int32_t>& GetBlackBoardCache() const { return m_blackboards; }

    // The filter of the by-nick search: the universe and the nick, as escaped JSON strings.
    static std::string BuildNickFilter(const std::string& strUniverse, const std::string& strNick);

private:
    template <typename T> static bool Begin(TKeloLatentResult<T>& result);
    static CKeloLatentResult* Pending(CKeloLatentResult& result)
    {
        return result.GetState() == CKeloLatentObject::STATE_PENDING ? &result : nullptr;
    }
    template <typename T> static TKeloLatentResult<T>* Failed();
    template <typename Command, typename T>
    bool AddRead(const std::string& strKey, const std::string& strEntityID, TKeloLatentResult<T>& result,
                 void (CSharedRecordLookups::*method)(CKeloLatentResult*));
    void OnProfileRead(CKeloLatentResult* pCommand);
    void OnNickFound(CKeloLatentResult* pFound);
    void OnTeamRead(CKeloLatentResult* pCommand);
    void OnBlackBoardRead(CKeloLatentResult* pCommand);
    void OnTeamArrayRead(CKeloLatentResult* pCommand);
    void Forget(CKeloLatentResult* pRequest);
    void Keep(const CGameObjectData* pRecord);

    std::map<std::string, int32_t> m_profiles;
    std::map<std::string, TNickEntry> m_nicks;
    std::map<std::string, int32_t> m_teams;
    std::map<std::string, int32_t> m_blackboards;
    TTeamMap m_arrayResults;
    TKeloLatentResult<const CSharedProfileData*> m_profileResult;
    TKeloLatentResult<const CSharedTeamData*> m_teamResult;
    TKeloLatentResult<const CMPBlackBoardData*> m_blackboardResult;
    TKeloLatentResult<TTeamMap> m_teamArrayResult;
    std::vector<std::unique_ptr<const CGameObjectData>> m_records;
    // Requests listened to, so that none calls back after the lookups are gone.
    std::map<CKeloLatentResult*, bool> m_listening;
};
