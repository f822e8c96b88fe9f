/*
 * Plays out one match event from its definition: who takes part, which result is drawn, and what
 * it does to cards, players and the next event. InitEvent binds the event to a match and two
 * sides, then Resolve runs once through players, result candidates, choice, consequences and text.
 * A clash compares two cards skill by skill, while an ordinary event weighs the strengths of both
 * sides. The A members belong to the attacker and the B members to the defender, so code that
 * works in home and away terms first has to map one pair to the other. Text use counts, the bonus
 * counter and the pool of spare events are shared by the whole process, and the weight buffer
 * belongs to the match.
 */
#include "classes/common/game/CMatchEvent.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/ExactCast.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeamPlayer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Events with rules since the last strategy bonus, over every match of the process.
int32_t g_nEventsWithoutBonus = 0;
// Uses of each text id over every match of the process, by the id's use slot.
std::vector<int32_t>& TextUses()
{
    static std::vector<int32_t> s_uses;
    return s_uses;
}

// Returns the live counter, growing the table with zeros when the slot is new. The resize can move
// the storage, so use the reference at once and do not hold it across another call.
int32_t& UsesOf(const CMatchEventDef::STextEntry& entry)
{
    // An entry without a slot of its own (a negative value) is looked up by its text id.
    const int32_t nSlot = entry.nUseSlot >= 0 ? entry.nUseSlot : CMatchEventDef::UseSlotOf(entry.strId);
    std::vector<int32_t>& uses = TextUses();
    if (static_cast<size_t>(nSlot) >= uses.size())
        uses.resize(static_cast<size_t>(nSlot) + 1, 0);
    return uses[static_cast<size_t>(nSlot)];
}

// Falls back to a generator of its own when no shared one exists, so callers can draw without a
// null check.
CGameRandomizer& EventRandom()
{
    static CGameRandomizer s_fallback;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? *pRandom : s_fallback;
}

// Gives -1 for a missing player or card definition. Results and texts that demand a role then fail
// to match, while those whose own requirement is -1 still pass.
int RoleOf(const CTeamPlayer* pPlayer)
{
    const CCardDef* pDef = pPlayer ? pPlayer->GetCardDef() : nullptr;
    return pDef ? pDef->GetType() : -1;
}

bool Contains(const std::vector<CTeamPlayer*>& list, const CTeamPlayer* pPlayer)
{
    return std::find(list.begin(), list.end(), pPlayer) != list.end();
}

} // namespace

namespace
{
// Upper bound on idle events kept for reuse; Recycle deletes what comes back beyond it.
constexpr size_t kPooledEvents = 256;

std::vector<std::unique_ptr<CMatchEvent>>& EventPool()
{
    static std::vector<std::unique_ptr<CMatchEvent>> s_pool;
    return s_pool;
}
} // namespace

// Takes the most recently recycled event, or allocates one when the pool is empty. The caller
// receives a raw pointer and hands it back through Recycle. A reused object still carries old
// values until InitEvent resets them.
CMatchEvent* CMatchEvent::Create(const TInitInfo& info)
{
    std::vector<std::unique_ptr<CMatchEvent>>& pool = EventPool();
    CMatchEvent* pEvent = nullptr;
    if (pool.empty())
        pEvent = new CMatchEvent();
    else
    {
        pEvent = pool.back().release();
        pool.pop_back();
    }
    (void)pEvent->InitEvent(info);
    return pEvent;
}

// Takes ownership back, so the pointer must not be used afterwards. Release runs before pooling,
// so an idle event has already been released while it waits. Null is ignored.
void CMatchEvent::Recycle(CMatchEvent* pEvent)
{
    if (pEvent == nullptr)
        return;
    pEvent->Release();
    std::vector<std::unique_ptr<CMatchEvent>>& pool = EventPool();
    if (pool.size() >= kPooledEvents)
        delete pEvent;
    else
        pool.emplace_back(pEvent);
}

void CMatchEvent::ClearClashSide(TClashSide& side)
{
    side.skillIds.clear();
    side.skillValues.clear();
    side.bonus = side.total = 0;
    side.special = false;
}

// Resets what a resolution produces, so that nothing leaks from a pooled event into its next use.
// Fields that depend on the init info are set by InitEvent instead. A new per-event result field
// needs a reset in one of the two places.
void CMatchEvent::ClearState()
{
    m_uTags = 0;
    m_resultCandidates.clear();
    m_clashCandidates.clear();
    m_texts.Clear();
    m_involvedA.clear();
    m_involvedB.clear();
    m_strIcon.clear();
    m_cardList.clear();
    m_sentOffList.clear();
    ClearClashSide(m_homeClash);
    ClearClashSide(m_awayClash);
    m_nOutcome = kOutcomeNone;
    m_nQuality = 0;
    m_bStrategyBonus = m_bFollowUp = m_bSecondYellow = false;
    m_fProgress = 0.0f;
    m_nPowerMoveA = m_nPowerMoveB = 0;
    m_nNextType = -1;
    m_pNextAttacker = m_pNextDefender = nullptr;
    m_nClashWinner = 0;
}

// The qualified call names this class's own Release, with no virtual dispatch during destruction.
CMatchEvent::~CMatchEvent()
{
    CMatchEvent::Release();
}

// Both counters outlive single matches, so without this call earlier matches keep influencing the
// bonus timing and the choice of texts.
void CMatchEvent::ResetProcessCounters()
{
    g_nEventsWithoutBonus = 0;
    TextUses().clear();
}

bool CMatchEvent::Init(const TInitInfoBase& info)
{
    // The cast is to a reference, so passing info of another type throws std::bad_cast instead of
    // returning false.
    return InitEvent(dynamic_cast<const TInitInfo&>(info));
}

