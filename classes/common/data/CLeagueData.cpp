/*
 * Runs one league: its members, the fixed schedule, the results and the prizes. A league is filled
 * either by InitNewLeague or from a snapshot, which must pass CheckSnapshot before it is loaded.
 * Members join through AddPlayer in state 0; a full division moves to state 1, and 2 marks the
 * end. Refresh works through the matches that are due: those between bots are settled at once, the
 * others wait in a queue that Update works off one at a time through ms_fnMatchPlayer. Table and
 * standings follow from the results, and GiveEndRewards pays out when all is over.
 */
#include "classes/common/data/CLeagueData.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <numeric>
#include <set>

TEvent<CLeagueData*> CLeagueData::OnLeagueJoined;
TEvent<CLeagueData*> CLeagueData::OnLeagueFinished;
CLeagueData::TMatchPlayer CLeagueData::ms_fnMatchPlayer;

namespace
{
// Each text lists the rivals of row 0 day by day, then those of row 1, and so on. The pairs are
// mutual: with four members row 0 meets 1, 2, 3 and row 1 meets 0, 3, 2, so they name each other
// on day 0. TableAtDay counts the home and the away match of a pair on the same day and depends on
// this.
const char* const kSchedule4 = "1,2,3,0,3,2,3,0,1,2,1,0";
const char* const kSchedule6 = "1,2,3,4,5,0,5,4,2,3,3,0,5,1,4,2,4,0,5,1,5,3,1,0,2,4,1,2,3,0";
const char* const kSchedule8 = "1,2,3,4,5,6,7,0,3,5,2,4,7,6,3,0,6,1,7,5,4,2,1,0,7,6,4,5,5,6,7,0,1,3,2,4,7,1,6,0,2,"
                               "3,7,4,2,5,3,0,1,6,5,4,3,2,1,0";
// Fourteen days in milliseconds, counted from the start of the league.
constexpr double kDefaultExpiration = 1209600000.0;

using RecordLookup::LocalPlayer;
using RecordLookup::Now;

std::string LocalUser()
{
    return IGameServerInfo::Get().GetLoggedUserId();
}

int Random(int nMin, int nMax)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? pRandom->GetRandomInt(nMin, nMax) : nMin;
}

bool IsValidSize(int n)
{
    // Only these sizes have a schedule text of their own.
    return n == 4 || n == 6 || n == 8;
}
} // namespace

// ---- Result text ----

std::string CLeagueData::TLeagueResult::ToString() const
{
    // The order is the one Parse reads. A 2 to 1 that was played but not simulated becomes
    // "2,1,1,0".
    return std::to_string(homeGoals) + "," + std::to_string(awayGoals) + "," + (played ? "1" : "0") + "," +
           (simulated ? "1" : "0");
}

CLeagueData::TLeagueResult CLeagueData::TLeagueResult::Parse(const std::string& strText)
{
    const std::vector<std::string> parts = GameUtils::Split(strText, ',');
    TLeagueResult result;
    // A text that ends early leaves its flags unset, so "2,1" is read as a result not yet played.
    // Both "1" and "true" count as set.
    const auto flag = [&parts](size_t i) { return i < parts.size() && (parts[i] == "true" || parts[i] == "1"); };
    result.homeGoals = parts.size() > 0 ? GameUtils::ToInt(parts[0]) : 0;
    result.awayGoals = parts.size() > 1 ? GameUtils::ToInt(parts[1]) : 0;
    result.played = flag(2);
    result.simulated = flag(3);
    return result;
}

CLeagueData::TLeaguePlayer::TLeaguePlayer()
    : shield(TTeamProfile::kDefaultShieldLayers), tN(IGameLocalization::Get().Localize("##IDS_NO_TEAM##")), pNc("-")
{
}

// ---- Record ----

CLeagueData::CLeagueData()
{
    // Loaded into the shared transient universe under the data ID another client gave it.
    SetReplaceable(true);
}

CLeagueData::~CLeagueData()
{
    *m_pAlive = false;
    CLeagueData::Unregister();
    // Bot teams are still here only if a refresh was cut short; FinishRefresh deletes and clears
    // them otherwise.
    for (CTeamData* pTeam : m_temporaryTeams)
        delete pTeam;
}

bool CLeagueData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return false;
    // The tables are not usable until InitNewLeague or LoadChecked has filled them and set this
    // flag.
    m_bReady = false;
    const auto* pInfo = dynamic_cast<const TLeagueDataInitInfo*>(&info);
    m_strUniverse = pInfo ? pInfo->universe : std::string();
    return true;
}

void CLeagueData::Unregister()
{
    // The update hook goes first, so that no Update reaches a league on its way out. The base
    // class is called only while registered, which lets the destructor run this again after an
    // explicit call.
    if (CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr())
        pTime->RemoveUpdatableObj(this);
    if (IsRegistered())
        CGameObjectData::Unregister();
    m_refreshResult.Reset();
}

int CLeagueData::GetNumPlayers() const
{
    // In state 0 the full size of the division counts, so that the tables have room for members
    // yet to come. An open league of six with two members gives 6 here, while m_nNumPlayers is 2.
    if (m_nState != 0)
        return m_nNumPlayers;
    const CLeagueDef* pDef = GetLeagueDef();
    return pDef ? pDef->GetNumPlayers() : 0;
}

bool CLeagueData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_strUniverse.c_str());
    handler.SaveProperty("version", static_cast<int>(m_nVersion));
    handler.SaveProperty("numPlayers", static_cast<int>(m_nNumPlayers));
    handler.SaveProperty("day", static_cast<int>(m_nDay));
    handler.SaveProperty("creation", static_cast<int>(m_nCreation));
    handler.SaveProperty("utc", static_cast<int>(m_nUtc));
    handler.SaveProperty("start", static_cast<int>(m_nStart));
    handler.SaveProperty("average", static_cast<int>(m_nAverage));
    handler.SaveProperty("creator", m_strCreator.c_str());
    handler.SaveProperty("state", static_cast<int>(m_nState));
    handler.SaveProperty("permissions", m_bPermissions);
    handler.SaveProperty("expireAt", m_fExpireAt);
    // Players and strikes are stored for the taken rows only. Results and hours go out with all
    // their rows, and CheckSnapshot asks for the same: numPlayers rows here, the whole division
    // there.
    const int nTaken = std::min<int>(m_nNumPlayers, static_cast<int>(m_players.size()));
    CDataSnapshot::CArrayItemHandler players = handler.SaveInnerArray("players");
    for (int i = 0; i < nTaken; ++i)
    {
        const TLeaguePlayer& player = m_players[i];
        CDataSnapshot::CObjectItemHandler row = players.SaveInnerObject();
        row.SaveProperty("pId", player.pId.c_str());
        row.SaveProperty("dId", player.dId.c_str());
        row.SaveProperty("pNc", player.pNc.c_str());
        row.SaveProperty("tN", player.tN.c_str());
        row.SaveProperty("lvl", static_cast<int>(player.lvl));
        // LoadRow needs this count to know how many "sItem" keys to look for.
        row.SaveProperty("sN", static_cast<int>(player.shield.size()));
        for (size_t k = 0; k < player.shield.size(); ++k)
        {
            CDataSnapshot::CObjectItemHandler item = row.SaveInnerObject(("sItem" + std::to_string(k)).c_str());
            player.shield[k].Save(item);
        }
        CDataSnapshot::CObjectItemHandler shirt = row.SaveInnerObject("srtItem0");
        player.shirt.Save(shirt);
    }
    CDataSnapshot::CArrayItemHandler strikes = handler.SaveInnerArray("strikes");
    for (int i = 0; i < nTaken && i < static_cast<int>(m_strikes.size()); ++i)
        strikes.SaveInnerObject(m_strikes[i].Save());
    CDataSnapshot::CArrayItemHandler exited = handler.SaveInnerArray("exited");
    for (bool bExited : m_exited)
        exited.SaveElement(bExited);
    CDataSnapshot::CArrayItemHandler results = handler.SaveInnerArray("results");
    for (const auto& line : m_results)
    {
        CDataSnapshot::CArrayItemHandler row = results.SaveInnerArray();
        for (const TLeagueResult& result : line)
            row.SaveInnerObject().SaveProperty("r", result.ToString().c_str());
    }
    CDataSnapshot::CArrayItemHandler hours = handler.SaveInnerArray("hours");
    for (const auto& line : m_hours)
    {
        CDataSnapshot::CArrayItemHandler row = hours.SaveInnerArray();
        for (int32_t nTime : line)
            row.SaveElement(static_cast<int>(nTime));
    }
    CDataSnapshot::CArrayItemHandler utcs = handler.SaveInnerArray("utcs");
    for (int32_t nUtc : m_utcs)
        utcs.SaveElement(static_cast<int>(nUtc));
    CDataSnapshot::CArrayItemHandler rewards = handler.SaveInnerArray("rewards");
    for (const auto& reward : m_rewards)
    {
        CDataSnapshot::CArrayItemHandler pair = rewards.SaveInnerArray();
        pair.SaveElement(static_cast<int>(reward.first));
        pair.SaveElement(static_cast<int>(reward.second));
    }
    return true;
}

