/*
 * Creates, stores and restores a player's multiplayer blackboard and keeps track of whether it
 * needs saving. Init builds a new record from the logged-in user, the main record and the selected
 * team, while LoadFromSnapshot rebuilds one from storage and fills in a missing random index or
 * expiry. Later changes through the setters, ResetDay and ClaimForOwner raise m_bDirty.
 * SaveToSnapshot leaves that flag alone, so whoever saves the record has to call ClearDirty.
 */
#include "classes/common/data/CMPBlackBoardData.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cstdint>

namespace
{
// Gives an empty string while the data manager or the main record does not exist.
std::string MainGameWorld()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    return pMain ? pMain->GetGameWorld() : std::string();
}
} // namespace

// Falls back to 0 without a randomizer, so 0 may be a drawn index or the fallback.
int32_t CMPBlackBoardData::DrawRandomIndex()
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? pRandom->GetRandomInt(0, 10) : 0;
}

double CMPBlackBoardData::ComputeExpireAt()
{
    // Server seconds become milliseconds before the lifetime is added: 1700000000 s with the
    // default gives 1700000000000 + 1209600000 = 1701209600000. The cast comes first so that the
    // product is computed in double and cannot overflow an integer.
    return static_cast<double>(IGameServerInfo::Get().GetServerTime()) * 1000.0 +
           IGameSettings::Get().GetNumber("blackBoardExpiration", kDefaultExpiration);
}

bool CMPBlackBoardData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_nVersion = 0;
    m_strID = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    m_strGameWorld = MainGameWorld();
    m_strUserId = IGameServerInfo::Get().GetLoggedUserId();
    m_nQuality = 0;
    m_nActiveShield = 0;
    m_nDayReports = 0;
    m_nRandomIndex = DrawRandomIndex();
    m_fExpireAt = ComputeExpireAt();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGamePlayerData* pPlayer = pMgr && pMgr->GetWorldData() ? pMgr->GetWorldData()->GetPlayerData() : nullptr;
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeamConst() : nullptr;
    // A non-null pTeam implies a non-null pPlayer, which makes the GetLevel call valid. If a
    // condition fails, the quality stays at the 0 set above.
    if (pBalance != nullptr && pTeam != nullptr && pPlayer->GetLevel() >= pBalance->GetMinDuelsLvl())
    {
        const CTeamData::TLines lines = pTeam->ComputeStrength(true, false);
        // The quality is the plain sum of the three line strengths, so lines of 50, 60 and 40 give
        // 150.
        m_nQuality = lines[0] + lines[1] + lines[2];
    }
    // The fields were set directly and not through the setters, so a new record starts with
    // nothing marked for saving.
    m_bDirty = false;
    return IsRegistered();
}

bool CMPBlackBoardData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("version", m_nVersion);
    handler.SaveProperty("id", m_strID.c_str());
    handler.SaveProperty("userId", m_strUserId.c_str());
    handler.SaveProperty("universe", m_strGameWorld.c_str());
    handler.SaveProperty("quality", static_cast<int>(m_nQuality));
    handler.SaveProperty("dayReports", static_cast<int>(m_nDayReports));
    handler.SaveProperty("activeShield", static_cast<int>(m_nActiveShield));
    handler.SaveProperty("randomIndex", static_cast<int>(m_nRandomIndex));
    handler.SaveProperty("expireAt", m_fExpireAt);
    return true;
}

bool CMPBlackBoardData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // Other players' records: a mistyped element is logged and skipped, the rest kept.
    const CKeloException::CLenientScope lenient;
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    handler.LoadProperty("version", m_nVersion, 0);
    handler.LoadProperty("id", m_strID, "");
    handler.LoadProperty("userId", m_strUserId, "");
    handler.LoadProperty("universe", m_strGameWorld, "");
    int nValue = 0;
    handler.LoadProperty("quality", nValue, 0);
    m_nQuality = nValue;
    handler.LoadProperty("dayReports", nValue, 0);
    m_nDayReports = nValue;
    handler.LoadProperty("activeShield", nValue, 0);
    m_nActiveShield = nValue;
    // Drawn only for a record stored without one.
    constexpr int kAbsent = INT32_MIN;
    // INT32_MIN stands for a missing key because 0 is a valid index and could not be told apart
    // from one.
    handler.LoadProperty("randomIndex", nValue, kAbsent);
    m_nRandomIndex = nValue == kAbsent ? DrawRandomIndex() : nValue;
    handler.LoadProperty("expireAt", m_fExpireAt, 0.0);
    // An expiry of 0, stored or missing, counts as none and starts a full lifetime from now.
    // Neither this value nor a newly drawn index marks the record dirty.
    if (m_fExpireAt == 0.0)
        m_fExpireAt = ComputeExpireAt();
    return bResult;
}

void CMPBlackBoardData::SetQuality(int32_t nQuality)
{
    m_nQuality = nQuality;
    m_bDirty = true;
}

void CMPBlackBoardData::SetActiveShield(int32_t nUntil)
{
    m_nActiveShield = nUntil;
    m_bDirty = true;
}

// Quality and shield carry over into the new day.
void CMPBlackBoardData::ResetDay()
{
    m_nDayReports = 0;
    m_nRandomIndex = DrawRandomIndex();
    m_fExpireAt = ComputeExpireAt();
    m_bDirty = true;
}

void CMPBlackBoardData::SetUniverse(const std::string& strGameWorld)
{
    m_strGameWorld = strGameWorld;
    m_bDirty = true;
}

// Compares each owner field with the player's own value and rewrites only those that differ, so a
// second call in a row changes nothing. The main record has to exist first: without it
// MainGameWorld gives an empty string, which would replace the stored universe.
void CMPBlackBoardData::ClaimForOwner()
{
    const std::pair<const char*, std::pair<std::string*, std::string>> owned[] = {
        {"id", {&m_strID, IGameServerInfo::Get().GetLoggedUserProperty("mainDataID")}},
        {"userId", {&m_strUserId, IGameServerInfo::Get().GetLoggedUserId()}},
        {"universe", {&m_strGameWorld, MainGameWorld()}},
    };
    for (const auto& [szKey, field] : owned)
    {
        const auto& [pValue, strOwn] = field;
        if (*pValue == strOwn)
            continue;
        // Logged before the assignment, while pValue still holds the foreign value.
        g_pLogFunc("WARN", "CMPBlackBoardData: the player's blackboard held \"%s\" \"%s\": the player's \"%s\" kept",
                   szKey, pValue->c_str(), strOwn.c_str());
        *pValue = strOwn;
        m_bDirty = true;
    }
}