// Runs the base initialisation first, because the definition read through GetDef is needed below.
// If the base refuses, the method returns before touching the event's own state.
bool CMatchEvent::InitEvent(const TInitInfo& eventInfo)
{
    if (!CGameObject::Init(eventInfo))
        return IsInitialised();
    ClearState();
    m_pEventDef = ExactCast<const CMatchEventDef>(GetDef());
    m_nHalf = eventInfo.half;
    m_nMinute = eventInfo.minute;
    m_pMatch = eventInfo.match;
    m_pAttacker = eventInfo.attacker;
    m_pDefender = eventInfo.defender;
    m_bClash = eventInfo.clash;
    m_bPowerMoveStep = eventInfo.powerMoveStep;
    m_bForcedClash = eventInfo.forcedClash;
    m_bDisplay = eventInfo.display;
    m_bCardChosen = false;
    m_nForcedClashWinner = 0;
    m_pMainPlayerA = m_pMainPlayerB = nullptr;
    m_bBreakFlag = false;
    m_bResolved = false;
    const CMatchEventDef* pDef = GetEventDef();
    if (m_bDisplay && pDef != nullptr && m_pMatch != nullptr)
    {
        // Tags are taken once here, so a result text chosen later in Resolve is still matched
        // against the score and strengths at the start of the event.
        ComputeTextTags();
        // Clash texts are positional: entry 0 when the home side attacks, entry 1 when the away
        // side does. The one-element subspan fixes which text is used, yet still sends it through
        // use counting and placeholder filling. A player placeholder in it can add to the involved
        // lists before Resolve starts.
        const size_t nEntry = m_pAttacker == HomeSide() ? 0 : 1;
        if (m_bClash && nEntry < pDef->GetTexts().size())
            ChooseText(CMatchEventTexts::kClash, std::span(pDef->GetTexts()).subspan(nEntry, 1));
    }
    return IsInitialised();
}

CMatchTeam* CMatchEvent::HomeSide() const
{
    return m_pMatch ? &m_pMatch->GetHome() : nullptr;
}

// Expects one of the two sides: whatever is not the attacker, null included, yields the attacker.
CMatchTeam* CMatchEvent::OtherSide(const CMatchTeam* pSide) const
{
    return pSide == m_pAttacker ? m_pDefender : m_pAttacker;
}

// The ball zone seen from the attacking side, used as an index into the zone weights of results
// and the zone flags of texts. Without a match it is 3.
int CMatchEvent::AttackerZone() const
{
    return m_pMatch ? m_pMatch->GetBallZone(m_pAttacker) : 3;
}

// Sets one bit per situation that a text may ask for, seen from the attacker; tag numbers must
// stay below 32. At 2-1 for the attacker tags 1 and 4 are set, at 3-0 tags 1 and 6. A lead of
// exactly two goals adds no score tag beyond tag 1.
void CMatchEvent::ComputeTextTags()
{
    auto tag = [this](int nTag) { m_uTags |= 1u << nTag; };
    m_uTags = 0;
    tag(1);
    const int a = m_pAttacker ? m_pAttacker->GetGoals() : 0;
    const int d = m_pDefender ? m_pDefender->GetGoals() : 0;
    if (a == 0 && d == 0)
        tag(2);
    else if (a == d)
        tag(3);
    if (a - d == 1)
        tag(4);
    if (d - a == 1)
        tag(5);
    if (a - d >= 3)
        tag(6);
    if (d - a >= 3)
        tag(7);
    auto total = [](const CMatchTeam* pSide)
    { return pSide ? pSide->GetStrength()[0] + pSide->GetStrength()[1] + pSide->GetStrength()[2] : 0; };
    // Positive when the defender is stronger over its three lines. With a gap of 20 and the
    // attacker ahead tag 13 is set, with a gap of 31 it is tag 12 instead. A level score gets none
    // of these four tags, nor does a gap of 10 or less.
    const int g = total(m_pDefender) - total(m_pAttacker);
    if (g > 30)
    {
        if (a > d)
            tag(12);
        if (a < d)
            tag(14);
    }
    else if (g > 10)
    {
        if (a > d)
            tag(13);
        if (a < d)
            tag(15);
    }
}

// ---- Involved players ----

void CMatchEvent::PrepareInvolvedPlayers()
{
    const CMatchEventDef* pDef = GetEventDef();
    const int nType = pDef->GetType();
    if (nType == CMatchEventDef::kTiredInjury)
    {
        if (CTeamPlayer* p =
                ChooseInvolvedPlayer(m_pAttacker, m_involvedA, CMatchEventDef::PickRandomCard(pDef->GetCardA()), 1))
            m_involvedA.push_back(p);
        if (CTeamPlayer* p =
                ChooseInvolvedPlayer(m_pDefender, m_involvedB, CMatchEventDef::PickRandomCard(pDef->GetCardB()), 0))
            m_involvedB.push_back(p);
        return;
    }
    if (nType == CMatchEventDef::kPendingAction)
    {
        if (CTeamPlayer* p = m_pMatch->PopPendingAction())
            m_involvedA.push_back(p);
        return;
    }
    if (nType == CMatchEventDef::kSubstitution)
    {
        if (m_pAttacker->GetRequestedSubstitutions().empty())
            return;
        // The request is just read here and carried out later by ApplyOutcome. The player leaving
        // is added before the one coming on, which is the order in which numbered placeholders
        // address them.
        const CMatchTeam::TSubstitutionRequest& request = m_pAttacker->GetRequestedSubstitutions().front();
        if (CTeamPlayer* pOut = m_pAttacker->GetTeamPlayer(request.position))
            m_involvedA.push_back(pOut);
        if (request.player != nullptr)
            m_involvedA.push_back(request.player);
        return;
    }
    if (m_bClash && !m_bCardChosen)
    {
        // Nobody has picked the home card, so one is picked here. ChooseClashCandidates settles it
        // by itself when there is a single candidate, which is why m_bCardChosen is tested again
        // before SetClashCard.
        if (m_clashCandidates.empty())
            ChooseClashCandidates({});
        if (!m_bCardChosen && !m_clashCandidates.empty())
            SetClashCard(LeastTiredCandidate());
    }
    if (m_pMainPlayerA == nullptr)
    {
        m_pMainPlayerA =
            ChooseInvolvedPlayer(m_pAttacker, m_involvedA, CMatchEventDef::PickRandomCard(pDef->GetCardA()), 0);
        if (m_pMainPlayerA != nullptr)
            m_involvedA.push_back(m_pMainPlayerA);
    }
    if (m_pMainPlayerB == nullptr)
    {
        m_pMainPlayerB =
            ChooseInvolvedPlayer(m_pDefender, m_involvedB, CMatchEventDef::PickRandomCard(pDef->GetCardB()), 0);
        if (m_pMainPlayerB != nullptr)
            m_involvedB.push_back(m_pMainPlayerB);
    }
}

