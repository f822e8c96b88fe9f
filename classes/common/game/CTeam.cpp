/*
 * Keeps live players in step with a team record and derives three line strengths from them. Record
 * and card events merely set dirty flags; the next Update rebuilds the players, recomputes the
 * strengths and fires the events, so several changes in one frame cost one pass. Init does the
 * first pass itself, without events. The line-up is held twice, as a map by slot and as a flat
 * array, and the array must be refreshed after the map changes.
 */
#include "classes/common/game/CTeam.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CTeamPlayer.h"

#include <algorithm>

CTeam* CTeam::Create(const TInitInfo& info)
{
    auto* pTeam = new CTeam();
    (void)pTeam->Init(info);
    return pTeam;
}

CTeam::~CTeam()
{
    CTeam::Release();
}

bool CTeam::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    // Must be set before CreatePlayers: that method and the position lookup of each new player
    // read the record through GetTeamData.
    m_pTeamData = dynamic_cast<CTeamData*>(GetData());
    m_pEvents.reset(CreateEvents());
    m_bHasBoost = false;
    SetUpdateEnabled(true);
    (void)dynamic_cast<const TInitInfo&>(info);
    CreatePlayers();
    m_bHasBoost = ComputeStrength(m_lineup, m_strength);
    m_bPlayersDirty = false;
    m_bStatsDirty = false;
    if (CTeamData* pRecord = GetTeamData())
        m_recordListener.Connect(pRecord->OnChanged, TDelegate<CTeamData*>(this, &CTeam::OnRecordChanged));
    m_cardListener.Connect(CPlayerDataEvents::Get().OnCardChanged, TDelegate<CCardData*>(this, &CTeam::OnCardChanged));
    return IsInitialised();
}

void CTeam::Release()
{
    if (!IsInitialised())
        return;
    DeletePlayers();
    m_recordListener.Disconnect();
    m_cardListener.Disconnect();
    m_pEvents.reset();
    m_pTeamData = nullptr;
    CGameObject::Release();
}

void CTeam::LineupEdited()
{
    // The map iterates by ascending key, which gives the flat array its slot order.
    m_lineupSlots.clear();
    for (const auto& [nSlot, pPlayer] : m_lineup)
        m_lineupSlots.push_back({nSlot, pPlayer});
}

void CTeam::CreatePlayers()
{
    const CTeamData* pRecord = GetTeamData();
    if (pRecord == nullptr)
        return;
    auto make = [this](CCardData* pCard, int nSlot)
    {
        CTeamPlayer::TInitInfo playerInfo;
        playerInfo.def = pCard->GetDef();
        playerInfo.data = pCard;
        playerInfo.team = this;
        playerInfo.lineupSlot = nSlot;
        return CTeamPlayer::Create(playerInfo);
    };
    for (const auto& [nSlot, pCard] : pRecord->GetLineup())
        if (pCard != nullptr)
            m_lineup[nSlot] = make(pCard, nSlot);
    // A bench player gets slot -1, which means no position kind and so a position factor of 1. Its
    // bench index lives only in the map key.
    for (const auto& [nIndex, pCard] : pRecord->GetBench())
        if (pCard != nullptr)
            m_bench[nIndex] = make(pCard, -1);
    LineupEdited();
}

void CTeam::DeletePlayers()
{
    for (auto* pPlayers : {&m_lineup, &m_bench})
    {
        for (auto& entry : *pPlayers)
            CTeamPlayer::Recycle(entry.second);
        pPlayers->clear();
    }
    // Empties the flat line-up too, which would otherwise keep pointers to players already given
    // back.
    LineupEdited();
}

void CTeam::OnRecordChanged(CTeamData* pTeam)
{
    (void)pTeam;
    m_bPlayersDirty = true;
    m_bStatsDirty = true;
}

void CTeam::OnCardChanged(CCardData* pCard)
{
    (void)pCard;
    // The card is not compared with the team, so a reported card from outside it costs a recompute
    // too. The call is virtual, so a derived team can answer in its own way.
    MarkStatsDirty();
}

