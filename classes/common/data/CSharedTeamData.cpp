/*
 * Publishes the local player's team and rebuilds the teams of others from their snapshots. Init
 * and SetTeam borrow a team that lives elsewhere, while LoadFromSnapshot creates one together with
 * its cards and marks it as owned. m_bOwnsTeam decides whether ReleaseTeam deletes the team, so
 * code that replaces m_pTeam has to deal with the old one first. Saving and loading share the
 * array layouts: a position with a card, and a duration, start and modifier ID.
 */
#include "classes/common/data/CSharedTeamData.h"

#include "KeloFramework/classes/core/CKeloException.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/PlayerTexts.h"

#include <set>

namespace
{
CGamePlayerData* LocalPlayer()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr && pMgr->GetWorldData() ? pMgr->GetWorldData()->GetPlayerData() : nullptr;
}

// Writes one [position, card] pair per filled slot. The position must be stored because empty
// slots are left out: with cards at 0 and 5 and null at 3, the array holds two pairs, for 0 and 5.
void SaveCards(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const std::map<int, CCardData*>& cards)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const auto& [nPosition, pCard] : cards)
    {
        if (pCard == nullptr)
            continue;
        CDataSnapshot::CArrayItemHandler pair = array.SaveInnerArray();
        pair.SaveElement(nPosition);
        pair.SaveElement(*pCard);
    }
}
} // namespace

CSharedTeamData::~CSharedTeamData()
{
    // The class is named because virtual dispatch no longer reaches a derived override inside a
    // destructor.
    CSharedTeamData::Unregister();
}

// Deletes only a team made by a load; a borrowed one is just forgotten. Afterwards the record has
// no team and the flag is off, so a second call does nothing.
void CSharedTeamData::ReleaseTeam()
{
    if (m_bOwnsTeam)
        delete m_pTeam;
    m_pTeam = nullptr;
    m_bOwnsTeam = false;
}

void CSharedTeamData::Unregister()
{
    if (!IsRegistered())
        return;
    // The team goes before the cards because its slots point at them; this way no team owned by
    // the record outlives its cards.
    ReleaseTeam();
    for (CCardData* pCard : m_cards)
        delete pCard;
    m_cards.clear();
    CGameObjectData::Unregister();
}

bool CSharedTeamData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const CGamePlayerData* pPlayer = LocalPlayer();
    // Drops a team made by an earlier load before the pointer is overwritten, and clears the
    // ownership flag so that the borrowed team is not deleted later.
    ReleaseTeam();
    m_pTeam = pPlayer ? pPlayer->GetSelectedTeam() : nullptr;
    m_strOwnerID = IGameServerInfo::Get().GetLoggedUserProperty("mainDataID");
    return IsRegistered();
}

void CSharedTeamData::SetTeam(CTeamData* pTeam)
{
    // Passing the current team again must not release it, since an owned one would be deleted and
    // then used below. In that case ownership also stays as it was.
    if (pTeam != m_pTeam)
        ReleaseTeam();
    m_pTeam = pTeam;
    m_bDirty = true;
    const CGamePlayerData* pPlayer = LocalPlayer();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CMPBlackBoardData* pBlackBoard = pMgr ? pMgr->GetBlackBoard() : nullptr;
    // A balance definition exists only when there is a player, so the level can be read without
    // another test. The record is already marked dirty here, even for a player below the duel
    // level.
    if (pTeam == nullptr || pBalance == nullptr || pPlayer->GetLevel() < pBalance->GetMinDuelsLvl())
        return;
    const CTeamData::TLines lines = pTeam->ComputeStrength(true, false);
    // The quality is the plain sum of the three line strengths: 40, 55 and 60 give 155.
    if (pBlackBoard != nullptr)
        pBlackBoard->SetQuality(lines[0] + lines[1] + lines[2]);
}

bool CSharedTeamData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("id", m_strOwnerID.c_str());
    handler.SaveProperty("teamName", m_pTeam ? m_pTeam->GetName().c_str() : "");
    // A missing formation or strategy is written as -1, the same value the load falls back to.
    handler.SaveProperty("formation",
                         m_pTeam && m_pTeam->GetFormation() ? static_cast<int>(m_pTeam->GetFormation()->GetID()) : -1);
    handler.SaveProperty("strategy",
                         m_pTeam && m_pTeam->GetStrategy() ? static_cast<int>(m_pTeam->GetStrategy()->GetID()) : -1);
    // Stands in for the maps of a missing team, so both arrays are still written, but empty.
    static const std::map<int, CCardData*> s_none;
    SaveCards(handler, "linedUp", m_pTeam ? m_pTeam->GetLineup() : s_none);
    SaveCards(handler, "bench", m_pTeam ? m_pTeam->GetBench() : s_none);
    CDataSnapshot::CArrayItemHandler modifiers = handler.SaveInnerArray("modifiers");
    if (m_pTeam != nullptr)
    {
        for (const SModifierEntry& entry : m_pTeam->GetModifiers())
        {
            CDataSnapshot::CArrayItemHandler triple = modifiers.SaveInnerArray();
            // The order is duration, start, modifier ID, and the load reads the elements by these
            // indexes.
            triple.SaveElement(static_cast<int>(entry.nDuration));
            triple.SaveElement(static_cast<int>(entry.nStart));
            triple.SaveElement(entry.pModifier ? static_cast<int>(entry.pModifier->GetID()) : -1);
        }
    }
    return true;
}

