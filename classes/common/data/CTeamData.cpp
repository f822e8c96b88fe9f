/*
 * Holds a team's cards in two maps, lineup by slot and bench by index, with its formation,
 * strategy and active modifiers, and computes its strength from them. Init fills it from a team
 * definition or from defaults, LoadFromSnapshot from saved IDs. A modifier added to one team
 * reaches the connected others through the static event ms_OnModifiersChanged, whose listener
 * SyncModifiers copies the whole list. ComputeStrength turns four position sums into three line
 * values and then applies the card and team bonuses.
 */
#include "classes/common/data/CTeamData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameWorldLink.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPenaltyDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"

#include <algorithm>
#include <cmath>

TEvent<CTeamData*> CTeamData::ms_OnModifiersChanged;

using RecordLookup::Content;
using RecordLookup::FindDef;
using RecordLookup::Now;

CTeamData::~CTeamData()
{
    CTeamData::Unregister();
    m_modifiersListener.Disconnect();
}

// Visits the lineup, then the bench, and skips empty entries. It goes by entry, not by card, so a
// card held in two places would be visited twice and, for instance, get its XP twice. The method
// is const, yet the cards it hands out can be changed.
template <typename Fn> void CTeamData::ForEachCard(Fn fn) const
{
    for (const auto& entry : m_lineup)
        if (entry.second != nullptr)
            fn(*entry.second);
    for (const auto& entry : m_bench)
        if (entry.second != nullptr)
            fn(*entry.second);
}

void CTeamData::ConnectModifiers()
{
    m_modifiersListener.Connect(ms_OnModifiersChanged, this, &CTeamData::SyncModifiers);
}

bool CTeamData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const auto* pInfo = dynamic_cast<const TTeamInitInfo*>(&info);
    const TTeamInitInfo fallback;
    if (pInfo == nullptr)
    {
        // Wrong init info is not fatal: the team goes on with the default values and no owner, so
        // outside the transient universe it gets no cards, and it does not listen for modifiers.
        g_pLogFunc("ERROR", "CTeamData::Init(): wrong init info: a team without owner");
        pInfo = &fallback;
    }
    m_nUserID = pInfo->userID;
    m_bIsLocal = pInfo->isLocal;
    m_bIsEvent = pInfo->isEvent;
    const CTeamDef* pDef = GetDef<CTeamDef>();
    if (pDef == nullptr)
    {
        // Without a team definition the team starts with no cards, the first formation in the
        // content and strategy 0; either may be null when the content lacks it.
        const auto& formations = Content() ? Content()->GetFormationDefs() : CGameContentMgr::TDefList<CFormationDef>();
        m_pFormation = formations.empty() ? nullptr : formations.front();
        m_pStrategy = Content() ? Content()->GetStrategyDef(0) : nullptr;
    }
    else
    {
        m_strName = pDef->GetName();
        m_pFormation = FindDef<CFormationDef>(pDef->GetFormationId());
        m_pStrategy = pDef->GetStrategyIds().empty() ? nullptr : FindDef<CStrategyDef>(pDef->GetStrategyIds().front());
        for (const auto& [nSlot, nCardDefID] : pDef->GetPlayers())
            SetCardAtSlot(GetOrCreateCard(nCardDefID, pInfo->owner), nSlot);
        for (size_t i = 0; i < pDef->GetBench().size(); ++i)
        {
            // Bench indexes count from 0 in the definition's order. A card that cannot be had
            // leaves a null entry, so the later cards keep their index.
            m_bench[static_cast<int>(i)] = GetOrCreateCard(pDef->GetBench()[i], pInfo->owner);
            OnChanged.Fire(this);
        }
        // Has to follow both loops, since it reaches just the cards already placed.
        ScaleCardSkills(pInfo->skillPercent);
    }
    if (pInfo->owner != nullptr)
    {
        // A new team starts with the modifiers of its owner's selected team; from then on the
        // event keeps it up to date.
        if (const CTeamData* pSelected = pInfo->owner->GetSelectedTeamConst())
            AddModifiers(pSelected->GetModifiers());
        ConnectModifiers();
    }
    return IsRegistered();
}