void CTeam::Update(float fDt)
{
    (void)fDt;
    // Copied because the flags are cleared below while the last event still depends on them. Each
    // flag is cleared before its own event fires, so a listener that sets it again gets another
    // pass in the next Update.
    const bool bPlayers = m_bPlayersDirty;
    const bool bStats = m_bStatsDirty;
    if (bPlayers)
    {
        DeletePlayers();
        CreatePlayers();
        m_bPlayersDirty = false;
        m_pEvents->OnPlayersChanged.Fire(this);
    }
    if (bStats)
    {
        // Comes after the rebuild, so the sums read the new players.
        m_bHasBoost = ComputeStrength(m_lineup, m_strength);
        m_bStatsDirty = false;
        m_pEvents->OnStrengthChanged.Fire(this);
    }
    if (bPlayers || bStats)
        m_pEvents->OnChanged.Fire(this);
}

bool CTeam::ComputeStrength(const TPlayers& lineup, TStrength& strength)
{
    // Zeroed first, so the early returns below leave a defined result.
    strength = {0, 0, 0};
    const CTeamData* pRecord = GetTeamData();
    if (pRecord == nullptr)
        return false;
    const CFormationDef* pFormation = pRecord->GetFormation();
    const CStrategyDef* pStrategy = pRecord->GetStrategy();
    if (pFormation == nullptr || pStrategy == nullptr)
    {
        g_pLogFunc("WARN", "CTeam::ComputeStrength(): team %d has no %s: strengths 0", pRecord->GetDataID(),
                   pFormation == nullptr ? "formation" : "strategy");
        return false;
    }
    CStrategyDef::TPositionValues sums{};
    SSkillBonuses cardBonuses;
    for (const auto& [nSlot, pPlayer] : lineup)
    {
        if (pPlayer == nullptr)
            continue;
        // The kind comes from the slot, not from the card's type: a forward card in a defender
        // slot adds to sums[1], already reduced or not by the position factor inside
        // GetTotalSkill.
        const int nKind = pFormation->GetPositionOfSlot(nSlot);
        // Other kinds would index outside the four sums. Such a player adds no skill, but its card
        // bonuses still count.
        if (nKind >= 0 && nKind <= 3)
            sums[nKind] += pPlayer->GetTotalSkill(true);
        if (const CCardDef* pDef = pPlayer->GetCardDef())
            cardBonuses.AddCard(*pDef);
    }
    const CStrategyDef::TLineStrengths lines = pStrategy->ComputeLineStrengths(sums);
    std::copy(lines.begin(), lines.end(), strength.begin());
    const SSkillBonuses teamBonuses = pRecord->GetTeamModifierBonuses();
    CTeamData::ApplySkillBonuses(cardBonuses, teamBonuses, strength);
    const auto positive = [](auto value) { return value > 0; };
    // The team's modifiers alone decide the result; card bonuses do not. One percent entry of 5
    // gives true, while zeros and negative values give false.
    return std::any_of(teamBonuses.absolute.begin(), teamBonuses.absolute.end(), positive) ||
           std::any_of(teamBonuses.percent.begin(), teamBonuses.percent.end(), positive);
}

bool CTeam::IsInRightPosition(const CCard& card) const
{
    const CTeamData* pRecord = GetTeamData();
    return pRecord == nullptr || pRecord->IsCardInRightPosition(card.GetCardData());
}

bool CTeam::HasCard(const CCard& card, bool bIncludeBench) const
{
    const CTeamData* pRecord = GetTeamData();
    return pRecord != nullptr && pRecord->ContainsCard(card.GetCardData(), bIncludeBench);
}

CTeamPlayer* CTeam::GetTeamPlayer(int nSlot) const
{
    const auto it = m_lineup.find(nSlot);
    return it == m_lineup.end() ? nullptr : it->second;
}

int CTeam::GetCardSlot(const CCard& card) const
{
    const CCardData* pCard = card.GetCardData();
    if (pCard == nullptr)
        return -2;
    // Matches by data id rather than by address, so two card objects over the same record count as
    // one card.
    const auto same = [pCard](const auto& entry)
    {
        return entry.second && entry.second->GetCardData() &&
               entry.second->GetCardData()->GetDataID() == pCard->GetDataID();
    };
    const auto it = std::find_if(m_lineup.begin(), m_lineup.end(), same);
    if (it != m_lineup.end())
        return it->first;
    return std::any_of(m_bench.begin(), m_bench.end(), same) ? -1 : -2;
}

bool CTeam::HasInjuredPlayer() const
{
    return std::any_of(m_lineup.begin(), m_lineup.end(),
                       [](const auto& entry) { return entry.second && entry.second->IsInjured(); });
}

bool CTeam::HasTiredPlayer() const
{
    return std::any_of(m_lineup.begin(), m_lineup.end(),
                       [](const auto& entry) { return entry.second && entry.second->IsTired(); });
}
