/*
 * Queries the LEAGUE records for either the player's own league or an open one, and loads the pick
 * into the local league record. Execute sends the query and OnFound checks that the reply is a
 * list; the flag set by Init then decides between LoadOwn, which also updates the player's league
 * fields, and ChooseOpen, which leaves the player record alone.
 */
#include "classes/common/control/commands/GameCmdSearchLeague.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"
#include "classes/common/data/CGameContentMgr.h"

#include <cjson/cJSON.h>

bool CGameCmdSearchLeague::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
            m_bByCreator = pInfo->byCreator;
    return IsInitialised();
}

// Runs from 80% of the points less 50 up to 120%, with a low of at least 0 and a high of at least
// 50. For example, 100 points give 30 to 120, and 30 points give 0 to 50, since 24 - 50 is
// negative and 36 is below 50.
void CGameCmdSearchLeague::PointsWindow(int32_t nPoints, int32_t& nLow, int32_t& nHigh)
{
    const float p = static_cast<float>(nPoints);
    nLow = static_cast<int32_t>(p * 0.8f) - 50;
    if (nLow < 0)
        nLow = 0;
    nHigh = static_cast<int32_t>(p * 1.2f);
    if (nHigh < 50)
        nHigh = 50;
}

void CGameCmdSearchLeague::Execute()
{
    SetStatus(kExecuted, -1);
    SetStatus(kWaiting, -1);
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    if (pPlayer == nullptr || pStorage == nullptr)
        return SetStatus(kFailed, -1);
    const std::string strFilter = CLeagueData::BuildSearchFilter(
        m_bByCreator, LeagueLookup::LoggedUser(), LeagueLookup::Universe(), pPlayer->GetLeagueDefID(),
        IGameServerInfo::Get().GetLocalHourOffset(), IGameServerInfo::Get().GetServerTime());
    WaitFor(pStorage->FindEntities("LEAGUE", strFilter.c_str(), -1, -1, "", "ASC"),
            [this](CKeloLatentResult* pFound) { OnFound(pFound); });
}

void CGameCmdSearchLeague::OnFound(CKeloLatentResult* pFound)
{
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pFound);
    if (pReply == nullptr || pReply->GetState() != CKeloLatentObject::STATE_DONE || !pReply->GetResult())
        return SetStatus(kFailed, -1);
    const CJson::Ptr json = CJson::Parse(*pReply->GetResult());
    if (!cJSON_IsArray(json.get()))
    {
        g_pLogFunc("WARN", "CGameCmdSearchLeague: the reply is not a list");
        return SetStatus(kFailed, -1);
    }
    if (m_bByCreator)
        LoadOwn(json.get());
    else
        ChooseOpen(json.get());
}

void CGameCmdSearchLeague::LoadOwn(const cJSON* pArray)
{
    CLeagueData* pLeague = LeagueLookup::League();
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    // Only the first league of the reply is used; an empty list has no item 0, and the HasJSON
    // test then fails the command.
    CDataSnapshot::CObjectItemHandler handler(cJSON_GetArrayItem(pArray, 0));
    if (pLeague == nullptr || pPlayer == nullptr || !handler.HasJSON() ||
        !pLeague->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, handler))
        return SetStatus(kFailed, -1);
    // The fields below are copied from the league, so it must be loaded first; a league on day 3
    // makes 4 the next league day.
    pPlayer->SetLeagueState(1);
    pPlayer->SetLeagueID(pLeague->GetId());
    pPlayer->SetNextLeagueDay(pLeague->GetDay() + 1);
    LeagueLookup::ReinitLeagueObject();
    // State 2 ends the command as failed before SetLeaguePlayed, while the player fields set above
    // stay.
    if (pLeague->GetState() == 2)
        return SetStatus(kFailed, -1);
    LeagueLookup::SetLeaguePlayed(*pPlayer, pLeague->GetStart());
    SetStatus(kExecuted, -1);
}

void CGameCmdSearchLeague::ChooseOpen(const cJSON* pArray)
{
    CLeagueData* pLeague = LeagueLookup::League();
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    if (pLeague == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    int32_t nLow = 0;
    int32_t nHigh = 0;
    PointsWindow(pPlayer->GetLeaguePoints(), nLow, nHigh);
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    const cJSON* pPreferred = nullptr;
    const cJSON* pSuitable = nullptr;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, pArray)
    {
        // A missing or non-numeric field reads as -1.
        const auto number = [pElement](const char* szKey)
        {
            const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pElement, szKey);
            return cJSON_IsNumber(pItem) ? static_cast<int32_t>(pItem->valueint) : -1;
        };
        std::string strError;
        if (!CLeagueData::CheckSnapshot(pElement, CGameContentMgr::FindDef<CLeagueDef>(number("defID")), strError))
        {
            g_pLogFunc("WARN", "CGameCmdSearchLeague: a league skipped: %s", strError.c_str());
            continue;
        }
        const int32_t nTaken = number("numPlayers");
        // The field holds a total, so it is divided by the player count: 300 for 3 players is 100.
        // A league without players gets 0, which avoids dividing by zero.
        const double fAverage = nTaken > 0 ? static_cast<double>(number("average")) / nTaken : 0.0;
        // A league starting less than 21600 seconds from now is preferred whatever its average;
        // one exactly 21600 ahead has to pass the points test. Later matches overwrite earlier
        // ones, so the last of each kind wins.
        if (number("start") - kSoonStart < nNow)
            pPreferred = pElement;
        else if (nTaken > 0 && fAverage >= nLow && fAverage <= nHigh)
            pSuitable = pElement;
    }
    const cJSON* pChosen = pPreferred ? pPreferred : pSuitable;
    CDataSnapshot::CObjectItemHandler chosen(const_cast<cJSON*>(pChosen));
    // The null test comes first, so without a pick nothing is loaded.
    if (pChosen == nullptr || !pLeague->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, chosen))
        return SetStatus(kFailed, -1);
    SetStatus(kExecuted, -1);
}
