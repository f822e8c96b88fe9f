/*
 * Moves the player through the challenge episodes by order number, starting with 1.
 * OnChallengeFinished drives this: it opens the followers inside the episode and, once that is
 * complete, calls AddEpisode for the next order, which also moves the current pointer. The episode
 * map owns the records; the current pointer and the three change lists merely point at records, so
 * DeleteEpisodes resets them all together.
 */
#include "classes/common/data/championship/CChallengeMgrData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"

CChallengeMgrData::~CChallengeMgrData()
{
    CChallengeMgrData::Unregister();
    DeleteEpisodes();
}

void CChallengeMgrData::DeleteEpisodes()
{
    for (auto& [nOrder, pEpisode] : m_episodes)
        delete pEpisode;
    m_episodes.clear();
    m_pCurrentEpisode = nullptr;
    m_changedChallenges.clear();
    m_newEpisodes.clear();
    m_changedEpisodes.clear();
}

bool CChallengeMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    DeleteEpisodes();
    AddEpisode(1);
    return IsRegistered();
}

void CChallengeMgrData::Unregister()
{
    if (!IsRegistered())
        return;
    DeleteEpisodes();
    CGameObjectData::Unregister();
}

bool CChallengeMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("currEpisodeiD", static_cast<int>(m_pCurrentEpisode ? m_pCurrentEpisode->GetDataID() : 0));
    CDataSnapshot::CArrayItemHandler episodes = handler.SaveInnerArray("epCompl");
    for (const auto& [nOrder, pEpisode] : m_episodes)
        episodes.SaveElement(*pEpisode);
    return true;
}

bool CChallengeMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    DeleteEpisodes();
    int nCurrentID = 0;
    handler.LoadProperty("currEpisodeiD", nCurrentID, 0);
    const CDataSnapshot::CArrayItemHandler episodes = handler.LoadInnerArray("epCompl");
    const int nCount = episodes.HasJSON() ? episodes.Length() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        // The position in the array is the order number, so the first element is episode 1.
        // SaveToSnapshot writes the map in ascending order to match.
        const int nOrder = i + 1;
        CDataSnapshot::CObjectItemHandler element = episodes.LoadInnerObject(i);
        auto* pEpisode = new CChallengeEpData();
        // The order is already taken when AddEpisode has opened it during this loop. The stored
        // element is then dropped, as replacing the map entry would leave a record without an
        // owner.
        if (!element.HasJSON() || !pEpisode->LoadFromSnapshot(element) || m_episodes.count(nOrder))
        {
            g_pLogFunc("WARN", "CChallengeMgrData::LoadFromSnapshot(): episode %d skipped", nOrder);
            delete pEpisode;
            continue;
        }
        m_episodes[nOrder] = pEpisode;
        // The current episode keeps its stored set of open challenges; any other gets all of its
        // challenges opened.
        if (pEpisode->GetDataID() == nCurrentID)
        {
            m_pCurrentEpisode = pEpisode;
            // Completion is tested again on load because AddEpisode does nothing while the content
            // has no next episode. Once the content has one, the load opens it.
            if (pEpisode->IsCompleted())
                AddEpisode(nOrder + 1);
        }
        else
            pEpisode->UnlockAllChallenges();
    }
    return IsRegistered();
}

void CChallengeMgrData::AddEpisode(int nOrder)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CChallengeEpisodeDef* pDef = pContent ? pContent->GetChallengeEpisodeByOrder(nOrder) : nullptr;
    // An order already open is ignored, so winning again in episode 1 while episode 3 is current
    // does not pull the current pointer back to 2.
    if (!pDef || m_episodes.count(nOrder))
        return;
    auto* pEpisode = Create<CChallengeEpData>(TInitInfo(pDef->GetID(), false));
    m_pCurrentEpisode = pEpisode;
    m_episodes[nOrder] = pEpisode;
    m_newEpisodes.push_back(pEpisode);
    // Raised last, so a listener already finds the episode in the map and as the current one.
    EpisodeStarted.Fire(pEpisode);
}

CChallengeEpData* CChallengeMgrData::GetEpisodeData(int32_t nEpisodeDefID) const
{
    if (m_pCurrentEpisode && m_pCurrentEpisode->GetDefID() == nEpisodeDefID)
        return m_pCurrentEpisode;
    for (const auto& [nOrder, pEpisode] : m_episodes)
        if (pEpisode->GetDefID() == nEpisodeDefID)
            return pEpisode;
    return nullptr;
}

bool CChallengeMgrData::HasEpisode(int32_t nEpisodeDefID) const
{
    for (const auto& [nOrder, pEpisode] : m_episodes)
        if (pEpisode->GetDefID() == nEpisodeDefID)
            return true;
    return false;
}

void CChallengeMgrData::OnChallengeFinished(CChallengeData* pChallenge)
{
    const CChallengeDef* pDef = pChallenge ? pChallenge->GetChallengeDef() : nullptr;
    CChallengeEpData* pEpisode = pDef ? GetEpisodeData(pDef->GetEpId()) : nullptr;
    // Completion is read from the record, so SetResult has to run before this call. A challenge
    // won earlier and lost now still passes: what is already open is skipped, but EpisodeChanged
    // is raised again.
    if (!pEpisode || !pChallenge->IsCompleted())
        return;
    // The completed count is that of the records with "cpl": opening the followers is what moves the episode.
    pEpisode->UnlockChallengesForId(pDef->GetID());
    const CChallengeEpisodeDef* pEpisodeDef = pEpisode->GetEpisodeDef();
    if (pEpisode->IsCompleted() && pEpisodeDef)
        AddEpisode(pEpisodeDef->GetOrd() + 1);
    m_changedEpisodes.push_back(pEpisode);
    EpisodeChanged.Fire(pEpisode);
}

void CChallengeMgrData::SetStarRewardCollected(CChallengeData* pChallenge, int nStar)
{
    if (!pChallenge)
        return;
    pChallenge->MarkStarRewardCollected(nStar);
    m_changedChallenges.push_back(pChallenge);
}

int CChallengeMgrData::GetTotalStars() const
{
    int nStars = 0;
    for (const auto& [nOrder, pEpisode] : m_episodes)
        nStars += pEpisode->GetStars();
    return nStars;
}

int CChallengeMgrData::GetMaxStars() const
{
    int nStars = 0;
    // Counts the content's challenges, opened or not, at 3 stars each, but just for the unlocked
    // episodes: two with 10 and 12 challenges give 66.
    for (const auto& [nOrder, pEpisode] : m_episodes)
        nStars += 3 * pEpisode->GetChallengeCount();
    return nStars;
}