bool CLeagueData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // The definition ID is read straight from the JSON, because the base class has not loaded it
    // yet and the check needs the size of the division. Since the check comes before any member is
    // set, a refused league leaves the object as it was.
    const cJSON* pJson = handler.GetJSON();
    int nDefID = -1;
    if (pJson != nullptr && cJSON_IsNumber(cJSON_GetObjectItemCaseSensitive(pJson, "defID")))
        nDefID = cJSON_GetObjectItemCaseSensitive(pJson, "defID")->valueint;
    std::string strError;
    if (!CheckSnapshot(pJson, CGameContentMgr::FindDef<CLeagueDef>(nDefID), strError))
    {
        g_pLogFunc("ERROR", "CLeagueData::LoadFromSnapshot(): league refused: %s", strError.c_str());
        return false;
    }
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    LoadChecked(handler);
    return true;
}

void CLeagueData::LoadChecked(CDataSnapshot::CObjectItemHandler& handler)
{
    // Relies on CheckSnapshot having passed: the loop over the taken rows indexes tables of the
    // division's size without a test of its own. The order counts too. State and member count must
    // be in place before GetNumPlayers is asked for the size, and results and hours before the
    // totals and bounds are computed from them.
    ResetTables();
    int nValue = 0;
    handler.LoadProperty("universe", m_strUniverse, CGameDataMgr::kDefaultGameWorld);
    const struct
    {
        const char* szKey;
        int32_t* pValue;
    } numbers[] = {
        {"version", &m_nVersion}, {"numPlayers", &m_nNumPlayers}, {"day", &m_nDay},         {"creation", &m_nCreation},
        {"utc", &m_nUtc},         {"start", &m_nStart},           {"average", &m_nAverage}, {"state", &m_nState}};
    for (const auto& number : numbers)
    {
        handler.LoadProperty(number.szKey, nValue, 0);
        *number.pValue = nValue;
    }
    handler.LoadProperty("creator", m_strCreator, "");
    handler.LoadProperty("id", m_strId, "");
    handler.LoadProperty("permissions", m_bPermissions, true);
    handler.LoadProperty("expireAt", m_fExpireAt, 0.0);
    // The start is in seconds and the expiry in milliseconds, hence the factor 1000. A record
    // without an expiry gets the one that InitNewLeague would have given it.
    if (m_fExpireAt == 0.0)
        m_fExpireAt = m_nStart * 1000.0 + IGameSettings::Get().GetNumber("leagueExpiration", kDefaultExpiration);
    const int n = GetNumPlayers();
    m_players.assign(n, TLeaguePlayer());
    m_strikes.assign(n, CLeagueDef::TStrikeInfo());
    const CDataSnapshot::CArrayItemHandler players = handler.LoadInnerArray("players");
    const cJSON* pStrikes = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "strikes");
    for (int i = 0; i < m_nNumPlayers; ++i)
    {
        LoadRow(players.LoadInnerObject(i), m_players[i]);
        (void)m_strikes[i].Load(cJSON_GetArrayItem(pStrikes, i));
        // The oldest entries are dropped until the newest kStrikeLength remain.
        while (static_cast<int>(m_strikes[i].lastStrike.size()) > kStrikeLength)
            m_strikes[i].lastStrike.pop_front();
    }
    const CDataSnapshot::CArrayItemHandler exited = handler.LoadInnerArray("exited");
    // The stored array may be shorter than the division; members without an entry count as not
    // exited.
    m_exited.assign(n, false);
    for (int i = 0; i < n && i < exited.Length(); ++i)
    {
        bool bExited = false;
        exited.LoadElement(i, bExited, false);
        m_exited[i] = bExited;
    }
    const CDataSnapshot::CArrayItemHandler results = handler.LoadInnerArray("results");
    const CDataSnapshot::CArrayItemHandler hours = handler.LoadInnerArray("hours");
    m_results.assign(n, std::vector<TLeagueResult>(n));
    m_hours.assign(n, std::vector<int32_t>(n, 0));
    for (int i = 0; i < n; ++i)
    {
        const CDataSnapshot::CArrayItemHandler resultRow = results.LoadInnerArray(i);
        const CDataSnapshot::CArrayItemHandler hourRow = hours.LoadInnerArray(i);
        for (int j = 0; j < n; ++j)
        {
            std::string strText;
            resultRow.LoadInnerObject(j).LoadProperty("r", strText, "");
            m_results[i][j] = TLeagueResult::Parse(strText);
            int nTime = 0;
            if (j < hourRow.Length())
                hourRow.LoadElement(j, nTime, 0);
            m_hours[i][j] = nTime;
        }
    }
    // Points and goals are not stored but rebuilt from the results. The schedule is built again as
    // well, since ResetTables made it before the stored state and size were known, and the match
    // time bounds are read through it.
    RecomputeStatistics();
    BuildSchedule();
    (void)ComputeMatchTimeBounds();
    const CDataSnapshot::CArrayItemHandler utcs = handler.LoadInnerArray("utcs");
    m_utcs.assign(n, 0);
    for (int i = 0; i < n && i < utcs.Length(); ++i)
    {
        utcs.LoadElement(i, nValue, 0);
        m_utcs[i] = nValue;
    }
    const cJSON* pRewards = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "rewards");
    for (int k = 0; k < 3; ++k)
    {
        const cJSON* pReward = cJSON_GetArrayItem(pRewards, k);
        const auto number = [](const cJSON* p) { return cJSON_IsNumber(p) ? p->valueint : 0; };
        // A reward comes in two forms: a pair of item and amount, or a bare item number that
        // stands for one piece. So [101, 3] means three of item 101, and 101 alone means one. A
        // missing entry gives item 0.
        if (cJSON_IsArray(pReward))
            m_rewards[k] = {number(cJSON_GetArrayItem(pReward, 0)), number(cJSON_GetArrayItem(pReward, 1))};
        else
            m_rewards[k] = {number(pReward), 1};
    }
    // The standings need the totals rebuilt above, so they come after them, and the league is
    // declared ready last.
    m_standings = ComputeStandings(m_players);
    m_bReady = true;
}

void CLeagueData::LoadRow(const CDataSnapshot::CObjectItemHandler& row, TLeaguePlayer& player) const
{
    row.LoadProperty("pId", player.pId, "");
    row.LoadProperty("dId", player.dId, "");
    row.LoadProperty("pNc", player.pNc, "");
    row.LoadProperty("tN", player.tN, "");
    int nValue = 0;
    row.LoadProperty("lvl", nValue, 0);
    player.lvl = nValue;
    row.LoadProperty("sN", nValue, 0);
    // The clamp keeps the layer count within what a crest can hold. A layer whose key is missing
    // keeps its default.
    player.shield.assign(std::clamp(nValue, 0, TTeamProfile::kMaxShieldLayers), TProfileItem());
    for (size_t k = 0; k < player.shield.size(); ++k)
    {
        const CDataSnapshot::CObjectItemHandler item = row.LoadInnerObject(("sItem" + std::to_string(k)).c_str());
        if (item.HasJSON())
            player.shield[k].Load(item);
    }
    const CDataSnapshot::CObjectItemHandler shirt = row.LoadInnerObject("srtItem0");
    if (shirt.HasJSON())
        player.shirt.Load(shirt);
}

void CLeagueData::RecomputeStatistics()
{
    const int n = static_cast<int>(m_players.size());
    // ApplyResult only adds, so the totals have to start from 0; a second call would otherwise
    // count every match twice.
    for (TLeaguePlayer& player : m_players)
    {
        player.played = player.won = player.drawn = player.lost = 0;
        player.goalsFor = player.goalsAgainst = player.goalDifference = player.points = 0;
    }
    for (int i = 0; i < n && i < static_cast<int>(m_results.size()); ++i)
        for (int j = 0; j < n && j < static_cast<int>(m_results[i].size()); ++j)
        {
            // One result feeds two rows, i as the home side and j as the away side. Cells not yet
            // played add nothing.
            ApplyResult(m_players[i], m_results[i][j], true);
            ApplyResult(m_players[j], m_results[i][j], false);
        }
}

// ---- Check of stored leagues ----

