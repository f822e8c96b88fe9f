#include "classes/client/view/gui/match/CMatchOpeners.h"

#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGameWorld.h"

#include "KeloFramework/classes/core/KeloLog.h"

namespace
{
std::string Refuse(const std::string& strWhy)
{
    g_pLogFunc("WARN", "CMatchStatistics: %s", strWhy.c_str());
    return strWhy;
}

CChampionship* FirstChallenge()
{
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    CChampionshipMgrData* pRecords = pChampionships != nullptr ? pChampionships->GetChampionshipMgrData() : nullptr;
    CChallengeEpData* pEpisode = pRecords != nullptr ? pRecords->GetChallengeMgrData().GetCurrentEpisode() : nullptr;
    if (pEpisode == nullptr || pEpisode->GetChallenges().empty())
        return nullptr;
    return pChampionships->GetChallengeMgr().GetChallenge(pEpisode->GetChallenges().begin()->second);
}
} // namespace

std::string CMatchOpeners::OpenStatistics(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Refuse("open takes one of challenge, league, duel");
    CChampionship* pChampionship = nullptr;
    if (args[0] == "challenge")
        pChampionship = FirstChallenge();
    else if (args[0] == "league" || args[0] == "duel")
        return Refuse("no " + args[0] + " match can be opened from a script yet");
    else
        return Refuse("unknown competition \"" + args[0] + "\"");
    if (pChampionship == nullptr)
        return Refuse("no " + args[0] + " to open");
    return CMatchStatistics::Show(pChampionship) != nullptr ? std::string()
                                                            : Refuse("the statistics screen cannot be opened now");
}

void CMatchOpeners::OpenPreMatch(CChampionship* pChampionship, CSceneLayer* pStatistics)
{
    CMatchPreviousInfo::TMPIInitInfo info;
    info.pChampionship = pChampionship;
    info.pStatistics = pStatistics;
    (void)CityScreens::Push(CMatchPreviousInfo::kName, "CMatchPreviousInfo", info);
}

void CMatchOpeners::OpenMatchFinish()
{
    (void)CMatchFinish::Push();
}