// Asks the side for a player suited to the role, the ball zone and the line of play, and in
// category 0 events also records on that player the fatigue this event would cost. Nothing is
// spent yet: ApplyEventFatigue does that. The method does not add the player to the list, so
// callers must.
CTeamPlayer* CMatchEvent::ChooseInvolvedPlayer(CMatchTeam* pSide, std::vector<CTeamPlayer*>& list, int nRole,
                                               int nFlags)
{
    const CMatchEventDef* pDef = GetEventDef();
    if (pSide == nullptr || pDef == nullptr)
        return nullptr;
    // Until the injury lesson of the tutorial is done, category 4 events take the player at
    // position 1, with no draw and no fatigue.
    if (pDef->GetCat() == 4 && !CMatch::IsTutorialActionDone(CMatch::kInjuryLessonAction))
        return pSide->GetTeamPlayer(1);
    int nLine = pDef->GetKind();
    if (nLine == 1)
        nLine = pSide == m_pAttacker ? 1 : 3;
    else if (nLine == 3)
        nLine = pSide == m_pAttacker ? 3 : 1;
    if (pSide->IsHome())
        nFlags |= m_pMatch->GetStartMode() == 1 ? 8 : 4;
    else if (pSide->GetStrengthFactor() < 1.0f)
        nFlags |= 8;
    CTeamPlayer* pPlayer = pSide->ChoosePlayer(list, nRole, m_pMatch->GetBallZone(pSide), nLine, nFlags);
    if (pPlayer == nullptr || pDef->GetCat() != 0)
        return pPlayer;
    const float fFatigue =
        m_bClash ? ClashFatigue(pPlayer, pSide->GetCardEventFatigue(nLine)) : pSide->GetNormalEventFatigue(nLine);
    // Capped at the energy left, so the later spending does not ask for more than the player has
    // at this moment.
    pPlayer->SetPendingFatigue(std::min(fFatigue, pPlayer->GetEnergy()));
    return pPlayer;
}

// Makes a clash dearer for a player used in a recent one. The streak counts the flagged clashes
// since the player's last. With a base of 5, a streak of 0 costs 5 + 5 * 4 = 25, a streak of 1
// costs 15, and from 4 on the root reaches 4 and the cost is back to 5. Players with no such clash
// pay the base.
float CMatchEvent::ClashFatigue(const CTeamPlayer* pPlayer, float fBase) const
{
    int nStreak = 0;
    bool bTookPart = false;
    // The streak restarts at each clash the player was in, so the result relies on the list
    // running from oldest to newest.
    for (const CMatchEvent* pEvent : m_pMatch->GetStats().events)
    {
        const CMatchEventDef* pDef = pEvent->GetEventDef();
        if (pDef == nullptr || pDef->GetCat() != 0 || !pEvent->IsClash() || !pEvent->GetBreakFlag())
            continue;
        if (Contains(pEvent->m_involvedA, pPlayer) || Contains(pEvent->m_involvedB, pPlayer))
        {
            bTookPart = true;
            nStreak = 0;
        }
        else
            ++nStreak;
    }
    if (!bTookPart)
        return fBase;
    return fBase + fBase * std::max(0.0f, 4.0f - std::sqrt(4.0f * static_cast<float>(nStreak)));
}

// Offers up to four home cards for the clash and draws the opposing card straight away. The choice
// is on the home side whether it attacks or defends, so the A or B requirement is picked
// accordingly. Candidates are appended, and PrepareInvolvedPlayers calls this just when the list
// is empty.
void CMatchEvent::ChooseClashCandidates(const std::vector<CTeamPlayer*>& exclusions)
{
    const CMatchEventDef* pDef = GetEventDef();
    CMatchTeam* pHome = HomeSide();
    if (pDef == nullptr || pHome == nullptr)
        return;
    const bool bHomeAttacks = m_pAttacker == pHome;
    // Drawn once, before the loop, so that the candidates are all sought for the same role.
    const int nRole = CMatchEventDef::PickRandomCard(bHomeAttacks ? pDef->GetCardA() : pDef->GetCardB());
    // A member used as a scratch buffer, refilled on each call. Every pick joins it before the
    // next draw.
    std::vector<CTeamPlayer*>& excluded = m_clashExcluded;
    excluded.assign(exclusions.begin(), exclusions.end());
    for (int i = 0; i < 4; ++i)
    {
        CTeamPlayer* pCandidate = ChooseInvolvedPlayer(pHome, excluded, nRole, 2);
        if (pCandidate == nullptr)
            break;
        m_clashCandidates.push_back(pCandidate);
        excluded.push_back(pCandidate);
        // Role 0 is the goalkeeper, the role used for "portero" in ResolvePlaceholder, so one
        // candidate is enough.
        if (nRole == 0)
            break;
    }
    CMatchTeam* pOpponent = OtherSide(pHome);
    std::vector<CTeamPlayer*>& list = bHomeAttacks ? m_involvedB : m_involvedA;
    CTeamPlayer* pCard = ChooseInvolvedPlayer(
        pOpponent, list, CMatchEventDef::PickRandomCard(bHomeAttacks ? pDef->GetCardB() : pDef->GetCardA()), 0);
    (bHomeAttacks ? m_pMainPlayerB : m_pMainPlayerA) = pCard;
    if (pCard != nullptr)
        list.push_back(pCard);
    // With one candidate there is nothing to choose, so the card is set at once.
    if (m_clashCandidates.size() == 1)
        SetClashCard(m_clashCandidates.front());
}

// Compares the pending fatigue that ChooseInvolvedPlayer set for this event, not the energy left,
// so it finds the card that is cheapest to play. On a tie the earlier candidate wins.
CTeamPlayer* CMatchEvent::LeastTiredCandidate() const
{
    if (m_clashCandidates.empty())
        return nullptr;
    return *std::min_element(m_clashCandidates.begin(), m_clashCandidates.end(),
                             [](const CTeamPlayer* a, const CTeamPlayer* b)
                             { return a->GetPendingFatigue() < b->GetPendingFatigue(); });
}

// Records the home side's card, as A or B depending on who attacks. Each call also appends to the
// involved list, so it is meant to run once per event and with a real player.
void CMatchEvent::SetClashCard(CTeamPlayer* pCard)
{
    m_bCardChosen = true;
    if (m_pAttacker == HomeSide())
    {
        m_pMainPlayerA = pCard;
        m_involvedA.push_back(pCard);
    }
    else
    {
        m_pMainPlayerB = pCard;
        m_involvedB.push_back(pCard);
    }
}

