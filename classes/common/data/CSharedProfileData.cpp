/*
 * Builds, saves and loads a player's public profile. Init gathers the local player's values from
 * the server login, the main record and the player record, while LoadFromSnapshot fills the same
 * fields from stored JSON. SaveToSnapshot and LoadFromSnapshot must agree on every key. The
 * setters raise the dirty flag; Init clears it, and loading leaves it as it was.
 */
#include "classes/common/data/CSharedProfileData.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/PlayerTexts.h"

bool CSharedProfileData::Init(const TInitInfo& info)
{
    // When the base refuses, the fields stay as they are and the caller only learns whether the
    // record is registered.
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    IGameServerInfo& server = IGameServerInfo::Get();
    m_strID = server.GetLoggedUserProperty("mainDataID");
    m_strUserID = server.GetLoggedUserId();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    m_strGameWorld = pMain ? pMain->GetGameWorld() : std::string();
    m_strNick = pMain ? pMain->GetNick() : std::string();
    const CGamePlayerData* pPlayer = pMgr && pMgr->GetWorldData() ? pMgr->GetWorldData()->GetPlayerData() : nullptr;
    // Without a player record the numbers and the club appearance keep their earlier values,
    // whereas a missing main record empties the game world and the nick above.
    if (pPlayer != nullptr)
    {
        m_nLeaguePoints = pPlayer->GetLeaguePoints();
        m_nPrestige = pPlayer->GetPrestige();
        m_nMembers = pPlayer->GetMembers();
        m_nLevel = pPlayer->GetLevel();
        m_nLeagueDefID = pPlayer->GetLeagueDefID();
        m_nLastLeagueTime = pPlayer->GetLeaguePlayedTime();
        m_profile = pPlayer->GetProfile();
    }
    // The fields above are assigned directly rather than through Set, and a flag left from earlier
    // changes is dropped, since the values now mirror the player's records.
    m_bDirty = false;
    return IsRegistered();
}

std::string CSharedProfileData::GetNick() const
{
    // Worked out on each call, so m_strNick itself stays available to GetWholeNick and to saving.
    return PlayerTexts::ShownNick(m_strNick);
}

bool CSharedProfileData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("id", m_strID.c_str());
    handler.SaveProperty("universe", m_strGameWorld.c_str());
    // The stored nick is written, not the shown one, so that a shortened form does not replace it
    // in the snapshot.
    handler.SaveProperty("nick", m_strNick.c_str());
    handler.SaveProperty("userID", m_strUserID.c_str());
    handler.SaveProperty("leaguePoints", static_cast<int>(m_nLeaguePoints));
    handler.SaveProperty("prestige", static_cast<int>(m_nPrestige));
    handler.SaveProperty("members", static_cast<int>(m_nMembers));
    handler.SaveProperty("level", static_cast<int>(m_nLevel));
    handler.SaveProperty("leagueDefID", static_cast<int>(m_nLeagueDefID));
    handler.SaveProperty("lastLeagueTime", static_cast<int>(m_nLastLeagueTime));
    CDataSnapshot::CObjectItemHandler profile = handler.SaveInnerObject("profile");
    m_profile.Save(profile);
    return true;
}

bool CSharedProfileData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // Other players' records: a mistyped element is logged and skipped, the rest kept.
    const CKeloException::CLenientScope lenient;
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    handler.LoadProperty("id", m_strID, "");
    handler.LoadProperty("universe", m_strGameWorld, CGameDataMgr::kDefaultGameWorld);
    handler.LoadProperty("nick", m_strNick, "");
    (void)PlayerTexts::Cut(m_strNick, PlayerTexts::kMaxKeptNickChars, "CSharedProfileData::LoadFromSnapshot()",
                           "the nick");
    handler.LoadProperty("userID", m_strUserID, "");
    const std::pair<const char*, int32_t*> values[] = {
        {"leaguePoints", &m_nLeaguePoints}, {"prestige", &m_nPrestige},
        {"members", &m_nMembers},           {"level", &m_nLevel},
        {"leagueDefID", &m_nLeagueDefID},   {"lastLeagueTime", &m_nLastLeagueTime},
    };
    // Each number goes through a fresh int that starts at 0, so a missing key resets its field
    // instead of keeping the value of an older copy or of the previous key.
    for (const auto& [szKey, pField] : values)
    {
        int nValue = 0;
        handler.LoadProperty(szKey, nValue, 0);
        *pField = nValue;
    }
    // Reset first because the record may be loaded over an older one: without a "profile" object
    // the old club appearance would otherwise remain.
    m_profile = TTeamProfile();
    CDataSnapshot::CObjectItemHandler profile = handler.LoadInnerObject("profile");
    if (profile.HasJSON())
        m_profile.Load(profile);
    return bResult;
}