namespace
{
bool Fail(std::string& strError, const std::string& strText)
{
    // The fixed return value lets a check set the text and give up in one statement.
    strError = strText;
    return false;
}

// Every member present has the JSON type the check asks for.
bool CheckTypes(const cJSON* pObject, std::initializer_list<const char*> keys, cJSON_bool (*fnIs)(const cJSON*),
                std::string& strError)
{
    for (const char* szKey : keys)
    {
        const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
        // An absent member passes, because the load has a default for it. Arrays that must exist
        // go through CheckArray, which refuses null.
        if (pItem != nullptr && !fnIs(pItem))
            return Fail(strError, std::string("\"") + szKey + "\" has the wrong type");
    }
    return true;
}

// An array of at least nCount elements, each passing fnIs.
bool CheckArray(const cJSON* pArray, const char* szKey, int nCount, cJSON_bool (*fnIs)(const cJSON*),
                std::string& strError)
{
    // A missing array fails here, as cJSON_IsArray is false for null. A longer one passes, but its
    // extra elements must have the right type too.
    if (!cJSON_IsArray(pArray) || cJSON_GetArraySize(pArray) < nCount)
        return Fail(strError, std::string("\"") + szKey + "\" is not an array of " + std::to_string(nCount));
    const cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, pArray)
    {
        if (!fnIs(pItem))
            return Fail(strError, std::string("\"") + szKey + "\" holds an element of the wrong type");
    }
    return true;
}

bool CheckRow(const cJSON* pRow, int nIndex, std::string& strError)
{
    const std::string strWhere = "player " + std::to_string(nIndex);
    // The text left by CheckTypes is put behind the number of the row. If it is still empty, the
    // row was not an object at all.
    if (!cJSON_IsObject(pRow) || !CheckTypes(pRow, {"pId", "dId", "pNc", "tN"}, cJSON_IsString, strError) ||
        !CheckTypes(pRow, {"lvl", "sN"}, cJSON_IsNumber, strError) ||
        !CheckTypes(pRow, {"srtItem0"}, cJSON_IsObject, strError))
        return Fail(strError, strWhere + ": " + (strError.empty() ? "not an object" : strError));
    const cJSON* pLayers = cJSON_GetObjectItemCaseSensitive(pRow, "sN");
    const int nLayers = pLayers ? pLayers->valueint : 0;
    // The count must be in range before the loop below builds key names from it.
    if (nLayers < 0 || nLayers > TTeamProfile::kMaxShieldLayers)
        return Fail(strError, strWhere + ": " + std::to_string(nLayers) + " crest layers");
    for (int k = 0; k < nLayers; ++k)
    {
        const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pRow, ("sItem" + std::to_string(k)).c_str());
        if (pItem != nullptr && (!cJSON_IsObject(pItem) || !CheckTypes(pItem, {"pII"}, cJSON_IsNumber, strError) ||
                                 !CheckTypes(pItem, {"BC", "DC"}, cJSON_IsArray, strError)))
            return Fail(strError, strWhere + ": crest layer " + std::to_string(k) + " is mistyped");
    }
    const cJSON* pShirt = cJSON_GetObjectItemCaseSensitive(pRow, "srtItem0");
    if (pShirt != nullptr && (!CheckTypes(pShirt, {"pII"}, cJSON_IsNumber, strError) ||
                              !CheckTypes(pShirt, {"BC", "DC"}, cJSON_IsArray, strError)))
        return Fail(strError, strWhere + ": shirt is mistyped");
    const cJSON* pDataId = cJSON_GetObjectItemCaseSensitive(pRow, "dId");
    const cJSON* pUserId = cJSON_GetObjectItemCaseSensitive(pRow, "pId");
    const bool bBot = pDataId == nullptr || pDataId->valuestring[0] == '\0';
    // A row without a data ID is a bot, and its "pId" is the number of a team definition.
    // CreateBotTeamData later builds the team from that number, so a row that names no definition
    // is refused.
    if (bBot && CGameContentMgr::FindDef<CTeamDef>(pUserId ? GameUtils::ToInt(pUserId->valuestring) : -1) == nullptr)
        return Fail(strError,
                    strWhere + ": bot team \"" + (pUserId ? pUserId->valuestring : "") + "\" names no team definition");
    return true;
}

std::string NumberText(double fValue)
{
    char szText[32];
    std::snprintf(szText, sizeof szText, "%.15g", fValue);
    return szText;
}

// Every number member present lies within the bounds.
bool CheckRanges(const cJSON* pObject, std::initializer_list<const char*> keys, double fMin, double fMax,
                 std::string& strError)
{
    for (const char* szKey : keys)
    {
        const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
        // Written as a negated test for being inside, so that a NaN, for which every comparison is
        // false, is refused as well. valuedouble is compared because valueint cannot show how far
        // a number lies beyond the int range.
        if (pItem != nullptr && !(pItem->valuedouble >= fMin && pItem->valuedouble <= fMax))
            return Fail(strError,
                        std::string("\"") + szKey + "\" " + NumberText(pItem->valuedouble) + " is out of range");
    }
    return true;
}

bool CheckStrike(const cJSON* pStrike, std::string& strError)
{
    if (!cJSON_IsObject(pStrike) ||
        !CheckTypes(pStrike, {"matchsWon", "matchsDraw", "matchsLost"}, cJSON_IsNumber, strError))
        return Fail(strError, "a strike is mistyped");
    if (!CheckRanges(pStrike, {"matchsWon", "matchsDraw", "matchsLost"}, 0, CLeagueData::kMaxStrikeCount, strError))
        return Fail(strError, "a strike's " + strError);
    const cJSON* pLast = cJSON_GetObjectItemCaseSensitive(pStrike, "lastStrike");
    // The list may be absent or of any length; LoadChecked shortens it to the newest entries.
    return pLast == nullptr || CheckArray(pLast, "lastStrike", 0, cJSON_IsNumber, strError);
}

// An array of n arrays of at least nRowLength elements, each passing fnIs.
bool CheckMatrix(const cJSON* pJson, const char* szKey, int n, int nRowLength, cJSON_bool (*fnIs)(const cJSON*),
                 std::string& strError)
{
    const cJSON* pMatrix = cJSON_GetObjectItemCaseSensitive(pJson, szKey);
    if (!CheckArray(pMatrix, szKey, n, cJSON_IsArray, strError))
        return false;
    const cJSON* pRow = nullptr;
    cJSON_ArrayForEach(pRow, pMatrix)
    {
        // Rows beyond the first n are tested too, since the loop runs over the whole array.
        if (!CheckArray(pRow, szKey, nRowLength, fnIs, strError))
            return false;
    }
    return true;
}

cJSON_bool IsResult(const cJSON* pItem)
{
    return cJSON_IsObject(pItem) && cJSON_IsString(cJSON_GetObjectItemCaseSensitive(pItem, "r"));
}

// Every result's goals lie within the bounds.
bool CheckGoals(const cJSON* pResults, int n, std::string& strError)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            // CheckMatrix must have passed before, as it ensures that each of these cells exists
            // and holds a text "r"; pText would be null otherwise. CheckSnapshot keeps that order.
            const cJSON* pText =
                cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(cJSON_GetArrayItem(pResults, i), j), "r");
            const CLeagueData::TLeagueResult result = CLeagueData::TLeagueResult::Parse(pText->valuestring);
            for (const int32_t nGoals : {result.homeGoals, result.awayGoals})
                if (nGoals < 0 || nGoals > CLeagueData::kMaxGoals)
                    return Fail(strError, "the result of rows " + std::to_string(i) + " and " + std::to_string(j) +
                                              " has " + std::to_string(nGoals) + " goals");
        }
    return true;
}

// The match times of the rows taken lie within the league's span of its start (a time missing reads as 0, long
// past: it is left to the load).
bool CheckMatchTimes(const cJSON* pHours, int n, int nTaken, double fStart, std::string& strError)
{
    const std::vector<std::vector<int>> schedule = CLeagueData::ScheduleOf(n);
    // Only scheduled pairs of the taken rows are tested. The cell of a row against itself is never
    // scheduled and holds -1 in a new league, which would fall outside the span, and so would the
    // cells of free rows.
    for (int i = 0; i < nTaken && i < static_cast<int>(schedule.size()); ++i)
        for (const int j : schedule[i])
        {
            const cJSON* pTime = cJSON_GetArrayItem(cJSON_GetArrayItem(pHours, i), j);
            if (pTime != nullptr && !(pTime->valuedouble >= fStart - CLeagueData::kDaySeconds &&
                                      pTime->valuedouble <= fStart + CLeagueData::kMatchSpan))
                return Fail(strError, "the match time of rows " + std::to_string(i) + " and " + std::to_string(j) +
                                          " " + NumberText(pTime->valuedouble) + " lies outside the league's span");
        }
    return true;
}

cJSON_bool IsReward(const cJSON* pItem)
{
    // LoadChecked reads these two forms: a bare number, or an array of item and amount.
    if (cJSON_IsNumber(pItem))
        return true;
    if (!cJSON_IsArray(pItem))
        return false;
    const cJSON* pValue = nullptr;
    cJSON_ArrayForEach(pValue, pItem)
    {
        if (!cJSON_IsNumber(pValue))
            return false;
    }
    return true;
}
} // namespace