// Decides the clash by adding up card bonus and skills for both cards, so the main players must be
// set first. Works in home and away terms: winner 1 is home, 2 is away. Home skills 5 and 3
// against away 4 and 6 give 8 to 10, so away wins, but not in a special way because it lost the
// first comparison.
void CMatchEvent::AutoResolveClash()
{
    const CMatchEventDef* pDef = GetEventDef();
    if (pDef == nullptr)
        return;
    const bool bHomeAttacks = m_pAttacker == HomeSide();
    const CMatchEventDef::SClashRule& homeRules = bHomeAttacks ? pDef->GetRulesA() : pDef->GetRulesB();
    const CMatchEventDef::SClashRule& awayRules = bHomeAttacks ? pDef->GetRulesB() : pDef->GetRulesA();
    const CTeamPlayer* pHomeCard = bHomeAttacks ? m_pMainPlayerA : m_pMainPlayerB;
    const CTeamPlayer* pAwayCard = bHomeAttacks ? m_pMainPlayerB : m_pMainPlayerA;
    auto bonus = [pDef](const CTeamPlayer* pCard)
    {
        const CCardDef* pCardDef = pCard ? pCard->GetCardDef() : nullptr;
        // The perk points count just when the card's perk is for this very event type.
        return pCardDef && pCardDef->GetPerkID() == pDef->GetType() ? static_cast<int>(pCardDef->GetPerkPoints()) : 0;
    };
    ClearClashSide(m_homeClash);
    ClearClashSide(m_awayClash);
    m_homeClash.bonus = m_homeClash.total = bonus(pHomeCard);
    m_awayClash.bonus = m_awayClash.total = bonus(pAwayCard);
    bool bAllHome = true;
    bool bAllAway = true;
    // Only the skills both rule lists name are compared.
    const size_t nCount = std::min(homeRules.codes.size(), awayRules.codes.size());
    for (size_t i = 0; i < nCount; ++i)
    {
        // A code of -1 stands for a random skill. It is drawn separately for each side, so the two
        // cards may be compared on different skills.
        const int s = homeRules.codes[i] == -1 ? EventRandom().GetRandomInt(0, 2) : homeRules.codes[i];
        const int v = pHomeCard ? pHomeCard->GetSkill(s, true) : 0;
        const int s2 = awayRules.codes[i] == -1 ? EventRandom().GetRandomInt(0, 2) : awayRules.codes[i];
        const int v2 = pAwayCard ? pAwayCard->GetSkill(s2, true) : 0;
        m_homeClash.skillIds.push_back(s);
        m_homeClash.skillValues.push_back(v);
        m_awayClash.skillIds.push_back(s2);
        m_awayClash.skillValues.push_back(v2);
        m_homeClash.total += v;
        m_awayClash.total += v2;
        // Equal values keep the home streak alive and end the away one. If no skills are compared
        // both flags stay true, and whoever wins on bonus alone is special.
        bAllAway = bAllAway && v < v2;
        bAllHome = bAllHome && v2 <= v;
    }
    // Equal totals go to the home side.
    if (m_homeClash.total < m_awayClash.total)
    {
        m_nClashWinner = 2;
        m_awayClash.special = bAllAway;
    }
    else
    {
        m_nClashWinner = 1;
        m_homeClash.special = bAllHome;
    }
    // A forced winner replaces the computed one. The special marks are dropped too, since they
    // could belong to the other side and would steer ChooseClashResult.
    if (m_nForcedClashWinner == 1 || m_nForcedClashWinner == 2)
    {
        m_nClashWinner = m_nForcedClashWinner;
        m_homeClash.special = false;
        m_awayClash.special = false;
    }
}

// ---- Resolution ----

void CMatchEvent::Resolve()
{
    const CMatchEventDef* pDef = GetEventDef();
    if (m_bResolved || pDef == nullptr || m_pMatch == nullptr || m_pAttacker == nullptr || m_pDefender == nullptr)
        return;
    PrepareInvolvedPlayers();
    CollectResultCandidates();
    const std::vector<const TResult*>& candidates = m_resultCandidates;
    const TResult* pResult = nullptr;
    if (candidates.empty())
    {
        g_pLogFunc("WARN", "CMatchEvent::Resolve(): event type %d has no result to take: outcome 0", pDef->GetType());
        m_nOutcome = kOutcomeNone;
        m_nQuality = 0;
    }
    else
    {
        const size_t nIndex = m_bClash ? ChooseClashResult(candidates) : ChooseNormalResult(candidates);
        // The clamp turns an index past the end into the last candidate; a negative one becomes
        // huge as size_t and ends there as well.
        pResult = candidates[std::min(nIndex, candidates.size() - 1)];
        m_nOutcome = pResult->nType;
        m_nQuality = pResult->nQuality;
        m_strIcon = pResult->strIcon;
        ApplyOutcome(*pResult);
        // Runs after ApplyOutcome because a yellow card overwrites m_nOutcome. The next event
        // therefore still follows from the result's own type, while later steps see a card.
        ApplySanction(*pResult);
        m_nPowerMoveA = pResult->nPowermoveA;
        m_nPowerMoveB = pResult->nPowermoveB;
    }
    ApplyEventFatigue();
    ApplyRatingChanges();
    if (m_pMatch->IsLeagueOrDuel())
        ApplyExperience();
    ComputeBreakFlag();
    // Comes last so that the text can refer to the players involved in the event.
    if (m_bDisplay && pResult != nullptr)
        ChooseText(CMatchEventTexts::kResult, pResult->texts);
    m_bResolved = true;
}

