/*
 * Sets up a match between the player's selected team and a rival built from the definition, then
 * turns the finished match into stars. OutcomeOf() reduces a match to the few values the
 * objectives need, IsObjectiveMet() judges one objective, and CountStars() chains them. The main
 * goal and the stars share that one table. OnMatchFinished() sends the stars in a command and
 * holds the finished signal back until the command has answered.
 */
#include "classes/common/game/CChallenge.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdFinishChallenge.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchTeam.h"

bool CChallenge::Init(const TInitInfoBase& info)
{
    if (!CChampionship::Init(info))
        return false;
    const CChallengeDef* pDef = GetChallengeDef();
    CChallengeData* pRecord = GetChallengeData();
    CGamePlayerData* pPlayer = CityLookup::Player();
    // The base is already initialised here, so the caller must go by the false returned and
    // discard the object, as CChallengeMgr::GetChallenge() does.
    if (!pDef || !pRecord || !pPlayer)
        return false;
    m_nBestStars = pRecord->GetBestStars();
    m_nLastStars = 0;
    m_nRivalStrategyTurn = 0;
    CChallengeMgr* pChallenges = CGameWorld::GetChallengeMgr();
    CTeamData* pRival = pChallenges ? pChallenges->GetRivalTeam(pDef->GetRivId(), 0) : nullptr;
    // The rival's profile starts as a copy of the player's, and the club name, shield and shirt of
    // the rival's definition are laid over it. Without that definition it stays the player's.
    TTeamProfile awayProfile = pPlayer->GetProfile();
    if (const CTeamDef* pRivalDef = CGameContentMgr::FindDef<CTeamDef>(pDef->GetRivId()))
        CProfileMgr::ApplyClubLooks(awayProfile, IGameLocalization::Get().Localize(pRivalDef->GetName()),
                                    pRivalDef->GetShieldId(), pRivalDef->GetShirtId());
    SetTeams(pPlayer->GetSelectedTeam(), pPlayer->GetProfile(), pRival, awayProfile);
    return IsInitialised();
}

const CChallengeDef* CChallenge::GetChallengeDef() const
{
    return dynamic_cast<const CChallengeDef*>(GetDef());
}

CChallengeData* CChallenge::GetChallengeData() const
{
    return dynamic_cast<CChallengeData*>(GetData());
}

bool CChallenge::IsObjectiveMet(int nCondition, int nValue, const SOutcome& outcome)
{
    // The win is checked before the condition, so a 2-2 draw fails even an objective of conceding
    // at most 3.
    if (outcome.homeGoals <= outcome.awayGoals)
        return false;
    switch (nCondition)
    {
    case CChallengeDef::kConditionScoreDifference:
        // Limits are inclusive: 3-1 meets a difference of 2.
        return outcome.homeGoals - outcome.awayGoals >= nValue;
    case CChallengeDef::kConditionScore:
    case CChallengeDef::kConditionChampionshipScore:
        return outcome.homeGoals >= nValue;
    case CChallengeDef::kConditionGoalsConceded:
        return outcome.awayGoals <= nValue;
    case CChallengeDef::kConditionNoChanges:
        return outcome.noChanges;
    case CChallengeDef::kConditionFormation:
        return outcome.formationID == nValue;
    case CChallengeDef::kConditionStrategy:
        return outcome.strategyID == nValue;
    default:
        return false;
    }
}

int CChallenge::CountStars(const CChallengeDef& def, const SOutcome& outcome)
{
    if (!IsObjectiveMet(def.GetCond(), def.GetCondVal(), outcome))
        return 0;
    int nStars = 0;
    // The definition numbers its stars from 1, hence nStars + 1. If star 1 is met, star 2 missed
    // and star 3 met, the loop stops at 2 and the result is 1.
    while (nStars < CChallengeDef::kStarCount &&
           IsObjectiveMet(def.GetStarObjectiveType(nStars + 1), def.GetStarObjectiveValue(nStars + 1), outcome))
        ++nStars;
    return nStars;
}

CChallenge::SOutcome CChallenge::OutcomeOf(const CMatch* pMatch)
{
    // The defaults are a 0-0 draw, which no objective accepts; this is how a missing match earns
    // nothing.
    SOutcome outcome;
    if (!pMatch)
        return outcome;
    outcome.homeGoals = pMatch->GetStats().homeGoals;
    outcome.awayGoals = pMatch->GetStats().awayGoals;
    outcome.noChanges = pMatch->GetHome().GetSubstitutionsMade().empty();
    // Formation and strategy are read as they stand at the time of the call, not as they were at
    // kick-off.
    if (const CTeamData* pHome = pMatch->GetHome().GetTeamData())
    {
        outcome.formationID = pHome->GetFormation() ? pHome->GetFormation()->GetID() : -1;
        outcome.strategyID = pHome->GetStrategy() ? pHome->GetStrategy()->GetID() : -1;
    }
    return outcome;
}