bool CLeagueData::CheckSnapshot(const cJSON* pJson, const CLeagueDef* pDef, std::string& strError)
{
    strError.clear();
    if (!cJSON_IsObject(pJson))
        return Fail(strError, "not an object");
    if (pDef == nullptr)
        return Fail(strError, "no division definition");
    // The types are settled first, so that the numbers and texts read further down are what they
    // are taken for.
    if (!CheckTypes(pJson, {"universe", "creator", "id"}, cJSON_IsString, strError) ||
        !CheckTypes(pJson, {"version", "numPlayers", "day", "creation", "utc", "start", "average", "state", "expireAt"},
                    cJSON_IsNumber, strError) ||
        !CheckTypes(pJson, {"permissions"}, cJSON_IsBool, strError))
        return false;
    const cJSON* pState = cJSON_GetObjectItemCaseSensitive(pJson, "state");
    const cJSON* pTaken = cJSON_GetObjectItemCaseSensitive(pJson, "numPlayers");
    const double fState = pState ? pState->valuedouble : 0.0;
    const double fTaken = pTaken ? pTaken->valuedouble : 0.0;
    const int nSize = pDef->GetNumPlayers();
    if (fState < 0 || fState > 2)
        return Fail(strError, "state " + NumberText(fState));
    if (!IsValidSize(nSize))
        return Fail(strError, "division size " + std::to_string(nSize));
    // An open league may have free places, a started one may not. In a division of six, 5 members
    // pass in state 0 but are refused in state 1.
    if (fTaken < 0 || fTaken > nSize || (fState != 0 && fTaken != nSize))
        return Fail(strError, "numPlayers " + NumberText(fTaken) + " for a division of " + std::to_string(nSize));
    const int nTaken = static_cast<int>(fTaken);
    const cJSON* pPlayers = cJSON_GetObjectItemCaseSensitive(pJson, "players");
    const cJSON* pStrikes = cJSON_GetObjectItemCaseSensitive(pJson, "strikes");
    if (!CheckArray(pPlayers, "players", nTaken, cJSON_IsObject, strError) ||
        !CheckArray(pStrikes, "strikes", nTaken, cJSON_IsObject, strError))
        return false;
    for (int i = 0; i < nTaken; ++i)
        if (!CheckRow(cJSON_GetArrayItem(pPlayers, i), i, strError) ||
            !CheckStrike(cJSON_GetArrayItem(pStrikes, i), strError))
            return false;
    // A minimum length of 0 asks only that the array exists, because LoadChecked fills up what is
    // missing. The results need the full square, as CheckGoals reads every cell of it.
    if (!CheckArray(cJSON_GetObjectItemCaseSensitive(pJson, "exited"), "exited", 0, cJSON_IsBool, strError) ||
        !CheckArray(cJSON_GetObjectItemCaseSensitive(pJson, "utcs"), "utcs", 0, cJSON_IsNumber, strError) ||
        !CheckArray(cJSON_GetObjectItemCaseSensitive(pJson, "rewards"), "rewards", 0, IsReward, strError) ||
        !CheckMatrix(pJson, "results", nSize, nSize, IsResult, strError) ||
        // The load reads a missing match time as 0.
        !CheckMatrix(pJson, "hours", nSize, 0, cJSON_IsNumber, strError))
        return false;
    // What the table and the clock reckon with stays far from the 32-bit limits.
    const cJSON* pStart = cJSON_GetObjectItemCaseSensitive(pJson, "start");
    // The highest day is the size less 2: eight members play on seven days, numbered 0 to 6. The
    // goals and match times come last because they are read from the matrices tested above.
    return CheckRanges(pJson, {"version", "creation", "utc"}, INT32_MIN, INT32_MAX, strError) &&
           CheckRanges(pJson, {"start"}, 0, kLatestStart, strError) &&
           CheckRanges(pJson, {"day"}, 0, std::max(nSize - 2, 0), strError) &&
           CheckRanges(pJson, {"average"}, 0, INT32_MAX, strError) &&
           CheckGoals(cJSON_GetObjectItemCaseSensitive(pJson, "results"), nSize, strError) &&
           CheckMatchTimes(cJSON_GetObjectItemCaseSensitive(pJson, "hours"), nSize, nTaken,
                           pStart ? pStart->valuedouble : 0.0, strError);
}

std::string CLeagueData::BuildSearchFilter(bool bByCreator, const std::string& strUserId,
                                           const std::string& strUniverse, int32_t nDefID, int32_t nUtcOffset,
                                           int32_t nNow)
{
    std::string strFilter;
    if (bByCreator)
    {
        // Finds the leagues the user has created that are still open or running, states 0 and 1.
        // The user ID is appended without quotes around it here, so AppendString has to supply
        // them.
        strFilter = "{\"creator\":";
        CJsonPrinter::AppendString(strFilter, strUserId);
        strFilter += ",\"universe\":";
        CJsonPrinter::AppendString(strFilter, strUniverse);
        return strFilter + ",\"state\":{$in:[0,1]}}";
    }
    // Finds open leagues of one division, created after the present day began, whose hour offset
    // is close. The bounds leave out their ends: an offset of 3 asks for more than 1 and less than
    // 5, that is 2 to 4.
    strFilter = "{\"defID\":" + std::to_string(nDefID) + ",\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    return strFilter + ",\"state\":0, \"utc\": {$gt:" + std::to_string(nUtcOffset - 2) +
           ",$lt:" + std::to_string(nUtcOffset + 2) +
           "}, \"creation\": {$gt:" + std::to_string(GameUtils::DayStart(nNow)) + "}}";
}

// ---- Table and schedule ----

int CLeagueData::FindPlayerByUserId(const std::string& strUserId) const
{
    // Free rows are not searched. Bots may share a "pId", in which case the first such row is
    // found.
    for (int i = 0; i < m_nNumPlayers && i < static_cast<int>(m_players.size()); ++i)
        if (m_players[i].pId == strUserId)
            return i;
    return -1;
}

void CLeagueData::ApplyResult(TLeaguePlayer& row, const TLeagueResult& result, bool bIsHome)
{
    // The result is counted from the side of one row. A 2 to 1 gives the home row a win, 3 points
    // and a goal difference of +1, and the away row a loss and -1. Every call adds, so the same
    // result must not be applied twice to a row.
    if (!result.played)
        return;
    const int32_t nOwn = bIsHome ? result.homeGoals : result.awayGoals;
    const int32_t nOther = bIsHome ? result.awayGoals : result.homeGoals;
    ++row.played;
    if (nOwn > nOther)
    {
        ++row.won;
        row.points += 3;
    }
    else if (nOwn == nOther)
    {
        ++row.drawn;
        row.points += 1;
    }
    else
        ++row.lost;
    row.goalsFor += nOwn;
    row.goalsAgainst += nOther;
    row.goalDifference += nOwn - nOther;
}

std::vector<int> CLeagueData::ComputeStandings(const std::vector<TLeaguePlayer>& rows) const
{
    // Fills the places from the top, each time with the best row not yet placed: by points, then
    // goal difference, then goals scored. Element p of the return value is the row at place p. If
    // rows 0 to 3 have 4, 7, 4 and 0 points, and row 2 has a better difference than row 0, the
    // outcome is 1, 2, 0, 3.
    const int n = std::min<int>(GetNumPlayers(), static_cast<int>(rows.size()));
    std::vector<int> standings(n, 0);
    std::vector<bool> placed(n, false);
    for (int p = 0; p < n; ++p)
    {
        int nBest = -1;
        for (int i = 0; i < n; ++i)
        {
            if (placed[i])
                continue;
            if (nBest < 0)
            {
                nBest = i;
                continue;
            }
            const TLeaguePlayer& row = rows[i];
            const TLeaguePlayer& best = rows[nBest];
            // Only a strictly better row takes over, so in a complete tie the lower row index is
            // placed first.
            if (row.points > best.points || (row.points == best.points && (row.goalDifference > best.goalDifference ||
                                                                           (row.goalDifference == best.goalDifference &&
                                                                            row.goalsFor > best.goalsFor))))
                nBest = i;
        }
        standings[p] = nBest;
        placed[nBest] = true;
    }
    return standings;
}

int CLeagueData::GetPlayerPosition(int nRow) const
{
    // Looks up the standings the other way round, from row to place. Places count from 0, so the
    // leader gets 0.
    for (int p = 0; p < m_nNumPlayers && p < static_cast<int>(m_standings.size()); ++p)
        if (m_standings[p] == nRow)
            return p;
    return -1;
}

