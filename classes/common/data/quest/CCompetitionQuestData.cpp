/*
 * Counts competition progress from match results and from the player's present state. Setup can
 * start a league-win quest at the player's recorded wins; Update then adds to the amount.
 */
#include "classes/common/data/quest/CCompetitionQuestData.h"

#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CMatch.h"

void CCompetitionQuestData::Setup(bool /*bAfterInit*/)
{
    const CQuestDef::TRequisites& req = Req();
    m_iTarget = req.nQuantity;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr || req.nQType != 1 || req.nCompType != CChampionshipDef::kLeague || req.nMatchCond != 2)
        return;
    const SPlayerStats& stats = pPlayer->GetStats();
    // The order must follow the league type numbers, as cardCat indexes this list here and is
    // compared with leagueType in Update. With wins of 3, 2, 1, 0 and 0, cardCat -1 gives 6 and
    // cardCat 1 gives 2.
    const int32_t wins[] = {stats.stdLegWin, stats.brzLegWin, stats.slvLegWin, stats.gldLegWin, stats.dmnLegWin};
    if (req.nCardCat == -1)
        m_iAmount = wins[0] + wins[1] + wins[2] + wins[3] + wins[4];
    else if (req.nCardCat >= 0 && req.nCardCat <= 4)
        m_iAmount = wins[req.nCardCat];
}

void CCompetitionQuestData::Update(const SUpdateInfo* pInfo)
{
    // Recounts leave first, because the two state checks below need no match result and would add
    // to the amount.
    if (dynamic_cast<const SRecountInfo*>(pInfo) != nullptr)
        return;
    const CQuestDef::TRequisites& req = Req();
    const CChallengeMgrData* pChallenges = CityLookup::Challenges();
    if (req.nCompType == CChampionshipDef::kChallenge && pChallenges != nullptr &&
        pChallenges->HasEpisode(req.nChallEpId))
        ++m_iAmount;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CLeagueDef* pLeague = pPlayer ? pPlayer->GetLeagueDef() : nullptr;
    // cardCat is a minimum here: 2 is met by league type 3 but not by 1.
    if (req.nMatchCond == 1 && pLeague != nullptr && req.nCardCat <= pLeague->GetLeagueType())
        ++m_iAmount;
    const auto* pResult = dynamic_cast<const SCCQInitInfo*>(pInfo);
    if (pResult == nullptr || pResult->kind != req.nCompType)
        return;
    if (req.nMatchCond == 2 && pResult->result != CMatch::kResultWon)
        return;
    // For a challenge, episode -1 accepts any episode; for other competitions, cardCat -1 accepts
    // any league type.
    if (req.nCompType == CChampionshipDef::kChallenge && req.nChallEpId != -1 && pResult->episode != req.nChallEpId)
        return;
    if (req.nCompType != CChampionshipDef::kChallenge && req.nCardCat != -1 && pResult->leagueType != req.nCardCat)
        return;
    ++m_iAmount;
}
