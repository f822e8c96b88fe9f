/*
 * Builds, stores and checks the record of one duel for the user who was played against. On the
 * playing side Init fills the local fields from the own profile and selected team, and the visitor
 * fields from the info. A report from another client first passes LoadReceived, which tests its
 * shape and cuts its texts, then CheckReceived, which tests recipient and date and drops rewards
 * beyond MaxCoins and MaxPrestige. Those limits come from the loaded design data; without it they
 * are 0. The expiry time is derived from duelTS, which must be set first.
 */
#include "classes/common/data/CDuelReportData.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/PlayerTexts.h"
#include "classes/common/data/RecordPairs.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

using RecordPairs::LoadIntPairs;
using RecordPairs::SaveIntPairs;

namespace
{
constexpr int kCoins = 100;
// Equal to the cap of CDuelDef::ComputePrestigeJackpot; if that cap rose alone, the limit from
// MaxPrestige could be too low.
constexpr int kMaxJackpot = 9999;

// [100, 250] passes; [100], [100, 250, 1] and [100, "250"] do not.
bool IsNumberPair(const cJSON* pPair)
{
    return CJson::IsArray(pPair) && cJSON_GetArraySize(pPair) == 2 && CJson::IsNumber(cJSON_GetArrayItem(pPair, 0)) &&
           CJson::IsNumber(cJSON_GetArrayItem(pPair, 1));
}

// Why a report another client wrote cannot be read; null when it can.
const char* ShapeFault(const cJSON* pReport)
{
    for (const char* szSide : {"localProfile", "localPlayer", "visitorPlayer"})
        if (!CJson::IsObject(CJson::FindMember(pReport, szSide)))
            return szSide;
    // A report may have no rewards member at all, but one malformed pair fails it whole. Amounts
    // are left to CheckReceived, which can drop a single reward.
    const cJSON* pRewards = CJson::FindMember(pReport, "rewards");
    if (pRewards == nullptr)
        return nullptr;
    if (!CJson::IsArray(pRewards))
        return "rewards";
    const cJSON* pPair = nullptr;
    cJSON_ArrayForEach(pPair, pRewards)
    {
        if (!IsNumberPair(pPair))
            return "rewards";
    }
    return nullptr;
}

// Both references may name the same string, as when LoadReceived cuts the id itself; the log then
// shows the shortened id.
void CutText(const std::string& strReport, const char* szName, std::string& strText)
{
    if (GameUtils::CutUtf8(strText, CDuelReportData::kMaxTextBytes, true))
        g_pLogFunc("WARN", "CDuelReportData: report \"%s\": \"%s\" cut to %d bytes", strReport.c_str(), szName,
                   static_cast<int>(CDuelReportData::kMaxTextBytes));
}
} // namespace

void CDuelReportData::TPlayerInfo::Save(CDataSnapshot::CObjectItemHandler& handler) const
{
    handler.SaveProperty("formation", formation.c_str());
    handler.SaveProperty("strategy", strategy.c_str());
    handler.SaveProperty("strategyType", strategyType);
    handler.SaveProperty("qAtk", qAtk);
    handler.SaveProperty("qDef", qDef);
    handler.SaveProperty("qMid", qMid);
}

// Each field is assigned, so a missing member resets an old value; -1 stands for no strategy, as
// in a fresh TPlayerInfo.
void CDuelReportData::TPlayerInfo::Load(const CDataSnapshot::CObjectItemHandler& handler)
{
    handler.LoadProperty("formation", formation, "");
    handler.LoadProperty("strategy", strategy, "");
    handler.LoadProperty("strategyType", strategyType, -1);
    handler.LoadProperty("qAtk", qAtk, 0);
    handler.LoadProperty("qDef", qDef, 0);
    handler.LoadProperty("qMid", qMid, 0);
}