int CLeagueData::GetScheduleEntry(int nRow, int nDay) const
{
    // Anything out of range gives -1, so callers can pass in the -1 of a failed search by user ID
    // without testing it first.
    if (nRow < 0 || nRow >= static_cast<int>(m_schedule.size()) || nDay < 0 ||
        nDay >= static_cast<int>(m_schedule[nRow].size()))
        return -1;
    return m_schedule[nRow][nDay];
}

const CLeagueData::TLeagueResult& CLeagueData::GetResult(int nHome, int nAway) const
{
    // The object is static so that the returned reference stays valid after the call.
    static const TLeagueResult s_none;
    if (nHome < 0 || nAway < 0 || nHome >= static_cast<int>(m_results.size()) ||
        nAway >= static_cast<int>(m_results[nHome].size()))
        return s_none;
    return m_results[nHome][nAway];
}

int32_t CLeagueData::GetMatchTime(int nHome, int nAway) const
{
    // The -1 returned here is also what ResetTables writes into cells without a time.
    if (nHome < 0 || nAway < 0 || nHome >= static_cast<int>(m_hours.size()) ||
        nAway >= static_cast<int>(m_hours[nHome].size()))
        return -1;
    return m_hours[nHome][nAway];
}

namespace
{
// The table rows as they stood after the day: every row's home and away match of days 0 to the day.
std::vector<CLeagueData::TLeaguePlayer> TableAtDay(const CLeagueData& league, int nDay)
{
    const int n = league.GetNumPlayers();
    std::vector<CLeagueData::TLeaguePlayer> rows(n);
    for (int i = 0; i < n; ++i)
    {
        // Only the names and IDs are taken over. The totals start empty, so that matches after the
        // day asked for have no part in them.
        if (i < static_cast<int>(league.GetPlayers().size()))
        {
            rows[i].tN = league.GetPlayers()[i].tN;
            rows[i].pId = league.GetPlayers()[i].pId;
            rows[i].dId = league.GetPlayers()[i].dId;
        }
        for (int d = 0; d <= nDay; ++d)
        {
            const int j = league.GetScheduleEntry(i, d);
            if (j < 0 || j >= n)
                continue;
            // A pair plays twice on its day, once at the home of each, and both matches are added
            // to row i. Row j receives them on its own turn of the outer loop.
            CLeagueData::ApplyResult(rows[i], league.GetResult(i, j), true);
            CLeagueData::ApplyResult(rows[i], league.GetResult(j, i), false);
        }
    }
    return rows;
}
} // namespace

int CLeagueData::GetPositionAtDay(int nRow, int nDay) const
{
    const std::vector<int> standings = ComputeStandings(TableAtDay(*this, nDay));
    for (int p = 0; p < m_nNumPlayers && p < static_cast<int>(standings.size()); ++p)
        if (standings[p] == nRow)
            return p;
    return -1;
}

CLeagueData::TLeaguePlayer CLeagueData::GetRowAtPositionAtDay(int nPosition, int nDay) const
{
    const std::vector<TLeaguePlayer> rows = TableAtDay(*this, nDay);
    const std::vector<int> standings = ComputeStandings(rows);
    if (nPosition < 0 || nPosition >= static_cast<int>(standings.size()))
        return TLeaguePlayer();
    // Level, crest and shirt of this row are at their defaults, since TableAtDay does not copy
    // them.
    return rows[standings[nPosition]];
}

int CLeagueData::GetCurrentDay() const
{
    const int n = GetNumPlayers();
    const int32_t nNow = Now();
    // Counts on from the stored day for each day that has fully passed. With four members, a
    // stored day 0 and 100000 seconds since the start, day 0 is over (86400) but day 1 is not
    // (172800), so the answer is 1. Long after the end the loop stops at n - 1, which is taken
    // back to n - 2, the last day with matches.
    int d = m_nDay;
    while (d < n - 1 && m_nStart + static_cast<int64_t>(d + 1) * kDaySeconds < nNow)
        ++d;
    if (d == n - 1)
        d = n - 2;
    return d;
}

int64_t CLeagueData::GetDayEndTime() const
{
    // A day ends where the next one begins: for day 1 that is the start plus 172800 seconds.
    return m_nStart + int64_t{GetCurrentDay() + 1} * kDaySeconds;
}

int32_t CLeagueData::GetSecondsToResults() const
{
    // Being static, the setting is read on the first call only and then kept while the program
    // runs.
    static const int32_t s_nResultsTime =
        static_cast<int32_t>(IGameSettings::Get().GetNumber("league_resultsTime", 0.0));
    const int64_t nToEnd = std::max<int64_t>(0, GetDayEndTime() - Now());
    // With 7200 seconds left of the day and a setting of 3600, the answer is 3600. Once less than
    // the setting is left, it stays at 0.
    return static_cast<int32_t>(std::clamp<int64_t>(nToEnd - s_nResultsTime, 0, INT32_MAX));
}

bool CLeagueData::IsTodayMatchPlayed() const
{
    const int nMe = FindPlayerByUserId(LocalUser());
    const int nRival = GetScheduleEntry(nMe, GetCurrentDay());
    if (nMe < 0 || nRival < 0 || nRival >= static_cast<int>(m_results[nMe].size()))
        return false;
    // Looks at the home match of the user's row. The return match of the same day is in the cell
    // [nRival][nMe].
    return m_results[nMe][nRival].played;
}

std::vector<std::vector<int>> CLeagueData::ScheduleOf(int nSize)
{
    const int n = nSize;
    const char* szText = n == 6 ? kSchedule6 : n == 8 ? kSchedule8 : kSchedule4;
    const std::vector<std::string> parts = GameUtils::Split(szText, ',');
    std::vector<std::vector<int>> schedule(std::max(n, 0));
    for (int i = 0; i < n && n > 1; ++i)
        for (int d = 0; d < n - 1; ++d)
        {
            // Each row takes n - 1 entries, one per day, so row i begins at i * (n - 1). In the
            // text for four, row 2 on day 1 is entry 7, which names row 0. Entries past the end of
            // the text are left out, which makes the later rows shorter.
            const size_t k = static_cast<size_t>(i * (n - 1) + d);
            if (k < parts.size())
                schedule[i].push_back(GameUtils::ToInt(parts[k]));
        }
    return schedule;
}

void CLeagueData::BuildSchedule()
{
    m_schedule = ScheduleOf(GetNumPlayers());
}

void CLeagueData::ResetTables()
{
    // All tables are sized by GetNumPlayers, so definition, state and member count must be set
    // before this call. The standings begin in row order, and a time of -1 means that none is set.
    const int n = std::max(GetNumPlayers(), 0);
    m_standings.resize(n);
    std::iota(m_standings.begin(), m_standings.end(), 0);
    m_players.assign(n, TLeaguePlayer());
    m_exited.assign(n, false);
    m_results.assign(n, std::vector<TLeagueResult>(n));
    m_hours.assign(n, std::vector<int32_t>(n, -1));
    m_strikes.assign(n, CLeagueDef::TStrikeInfo());
    m_utcs.assign(n, 0);
    BuildSchedule();
}

int CLeagueData::ComputeMatchTimeBounds()
{
    const int n = GetNumPlayers();
    // Starts from the home match of row 0 on day 0 and widens the bounds by the home matches of
    // the taken rows. Free rows stay out: in a new league their cells still hold -1, which would
    // become the first match time.
    m_nFirstMatchTime = m_nLastMatchTime = GetMatchTime(0, GetScheduleEntry(0, 0));
    for (int d = 0; d < n - 1; ++d)
        for (int j = 0; j < m_nNumPlayers; ++j)
        {
            const int32_t t = GetMatchTime(j, GetScheduleEntry(j, d));
            m_nFirstMatchTime = std::min(m_nFirstMatchTime, t);
            m_nLastMatchTime = std::max(m_nLastMatchTime, t);
        }
    return n - 1;
}

// ---- Members ----