// Reduces the definition's results to one per quality, for the clash or normal choice to pick
// from. Eligible qualities 1, 1, 3, 4, 4 leave three candidates in the order 1, 3, 4. The list
// stays empty when nothing is eligible, which Resolve handles.
void CMatchEvent::CollectResultCandidates()
{
    const CMatchEventDef* pDef = GetEventDef();
    const CTeamPlayer* pA = First(m_involvedA);
    const CTeamPlayer* pB = First(m_involvedB);
    int nOnlyQuality = 0;
    // A foul card event is narrowed to a single quality: 4 if the first attacking player already
    // has a sanction of 1, otherwise 3. Zero means no restriction.
    if (pDef->GetType() == CMatchEventDef::kFoulCard)
        nOnlyQuality = pA && pA->GetSanction() == 1 ? 4 : 3;
    // Taken once: every result is tested several times.
    const bool bGoalsFull = m_pAttacker->GetGoals() >= 9;
    // An attacker with nine goals cannot be given a goal result.
    const int nRoleA = RoleOf(pA);
    const int nRoleB = RoleOf(pB);
    auto eligible = [&](const TResult& result)
    {
        return !(result.nType == kOutcomeGoal && bGoalsFull) && (result.nCardA == -1 || result.nCardA == nRoleA) &&
               (result.nCardB == -1 || result.nCardB == nRoleB) &&
               (nOnlyQuality == 0 || result.nQuality == nOnlyQuality);
    };
    // One result of each quality, in ascending quality, drawn among that quality's results by their weights.
    const size_t nZone = static_cast<size_t>(AttackerZone());
    // This buffer is shared through the match and refilled by each choice. Clear it before use,
    // and call nothing that refills it between filling and drawing.
    std::vector<float>& weights = m_pMatch->ChoiceWeights();
    std::vector<const TResult*>& candidates = m_resultCandidates;
    candidates.clear();
    bool bAbove = false;
    int nLast = 0;
    // The eligible results in the definition's order, tested once.
    std::vector<const TResult*>& eligibles = m_eligibleResults;
    eligibles.clear();
    for (const TResult& result : pDef->GetResults())
        if (eligible(result))
            eligibles.push_back(&result);
    // Each pass finds the lowest quality above the last one handled and ends when there is none.
    // bAbove lets the first pass accept whatever quality is lowest, even zero or less.
    for (;;)
    {
        const TResult* pNext = nullptr;
        for (const TResult* pResult : eligibles)
            if ((!bAbove || pResult->nQuality > nLast) && (pNext == nullptr || pResult->nQuality < pNext->nQuality))
                pNext = pResult;
        if (pNext == nullptr)
            return;
        const int32_t nQuality = pNext->nQuality;
        weights.clear();
        for (const TResult* pResult : eligibles)
            if (pResult->nQuality == nQuality)
                weights.push_back(static_cast<float>(pResult->weights[nZone]));
        // The group holds at least pNext, so weights is not empty and size() - 1 cannot wrap.
        size_t nChosen = std::min(static_cast<size_t>(EventRandom().GetWeightedRandom(weights)), weights.size() - 1);
        // Walks to the chosen member of the group. The countdown moves just on results of this
        // quality: with nChosen 1 the first match lowers it to 0 and the second is taken.
        for (const TResult* pResult : eligibles)
            if (pResult->nQuality == nQuality && nChosen-- == 0)
            {
                candidates.push_back(pResult);
                break;
            }
        bAbove = true;
        nLast = nQuality;
    }
}

// Draws a result that agrees with the clash winner. Qualities 1 and 2 favour the attacker, 3 and 4
// the defender, with 1 and 4 the strongest. A winner that is already set is kept; otherwise the
// clash is decided here first.
size_t CMatchEvent::ChooseClashResult(const std::vector<const TResult*>& candidates)
{
    if (m_nClashWinner == 0)
        AutoResolveClash();
    const bool bHomeAttacks = m_pAttacker == HomeSide();
    const bool bAttackerWon = m_nClashWinner == (bHomeAttacks ? 1 : 2);
    const bool bAttackerSpecial = bHomeAttacks ? m_homeClash.special : m_awayClash.special;
    const bool bDefenderSpecial = bHomeAttacks ? m_awayClash.special : m_homeClash.special;
    const bool bFinisher = GetEventDef()->GetKind() == 3;
    const size_t nZone = static_cast<size_t>(AttackerZone());
    std::vector<float>& weights = m_pMatch->ChoiceWeights();
    weights.clear();
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const int q = candidates[i]->nQuality;
        // The extra half keeps a result with zero zone weight possible, so the clash winner
        // decides rather than the zone. The tests below then set unsuitable results to zero.
        float w = static_cast<float>(candidates[i]->weights[nZone]) + 0.5f;
        if (bAttackerWon && (q == 3 || q == 4))
            w = 0.0f;
        // A special win, or an event of kind 3, leaves the winning attacker nothing but quality 1.
        if (bAttackerWon && (bAttackerSpecial || bFinisher) && q != 1)
            w = 0.0f;
        if (!bAttackerWon && (q == 1 || q == 2))
            w = 0.0f;
        if (!bAttackerWon && bAttackerSpecial && q != 1)
            w = 0.0f;
        // A special defender leaves just quality 4: candidates of quality 1 to 4 with weight 10
        // each end as 0, 0, 0 and 10.5.
        if (bDefenderSpecial && q != 4)
            w = 0.0f;
        weights.push_back(w);
    }
    return static_cast<size_t>(EventRandom().GetWeightedRandom(weights));
}

// Decides whether the better strategy settles the event outright. After a bonus, the next four
// events that get here cannot have one, the following three may by chance, and from then on the
// first suitable event is certain to. Events that do not qualify still advance the counter.
bool CMatchEvent::DrawStrategyBonus(float fRatio, bool& bDefenderFavoured)
{
    const CMatchEventDef* pDef = GetEventDef();
    bool bBonus = false;
    if (pDef->GetCat() == 0 && pDef->GetType() != CMatchEventDef::kKickOff)
    {
        const int m = CStrategyDef::GetMatchup(m_pAttacker->GetStrategyType(), m_pDefender->GetStrategyType());
        bDefenderFavoured = m == 1;
        // x measures how much weaker the favoured side is. The chance is 50 percent up to 1.4 and
        // shrinks beyond it: at x = 2.4 it is 50 / 2 = 25.
        const float x = m == 1 ? fRatio : 1.0f / fRatio;
        const float p = x <= 1.4f ? 50.0f : 50.0f / (x - 1.4f + 1.0f);
        if (m != 0 && p > 0.0f)
        {
            if (g_nEventsWithoutBonus > 6)
                bBonus = true;
            else if (g_nEventsWithoutBonus > 3)
                bBonus = EventRandom().CheckPercent(static_cast<int>(std::ceil(p)));
        }
    }
    g_nEventsWithoutBonus = bBonus ? 0 : g_nEventsWithoutBonus + 1;
    return bBonus;
}

