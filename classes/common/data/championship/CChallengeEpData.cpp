/*
 * Holds the unlocked challenges of one episode and opens more of them as earlier ones are won.
 * Init starts with the challenges that have no parent; the unlock methods add others through
 * AddChallenge, which keeps one owned record per definition ID. Completed challenges and stars are
 * summed from these records on demand, while the episode's size and its end come from the content.
 * The prize card is remembered by its data ID.
 */
#include "classes/common/data/championship/CChallengeEpData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/game/CGameRandomizer.h"

#include <vector>

namespace
{
CGameContentMgr::TDefList<CChallengeDef> ChallengesOf(int32_t nEpisodeID)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetChallengesOfEpisode(nEpisodeID) : CGameContentMgr::TDefList<CChallengeDef>();
}
} // namespace

CChallengeEpData::~CChallengeEpData()
{
    // Unregister walks the challenge records, so it must run before they are deleted.
    CChallengeEpData::Unregister();
    DeleteChallenges();
}

void CChallengeEpData::DeleteChallenges()
{
    for (auto& [nID, pChallenge] : m_challenges)
        delete pChallenge;
    m_challenges.clear();
}

bool CChallengeEpData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    DeleteChallenges();
    // A parent ID of 0 marks a starting challenge. These are added without raising Unlocked, so
    // listeners hear nothing of the initial set.
    for (const CChallengeDef* pDef : ChallengesOf(GetDefID()))
        if (pDef->GetPId() == 0)
            AddChallenge(pDef->GetID(), false);
    m_nPrizeCardID = -1;
    return IsRegistered();
}

void CChallengeEpData::Unregister()
{
    if (!IsRegistered())
        return;
    for (auto& [nID, pChallenge] : m_challenges)
        pChallenge->Unregister();
    CGameObjectData::Unregister();
}

bool CChallengeEpData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler challenges = handler.SaveInnerArray("challenges");
    for (const auto& [nID, pChallenge] : m_challenges)
        challenges.SaveElement(*pChallenge);
    handler.SaveProperty("prizeCardID", static_cast<int>(m_nPrizeCardID));
    return true;
}

bool CChallengeEpData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // A record of a definition the content no longer has is refused.
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    // Records held before the load are dropped, so old progress does not mix with the stored one.
    DeleteChallenges();
    const CDataSnapshot::CArrayItemHandler challenges = handler.LoadInnerArray("challenges");
    const int nCount = challenges.HasJSON() ? challenges.Length() : 0;
    for (int i = 0; i < nCount; ++i)
    {
        auto* pChallenge = new CChallengeData();
        CDataSnapshot::CObjectItemHandler element = challenges.LoadInnerObject(i);
        // A bad element costs just itself: it is logged with its 0-based index and the loop goes
        // on.
        if (!element.HasJSON() || !pChallenge->LoadFromSnapshot(element))
        {
            g_pLogFunc("WARN", "CChallengeEpData::LoadFromSnapshot(): challenge %d skipped", i);
            delete pChallenge;
            continue;
        }
        // A new ID gets a null slot here, for which delete does nothing. When an ID occurs twice,
        // the earlier record is deleted and the later one stays.
        CChallengeData*& pSlot = m_challenges[pChallenge->GetDefID()];
        delete pSlot;
        pSlot = pChallenge;
    }
    int nPrize = 0;
    handler.LoadProperty("prizeCardID", nPrize, 0);
    m_nPrizeCardID = nPrize;
    return IsRegistered();
}

const CChallengeEpisodeDef* CChallengeEpData::GetEpisodeDef() const
{
    return GetDef<CChallengeEpisodeDef>();
}

CChallengeData* CChallengeEpData::GetChallengeData(int32_t nChallengeDefID) const
{
    auto it = m_challenges.find(nChallengeDefID);
    return it == m_challenges.end() ? nullptr : it->second;
}

void CChallengeEpData::AddChallenge(int32_t nChallengeDefID, bool bRaise)
{
    // An existing record keeps its progress, so the unlock methods can be repeated for the same
    // challenges without loss or a second event.
    if (m_challenges.count(nChallengeDefID))
        return;
    // The second argument tells whether the episode itself is in the transient universe, so that
    // its challenges are created to match.
    TInitInfo info(nChallengeDefID, GetRegistryUniverse() == CGameDataMgr::kTransientUniverse);
    m_challenges[nChallengeDefID] = Create<CChallengeData>(info);
    if (bRaise)
        Unlocked.Fire(this);
}

void CChallengeEpData::UnlockChallengesForId(int32_t nChallengeDefID)
{
    const CChallengeDef* pDef = CGameContentMgr::FindDef<CChallengeDef>(nChallengeDefID);
    if (!pDef || pDef->GetEpId() != GetDefID())
    {
        g_pLogFunc("ERROR", "CChallengeEpData::UnlockChallengesForId(): challenge %d is not of episode %d",
                   nChallengeDefID, GetDefID());
        return;
    }
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    for (const CChallengeDef* pNext : pContent->GetChallengesByParent(nChallengeDefID))
        AddChallenge(pNext->GetID(), true);
}

void CChallengeEpData::UnlockAllChallenges()
{
    for (const CChallengeDef* pDef : ChallengesOf(GetDefID()))
        AddChallenge(pDef->GetID(), true);
}

int CChallengeEpData::GetCompletedCount() const
{
    int nCount = 0;
    for (const auto& [nID, pChallenge] : m_challenges)
        nCount += pChallenge->IsCompleted() ? 1 : 0;
    return nCount;
}

int CChallengeEpData::GetChallengeCount() const
{
    return static_cast<int>(ChallengesOf(GetDefID()).size());
}

int CChallengeEpData::GetLastChallengeIndex() const
{
    const auto challenges = ChallengesOf(GetDefID());
    // Searched from the end: with flags at positions 3 and 5 of the list the result is 5.
    // IsCompleted compares this number with the count of completed challenges, whichever ones they
    // are.
    for (size_t i = challenges.size(); i > 0; --i)
        if (challenges[i - 1]->IsLast())
            return static_cast<int>(i);
    return 0;
}

int CChallengeEpData::GetStars() const
{
    int nStars = 0;
    for (const auto& [nID, pChallenge] : m_challenges)
        nStars += pChallenge->GetBestStars();
    return nStars;
}

CCardData* CChallengeEpData::ChoosePrizeCard()
{
    const CChallengeEpisodeDef* pDef = GetEpisodeDef();
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CGamePlayerData* pPlayer = pData && pData->GetWorldData() ? pData->GetWorldData()->GetPlayerData() : nullptr;
    if (!pDef || !pPlayer || pDef->GetPrizeIDs().empty())
        return nullptr;
    std::vector<int32_t> candidates;
    for (int32_t nCard : pDef->GetPrizeIDs())
        if (!pPlayer->FindCard(nCard))
            candidates.push_back(nCard);
    // When the player owns all the prizes, the draw is made from the whole list, so the pick is a
    // card already owned.
    if (candidates.empty())
        candidates = pDef->GetPrizeIDs();
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    // An empty prize list has returned above and the fallback refills the candidates, so nLast is
    // at least 0. Four candidates give the range 0 to 3.
    const int nLast = static_cast<int>(candidates.size()) - 1;
    const int nIndex = pRandom ? pRandom->GetRandomInt(0, nLast) : 0;
    CCardData* pCard = pPlayer->AddCard(candidates[static_cast<size_t>(nIndex)], false);
    // If no card was added, the earlier prize ID stays as it was.
    if (pCard)
        m_nPrizeCardID = pCard->GetDataID();
    return pCard;
}