void CLeagueData::InitNewLeague(int32_t nCreationTime)
{
    m_nUtc = IGameServerInfo::Get().GetLocalHourOffset();
    m_nAverage = 0;
    // Count and state must be cleared before ResetTables, which gets the division's size from
    // GetNumPlayers only in state 0, and before AddPlayer, which puts the creator into row 0.
    m_nNumPlayers = 0;
    m_nDay = 0;
    m_nState = 0;
    m_strCreator = LocalUser();
    m_bRefreshed = false;
    m_bPermissions = false;
    m_nCreation = nCreationTime;
    // The start is the beginning of the next day, shifted by the creator's hour offset. With an
    // offset of 2 it lies 86400 - 7200 = 79200 seconds after DayStart.
    m_nStart = GameUtils::DayStart(nCreationTime) + kDaySeconds - m_nUtc * 3600;
    m_fExpireAt = m_nStart * 1000.0 + IGameSettings::Get().GetNumber("leagueExpiration", kDefaultExpiration);
    const CLeagueDef* pDef = GetLeagueDef();
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    for (int k = 0; k < 3; ++k)
    {
        m_rewards[k] = {0, 0};
        if (pDef == nullptr || pDef->GetPrizeChances(k).empty() || pRandom == nullptr)
            continue;
        // The item is drawn by weight, and its amount is then looked up. An item without an amount
        // gets 0, and a place without chances keeps item 0 with amount 0; IsDrawnPrize turns both
        // down.
        const int32_t nItem = pRandom->GetWeightedRandom(pDef->GetPrizeChances(k));
        const auto& amounts = pDef->GetPrizeAmounts(k);
        const auto it = amounts.find(nItem);
        m_rewards[k] = {nItem, it == amounts.end() ? 0 : it->second};
    }
    ResetTables();
    CGamePlayerData* pPlayer = LocalPlayer();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    // The creator joins like any other member, which also draws the first match times. Where no
    // player or main record is at hand, empty or zero values go in.
    AddPlayer(LocalUser(), IGameServerInfo::Get().GetLoggedUserProperty("mainDataID"),
              pMain ? pMain->GetNick() : std::string(), pPlayer ? pPlayer->GetProfile() : TTeamProfile(),
              pPlayer ? pPlayer->GetLeaguePoints() : 0, pPlayer ? pPlayer->GetStrike() : CLeagueDef::TStrikeInfo(),
              m_nUtc);
    (void)ComputeMatchTimeBounds();
    m_bReady = true;
    OnLeagueJoined.Fire(this);
}

void CLeagueData::BotLevelRange(int nLeagueType, int& nMin, int& nMax)
{
    static const int s_ranges[5][2] = {{10, 20}, {20, 35}, {35, 50}, {50, 58}, {58, 60}};
    // A type outside 0 to 4, such as the -1 that AddPlayer passes when there is no definition,
    // gets the whole range from 0 to 60.
    const bool bKnown = nLeagueType >= 0 && nLeagueType < 5;
    nMin = bKnown ? s_ranges[nLeagueType][0] : 0;
    nMax = bKnown ? s_ranges[nLeagueType][1] : 60;
}

void CLeagueData::AddPlayer(const std::string& strUserId, const std::string& strMainDataId, const std::string& strNick,
                            const TTeamProfile& profile, int32_t nLeaguePoints, const CLeagueDef::TStrikeInfo& strike,
                            int32_t nUtc)
{
    // Rows are taken in order, so the member count is also the index of the first free row.
    const int n = m_nNumPlayers;
    // Bots may share a team definition (their "pId") once the division's teams run short; a human joins once.
    const bool bHuman = !strMainDataId.empty();
    // A refused call returns without a sign; the unchanged member count is the only trace of it.
    if (m_nState != 0 || (bHuman && HasPlayer(strUserId)) || n >= static_cast<int>(m_players.size()))
        return;
    const CLeagueDef* pDef = GetLeagueDef();
    TLeaguePlayer& row = m_players[n];
    row = TLeaguePlayer();
    row.pId = strUserId;
    row.dId = strMainDataId;
    row.tN = profile.teamName;
    row.pNc = strNick;
    row.shield = profile.shieldLayers;
    row.shirt = profile.shirt;
    // The level depends on the league type: a bot in type 1 gets one from 20 to 35. Its exited
    // flag is set as it joins, while a human's is set by MarkExited.
    if (row.IsBot())
    {
        int nMin = 0;
        int nMax = 0;
        BotLevelRange(pDef ? pDef->GetLeagueType() : -1, nMin, nMax);
        row.lvl = Random(nMin, nMax);
        row.points = pDef ? pDef->GetLeaguePoints() : 0;
        m_exited[n] = true;
    }
    m_strikes[n] = strike;
    m_utcs[n] = nUtc;
    // Bots join with the sum so far: it doubles with each, and saturates rather than overflow.
    m_nAverage = static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_nAverage} + nLeaguePoints, INT32_MIN, INT32_MAX));
    if (strUserId == LocalUser())
        OnLeagueJoined.Fire(this);
    // Match times lie on half hours, counted from 11 hours (39600 seconds) after the start of each
    // day. A draw of 7 adds 12600 seconds and gives 14:30 by the league's clock. With at most 20
    // steps the latest time is 21:00.
    int64_t h = int64_t{m_nStart} + 39600;
    const int nSize = GetNumPlayers();
    for (int d = 0; d < nSize - 1; ++d, h += kDaySeconds)
    {
        const int j = GetScheduleEntry(n, d);
        if (j < 0)
            continue;
        int s = 0;
        // The first match of row 0 depends on how soon the league starts. With more than eight
        // hours to go it falls into the earlier half of the range, up to ten steps, and otherwise
        // into the later half.
        if (n == 0 && d == 0)
            s = m_nStart - Now() > 28800 ? Random(0, 10) : Random(10, 20);
        else
            s = Random(0, 20);
        int64_t t = h + s * 1800;
        // On day 0 a later member's match is not set before the first match time of the rows
        // already in, so that the bound found so far still holds.
        if (n >= 1 && d == 0 && t < m_nFirstMatchTime)
            t = m_nFirstMatchTime;
        // This is the home match of row n against row j. The return match, in the cell [j][n],
        // gets its time when row j is taken.
        m_hours[n][j] = static_cast<int32_t>(std::clamp<int64_t>(t, INT32_MIN, INT32_MAX));
    }
    m_nNumPlayers = n + 1;
    (void)ComputeMatchTimeBounds();
    // A division filled by humans starts here as well: FillWithBots then has nobody to add and
    // just moves the state to 1. The same happens within its own loop when the last bot joins.
    if (m_nNumPlayers % 2 == 0 && pDef && m_nNumPlayers >= pDef->GetNumPlayers() && m_nState != 1)
        (void)FillWithBots();
}

bool CLeagueData::FillWithBots()
{
    const CLeagueDef* pDef = GetLeagueDef();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pDef == nullptr || pContent == nullptr)
    {
        g_pLogFunc("ERROR", "CLeagueData::FillWithBots(): no division definition %d", static_cast<int>(GetDefID()));
        return false;
    }
    // This is 0 when AddPlayer calls with a full division, and then it does not matter whether
    // there are any teams to draw from.
    const int nMissing = pDef->GetNumPlayers() - m_nNumPlayers;
    const auto& teams = pContent->GetTeamDefsForLeagueType(pDef->GetLeagueType());
    if (nMissing > 0 && teams.empty())
    {
        g_pLogFunc("ERROR", "CLeagueData::FillWithBots(): no team definition for league type %d",
                   static_cast<int>(pDef->GetLeagueType()));
        return false;
    }
    const CPlayerDef* pPlayerDef = pContent->GetPlayerDef();
    const std::vector<std::string> noNames;
    const std::vector<std::string>& names = pPlayerDef ? pPlayerDef->GetBotTeamNames() : noNames;
    CGamePlayerData* pPlayer = LocalPlayer();
    std::set<size_t> usedTeams;
    std::set<size_t> usedNames;
    // Draws an index not drawn yet while there are such; repeats once every one is taken.
    const auto draw = [](size_t nCount, std::set<size_t>& used)
    {
        // nCount must be at least 1. The test of the team list above and that of the names below
        // see to it.
        if (used.size() >= nCount)
            used.clear();
        size_t k = 0;
        do
            k = static_cast<size_t>(Random(0, static_cast<int>(nCount) - 1));
        while (used.count(k) != 0);
        used.insert(k);
        return k;
    };
    for (int f = 0; f < nMissing; ++f)
    {
        const CTeamDef* pTeam = teams[draw(teams.size(), usedTeams)];
        CLeagueDef::TStrikeInfo strike;
        strike.nMatchsWon = Random(4, 50);
        strike.nMatchsDraw = Random(4, 50);
        strike.nMatchsLost = Random(4, 50);
        // The bot gets an invented recent form, in the codes RecordResult uses: 0 for a loss, 1
        // for a draw and 2 for a win.
        for (int k = 0; k < kStrikeLength; ++k)
            strike.lastStrike.push_back(Random(0, 2));
        TTeamProfile profile;
        if (pPlayer != nullptr)
        {
            pPlayer->GetProfileMgr().GenerateRandomShield(profile.shieldLayers);
            pPlayer->GetProfileMgr().GenerateRandomShirt(profile.shirt);
        }
        if (!profile.shieldLayers.empty())
        {
            // The shirt takes its colours from the first crest layer. If those two are the same,
            // the detail would not stand out, so the detail colour of the second layer is used
            // where there is one.
            profile.shirt.baseColor = profile.shieldLayers[0].baseColor;
            profile.shirt.detailColor = profile.shieldLayers[0].detailColor;
            if (profile.shirt.baseColor == profile.shirt.detailColor && profile.shieldLayers.size() > 1)
                profile.shirt.detailColor = profile.shieldLayers[1].detailColor;
        }
        // The design file names the clubs by text id; the row keeps the name the players read.
        if (!names.empty())
            profile.teamName = IGameLocalization::Get().Localize(names[draw(names.size(), usedNames)]);
        // The empty data ID marks the row as a bot. The ID of the team definition goes in as the
        // user ID, and CreateBotTeamData reads it back from there.
        AddPlayer(std::to_string(pTeam->GetID()), "", CMainData::MakeGuestNick(), profile, m_nAverage, strike, 0);
    }
    // From here on nobody can join, and GetNumPlayers returns the member count, by now the size of
    // the division.
    m_nState = 1;
    return true;
}