// Starts from the zone weights, shifts them by the strength ratio of the sides or lets a strategy
// bonus fix the result, then draws. Candidates must not be empty, because the average divides by
// their number.
size_t CMatchEvent::ChooseNormalResult(const std::vector<const TResult*>& candidates)
{
    const CMatchEventDef* pDef = GetEventDef();
    const size_t nZone = static_cast<size_t>(AttackerZone());
    std::vector<float>& w = m_pMatch->ChoiceWeights();
    w.clear();
    float fSum = 0.0f;
    for (const TResult* pCandidate : candidates)
    {
        w.push_back(static_cast<float>(pCandidate->weights[nZone]));
        fSum += w.back();
    }
    const float fAvg = fSum / static_cast<float>(candidates.size());
    int nChosen = -1;
    // Without a target in the attacker's rules there is no comparison of strengths, and the bonus
    // counter is left alone.
    if (pDef->GetRulesA().nTarget != 0)
    {
        const float sA = GetSideStrength(m_pAttacker, First(m_involvedA), pDef->GetRulesA());
        const float sB = GetSideStrength(m_pDefender, First(m_involvedB), pDef->GetRulesB());
        const float fRatio = sA / std::max(sB, 1.0f);
        bool bDefenderFavoured = false;
        m_bStrategyBonus = DrawStrategyBonus(fRatio, bDefenderFavoured);
        if (!m_bStrategyBonus)
        {
            const float a = fRatio - 1.0f;
            const float b = 1.0f / fRatio - 1.0f;
            // The stronger side's qualities gain weight in proportion to the average. With a ratio
            // of 1.5 and an average of 20, quality 1 gains 20 * 3 * 0.5 = 30 and quality 2 gains
            // 20. A ratio of 0.5 gives quality 3 another 40 and quality 4 another 60. Zero weights
            // stay zero, so a result ruled out in this zone does not come back.
            for (size_t i = 0; i < candidates.size(); ++i)
            {
                if (w[i] == 0.0f)
                    continue;
                const int q = candidates[i]->nQuality;
                if (q == 1 && fRatio > 1.0f)
                    w[i] += fAvg * 3.0f * a;
                else if (q == 2 && fRatio > 1.0f)
                    w[i] += fAvg * 2.0f * a;
                else if (q == 3 && fRatio < 1.0f)
                    w[i] += fAvg * 2.0f * b;
                else if (q == 4 && fRatio < 1.0f)
                    w[i] += fAvg * 3.0f * b;
            }
        }
        else
        {
            // The bonus takes the best possible result for the favoured side instead of drawing:
            // the highest of 3 and 4 for the defender, the lowest of 1 and 2 for the attacker. If
            // none fits, nChosen stays -1 and the plain weights decide.
            for (size_t i = 0; i < candidates.size(); ++i)
            {
                const int q = candidates[i]->nQuality;
                const bool bFits = bDefenderFavoured ? (q == 3 || q == 4) : (q == 1 || q == 2);
                if (w[i] == 0.0f || !bFits)
                    continue;
                const int qChosen = nChosen < 0 ? 0 : candidates[static_cast<size_t>(nChosen)]->nQuality;
                if (nChosen < 0 || (bDefenderFavoured ? q > qChosen : q < qChosen))
                    nChosen = static_cast<int>(i);
            }
        }
    }
    // In the tutorial, home attacks get three times the weight on good results. Goals are held
    // back until another clash has been in the match, and the away side can score just while the
    // home side leads. These weights do not affect a result already fixed by the bonus.
    if (CMatch::IsTutorialActionRunning())
    {
        const bool bHomeAttacks = m_pAttacker == HomeSide();
        const bool bAnyClash = std::any_of(m_pMatch->GetStats().events.begin(), m_pMatch->GetStats().events.end(),
                                           [this](const CMatchEvent* p) { return p != this && p->IsClash(); });
        const bool bHomeWinning = m_pMatch->GetStats().homeGoals > m_pMatch->GetStats().awayGoals;
        for (size_t i = 0; i < candidates.size(); ++i)
        {
            const int q = candidates[i]->nQuality;
            if ((q == 1 || q == 2) && bHomeAttacks)
                w[i] *= 3.0f;
            if (candidates[i]->nType == kOutcomeGoal && (!bAnyClash || (!bHomeAttacks && !bHomeWinning)))
                w[i] = 0.0f;
        }
    }
    if (nChosen >= 0)
        return static_cast<size_t>(nChosen);
    return static_cast<size_t>(EventRandom().GetWeightedRandom(w));
}