bool CChallenge::CheckObjective(int nCondition, int nValue) const
{
    return GetMatch() && IsObjectiveMet(nCondition, nValue, OutcomeOf(GetMatch()));
}

bool CChallenge::IsMainGoalMet() const
{
    const CChallengeDef* pDef = GetChallengeDef();
    return pDef && CheckObjective(pDef->GetCond(), pDef->GetCondVal());
}

bool CChallenge::IsTeamRequirementMet() const
{
    const CChallengeDef* pDef = GetChallengeDef();
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
    // Missing data counts as no requirement, so it does not hold the player back.
    if (!pDef || !pTeam)
        return true;
    // The main condition alone is looked at: a formation or strategy asked for by a star objective
    // is not a requirement for the team.
    if (pDef->GetCond() == CChallengeDef::kConditionStrategy)
        return pTeam->GetStrategy() && pTeam->GetStrategy()->GetID() == pDef->GetCondVal();
    if (pDef->GetCond() == CChallengeDef::kConditionFormation)
        return pTeam->GetFormation() && pTeam->GetFormation()->GetID() == pDef->GetCondVal();
    return true;
}

void CChallenge::NextRivalStrategy()
{
    const CChallengeDef* pDef = GetChallengeDef();
    const CTeamDef* pRivalDef = pDef ? CGameContentMgr::FindDef<CTeamDef>(pDef->GetRivId()) : nullptr;
    CTeamData* pRival = GetAwayTeam();
    // The turn advances before it is used, so after Init the first call picks index 1: three
    // strategies are played in the order 1, 2, 0, 1. It advances even when no strategy can be set.
    ++m_nRivalStrategyTurn;
    if (!pRivalDef || !pRival || pRivalDef->GetStrategyIds().empty())
        return;
    const auto& strategies = pRivalDef->GetStrategyIds();
    const int32_t nID = strategies[static_cast<size_t>(m_nRivalStrategyTurn) % strategies.size()];
    if (const CStrategyDef* pStrategy = CGameContentMgr::FindDef<CStrategyDef>(nID))
        pRival->SetFormation(pRival->GetFormation(), pStrategy);
}

void CChallenge::RefreshBestStars()
{
    // The best stars are a copy taken at Init. OnMatchFinished() leaves them alone, so the last
    // result can be compared with the old best until this is called.
    if (const CChallengeData* pRecord = GetChallengeData())
        m_nBestStars = pRecord->GetBestStars();
}

void CChallenge::SetHomeProfile()
{
    // SetTeams() replaces both sides at once, so the three values that must not change are passed
    // back in.
    if (const CGamePlayerData* pPlayer = CityLookup::Player())
        SetTeams(GetHomeTeam(), pPlayer->GetProfile(), GetAwayTeam(), GetAwayProfile());
}

void CChallenge::OnMatchFinished(CMatch* pMatch)
{
    const CChallengeDef* pDef = GetChallengeDef();
    const CChallengeData* pRecord = GetChallengeData();
    const SOutcome outcome = OutcomeOf(pMatch);
    // Completed means the main objective, not just a win: 1-0 against a demanded difference of 2
    // is not completed and earns no stars. A completed challenge can still have 0 stars.
    const bool bWon = pDef && IsObjectiveMet(pDef->GetCond(), pDef->GetCondVal(), outcome);
    m_nLastStars = pDef ? CountStars(*pDef, outcome) : 0;
    CGameCmdFinishChallenge::SGCFCInitInfo info;
    info.challengeDataID = pRecord ? pRecord->GetDataID() : -1;
    info.stars = m_nLastStars;
    info.completed = bWon;
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    CGameCommand::TResult* pResult = pCmdMgr ? pCmdMgr->AddCommand<CGameCmdFinishChallenge>(info) : nullptr;
    // With no command to wait for, the signal is fired at once; otherwise its listeners would wait
    // for an end that never comes.
    if (pResult)
        AddListener(pResult, this, &CChallenge::OnResultStored);
    else
        OnResultStored(nullptr);
}

// The answer is not examined: the finished signal goes out whether the command succeeded or
// failed.
void CChallenge::OnResultStored(CKeloLatentResult* pResult)
{
    (void)pResult;
    ms_OnMatchFinished.Fire(this);
}