// ---- Matches ----

bool CLeagueData::RecordResult(int nHome, int nAway, int32_t nHomeGoals, int32_t nAwayGoals, bool bPlayed,
                               bool bSimulated)
{
    // A played result is final. Refusing it here keeps the table and the strikes from counting the
    // same match twice.
    if (!IsRow(nHome) || !IsRow(nAway) || nHome == nAway || nHome >= static_cast<int>(m_results.size()) ||
        m_results[nHome][nAway].played)
        return false;
    const TLeagueResult result{nHomeGoals, nAwayGoals, bPlayed, bSimulated};
    m_results[nHome][nAway] = result;
    ApplyResult(m_players[nHome], result, true);
    ApplyResult(m_players[nAway], result, false);
    m_standings = ComputeStandings(m_players);
    // The codes are 2 for a win, 1 for a draw and 0 for a loss, so the away side gets the mirror
    // image: a 1 to 3 gives 0 to the home row and 2 to the away row.
    const int nHomeCode = nHomeGoals > nAwayGoals ? 2 : nHomeGoals == nAwayGoals ? 1 : 0;
    const int nAwayCode = 2 - nHomeCode;
    const auto update = [](CLeagueDef::TStrikeInfo& strike, int nCode)
    {
        (nCode == 2 ? strike.nMatchsWon : nCode == 1 ? strike.nMatchsDraw : strike.nMatchsLost) += 1;
        // The oldest code leaves as the new one comes in, so a list that is not empty keeps its
        // length.
        if (!strike.lastStrike.empty())
            strike.lastStrike.pop_front();
        strike.lastStrike.push_back(nCode);
    };
    update(m_strikes[nHome], nHomeCode);
    update(m_strikes[nAway], nAwayCode);
    return true;
}

bool CLeagueData::HasDueMatches() const
{
    const int c = GetCurrentDay();
    // An open league has no matches to look through yet; it is due as soon as its start has passed
    // or the day has moved on.
    if (m_nState == 0)
        return Now() > m_nStart || c != m_nDay;
    if (m_nState != 1)
        return c != m_nDay;
    // GetCurrentDay stops at the last match day, so a stored day beyond that one shows up here.
    if (m_nDay > c)
        return true;
    const int n = GetNumPlayers();
    const int nMe = FindPlayerByUserId(LocalUser());
    const int32_t nNow = Now();
    for (int d = m_nDay; d <= c; ++d)
        for (int i = 0; i < n; ++i)
        {
            const int j = GetScheduleEntry(i, d);
            if (j < 0)
                continue;
            // i is the home row. The user's home match is due at its hour, while every other one,
            // the user's away match included, waits for kLateMargin on top. The sum is made in 64
            // bits so that it cannot overflow.
            const int64_t t = int64_t{m_hours[i][j]} + (i == nMe ? 0 : kLateMargin);
            if (nNow > t && !m_results[i][j].played)
                return true;
        }
    return c != m_nDay;
}