float CMatchEvent::GetSideStrength(const CMatchTeam* pSide, const CTeamPlayer* pCard,
                                   const CMatchEventDef::SClashRule& rules) const
{
    const auto& lines = pSide->GetStrength();
    const float D = static_cast<float>(lines[0]);
    const float M = static_cast<float>(lines[1]);
    const float A = static_cast<float>(lines[2]);
    float p[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        p[i] = pCard ? static_cast<float>(pCard->GetSkill(i, true)) : 0.0f;
    const bool bAttacks = pSide == m_pAttacker;
    const int nKind = GetEventDef()->GetKind();
    float fBase = 1.0f;
    // Kinds 2 and 3 set the attacker's attack line against the defender's defence line. Kind 1
    // turns that round.
    if (nKind == 2 || nKind == 3)
        fBase = 3.0f * (bAttacks ? A : D) + 10.0f * p[0] + 1.0f;
    else if (nKind == 1)
        fBase = 3.0f * (bAttacks ? D : A) + 10.0f * p[0] + 1.0f;
    for (int s : rules.codes)
    {
        // Skips codes that are no index into the three lines and skills, including the -1 that a
        // clash reads as a random skill.
        if (s < 0 || s > 2)
            continue;
        const float fLine = static_cast<float>(lines[static_cast<size_t>(s)]);
        if (rules.nTarget == 2)
            fBase += (D + M + A) + 3.0f * fLine;
        else if (rules.nTarget == 1)
            fBase += 10.0f * p[s] + 3.0f * fLine;
    }
    return fBase;
}

// Turns the result into ball progress, a change to a player, or a request for the next event. With
// bSwap the defender of this event attacks in the next. Outcomes without a case here leave the
// next type at -1. The score itself is not changed here.
void CMatchEvent::ApplyOutcome(const TResult& result)
{
    auto next = [this](int nType, bool bSwap)
    {
        m_nNextType = nType;
        m_pNextAttacker = bSwap ? m_pDefender : m_pAttacker;
        m_pNextDefender = bSwap ? m_pAttacker : m_pDefender;
    };
    switch (m_nOutcome)
    {
    case kOutcomeMove:
        // Progress is a fraction, positive when the home side advances: a draw of 30 gives 0.30
        // for a home attack and -0.30 for an away one.
        m_fProgress = static_cast<float>(EventRandom().GetRandomInt(result.nProgressMin, result.nProgressMax)) / 100.0f;
        if (m_pAttacker != HomeSide())
            m_fProgress = -m_fProgress;
        break;
    case kOutcomeGoal:
        next(CMatchEventDef::kKickOff, true);
        break;
    case kOutcomeLost:
    case kOutcomeOut:
        next(CMatchEventDef::kGoalKick, true);
        break;
    case kOutcomeBlocked:
        next(CMatchEventDef::kCorner, false);
        break;
    case kOutcomeCleared:
        next(CMatchEventDef::kPlayResumes, true);
        break;
    case kOutcomeCard:
        // Beyond zone 2 it is a set-piece foul and no random number is used. In zones up to 2 a 50
        // percent draw decides between that and a penalty.
        next(m_pMatch->GetBallZone(m_pAttacker) > 2 || !EventRandom().CheckPercent(50) ? CMatchEventDef::kSetPieceFoul
                                                                                       : CMatchEventDef::kPenalty,
             true);
        break;
    case kOutcomeFoul:
        next(CMatchEventDef::kFreeKick, true);
        break;
    case kOutcomeSubstitution:
        (void)m_pAttacker->ApplyFirstSubstitution(m_nHalf, m_nMinute);
        // Handles one request per event: while more are waiting, another substitution for the same
        // side follows. After the last, play resumes with both next sides left null.
        if (m_pAttacker->HasRequestedSubstitutions())
            next(CMatchEventDef::kSubstitution, false);
        else
        {
            m_nNextType = CMatchEventDef::kPlayResumes;
            m_pNextAttacker = m_pNextDefender = nullptr;
        }
        break;
    case kOutcomeInjury:
        // Injuries are applied to home players only.
        if (m_pAttacker == HomeSide() && !m_involvedA.empty())
            m_involvedA.front()->Injure();
        break;
    default:
        break;
    }
}

// Books the first attacking player. A second yellow is recognised by AddSanction returning 2; the
// player still goes on the card list, while a direct sanction of 2 goes on the sent-off list.
// ApplyRatingChanges uses the two lists for different penalties.
void CMatchEvent::ApplySanction(const TResult& result)
{
    CTeamPlayer* pA = First(m_involvedA);
    if (pA == nullptr || result.nSanction == 0)
        return;
    if (result.nSanction == 2)
    {
        (void)pA->AddSanction(2);
        m_sentOffList.push_back(pA);
    }
    else if (result.nSanction == 1)
    {
        m_bSecondYellow = pA->AddSanction(1) == 2;
        m_cardList.push_back(pA);
        m_nOutcome = kOutcomeCard;
    }
}

// Charges the first player of each side the pending cost set by ChooseInvolvedPlayer, then clears
// it from everyone considered. Without the clearing, candidates who were not picked would keep a
// cost for an event they did not play.
void CMatchEvent::ApplyEventFatigue()
{
    if (GetEventDef()->GetCat() != 0)
        return;
    for (CTeamPlayer* pPlayer : {First(m_involvedA), First(m_involvedB)})
        if (pPlayer != nullptr)
            pPlayer->SpendEnergy(pPlayer->GetPendingFatigue());
    for (const std::vector<CTeamPlayer*>* pList : {&m_clashCandidates, &m_involvedA, &m_involvedB})
        for (CTeamPlayer* pPlayer : *pList)
            pPlayer->SetPendingFatigue(std::min(pPlayer->GetEnergy(), 0.0f));
}

// Category 0 events move a rating point between the two first players according to quality, and a
// goal gives the attacker two more: a goal of quality 1 is worth +3 to A. Card penalties are
// applied in every category.
void CMatchEvent::ApplyRatingChanges()
{
    const CMatchEventDef* pDef = GetEventDef();
    CTeamPlayer* pA = First(m_involvedA);
    CTeamPlayer* pB = First(m_involvedB);
    auto rate = [](CTeamPlayer* pPlayer, int nChange)
    {
        if (pPlayer != nullptr)
            pPlayer->AddMatchRating(nChange);
    };
    if (pDef->GetCat() == 0)
    {
        if (m_nQuality == 3 || m_nQuality == 4)
        {
            rate(pB, 1);
            rate(pA, -1);
        }
        else if (m_nQuality == 1 || m_nQuality == 2)
        {
            rate(pA, 1);
            rate(pB, -1);
        }
        if (m_nOutcome == kOutcomeGoal)
        {
            rate(pA, 2);
            if (m_pDefender == HomeSide())
                rate(pB, RoleOf(pB) == 1 ? 2 : (RoleOf(pB) == 0 ? -2 : 0));
        }
    }
    for (CTeamPlayer* pPlayer : m_sentOffList)
        rate(pPlayer, -4);
    for (CTeamPlayer* pPlayer : m_cardList)
        rate(pPlayer, -2);
    if (pDef->GetType() != CMatchEventDef::kFullTime)
        return;
    const int nResult = m_pMatch->GetLocalResult();
    // The result is seen from the home side, so the away lineup gets the opposite change and a
    // draw changes nothing.
    const int nHomeChange = nResult == CMatch::kResultWon ? 1 : (nResult == CMatch::kResultLost ? -1 : 0);
    for (CMatchTeam* pSide : {&m_pMatch->GetHome(), &m_pMatch->GetAway()})
        for (const auto& [nSlot, pPlayer] : pSide->GetLineup())
            rate(pPlayer, pSide->IsHome() ? nHomeChange : -nHomeChange);
}

// Rewards home players only; Resolve calls it just for league and duel matches. The multiplier
// applies to the league alone. Without a content manager or player definition the default
// parameters are used.
void CMatchEvent::ApplyExperience()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayerDef = pContent ? pContent->GetPlayerDef() : nullptr;
    const CPlayerDef::SCardsXpParams params =
        pPlayerDef ? pPlayerDef->GetCardsXpParams() : CPlayerDef::SCardsXpParams();
    const int nMultiplier =
        m_pMatch->GetChampionshipType() == CChampionshipDef::kLeague ? params.nActionLeagueMultiplier : 1;
    const CMatchEventDef* pDef = GetEventDef();
    CMatchTeam* pHome = HomeSide();
    if (pDef->GetCat() == 0 && m_nQuality >= 1 && m_nQuality <= 4)
    {
        // Qualities 1 and 2 count as won by the attacker, 3 and 4 by the defender. Nothing is
        // given when the away side won.
        const CMatchTeam* pWinner = m_nQuality <= 2 ? m_pAttacker : m_pDefender;
        CTeamPlayer* pMain = First(pHome == m_pAttacker ? m_involvedA : m_involvedB);
        if (pWinner == pHome && pMain != nullptr)
            pMain->AddMatchExperience((m_bClash ? params.nClashActionReward : params.nActionReward) * nMultiplier);
    }
    if (pDef->GetType() != CMatchEventDef::kFullTime)
        return;
    const int nResult = m_pMatch->GetLocalResult();
    const int nReward =
        (nResult == CMatch::kResultWon ? params.nVictoryReward
                                       : (nResult == CMatch::kResultDraw ? params.nTieReward : params.nDefeatReward)) *
        nMultiplier;
    for (const auto& [nSlot, pPlayer] : pHome->GetLineup())
        if (pPlayer != nullptr)
            pPlayer->AddMatchExperience(nReward);
    // Players taken off during the match get the same final reward as the lineup.
    for (const CMatchTeam::TSubstitution& substitution : pHome->GetSubstitutionsMade())
        substitution.out->AddMatchExperience(nReward);
}