CDuelReportData::TPlayerInfo CDuelReportData::TPlayerInfo::Of(const CTeamData* pTeam, bool bIgnoreTeamModifiers,
                                                              bool bIncludeBench)
{
    TPlayerInfo info;
    if (pTeam == nullptr)
        return info;
    const CTeamData::TLines lines = pTeam->ComputeStrength(bIgnoreTeamModifiers, bIncludeBench);
    // The array runs from the back of the team to the front: 0 is defence, 1 midfield, 2 attack.
    info.qDef = lines[0];
    info.qMid = lines[1];
    info.qAtk = lines[2];
    if (const CFormationDef* pFormation = pTeam->GetFormation())
        info.formation = pFormation->GetName();
    if (const CStrategyDef* pStrategy = pTeam->GetStrategy())
    {
        info.strategy = pStrategy->GetName();
        info.strategyType = pStrategy->GetType();
    }
    return info;
}

CDuelReportData::~CDuelReportData()
{
    CDuelReportData::Unregister();
}

int CDuelReportData::MaxLifeTime()
{
    // In seconds: 259200 is three days (3 x 86400).
    return static_cast<int>(IGameSettings::Get().GetNumber("duelsMaxLifeTime", 259200));
}

int CDuelReportData::GetExpireTime() const
{
    // Another player's time stamp may lie anywhere in the range: the sum is taken wide and kept within it.
    const int64_t nExpire = static_cast<int64_t>(duelTS) + MaxLifeTime();
    // With duelTS 2147483647 and a life of 259200 the sum is 2147742847, which an int cannot hold;
    // the result is 2147483647.
    return static_cast<int>(
        std::clamp<int64_t>(nExpire, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool CDuelReportData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    collected = false;
    revenged = false;
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (const CSharedProfileData* pOwn = pMgr ? pMgr->GetSharedProfile() : nullptr)
    {
        localID = pOwn->GetUserID();
        localNick = pOwn->GetNick();
        localProfile = pOwn->GetTeamProfile();
        localDataID = pOwn->GetEntityID();
    }
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    // A missing manager, world or player ends up as a null team, for which Of returns its
    // defaults.
    localPlayer = TPlayerInfo::Of(pPlayer ? pPlayer->GetSelectedTeamConst() : nullptr, true, true);
    // A plain TInitInfo is accepted too and leaves the visitor fields and duelTS as they are.
    if (const auto* pInfo = dynamic_cast<const TDRDInitInfo*>(&info))
    {
        visitorID = pInfo->visitorID;
        visitorPlayer = pInfo->visitorPlayer;
        localResult = pInfo->localResult;
        visitorResult = pInfo->visitorResult;
        duelTS = pInfo->duelTS;
    }
    // Must follow the assignment of duelTS. The value is in milliseconds and needs a double, as it
    // leaves the int range: 1700000000 seconds become 1700000000000.
    expireAt = static_cast<double>(GetExpireTime()) * 1000.0;
    rewards.clear();
    return IsRegistered();
}

// Writes neither id nor collectedUntold; CDuelMgrData::SaveReportsLocally adds both to the device
// cache.
bool CDuelReportData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("collected", collected);
    handler.SaveProperty("revenged", revenged);
    handler.SaveProperty("localResult", localResult);
    handler.SaveProperty("visitorResult", visitorResult);
    handler.SaveProperty("duelTS", duelTS);
    handler.SaveProperty("localID", localID.c_str());
    handler.SaveProperty("localDataID", localDataID.c_str());
    handler.SaveProperty("visitorID", visitorID.c_str());
    handler.SaveProperty("localNick", localNick.c_str());
    handler.SaveProperty("expireAt", expireAt);
    CDataSnapshot::CObjectItemHandler profile = handler.SaveInnerObject("localProfile");
    localProfile.Save(profile);
    CDataSnapshot::CObjectItemHandler local = handler.SaveInnerObject("localPlayer");
    localPlayer.Save(local);
    CDataSnapshot::CObjectItemHandler visitor = handler.SaveInnerObject("visitorPlayer");
    visitorPlayer.Save(visitor);
    SaveIntPairs(handler, "rewards", rewards);
    return true;
}

bool CDuelReportData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    handler.LoadProperty("collected", collected, false);
    handler.LoadProperty("revenged", revenged, false);
    handler.LoadProperty("localResult", localResult, -1);
    handler.LoadProperty("visitorResult", visitorResult, -1);
    handler.LoadProperty("duelTS", duelTS, -1);
    handler.LoadProperty("id", id, "");
    handler.LoadProperty("localID", localID, "");
    handler.LoadProperty("localDataID", localDataID, "");
    handler.LoadProperty("visitorID", visitorID, "");
    handler.LoadProperty("localNick", localNick, "");
    handler.LoadProperty("expireAt", expireAt, 0.0);
    // A record stored without an expiry gets one from duelTS, loaded above: 1000 and a life of
    // 259200 seconds give 260200000 milliseconds.
    if (expireAt == 0.0)
        expireAt = static_cast<double>(GetExpireTime()) * 1000.0;
    localProfile.Load(handler.LoadInnerObject("localProfile"));
    localPlayer.Load(handler.LoadInnerObject("localPlayer"));
    visitorPlayer.Load(handler.LoadInnerObject("visitorPlayer"));
    LoadIntPairs(handler, "rewards", rewards);
    return IsRegistered();
}

