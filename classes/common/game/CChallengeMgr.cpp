/*
 * Creates challenges, rival teams and rival cards on demand, keeps them in maps and owns them
 * until Release(). Challenges are keyed by record ID, rivals by definition ID, so repeated
 * requests share one object. The event challenge is different: each request builds a new one with
 * its own definition and destroys the one before.
 */
#include "classes/common/game/CChallengeMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CEventChallenge.h"

CChallengeMgr::~CChallengeMgr()
{
    CChallengeMgr::Release();
}

bool CChallengeMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_pCurrent = nullptr;
    return IsInitialised();
}

void CChallengeMgr::Release()
{
    for (auto& [nID, pChallenge] : m_challenges)
        delete pChallenge;
    for (auto& [nID, pTeam] : m_rivalTeams)
        delete pTeam;
    for (auto& [nID, pCard] : m_rivalCards)
        delete pCard;
    m_challenges.clear();
    m_rivalTeams.clear();
    m_rivalCards.clear();
    m_pCurrent = nullptr;
    DropEventChallenge();
    CGameObject::Release();
}

CChallenge* CChallengeMgr::GetChallenge(CChallengeData* pRecord)
{
    if (!pRecord)
        return nullptr;
    auto it = m_challenges.find(pRecord->GetDataID());
    // A kept challenge comes back without a new Init, so its home team, last stars and rival
    // strategy turn are those it already had.
    if (it != m_challenges.end())
        return m_pCurrent = it->second;
    auto* pChallenge = new CChallenge();
    if (!pChallenge->Init(TInitInfoBase(pRecord->GetDef(), pRecord)))
    {
        // A failed challenge is not stored and the current one stays, so the next request tries
        // again.
        delete pChallenge;
        return nullptr;
    }
    m_challenges[pRecord->GetDataID()] = pChallenge;
    return m_pCurrent = pChallenge;
}

CTeamData* CChallengeMgr::GetRivalTeam(int32_t nTeamDefID, int nTrainingPercent)
{
    CTeamData*& pTeam = m_rivalTeams[nTeamDefID];
    if (pTeam)
    {
        // The shared team still carries an earlier caller's percent, so it is scaled again for
        // this one, with -1 first. The pointer is the same, so earlier holders see the new skills
        // too.
        pTeam->ScaleCardSkills(-1);
        pTeam->ScaleCardSkills(nTrainingPercent);
        return pTeam;
    }
    CTeamData::TTeamInitInfo info;
    info.defID = nTeamDefID;
    info.transient = true;
    info.skillPercent = nTrainingPercent;
    pTeam = CGameObjectData::Create<CTeamData>(info);
    return pTeam;
}

CCardData* CChallengeMgr::GetRivalCard(int32_t nCardDefID)
{
    CCardData*& pCard = m_rivalCards[nCardDefID];
    if (!pCard)
        pCard = CGameObjectData::Create<CCardData>(CCardData::TCDInitInfo(nCardDefID, true, false));
    return pCard;
}

CEventChallenge* CChallengeMgr::MakeEventChallenge(CEventData* pEvent, int nStage)
{
    // The old event challenge goes first, even if the new one then fails; pointers to it must not
    // be used after this call.
    DropEventChallenge();
    if (pEvent == nullptr)
    {
        g_pLogFunc("WARN", "CChallengeMgr::MakeEventChallenge(): no event record");
        return nullptr;
    }
    auto* pDef = new CEventChallengeDef();
    auto* pChallenge = new CEventChallenge();
    CEventChallenge::TInitInfo info;
    info.def = pDef;
    info.eventData = pEvent;
    info.rivalIndex = nStage;
    if (!pChallenge->Init(info))
    {
        g_pLogFunc("WARN", "CChallengeMgr::MakeEventChallenge(): stage %d of the event cannot be played", nStage);
        delete pChallenge;
        delete pDef;
        return nullptr;
    }
    m_pEventChallenge = pChallenge;
    m_pEventChallengeDef = pDef;
    return pChallenge;
}

void CChallengeMgr::DropEventChallenge()
{
    // The challenge was given the definition at Init, so it is deleted before it.
    delete m_pEventChallenge;
    delete m_pEventChallengeDef;
    m_pEventChallenge = nullptr;
    m_pEventChallengeDef = nullptr;
}