// Returns null when there is no rival card or no owner to add the card to. Callers store that null
// as an empty entry, which the loops over the cards skip.
CCardData* CTeamData::GetOrCreateCard(int32_t nCardDefID, CGamePlayerData* pOwner)
{
    if (GetRegistryUniverse() == CGameDataMgr::kTransientUniverse)
    {
        // Transient teams take the challenge manager's shared rival cards.
        if (CCardData* pRival = IGameWorldLink::Get().GetRivalCard(nCardDefID))
            return pRival;
        g_pLogFunc("WARN", "CTeamData::GetOrCreateCard(): no transient card for definition %d", nCardDefID);
        return nullptr;
    }
    return pOwner ? pOwner->AddCard(nCardDefID, false) : nullptr;
}

// Swaps when the card comes from the bench: with B at bench 2 and A in slot 5, placing B in slot 5
// leaves A at bench 2. If the slot was empty, the bench entry becomes null. A card that is not on
// the bench just replaces the occupant.
void CTeamData::SetCardAtSlot(CCardData* pCard, int nSlot)
{
    for (auto& entry : m_bench)
    {
        // The null test matters: without it, clearing a slot with a null card would match the
        // first empty bench entry and move the occupant there.
        if (pCard != nullptr && entry.second == pCard)
        {
            auto current = m_lineup.find(nSlot);
            entry.second = current != m_lineup.end() ? current->second : nullptr;
            break;
        }
    }
    m_lineup[nSlot] = pCard;
    OnChanged.Fire(this);
}

void CTeamData::SetBenchCard(CCardData* pCard, int nIndex)
{
    m_bench[nIndex] = pCard;
    OnChanged.Fire(this);
}

// Keeps the index with a null card, whereas ClearLineupSlot removes the slot's entry. Neither
// fires OnChanged, unlike the setters.
void CTeamData::ClearBenchSlot(int nIndex)
{
    m_bench[nIndex] = nullptr;
}

void CTeamData::ClearLineupSlot(int nSlot)
{
    m_lineup.erase(nSlot);
}

void CTeamData::SetFormation(const CFormationDef* pFormation, const CStrategyDef* pStrategy)
{
    if (pFormation != m_pFormation)
    {
        // Must be set before the loop, because IsCardInRightPosition reads the slot positions from
        // m_pFormation. Cards whose type does not fit their slot in the new formation leave the
        // lineup, as do null entries; they are not put on the bench.
        m_pFormation = pFormation;
        for (auto it = m_lineup.begin(); it != m_lineup.end();)
            it = IsCardInRightPosition(it->second) ? std::next(it) : m_lineup.erase(it);
    }
    m_pStrategy = pStrategy;
    OnChanged.Fire(this);
}

bool CTeamData::ContainsCard(const CCardData* pCard, bool bIncludeBench) const
{
    auto holds = [pCard](const auto& entry) { return entry.second == pCard; };
    return std::any_of(m_lineup.begin(), m_lineup.end(), holds) ||
           (bIncludeBench && std::any_of(m_bench.begin(), m_bench.end(), holds));
}

// Compares the card's type with the position its slot has in the current formation: a card of type
// 1 in a slot of position 2 is wrong. A card that is not in the lineup counts as right, a null
// entry or a card without definition as wrong.
bool CTeamData::IsCardInRightPosition(const CCardData* pCard) const
{
    for (const auto& [nSlot, pEntry] : m_lineup)
    {
        if (pEntry != pCard)
            continue;
        const CCardDef* pDef = pCard ? pCard->GetCardDef() : nullptr;
        const int nPosition = m_pFormation ? m_pFormation->GetPositionOfSlot(nSlot) : -1;
        return pDef != nullptr && pDef->GetType() == nPosition;
    }
    return true;
}

// The map is keyed by card data ID and holds the amounts used up as positive numbers, hence the
// minus. Cards without an entry keep their energy.
void CTeamData::SpendEnergies(const std::map<int32_t, float>& spent)
{
    ForEachCard(
        [&spent](CCardData& card)
        {
            auto it = spent.find(card.GetDataID());
            if (it != spent.end())
                card.AddEnergy(-it->second);
        });
}

void CTeamData::SetEnergies(const std::map<int32_t, float>& energies)
{
    ForEachCard(
        [&energies](CCardData& card)
        {
            auto it = energies.find(card.GetDataID());
            if (it != energies.end())
                card.SetEnergy(it->second);
        });
}