bool CDuelReportData::LoadReceived(CDataSnapshot::CObjectItemHandler& handler)
{
    const cJSON* pReport = handler.GetJSON();
    if (!CJson::IsObject(pReport))
        return false;
    // Tested before loading, because the lenient load below lets bad members fall back to defaults
    // and would hide a missing side.
    if (const char* szFault = ShapeFault(pReport))
    {
        const cJSON* pID = CJson::FindMember(pReport, "id");
        g_pLogFunc("WARN", "CDuelReportData: report \"%s\" skipped: \"%s\" is malformed",
                   CJson::IsString(pID) ? pID->valuestring : "", szFault);
        return false;
    }
    const CKeloException::CLenientScope lenient;
    (void)LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler);
    // The id is cut first because the log lines that follow quote it.
    CutText(id, "id", id);
    // The pointers lead to the members themselves, so the loop cuts in place. A new text field
    // that another client can fill needs an entry here to stay within kMaxTextBytes.
    const std::pair<const char*, std::string*> texts[] = {
        {"localID", &localID},
        {"localDataID", &localDataID},
        {"localNick", &localNick},
        {"visitorID", &visitorID},
        {"localProfile.teamName", &localProfile.teamName},
        {"localPlayer.formation", &localPlayer.formation},
        {"localPlayer.strategy", &localPlayer.strategy},
        {"visitorPlayer.formation", &visitorPlayer.formation},
        {"visitorPlayer.strategy", &visitorPlayer.strategy},
    };
    for (const auto& [szName, pText] : texts)
        CutText(id, szName, *pText);
    (void)PlayerTexts::Cut(localNick, PlayerTexts::kMaxNickChars, ("CDuelReportData: report \"" + id + "\"").c_str(),
                           "\"localNick\"");
    return true;
}

// An upper bound: the best league value and the largest stadium count together even if no player
// has both. A value of 2.5 and 30001 seats give 75002.5, rounded up to 75003.
int CDuelReportData::MaxCoins()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return 0;
    float fValue = 0.0f;
    for (const CLeagueDef* pLeague : pContent->GetLeagueDefs())
        fValue = std::max(fValue, pLeague->GetMTValue());
    int32_t nSeats = 0;
    for (const CBuildingDef* pBuilding : pContent->GetBuildingDefs())
        if (pBuilding->GetType() == CBuildingDef::kStadium)
            for (size_t i = 0; i < pBuilding->GetLevelCount(); ++i)
                nSeats = std::max(nSeats, pBuilding->GetLevelCapacity(static_cast<int>(i)));
    // Limited before the cast, since converting a double beyond the int range is undefined.
    return static_cast<int>(std::min(std::ceil(static_cast<double>(fValue) * nSeats), 2147483647.0));
}

