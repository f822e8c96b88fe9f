/*
 * Holds the two sides of a match and passes the match's end on to the whole game. SetTeams() and
 * SetMatch() are called after Init(), which forgets the match. The match's own events reach the
 * virtual OnMatchFinished() and OnMatchClosed(), and these fire the static events with the
 * championship as argument. Teams and match are plain pointers that are not deleted here.
 */
#include "classes/common/game/CChampionship.h"

#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"

#include <cmath>

// One pair of events serves all championships, so a listener tells them apart by the pointer it
// receives.
TEvent<CChampionship*> CChampionship::ms_OnMatchFinished;
TEvent<CChampionship*> CChampionship::ms_OnMatchClosed;

CChampionship::~CChampionship()
{
    // Disconnected first, so that a match which outlives the championship does not call into a
    // destroyed object.
    m_finishedListener.Disconnect();
    m_closedListener.Disconnect();
    CChampionship::Release();
}

bool CChampionship::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_nAttendance = -1;
    m_pMatch = nullptr;
    return IsInitialised();
}

const CChampionshipDef* CChampionship::GetChampionshipDef() const
{
    return dynamic_cast<const CChampionshipDef*>(GetDef());
}

CChampionshipData* CChampionship::GetChampionshipData() const
{
    return dynamic_cast<CChampionshipData*>(GetData());
}

void CChampionship::SetTeams(CTeamData* pHome, const TTeamProfile& homeProfile, CTeamData* pAway,
                             const TTeamProfile& awayProfile)
{
    m_pHomeTeam = pHome;
    m_homeProfile = homeProfile;
    m_pAwayTeam = pAway;
    m_awayProfile = awayProfile;
}

void CChampionship::SetMatch(CMatch* pMatch)
{
    m_pMatch = pMatch;
    if (pMatch == nullptr)
    {
        m_finishedListener.Disconnect();
        m_closedListener.Disconnect();
        return;
    }
    // The delegates name virtual methods, so a derived class's override is what runs, as with
    // CChallenge::OnMatchFinished().
    m_finishedListener.Connect(pMatch->OnMatchFinished, TDelegate<CMatch*>(this, &CChampionship::OnMatchFinished));
    m_closedListener.Connect(pMatch->OnMatchClosed, TDelegate<CMatch*>(this, &CChampionship::OnMatchClosed));
}

int CChampionship::GetAttendance()
{
    if (m_nAttendance != -1)
        return m_nAttendance;
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    const int nCapacity = pWorld ? pWorld->GetStadiumCapacity() : 0;
    const CChampionshipData* pRecord = GetChampionshipData();
    const float fFactor = pRecord ? pRecord->GetAttendanceFactor() : 0.0f;
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorldData = pData ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorldData ? pWorldData->GetPlayerData() : nullptr;
    const int nMembers = pPlayer ? pPlayer->GetMembers() : 0;
    // With a capacity of 1001, a factor of 0.5 and 120 members, 500.5 is cut to 500 and the
    // attendance is 620; 700 members would make 1200, capped at 1001. Without a world the capacity
    // is 0, and that 0 is kept as well, since -1 alone means not yet computed.
    const int nAttendance = nMembers + static_cast<int>(std::trunc(static_cast<float>(nCapacity) * fFactor));
    m_nAttendance = nAttendance > nCapacity ? nCapacity : nAttendance;
    return m_nAttendance;
}

void CChampionship::OnMatchFinished(CMatch* pMatch)
{
    (void)pMatch;
    ms_OnMatchFinished.Fire(this);
}

void CChampionship::OnMatchClosed(CMatch* pMatch)
{
    (void)pMatch;
    ms_OnMatchClosed.Fire(this);
}