void CTeamData::GetEnergies(std::map<int32_t, float>& energies) const
{
    ForEachCard([&energies](CCardData& card) { energies[card.GetDataID()] = card.GetEnergy(); });
}

// Keyed by definition ID, not data ID as the energy maps are, so two cards of the same definition
// each get the full amount.
void CTeamData::AddXPByCardDef(const std::map<int32_t, int32_t>& xp)
{
    ForEachCard(
        [&xp](CCardData& card)
        {
            auto it = xp.find(card.GetDefID());
            if (it != xp.end())
                card.AddXP(it->second);
        });
}

void CTeamData::AddXPToAll(int32_t nXP)
{
    ForEachCard([nXP](CCardData& card) { card.AddXP(nXP); });
}

void CTeamData::ScaleCardSkills(int nPercent)
{
    ForEachCard([nPercent](CCardData& card) { card.SetSkillPercent(nPercent); });
}

void CTeamData::AddModifier(const CPowerupDef& powerup)
{
    const CModifierDef* pModifier = powerup.GetModifierDef();
    if (pModifier == nullptr)
    {
        g_pLogFunc("ERROR", "CTeamData::AddModifier(): power-up %d names no modifier", powerup.GetID());
        return;
    }
    (void)SModifierEntry::Extend(m_activeModifiers, pModifier, Now(), powerup.GetDuration());
    // OnChanged tells the listeners of this team; the static event then makes the other connected
    // teams copy the list, so it must fire after the list has been extended.
    OnChanged.Fire(this);
    ms_OnModifiersChanged.Fire(this);
}

void CTeamData::PurgeExpiredModifiers()
{
    SModifierEntry::PurgeExpired(m_activeModifiers, Now());
}

// Tests no times: an entry counts for as long as it is in the list, even if it has run out.
// GetTeamModifierBonuses does check the time.
bool CTeamData::HasModifier(int32_t nModifierID) const
{
    return std::any_of(m_activeModifiers.begin(), m_activeModifiers.end(),
                       [nModifierID](const SModifierEntry& entry)
                       { return entry.pModifier && entry.pModifier->GetID() == nModifierID; });
}

const SModifierEntry* CTeamData::FindModifier(const CModifierDef* pModifier) const
{
    return SModifierEntry::FindLast(m_activeModifiers, pModifier);
}

// Appends without merging duplicates and fires no event.
void CTeamData::AddModifiers(const std::vector<SModifierEntry>& entries)
{
    m_activeModifiers.insert(m_activeModifiers.end(), entries.begin(), entries.end());
}

// Replaces the whole list, so entries this team alone had are lost. The sender hears its own event
// too and is skipped by data ID. Nothing is fired from here, which keeps the teams from answering
// each other without end.
void CTeamData::SyncModifiers(CTeamData* pSource)
{
    if (pSource == nullptr || pSource->GetDataID() == GetDataID())
        return;
    m_activeModifiers = pSource->m_activeModifiers;
}

// Just the lineup counts; bench cards give no bonus.
SSkillBonuses CTeamData::GetCardModifierBonuses() const
{
    SSkillBonuses bonuses;
    for (const auto& entry : m_lineup)
        if (const CCardDef* pDef = entry.second ? entry.second->GetCardDef() : nullptr)
            bonuses.AddCard(*pDef);
    return bonuses;
}

SSkillBonuses CTeamData::GetTeamModifierBonuses() const
{
    SSkillBonuses bonuses;
    const int32_t nNow = Now();
    for (const SModifierEntry& entry : m_activeModifiers)
        if (entry.pModifier != nullptr && entry.IsActive(nNow))
            bonuses.AddModifier(entry.pModifier->GetProp(), entry.pModifier->GetVal(), entry.pModifier->GetType());
    return bonuses;
}

void CTeamData::ApplySkillBonuses(const SSkillBonuses& cardBonuses, const SSkillBonuses& teamBonuses, TLines& lines)
{
    for (int i = 0; i < 3; ++i)
    {
        const float fBase = static_cast<float>(cardBonuses.absolute[i] + teamBonuses.absolute[i] + lines[i]);
        const float fFactor = (cardBonuses.percent[i] + teamBonuses.percent[i]) * 0.01f + 1.0f;
        lines[i] = static_cast<int>(fBase * fFactor);
    }
}