// Takes the largest factor, pot and revenge bonus separately, even from different configurations,
// so the result covers each of them. With a factor of 0.1, a highest prestige of 5000, a minimum
// jackpot of 0.6 and a revenge bonus of 0.5, the pot is 5999.4 (9999 x 0.6), the bet 600, the
// bonus 300 and the result 900.
int CDuelReportData::MaxPrestige()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CDuelDef* pDuel = pContent ? pContent->GetDuelDef() : nullptr;
    if (pDuel == nullptr)
        return 0;
    double fBase = 0.0;
    for (const CPrestigeDef* pPrestige : pContent->GetPrestigeDefs())
        fBase = std::max(fBase, static_cast<double>(pPrestige->GetMax()));
    double fFactor = 0.0;
    double fPot = fBase;
    double fRevenge = 0.0;
    for (const CDuelDef::SDuelConfig& config : pDuel->GetConfigs())
    {
        // Magnitudes are compared, so a negative factor, as for a loss, can raise the maximum too.
        fFactor = std::max({fFactor, std::fabs(static_cast<double>(config.fWinPrestige)),
                            std::fabs(static_cast<double>(config.fDrawPrestige)),
                            std::fabs(static_cast<double>(config.fLosePrestige))});
        fPot = std::max(fPot, kMaxJackpot * static_cast<double>(config.fMinJackpot));
        fRevenge = std::max(fRevenge, static_cast<double>(config.fRevengeBonus));
    }
    const double fBet = std::ceil(fFactor * fPot);
    // The bonus counts at least 1, so even a bet of 0 leaves a limit of 1.
    const double fBonus = std::max(std::ceil(fBet * fRevenge), 1.0);
    return static_cast<int>(std::min(fBet + fBonus, 2147483647.0));
}

// Expects a record already filled by LoadReceived. A wrong recipient or date rejects it whole,
// while a reward out of range is erased and the rest still counts.
bool CDuelReportData::CheckReceived(const std::string& strUserID, int32_t nServerTime)
{
    if (visitorID != strUserID)
    {
        g_pLogFunc("WARN", "CDuelReportData::CheckReceived(): report \"%s\" names another visitor", id.c_str());
        return false;
    }
    // Leaves room for clocks that differ: with 3800 and a server time of 1000000, a duelTS of
    // 1003800 passes and 1003801 fails. Adding as double avoids int overflow.
    const double fAhead = IGameSettings::Get().GetNumber("maxServerTimeDiscrepancy", 3800);
    if (static_cast<double>(duelTS) > static_cast<double>(nServerTime) + fAhead)
    {
        g_pLogFunc("WARN", "CDuelReportData::CheckReceived(): report \"%s\" is dated %d, ahead of the server",
                   id.c_str(), duelTS);
        return false;
    }
    const int nMaxCoins = MaxCoins();
    const int nMaxPrestige = MaxPrestige();
    for (auto it = rewards.begin(); it != rewards.end();)
    {
        const auto [nItem, nAmount] = *it;
        // Coins cannot be negative, while prestige may go either way. With a prestige limit of
        // 900, -900 stays and 901 goes; items of other kinds are dropped whatever their amount.
        const bool bKept = (nItem == kCoins && nAmount >= 0 && nAmount <= nMaxCoins) ||
                           (nItem == CGamePlayerData::kPrestige && nAmount >= -nMaxPrestige && nAmount <= nMaxPrestige);
        if (bKept)
        {
            ++it;
            continue;
        }
        g_pLogFunc("WARN", "CDuelReportData::CheckReceived(): report \"%s\" reward %d x %d dropped", id.c_str(), nItem,
                   nAmount);
        // erase returns the entry after the removed one, so the iterator advances here and not in
        // the loop header.
        it = rewards.erase(it);
    }
    return true;
}