TKeloLatentResult<bool>& CLeagueData::Refresh()
{
    // One refresh runs at a time. A second call meanwhile gets a shared failed result and leaves
    // the running one alone.
    if (m_refreshResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return *TKeloLatentResult<bool>::FailShared();
    m_refreshResult.Reset();
    (void)m_refreshResult.Start();
    m_bResultsChanged = false;
    m_bEnergiesSaved = false;
    // Only a running league has matches to queue. In the other states the refresh goes on with
    // nothing added and completes from a later Update.
    if (m_nState == 1)
    {
        QueueDueMatches();
        if (m_bResultsChanged)
            m_standings = ComputeStandings(m_players);
        m_nDay = GetCurrentDay();
        if (GetEndTime() < Now())
            m_nState = 2;
    }
    m_bRefreshed = true;
    // From now on Update is called and works off the queue. The result stays pending until
    // FinishRefresh completes it.
    if (CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr())
        pTime->AddUpdatableObj(this);
    return m_refreshResult;
}

void CLeagueData::QueueDueMatches()
{
    const int n = GetNumPlayers();
    const int nMe = FindPlayerByUserId(LocalUser());
    const int32_t nNow = Now();
    // Goes through all days instead of starting at m_nDay, so that matches left unplayed by a
    // failed refresh are found again. The time test below leaves out those still to come.
    for (int d = 0; d < n - 1; ++d)
        for (int i = 0; i < n; ++i)
        {
            const int j = GetScheduleEntry(i, d);
            if (j < 0 || j >= n)
                continue;
            const int64_t t = int64_t{m_hours[i][j]} + (i == nMe ? 0 : kLateMargin);
            if (!m_results[i][j].played && nNow > t)
                QueueMatch(i, j);
        }
}

void CLeagueData::QueueMatch(int nHome, int nAway)
{
    // Set as soon as a match is due, before its outcome is known; FinishRefresh passes the flag on
    // with the result.
    m_bResultsChanged = true;
    if (m_players[nHome].IsBot() && m_players[nAway].IsBot())
        SimulateBotMatch(nHome, nAway);
    else
        m_pending.emplace_back(nHome, nAway);
}

CTeamData* CLeagueData::CreateBotTeamData(int nRow, bool bHome)
{
    CTeamData::TTeamInitInfo info;
    info.defID = GameUtils::ToInt(m_players[nRow].pId);
    info.transient = true;
    info.isLocal = bHome;
    CTeamData* pTeam = CGameObjectData::Create<CTeamData>(info);
    // The league owns this team from here on. FinishRefresh deletes it, or the destructor if the
    // refresh does not get that far.
    m_temporaryTeams.push_back(pTeam);
    return pTeam;
}

void CLeagueData::SimulateBotMatch(int nHome, int nAway)
{
    const CTeamData* pHome = CreateBotTeamData(nHome, true);
    const CTeamData* pAway = CreateBotTeamData(nAway, false);
    // y is drawn from x upwards, so the stronger side never scores less than the weaker. With x =
    // 1 and y = 3, strengths of 210 at home and 180 away give 3 to 1. Equal strengths give both
    // sides x, which is a draw.
    const int x = Random(0, 3);
    const int y = Random(x, 4);
    const auto strength = [](const CTeamData* pTeam)
    {
        const CTeamData::TLines lines = pTeam->ComputeStrength(false, false);
        return lines[0] + lines[1] + lines[2];
    };
    const int nHomeStrength = strength(pHome);
    const int nAwayStrength = strength(pAway);
    (void)RecordResult(nHome, nAway, nAwayStrength < nHomeStrength ? y : x, nHomeStrength < nAwayStrength ? y : x, true,
                       true);
}

void CLeagueData::Update(float)
{
    ProcessNextMatch();
}

void CLeagueData::ProcessNextMatch()
{
    // The answer to a match may come long after the call that started it. Until then m_bBusy keeps
    // further updates from starting the same match again.
    if (m_bBusy || m_refreshResult.GetState() != CKeloLatentObject::STATE_PENDING)
        return;
    if (m_pending.empty())
    {
        FinishRefresh(true);
        return;
    }
    m_bBusy = true;
    // The match stays at the front of the queue while it is played; OnMatchPlayed reads it there
    // and takes it off.
    const auto [nHome, nAway] = m_pending.front();
    const int nMe = FindPlayerByUserId(LocalUser());
    // The energies are noted before the user's team plays, so that FinishRefresh can put them
    // back.
    if (nHome == nMe || nAway == nMe)
        SaveEnergies();
    if (!ms_fnMatchPlayer)
    {
        g_pLogFunc("ERROR", "CLeagueData::ProcessNextMatch(): no match player for rows %d and %d", nHome, nAway);
        // Goes the way of a failed match, so that the queue is cleared and whoever waits for the
        // refresh gets an answer.
        OnMatchPlayed(false, 0, 0);
        return;
    }
    // The league may be deleted before the match is over. The weak pointer expires with m_pAlive,
    // and the late answer is then dropped without touching the object.
    std::weak_ptr<bool> alive = m_pAlive;
    ms_fnMatchPlayer(*this, nHome, nAway,
                     [this, alive](bool bOk, int nHomeGoals, int nAwayGoals)
                     {
                         if (!alive.expired())
                             OnMatchPlayed(bOk, nHomeGoals, nAwayGoals);
                     });
}

void CLeagueData::OnMatchPlayed(bool bOk, int nHomeGoals, int nAwayGoals)
{
    // An answer that comes after the queue was cleared has no match to belong to and is ignored.
    if (m_pending.empty())
        return;
    // The pair is copied, because the pop in the next step destroys the element it came from.
    const auto [nHome, nAway] = m_pending.front();
    m_pending.pop_front();
    m_bBusy = false;
    if (!bOk)
    {
        g_pLogFunc("ERROR", "CLeagueData::OnMatchPlayed(): match of rows %d and %d failed; left unplayed", nHome,
                   nAway);
        // The remaining matches are given up too. Their results stay unplayed, so QueueDueMatches
        // picks them up at the next refresh.
        m_pending.clear();
        FinishRefresh(false);
        return;
    }
    (void)RecordResult(nHome, nAway, nHomeGoals, nAwayGoals, true, true);
    const int nMe = FindPlayerByUserId(LocalUser());
    // The player record is kept in step with the table: it gets the total of goals scored so far,
    // not those of this match.
    if (CGamePlayerData* pPlayer = LocalPlayer(); pPlayer != nullptr && nMe >= 0)
        pPlayer->SetLeagueGoals(m_players[nMe].goalsFor);
}

void CLeagueData::FinishRefresh(bool bOk)
{
    // All cleaning up is done before the result is completed, so that its handlers find the
    // standings current, the bot teams gone and the cards with their old energy.
    if (CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr())
        pTime->RemoveUpdatableObj(this);
    if (m_bResultsChanged)
        m_standings = ComputeStandings(m_players);
    for (CTeamData* pTeam : m_temporaryTeams)
        delete pTeam;
    m_temporaryTeams.clear();
    RestoreEnergies();
    // A handler of the result may delete this league, so a weak pointer tells afterwards whether
    // members can still be touched. OnLeagueFinished fires after each successful refresh past the
    // end, not just the first, so its handlers must cope with repeats.
    std::weak_ptr<bool> alive = m_pAlive;
    m_refreshResult.Complete(bOk, m_bResultsChanged, bOk ? 0 : -1);
    if (!alive.expired() && bOk && GetEndTime() < Now())
        OnLeagueFinished.Fire(this);
}

void CLeagueData::SaveEnergies()
{
    const CGamePlayerData* pPlayer = LocalPlayer();
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
    // Only the first of the user's matches in a refresh saves anything. A second pass would
    // overwrite the values with those left after a match.
    if (m_bEnergiesSaved || pTeam == nullptr)
        return;
    m_bEnergiesSaved = true;
    for (const auto* pCards : {&pTeam->GetLineup(), &pTeam->GetBench()})
        for (const auto& [nSlot, pCard] : *pCards)
            if (pCard != nullptr)
                m_savedEnergies[pCard->GetDataID()] = pCard->GetEnergy();
}

void CLeagueData::RestoreEnergies()
{
    if (!m_bEnergiesSaved)
        return;
    m_bEnergiesSaved = false;
    const CGamePlayerData* pPlayer = LocalPlayer();
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
    if (pTeam != nullptr)
        for (const auto* pCards : {&pTeam->GetLineup(), &pTeam->GetBench()})
            for (const auto& [nSlot, pCard] : *pCards)
            {
                // Cards are matched by data ID, so one that moved between lineup and bench gets
                // its energy back as well. Cards that were not noted are left as they are.
                const auto it = pCard ? m_savedEnergies.find(pCard->GetDataID()) : m_savedEnergies.end();
                if (it != m_savedEnergies.end())
                    pCard->SetEnergy(it->second);
            }
    m_savedEnergies.clear();
}

float CLeagueData::GetAttendanceFactor() const
{
    const int nMe = FindPlayerByUserId(LocalUser());
    // Compares the place of the user with that of the day's rival. A negative difference means
    // that the user stands higher.
    const int p = nMe >= 0 ? GetPlayerPosition(nMe) : -1;
    const int q = nMe >= 0 ? GetPlayerPosition(GetScheduleEntry(nMe, m_nDay)) : -1;
    const int nDiff = p - q;
    const int nLast = GetNumPlayers() - 1;
    int u = 0;
    // A match with the last in the table counts -1, one with the leader +1, and leader against
    // last cancels out to 0. Neighbours in the table add one more on top.
    if (p == nLast || q == nLast)
        u = (p == 0 || q == 0) ? 0 : -1;
    else
        u = (p == 0 || q == 0) ? 1 : 0;
    if (nDiff == 1 || nDiff == -1)
        ++u;
    // A gap of more than three places counts for the user when the user is ahead and against when
    // behind. In a division of eight, place 0 against place 5 gives u = 1 and v = 1, so the high
    // factor applies; place 7 against place 2 gives -1 and -1, so the low one does.
    const int v = nDiff < -3 ? 1 : nDiff > 3 ? -1 : 0;
    float fLow = 0.0f;
    float fHigh = 0.0f;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    const CLeagueDef* pDef = GetLeagueDef();
    if (pPlayerDef != nullptr && pDef != nullptr)
        for (const CPlayerDef::SQualityDiffFactor& factor : pPlayerDef->GetAforoReward().qualityDiffFactors)
            if (factor.nA == pDef->GetLeagueType())
            {
                fLow = static_cast<float>(factor.nLow);
                fHigh = static_cast<float>(factor.nHigh);
                break;
            }
    const int m = u + v;
    // The bounds are percentages, and a balance of 0 takes their mean: 80 and 120 give 200 / 200 =
    // 1.0. If no entry fits the league type, both bounds are 0 and so is the factor.
    return m > 0 ? fHigh / 100.0f : m < 0 ? fLow / 100.0f : (fLow + fHigh) / 200.0f;
}

// ---- End ----

bool CLeagueData::IsOver() const
{
    return GetEndTime() < Now();
}

bool CLeagueData::IsDrawnPrize(int nPlace) const
{
    const CLeagueDef* pDef = GetLeagueDef();
    if (pDef == nullptr || nPlace < 0 || nPlace >= 3)
        return false;
    const auto [nItem, nAmount] = m_rewards[nPlace];
    const auto& amounts = pDef->GetPrizeAmounts(nPlace);
    const auto it = amounts.find(nItem);
    // The item must be among the chances of this very place, and the amount may not exceed the
    // definition's. A smaller amount passes, such as the 1 that LoadChecked gives to a reward
    // stored as a bare number.
    return pDef->GetPrizeChances(nPlace).count(nItem) != 0 && it != amounts.end() && nAmount > 0 &&
           nAmount <= it->second;
}

void CLeagueData::MarkExited(int nRow)
{
    if (nRow >= 0 && nRow < static_cast<int>(m_exited.size()))
        m_exited[nRow] = true;
    // The state changes even if the row does not exist. Refresh queues no more matches after this.
    m_nState = 2;
}

void CLeagueData::GiveEndRewards(CGamePlayerData& player) const
{
    // Meant to be called once, when the league has ended: each call adds the points and prizes
    // again. Without a row for the user nothing is changed.
    const int nMe = FindPlayerByUserId(LocalUser());
    const int p = nMe >= 0 ? GetPlayerPosition(nMe) : -1;
    if (p < 0)
    {
        g_pLogFunc("WARN", "CLeagueData::GiveEndRewards(): the player has no row in league \"%s\"", m_strId.c_str());
        return;
    }
    const CLeagueDef* pDef = GetLeagueDef();
    player.SetLeagueState(2);
    if (pDef != nullptr)
        player.AddLeaguePoints(pDef->GetRewardPoints(p));
    // The strike was copied into the league when the player joined and has been updated there by
    // RecordResult; now it goes back.
    player.GetStrike() = m_strikes[nMe];
    if (p < 3 && pDef != nullptr)
    {
        const auto [nItem, nAmount] = m_rewards[p];
        // The stored prize is compared with the definition before it is paid. One that does not
        // fit is logged and skipped, while points and titles are still given.
        if (IsDrawnPrize(p))
            player.ChangeResource(nItem, nAmount);
        else
            g_pLogFunc("WARN", "CLeagueData::GiveEndRewards(): prize %d x %d is not one of the division's draw %d",
                       static_cast<int>(nItem), static_cast<int>(nAmount), p);
    }
    if (p == 0 && pDef != nullptr)
    {
        SPlayerStats& stats = player.GetStats();
        // The order follows the league type, so that type 0 raises the first counter and type 4
        // the last.
        int32_t* titles[] = {&stats.stdLegWin, &stats.brzLegWin, &stats.slvLegWin, &stats.gldLegWin, &stats.dmnLegWin};
        if (pDef->GetLeagueType() >= 0 && pDef->GetLeagueType() < 5)
            ++*titles[pDef->GetLeagueType()];
    }
    // Releases the player from the league. This comes last, once everything owed has been handed
    // over.
    player.SetLeagueID("");
    player.SetLeagueState(0);
}
