/*
 * Gives the league screens guarded reads of the game state and the texts made from them. The
 * lookups pass through a null manager, league or player as null or -1, and the row-based ones
 * share IsRow as their check. Rows, places and positions count from 0 and become 1-based only when
 * written out. The text helpers accept those -1 results and turn them into a placeholder or an
 * empty string, so most calls can be chained without a test between them.
 */
#include "classes/client/view/gui/league/LeagueScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/PlayerTexts.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"

#include <cstdio>
#include <iterator>

namespace LeagueScreens
{
CLeague* LeagueObject()
{
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    // The league object is a member of the manager, so the pointer is non-null whenever there is a
    // manager and does not tell whether a league is loaded.
    return pLeagues != nullptr ? &pLeagues->m_league : nullptr;
}

const CLeagueDef* LeagueDef()
{
    const CLeagueData* pLeague = League();
    return pLeague != nullptr ? pLeague->GetDef<CLeagueDef>() : nullptr;
}

CGamePlayerData* Player()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}

int32_t Now()
{
    return IGameServerInfo::Get().GetServerTime();
}

int OwnRow(const CLeagueData* pLeague)
{
    if (pLeague == nullptr)
        return -1;
    const std::string strUser = IGameServerInfo::Get().GetLoggedUserId();
    // An empty user ID is not searched for, so it cannot match a row whose own ID is empty.
    return strUser.empty() ? -1 : pLeague->FindPlayerByUserId(strUser);
}

bool IsRow(const CLeagueData* pLeague, int nRow)
{
    // Both the player count and the actual list size bound the row: with a count of 8 but 6
    // players in the list, row 6 is refused.
    return pLeague != nullptr && nRow >= 0 && nRow < pLeague->GetNumPlayers() &&
           nRow < static_cast<int>(pLeague->GetPlayers().size());
}

const CLeagueData::TLeagueResult* Result(const CLeagueData* pLeague, int nHome, int nAway)
{
    // A row has no match against itself, so equal rows give null just as invalid ones do.
    if (!IsRow(pLeague, nHome) || !IsRow(pLeague, nAway) || nHome == nAway)
        return nullptr;
    // Points at the league's own result; the caller borrows it and must not keep it beyond the
    // league data.
    return &pLeague->GetResult(nHome, nAway);
}

int TodayRival(const CLeagueData* pLeague, int nRow)
{
    if (!IsRow(pLeague, nRow))
        return -1;
    const int nRival = pLeague->GetScheduleEntry(nRow, pLeague->GetCurrentDay());
    // The schedule entry is checked like any other row before it is handed out, so callers can
    // index with a result that is not -1.
    return IsRow(pLeague, nRival) && nRival != nRow ? nRival : -1;
}

int32_t MatchTime(const CLeagueData* pLeague, int nHome, int nAway)
{
    // The -1 is the value HourText and DateText take as no time.
    if (!IsRow(pLeague, nHome) || !IsRow(pLeague, nAway) || nHome == nAway)
        return -1;
    return pLeague->GetMatchTime(nHome, nAway);
}

int Position(const CLeagueData* pLeague, int nRow)
{
    return IsRow(pLeague, nRow) ? pLeague->GetPlayerPosition(nRow) : -1;
}

bool PrizeOf(const CLeagueData* pLeague, int nPlace, int32_t& nItem, int32_t& nAmount)
{
    if (pLeague == nullptr || nPlace < 0 || nPlace >= static_cast<int>(CLeagueDef::kDrawCount))
        return false;
    // Both outputs are written before the prize is checked, so they can hold values even when the
    // result is false. With a null league or a place out of range they stay untouched.
    nItem = pLeague->GetReward(nPlace).first;
    nAmount = pLeague->GetReward(nPlace).second;
    if (pLeague->IsDrawnPrize(nPlace))
        return true;
    // A place with neither item nor amount is simply without a prize and is not logged.
    if (nAmount != 0 || nItem != 0)
        g_pLogFunc("WARN", "LeagueScreens::PrizeOf(): prize %d x %d is not one of the division's draw %d",
                   static_cast<int>(nItem), static_cast<int>(nAmount), nPlace);
    return false;
}

bool PrizeLine(const CLeagueData* pLeague, int nPlace, const char* szCaller, std::string& strText, sg2d::SGNode*& pIcon)
{
    // Cleared before the first check, so every failure leaves an empty text and a null icon
    // instead of those of the previous line.
    strText.clear();
    pIcon = nullptr;
    int32_t nItem = 0;
    int32_t nAmount = 0;
    if (!PrizeOf(pLeague, nPlace, nItem, nAmount))
        return false;
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItem);
    if (pItem == nullptr)
    {
        g_pLogFunc("WARN", "%s: prize item %d has no definition", szCaller, static_cast<int>(nItem));
        return false;
    }
    strText = "x" + std::to_string(nAmount) + " " + Localize(pItem->GetName().c_str());
    // An item without a graphic still gives a valid line, so the icon can be null when the result
    // is true.
    if (!pItem->GetGrafic().empty())
        pIcon = pItem->CreateIconSprite();
    return true;
}