// Marks events that deserve a stop. ClashFatigue also reads the flag from past events, so changing
// these conditions changes what clashes cost. The flag is merged with its earlier value and is not
// cleared here.
void CMatchEvent::ComputeBreakFlag()
{
    const CMatchEventDef* pDef = GetEventDef();
    bool bBreak = m_bClash || m_bStrategyBonus || m_bFollowUp;
    switch (m_nOutcome)
    {
    case kOutcomeGoal:
    case kOutcomeSaved:
    case kOutcomeLost:
    case kOutcomeOut:
    case kOutcomeBlocked:
    case kOutcomeCard:
    case kOutcomeFoul:
    case kOutcomeSubstitution:
    case kOutcomeInjury:
        bBreak = true;
        break;
    case kOutcomeMove:
        // A move counts when it covers more than half or runs against the initiative: progress
        // -0.3 with initiative 0.2 gives a negative product. An initiative of zero does not
        // trigger the second test.
        if (std::fabs(m_fProgress) > 0.5f || m_fProgress * m_pMatch->GetInitiative() < 0.0f)
            bBreak = true;
        break;
    default:
        break;
    }
    const int nType = pDef->GetType();
    if (pDef->GetCat() >= 1 && pDef->GetCat() <= 5)
        bBreak = true;
    else if (pDef->GetCat() == 0 && (nType == CMatchEventDef::kFreeKick || nType == CMatchEventDef::kCorner ||
                                     nType == CMatchEventDef::kPenalty || nType == CMatchEventDef::kKickOff))
        bBreak = true;
    else if (pDef->GetCat() == 0 && (nType == CMatchEventDef::kGoalKick || nType == CMatchEventDef::kSetPieceFoul) &&
             (m_nQuality == 3 || m_nQuality == 4))
        bBreak = true;
    m_bBreakFlag = m_bBreakFlag || bBreak;
}

// ---- Texts ----

void CMatchEvent::ChooseText(CMatchEventTexts::ESlot nSlot, std::span<const CMatchEventDef::STextEntry> texts)
{
    if (texts.empty())
        return;
    const int nZone = AttackerZone();
    const int nPhase = m_pMatch ? m_pMatch->GetPhase() : 1;
    const int nRoleA = RoleOf(First(m_involvedA));
    const int nRoleB = RoleOf(First(m_involvedB));
    std::vector<float>& weights = m_pMatch->ChoiceWeights();
    weights.clear();
    for (const CMatchEventDef::STextEntry& entry : texts)
    {
        const bool bEligible =
            entry.zones[static_cast<size_t>(nZone)] && (entry.nSituacion == 1 || HasTag(entry.nSituacion)) &&
            (entry.nMomento == 1 || entry.nMomento == nPhase) && (entry.nCartaA == -1 || entry.nCartaA == nRoleA) &&
            (entry.nCartaB == -1 || entry.nCartaB == nRoleB);
        const float fUses = static_cast<float>(UsesOf(entry));
        // Earlier uses weigh far more than rarity: with nRareza 50 a fresh text weighs 100 / 50 =
        // 2, and after one use 100 / 1050, about 0.1. Entries with nRareza of zero or less get no
        // weight.
        weights.push_back(
            bEligible && entry.nRareza > 0 ? 100.0f / (static_cast<float>(entry.nRareza) + 1000.0f * fUses) : 0.0f);
    }
    const size_t nChosen = std::min(static_cast<size_t>(EventRandom().GetWeightedRandom(weights)), texts.size() - 1);
    ++UsesOf(texts[nChosen]);
    for (CMatchEventTexts::SPlaceholder& placeholder : m_texts.Choose(nSlot, texts[nChosen]))
        ResolvePlaceholder(placeholder);
}

// Works out what a placeholder stands for from the Spanish word in its key. The key's first and
// last characters are delimiters and are dropped. The last capital A or B names the side, and a
// key with neither is treated as B. In "jugadorA2" this gives the attacker's second involved
// player.
void CMatchEvent::ResolvePlaceholder(CMatchEventTexts::SPlaceholder& placeholder)
{
    const std::string strName = placeholder.strKey.substr(1, placeholder.strKey.size() - 2);
    const size_t nLetter = strName.find_last_of("AB");
    const bool bSideA = nLetter != std::string::npos && strName[nLetter] == 'A';
    if (strName.find("equipo") != std::string::npos)
    {
        placeholder.nKind = CMatchEventTexts::kKindSide;
        placeholder.pSide = bSideA ? m_pAttacker : m_pDefender;
        return;
    }
    if (strName.find("resultado") != std::string::npos)
    {
        placeholder.nKind = CMatchEventTexts::kKindScore;
        // Home goals come first whoever attacks, and the score is copied when the text is chosen.
        placeholder.nValue = m_pMatch->GetStats().homeGoals;
        placeholder.nAwayGoals = m_pMatch->GetStats().awayGoals;
        return;
    }
    if (strName.find("minuto") != std::string::npos)
    {
        placeholder.nKind = CMatchEventTexts::kKindMinute;
        // Minutes are counted within the half, so minute 10 of the second half is shown as 55.
        placeholder.nValue = m_nHalf == 2 ? m_nMinute + 45 : m_nMinute;
        return;
    }
    const struct
    {
        const char* szWord;
        int nRole;
    } roles[] = {{"jugador", -1}, {"carta", -1}, {"portero", 0}, {"defensa", 1}, {"medio", 2}, {"delantero", 3}};
    for (const auto& role : roles)
    {
        if (strName.find(role.szWord) == std::string::npos)
            continue;
        std::vector<CTeamPlayer*>& list = bSideA ? m_involvedA : m_involvedB;
        size_t nIndex = 1;
        // The number after the side letter starts at 1. A missing number, or a zero, also means
        // the first player.
        if (nLetter != std::string::npos && nLetter + 1 < strName.size())
            nIndex = static_cast<size_t>(std::max(1, std::atoi(strName.c_str() + nLetter + 1)));
        CTeamPlayer* pPlayer = nIndex <= list.size() ? list[nIndex - 1] : nullptr;
        if (pPlayer == nullptr)
        {
            // The text names more players than are involved, so another is drawn for the role and
            // added, and later placeholders can find the same player. When nobody can be drawn the
            // placeholder keeps a null player.
            pPlayer = ChooseInvolvedPlayer(bSideA ? m_pAttacker : m_pDefender, list, role.nRole, 0);
            if (pPlayer != nullptr)
                list.push_back(pPlayer);
        }
        placeholder.nKind = CMatchEventTexts::kKindPlayer;
        placeholder.pPlayer = pPlayer;
        return;
    }
}