bool CSharedTeamData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    // Other players' records: a mistyped element is logged and skipped, the rest kept.
    const CKeloException::CLenientScope lenient;
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    std::string strTeamName;
    int nFormation = -1;
    int nStrategy = -1;
    handler.LoadProperty("id", m_strOwnerID, "");
    handler.LoadProperty("teamName", strTeamName, "");
    (void)PlayerTexts::Cut(strTeamName, PlayerTexts::kMaxTeamNameChars, "CSharedTeamData::LoadFromSnapshot()",
                           "the club name");
    handler.LoadProperty("formation", nFormation, -1);
    handler.LoadProperty("strategy", nStrategy, -1);

    CTeamData::TTeamInitInfo info;
    info.transient = true;
    info.userID = -1;
    // Must come before the new team is stored, or a team from an earlier load would be lost
    // without being deleted.
    ReleaseTeam();
    m_pTeam = CGameObjectData::Create<CTeamData>(info);
    m_bOwnsTeam = true;
    m_pTeam->SetName(strTeamName);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    m_pTeam->SetFormation(pContent ? pContent->GetDef<CFormationDef>(nFormation) : nullptr,
                          pContent ? pContent->GetDef<CStrategyDef>(nStrategy) : nullptr);

    // A card definition met once in the line-up or the bench is skipped afterwards.
    std::set<int> metDefinitions;
    // The line-up is read first, so a definition listed in both arrays keeps its line-up place and
    // its bench entry is dropped.
    for (const char* szKey : {"linedUp", "bench"})
    {
        // Only "linedUp" starts with an l, so the first letter tells the two keys apart.
        const bool bLineup = szKey[0] == 'l';
        CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
        for (int i = 0; array.HasJSON() && i < array.Length(); ++i)
        {
            CDataSnapshot::CArrayItemHandler pair = array.LoadInnerArray(i);
            CDataSnapshot::CObjectItemHandler object =
                pair.HasJSON() ? pair.LoadInnerObject(1) : CDataSnapshot::CObjectItemHandler();
            if (!object.HasJSON())
                continue;
            int nPosition = 0;
            int nDefID = -1;
            (void)pair.LoadElement(0, nPosition, 0);
            object.LoadProperty("defID", nDefID, -1);
            // Entries without a "defID" all count as -1, so at most one of them is kept.
            if (!metDefinitions.insert(nDefID).second)
                continue;
            auto* pCard = new CCardData();
            (void)pCard->LoadFromSnapshot(object);
            // The team receives the bare pointer; this list is what Unregister uses to delete the
            // card.
            m_cards.push_back(pCard);
            if (bLineup)
                m_pTeam->SetCardAtSlot(pCard, nPosition);
            else
                m_pTeam->SetBenchCard(pCard, nPosition);
        }
    }

    std::vector<SModifierEntry> entries;
    CDataSnapshot::CArrayItemHandler modifiers = handler.LoadInnerArray("modifiers");
    for (int i = 0; modifiers.HasJSON() && i < modifiers.Length(); ++i)
    {
        CDataSnapshot::CArrayItemHandler triple = modifiers.LoadInnerArray(i);
        if (!triple.HasJSON())
            continue;
        int nDuration = 0;
        int nStart = 0;
        int nModifierID = -1;
        (void)triple.LoadElement(0, nDuration, 0);
        (void)triple.LoadElement(1, nStart, 0);
        (void)triple.LoadElement(2, nModifierID, -1);
        // The fields of the entry run in a different order from the stored triple: [7, 120, 15]
        // becomes modifier 15, start 120, duration 7. Without the content manager the modifier is
        // null but the entry is kept.
        entries.push_back({pContent ? pContent->GetModifierDef(nModifierID) : nullptr, nStart, nDuration});
    }
    m_pTeam->SetModifiers(entries);
    return bResult;
}
