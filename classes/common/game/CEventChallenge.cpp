/*
 * Runs one stage of an event, from its setup to its stars. Init ties the object to an event and a
 * stage index and hands both sides to the base. The stage's conditions are then read afresh from
 * the event's definition through GetRivalEntry. When the match ends, the stage condition decides
 * whether a result is sent, and the star rows decide how many stars it carries. The result leaves
 * as a command, so m_nStarsHeld changes only in Init and RefreshStars.
 */
#include "classes/common/game/CEventChallenge.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdSaveEventChallengeResult.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CGameWorld.h"

bool CEventChallenge::Init(const TInitInfoBase& info)
{
    if (!CChampionship::Init(info))
        return false;
    // The reference cast throws std::bad_cast for another init type, so a TInitInfo is a
    // precondition.
    const auto& stageInfo = dynamic_cast<const TInitInfo&>(info);
    m_pEvent = stageInfo.eventData;
    m_nRivalIndex = stageInfo.rivalIndex;
    m_nAttendance = -1;
    m_nLastStars = 0;
    const CEventDef* pDef = m_pEvent ? m_pEvent->GetEventDef() : nullptr;
    CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    // Tested before the index is used below: with 5 rival teams the indices 0 to 4 pass, while 5
    // and -1 are refused.
    if (pDef == nullptr || pPlayer == nullptr || m_nRivalIndex < 0 ||
        m_nRivalIndex >= static_cast<int>(pDef->GetRivalTeams().size()))
    {
        g_pLogFunc("ERROR", "CEventChallenge::Init(): stage %d is no stage of the event", m_nRivalIndex);
        return false;
    }
    m_nStarsHeld = m_pEvent->GetStageStars(m_nRivalIndex);
    const CEventDef::TRivalTeam& stage = pDef->GetRivalTeams()[static_cast<size_t>(m_nRivalIndex)];
    CChallengeMgr* pChallenges = CGameWorld::GetChallengeMgr();
    CTeamData* pRival = pChallenges ? pChallenges->GetRivalTeam(stage.nTeam, stage.nTrainingFactor) : nullptr;
    // The away side starts as a copy of the player's profile; the rival club's name, shield and
    // shirt go over it when the team definition is found.
    TTeamProfile awayProfile = pPlayer->GetProfile();
    if (const CTeamDef* pRivalDef = CGameContentMgr::FindDef<CTeamDef>(stage.nTeam))
        CProfileMgr::ApplyClubLooks(awayProfile, IGameLocalization::Get().Localize(pRivalDef->GetName()),
                                    pRivalDef->GetShieldId(), pRivalDef->GetShirtId());
    SetTeams(m_pEvent->GetTeam(), pPlayer->GetProfile(), pRival, awayProfile);
    return IsInitialised();
}

int CEventChallenge::GetAttendance()
{
    // -1 marks a figure not yet worked out. Later calls return the first result, even if the
    // capacity has changed since.
    if (m_nAttendance != -1)
        return m_nAttendance;
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    const int nCapacity = pWorld ? pWorld->GetStadiumCapacity() : 0;
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    const int nMembers = pPlayer ? pPlayer->GetMembers() : 0;
    // Any positive member count lifts the sum over the capacity, which then caps it: 300 members
    // and 5000 seats make 5300, so 5000. With no members the sum is the capacity itself.
    m_nAttendance = nMembers + nCapacity > nCapacity ? nCapacity : nMembers + nCapacity;
    return m_nAttendance;
}

CEventDef::TRivalTeam CEventChallenge::GetRivalEntry() const
{
    const CEventDef* pDef = m_pEvent ? m_pEvent->GetEventDef() : nullptr;
    // A missing event or a stage out of range gives an empty entry, so callers need no check of
    // their own.
    if (pDef == nullptr || m_nRivalIndex < 0 || m_nRivalIndex >= static_cast<int>(pDef->GetRivalTeams().size()))
        return {};
    return pDef->GetRivalTeams()[static_cast<size_t>(m_nRivalIndex)];
}

std::pair<int, int> CEventChallenge::StarObjective(int nStar) const
{
    const CEventDef::TRivalTeam stage = GetRivalEntry();
    auto it = stage.stars.find(nStar);
    return it == stage.stars.end() ? std::pair<int, int>{0, 0} : std::pair<int, int>{it->second[0], it->second[1]};
}

bool CEventChallenge::IsStageConditionMet() const
{
    const CEventDef::TRivalTeam stage = GetRivalEntry();
    return GetMatch() &&
           CChallenge::IsObjectiveMet(stage.nWinCondition, stage.nWinValue, CChallenge::OutcomeOf(GetMatch()));
}

std::string CEventChallenge::GetStageConditionText() const
{
    const CEventDef::TRivalTeam stage = GetRivalEntry();
    std::string strText;
    CEventChallengeDef::GetConditionText(strText, stage.nWinCondition, stage.nWinValue);
    return strText;
}

std::string CEventChallenge::GetStarConditionText(int nStar) const
{
    const auto [nCondition, nValue] = StarObjective(nStar);
    std::string strText;
    CEventChallengeDef::GetConditionText(strText, nCondition, nValue);
    return strText;
}

bool CEventChallenge::IsTeamRequirementMet() const
{
    const CEventDef::TRivalTeam stage = GetRivalEntry();
    const CGamePlayerData* pPlayer = RecordLookup::LocalPlayer();
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
    if (pTeam == nullptr)
        return true;
    // Conditions 7 and 6 carry a strategy or formation ID as their value, and a team with none set
    // fails. Other conditions ask nothing of the team and pass.
    if (stage.nWinCondition == 7)
        return pTeam->GetStrategy() && pTeam->GetStrategy()->GetID() == stage.nWinValue;
    if (stage.nWinCondition == 6)
        return pTeam->GetFormation() && pTeam->GetFormation()->GetID() == stage.nWinValue;
    return true;
}

void CEventChallenge::RefreshStars()
{
    if (m_pEvent != nullptr)
        m_nStarsHeld = m_pEvent->GetStageStars(m_nRivalIndex);
}

void CEventChallenge::OnMatchFinished(CMatch* pMatch)
{
    const CEventDef::TRivalTeam stage = GetRivalEntry();
    const CChallenge::SOutcome outcome = CChallenge::OutcomeOf(pMatch);
    m_nLastStars = 0;
    if (m_pEvent != nullptr && CChallenge::IsObjectiveMet(stage.nWinCondition, stage.nWinValue, outcome))
    {
        // Stars are earned in order and the first miss ends the count: with 1 and 3 met but 2
        // missed, the result is 1. A won stage without stars still sends a result, with 0.
        while (m_nLastStars < 3)
        {
            const auto [nCondition, nValue] = StarObjective(m_nLastStars + 1);
            if (!CChallenge::IsObjectiveMet(nCondition, nValue, outcome))
                break;
            ++m_nLastStars;
        }
        CGameCmdSaveEventChallengeResult::TSTInitInfo info;
        info.eventKey = m_pEvent->GetKey();
        info.rivalIndex = m_nRivalIndex;
        info.stars = m_nLastStars;
        if (CGameCmdMgr* pCommands = CGameCmdMgr::GetInstance())
            (void)pCommands->AddCommand<CGameCmdSaveEventChallengeResult>(info);
    }
    // Fired for a lost stage too, and after the count, so listeners can read GetLastStars for this
    // match.
    ms_OnMatchFinished.Fire(this);
}