// Each lineup card adds its total skill, times the penalty factor for its type in that slot, times
// its condition, to the sum of the slot's position. A tired card of skill 80 with penalty factor
// 0.5 and the fallback 0.25 adds 10. Tired and injured multiply: 0.25 * 0.1 leaves 0.025. A card
// without a definition adds nothing, as its penalty stays 0.
CTeamData::TLines CTeamData::ComputeStrength(bool bIgnoreTeamModifiers, bool bIncludeBench) const
{
    const CMatchDef* pMatch = Content() ? Content()->GetMatchDef() : nullptr;
    const float fTiredPenalty = pMatch ? pMatch->GetCardTiredPenalty() : 0.25f;
    const float fInjuredPenalty = pMatch ? pMatch->GetInjuredPenalty() : 0.1f;
    std::array<float, 4> line{};
    // The lowest lineup skill per card type, before any penalty. The high start value means that a
    // type missing from the lineup gets nothing from the bench, as long as no card's skill exceeds
    // it.
    std::array<float, 4> weakest{100000.0f, 100000.0f, 100000.0f, 100000.0f};
    for (const auto& [nSlot, pCard] : m_lineup)
    {
        if (pCard == nullptr)
            continue;
        const float fTotal = static_cast<float>(pCard->GetTotalSkill());
        float fFactor = pCard->IsTired() ? fTiredPenalty : 1.0f;
        if (pCard->IsInjured())
            fFactor *= fInjuredPenalty;
        const int nKind = m_pFormation ? m_pFormation->GetPositionOfSlot(nSlot) : -1;
        const CCardDef* pDef = pCard->GetCardDef();
        const int nType = pDef ? pDef->GetType() : -1;
        float fPenalty = 0.0f;
        if (nType >= 0 && nType <= 3)
        {
            const CPenaltyDef* pPenalty = Content() ? Content()->GetPenaltyDef(nType) : nullptr;
            fPenalty = pPenalty ? pPenalty->GetFactor(nKind) : 1.0f;
            weakest[nType] = std::min(weakest[nType], fTotal);
        }
        if (nKind >= 0 && nKind <= 3)
            line[nKind] += fFactor * (fTotal * fPenalty);
    }
    if (bIncludeBench)
    {
        for (const auto& entry : m_bench)
        {
            const CCardDef* pDef = entry.second ? entry.second->GetCardDef() : nullptr;
            const int nType = pDef ? pDef->GetType() : -1;
            if (nType < 0 || nType > 3)
                continue;
            const float fTotal = static_cast<float>(entry.second->GetTotalSkill());
            // A bench card adds just its lead over the weakest lineup card of its type. With a
            // weakest of 60, bench cards of 70 and 65 add 10 and 5, since both are measured
            // against the same card.
            if (fTotal > weakest[nType])
                line[nType] += fTotal - weakest[nType];
        }
    }
    CStrategyDef::TPositionValues sums{};
    for (int k = 0; k < 4; ++k)
        sums[k] = static_cast<int>(GameUtils::Round(line[k]));
    TLines lines{};
    // Without a strategy the three lines stay 0 and just the bonuses below count.
    if (m_pStrategy != nullptr)
    {
        const CStrategyDef::TLineStrengths strengths = m_pStrategy->ComputeLineStrengths(sums);
        std::copy(strengths.begin(), strengths.end(), lines.begin());
    }
    const SSkillBonuses teamBonuses = bIgnoreTeamModifiers ? SSkillBonuses() : GetTeamModifierBonuses();
    ApplySkillBonuses(GetCardModifierBonuses(), teamBonuses, lines);
    return lines;
}