std::string HourText(int32_t nTime)
{
    if (nTime < 0)
        return "--:--";
    // Widened to 64 bits before the offset is added, so a time near the 32-bit limit cannot
    // overflow.
    const int64_t nLocal = static_cast<int64_t>(nTime) + 3600LL * IGameServerInfo::Get().GetLocalHourOffset();
    // The remainder of a negative number is negative in C++, hence the second step. Time 0 with an
    // offset of -1 hour gives -3600, which becomes 82800 and prints as "23:00".
    const int nSeconds = static_cast<int>(((nLocal % 86400) + 86400) % 86400);
    char szText[8];
    std::snprintf(szText, sizeof(szText), "%02d:%02d", nSeconds / 3600, (nSeconds % 3600) / 60);
    return szText;
}

std::string DateText(int32_t nTime)
{
    return nTime < 0 ? std::string() : GameUtils::FormatDate(nTime);
}

std::string OrdinalText(int nPosition)
{
    static const char* const kEndings[] = {"##IDS_LIGA_ORD_1##", "##IDS_LIGA_ORD_2##", "##IDS_LIGA_ORD_3##"};
    if (nPosition < 0)
        return std::string();
    // Positions 0 to 2 have their own endings; 3 and above share one.
    return GameUtils::Localize(nPosition < 3 ? kEndings[nPosition] : "##IDS_LIGA_ORD_OTHER##");
}

std::string PlaceName(int nPlace)
{
    // The place names the texts hold, by place.
    static const char* const kPlaces[] = {"##IDS_LIGA_POS_1##", "##IDS_LIGA_POS_2##", "##IDS_LIGA_POS_3##",
                                          "##IDS_LIGA_POS_4##", "##IDS_LIGA_POS_5##", "##IDS_LIGA_POS_6##",
                                          "##IDS_LIGA_POS_7##", "##IDS_LIGA_POS_8##"};
    // A place beyond the named ones is written as its number: place 8 gives "9".
    if (nPlace < 0 || nPlace >= static_cast<int>(std::size(kPlaces)))
        return std::to_string(nPlace + 1);
    return GameUtils::Localize(kPlaces[nPlace]);
}

std::string PlacePointsText(int32_t nPoints)
{
    // Zero points show a dash, without the unit.
    return nPoints == 0 ? std::string("-")
                        : std::to_string(nPoints) + " " + GameUtils::Localize("##IDS_RES_PUNTOLIGA##");
}

std::string PlaceText(int nPosition)
{
    // Position 0 is written as "1"; -1, as Position returns for an invalid row, becomes a dash.
    return nPosition < 0 ? std::string("-") : std::to_string(nPosition + 1);
}

std::string OwnNick()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CMainData* pMain = pData != nullptr ? pData->GetMainData() : nullptr;
    // Before the main data exists the nick is an empty string, which callers cannot tell from a
    // player without one.
    return pMain != nullptr ? pMain->GetNick() : std::string();
}
const char* DivisionIcon(int nLeagueType)
{
    static const char* const kIcons[5] = {"grpEsp_iconstandardleague@2x.png", "grpEsp_iconbronzeleague@2x.png",
                                          "grpEsp_iconsilverleague@2x.png", "grpEsp_icongoldleague@2x.png",
                                          "grpEsp_icondiamondleague@2x.png"};
    // A type outside 0 to 4 gives null, so the caller must test the result before using it as a
    // file name.
    return nLeagueType >= 0 && nLeagueType < 5 ? kIcons[nLeagueType] : nullptr;
}

const char* DivisionNameKey(int nLeagueType)
{
    // Indexed by the same league type as the icons above, so the two tables must keep the same
    // order and length.
    static const char* const kNames[5] = {"##IDS_LEAGUE_RESULTS_LEAGUE_BASIC##", "##IDS_LEAGUE_RESULTS_LEAGUE_BRONZE##",
                                          "##IDS_LEAGUE_RESULTS_LEAGUE_SILVER##", "##IDS_LEAGUE_RESULTS_LEAGUE_GOLD##",
                                          "##IDS_LEAGUE_RESULTS_LEAGUE_DIAMOND##"};
    return nLeagueType >= 0 && nLeagueType < 5 ? kNames[nLeagueType] : nullptr;
}
} // namespace LeagueScreens