// Rates the lineup by its skills and card bonuses, without regard to tiredness, injury, position
// or team modifiers. Skill sums of 120, 90 and 90 have a mean of 100, so the best line gives 1.2;
// with a total skill of 300, a highest percentage of 10 and a highest absolute bonus of 5, that is
// 5 + 300 * 0.45 * 1.2 * 1.1 = 183.2, returned as 183.
int CTeamData::GetTeamQuality() const
{
    std::array<int, 3> sums{};
    int nTotal = 0;
    for (const auto& entry : m_lineup)
    {
        if (entry.second == nullptr)
            continue;
        for (int i = 0; i < 3; ++i)
            sums[i] += entry.second->GetSkills()[i];
        nTotal += entry.second->GetTotalSkill();
    }
    // Also keeps the mean below from being 0 as a divisor.
    if (sums[0] + sums[1] + sums[2] == 0)
        return 0;
    const SSkillBonuses bonuses = GetCardModifierBonuses();
    const int nMaxAbs = *std::max_element(bonuses.absolute.begin(), bonuses.absolute.end());
    const float fMaxPct = *std::max_element(bonuses.percent.begin(), bonuses.percent.end());
    const int nBest = *std::max_element(sums.begin(), sums.end());
    const float fMean = static_cast<float>(sums[0] + sums[1] + sums[2]) / 3.0f;
    const float fQuality = static_cast<float>(nMaxAbs) + static_cast<float>(nTotal) * 0.45f *
                                                             (static_cast<float>(nBest) / fMean) *
                                                             (fMaxPct / 100.0f + 1.0f);
    return static_cast<int>(fQuality);
}

// Writes one pair of slot and card data ID for each card. Null entries are left out, so an emptied
// bench index is gone after a load.
void CTeamData::SaveCards(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                          const std::map<int, CCardData*>& cards)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const auto& [nSlot, pCard] : cards)
    {
        if (pCard == nullptr)
            continue;
        CDataSnapshot::CArrayItemHandler pair = array.SaveInnerArray();
        pair.SaveElement(nSlot);
        pair.SaveElement(static_cast<int>(pCard->GetDataID()));
    }
}

void CTeamData::LoadCards(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                          std::map<int, CCardData*>& cards)
{
    cards.clear();
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    if (!array.HasJSON())
        return;
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    for (int i = 0; i < array.Length(); ++i)
    {
        CDataSnapshot::CArrayItemHandler pair = array.LoadInnerArray(i);
        if (!pair.HasJSON())
            continue;
        int nSlot = 0;
        int nDataID = -1;
        (void)pair.LoadElement(0, nSlot, 0);
        (void)pair.LoadElement(1, nDataID, -1);
        // The card records must already be findable in the universe being loaded. An ID without a
        // record still takes its slot, with a null card.
        cards[nSlot] = pMgr ? pMgr->GetObjData<CCardData>(pMgr->GetLoadingUniverse(), nDataID) : nullptr;
    }
}

bool CTeamData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("name", m_strName.c_str());
    handler.SaveProperty("isLocal", m_bIsLocal);
    handler.SaveProperty("isEvent", m_bIsEvent);
    handler.SaveProperty("userID", m_nUserID);
    SaveCards(handler, "teamCards", m_lineup);
    SaveCards(handler, "benchCards", m_bench);
    if (m_pFormation != nullptr)
        handler.SaveProperty("formation", static_cast<int>(m_pFormation->GetID()));
    if (m_pStrategy != nullptr)
        handler.SaveProperty("strategy", static_cast<int>(m_pStrategy->GetID()));
    if (!m_activeModifiers.empty())
        SModifierEntry::SaveList(handler, "activeModifiers", m_activeModifiers);
    return true;
}

bool CTeamData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return IsRegistered();
    handler.LoadProperty("name", m_strName, "");
    handler.LoadProperty("isLocal", m_bIsLocal, false);
    handler.LoadProperty("isEvent", m_bIsEvent, false);
    handler.LoadProperty("userID", m_nUserID, 0);
    LoadCards(handler, "teamCards", m_lineup);
    LoadCards(handler, "benchCards", m_bench);
    int nValue = -1;
    handler.LoadProperty("formation", nValue, -1);
    m_pFormation = FindDef<CFormationDef>(nValue);
    handler.LoadProperty("strategy", nValue, -1);
    m_pStrategy = FindDef<CStrategyDef>(nValue);
    m_activeModifiers.clear();
    SModifierEntry::LoadList(handler, "activeModifiers", m_activeModifiers);
    // Comes after the list has been loaded, so the team listens with its saved modifiers in place.
    // Unlike Init, this does not depend on an owner.
    ConnectModifiers();
    return IsRegistered();
}
