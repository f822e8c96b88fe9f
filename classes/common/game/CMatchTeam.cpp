/*
 * Keeps one team's state during a match: effort and fatigue, line strengths, the draw of players
 * for events, the power-move charge and the substitutions. Update eases the effort levels between
 * clashes, while OnEvent advances the charge and lets the team act by itself. A substitution is
 * requested, confirmed and then applied, moving from m_requests to m_made. Edits that bear on
 * strength end in MarkStatsDirty, and ComputeStrength adds the effort bonus to the base result.
 * Numbers come from the match definition, with a fallback at each use when there is none.
 */
#include "classes/common/game/CMatchTeam.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CTeamPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>

CMatchTeam::~CMatchTeam()
{
    CMatchTeam::Release();
}

const CMatchDef* CMatchTeam::MatchDef() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetMatchDef() : nullptr;
}

bool CMatchTeam::Init(const TInitInfoBase& info)
{
    // Neutral values are set before the base Init, so an override such as ComputeStrength reached
    // from there does not work with leftovers of an earlier match.
    m_fEffort = m_fDefenceEffort = m_fAttackEffort = 0.0f;
    m_fStrengthFactor = 1.0f;
    m_nPowerMoveCharge = 0;
    m_nPowerMoveState = kCharging;
    m_pMatch = nullptr;
    if (!CTeam::Init(info))
        return IsInitialised();
    const auto& matchInfo = dynamic_cast<const TInitInfo&>(info);
    m_pMatch = matchInfo.match;
    m_strName = matchInfo.name;
    // Home is decided by address: this must be the very object the match returns from GetHome. A
    // team without a match counts as away.
    m_bIsHome = m_pMatch != nullptr && &m_pMatch->GetHome() == this;
    m_nRequestedActionKind = 1;
    // MakeAutomaticSubstitutions counts from the same limit of 3, so the two must change together.
    m_nSubstitutionsLeft = 3;
    m_requests.clear();
    m_made.clear();
    SetUpdateEnabled(true);
    TPlayers& lineup = MutableLineup();
    // Slot 0 must be filled. If it is not, the first player of the line-up moves there and the old
    // slot falls empty: slots 3, 5 and 7 become 0, 5 and 7.
    if (lineup.count(0) == 0 && !lineup.empty())
    {
        CTeamPlayer* pFirst = lineup.begin()->second;
        lineup.erase(lineup.begin());
        lineup[0] = pFirst;
        // Each edit made through MutableLineup is followed by this call.
        LineupEdited();
        pFirst->SetLineupPosition(0);
        MarkStatsDirty();
    }
    return IsInitialised();
}

void CMatchTeam::Release()
{
    // The destructor calls Release again after an explicit one; this check makes the second call
    // do nothing.
    if (!IsInitialised())
        return;
    m_requests.clear();
    m_made.clear();
    CTeam::Release();
}

void CMatchTeam::Update(float fDt)
{
    // The effort levels stand still while a card clash is played. A team without a match still
    // updates them.
    CTeam::Update(fDt);
    if (m_pMatch == nullptr || m_pMatch->GetStateId() != CMatch::kStateCardClashEvent)
        UpdateEffortLevels(fDt);
}

void CMatchTeam::UpdateEffortLevels(float fDt)
{
    // Eases the two effort levels towards the slider, where a negative m_fEffort means defence and
    // a positive one attack. Only fatigue reads these levels; ComputeStrength uses the slider
    // itself, so strength responds before the extra tiredness has built up.
    const CMatchDef* pDef = MatchDef();
    const float fSteps = pDef ? static_cast<float>(pDef->GetEffortRelieveSteps()) : 10.0f;
    const float fT = fSteps * (m_pMatch ? m_pMatch->GetSecondsPerTick() : 0.0f);
    // Written as a negation so that a NaN also ends here, before the divisions by fT.
    if (!(fT > 0.0f))
    {
        // No relief time (fast mode, or no steps): the levels follow the slider at once.
        m_fDefenceEffort = std::max(0.0f, -m_fEffort);
        m_fAttackEffort = std::max(0.0f, m_fEffort);
        return;
    }
    // fUp is a rate per second, while fDown already includes fDt. Effort rises four times as fast
    // as it falls: with fT at 10 and fDt at 0.5, a level gains up to 0.2 but loses 0.05.
    const float fUp = 4.0f / fT;
    const float fDown = fDt / fT;
    if (m_fEffort < 0.0f)
    {
        // The step is capped at the remaining distance, so the level stops on the slider's value
        // instead of passing it.
        if (m_fDefenceEffort < -m_fEffort)
            m_fDefenceEffort += std::min(fUp * fDt, -m_fEffort - m_fDefenceEffort);
        else
            m_fDefenceEffort = std::max(m_fDefenceEffort - fDown, -m_fEffort);
    }
    else
        m_fDefenceEffort = std::max(m_fDefenceEffort - fDown, 0.0f);
    if (m_fEffort > 0.0f && m_fAttackEffort < m_fEffort)
        m_fAttackEffort += std::min(fUp * fDt, m_fEffort - m_fAttackEffort);
    else
        m_fAttackEffort = std::max(m_fAttackEffort - fDown, std::max(m_fEffort, 0.0f));
    // This comes on top of the fall above, so the level opposite to the slider drops by 2 * fDown
    // in one call.
    if (m_fEffort >= 0.0f)
        m_fDefenceEffort = std::max(m_fDefenceEffort - fDown, 0.0f);
    else
        m_fAttackEffort = std::max(m_fAttackEffort - fDown, 0.0f);
}

bool CMatchTeam::ComputeStrength(const TPlayers& lineup, TStrength& strength)
{
    // The effort bonus builds on the base result, and the base's return value is passed on
    // unchanged.
    const bool bBoost = CTeam::ComputeStrength(lineup, strength);
    if (m_fEffort != 0.0f)
    {
        const double e = std::fabs(static_cast<double>(m_fEffort));
        const CMatchDef* pDef = MatchDef();
        const double b = pDef ? static_cast<double>(pDef->GetEffortMaxBonus()) : 0.3;
        if (m_fEffort < 0.0f)
            strength[0] += static_cast<int>(std::trunc(strength[0] * e * 2.0 * b));
        strength[1] += static_cast<int>(std::trunc(strength[1] * e * b));
        if (m_fEffort > 0.0f)
            strength[2] += static_cast<int>(std::trunc(strength[2] * e * 2.0 * b));
    }
    // The factor scales the lines after the bonus, and each result is truncated again.
    for (int& nLine : strength)
        nLine = static_cast<int>(std::trunc(static_cast<double>(nLine) * m_fStrengthFactor));
    return bBoost;
}

void CMatchTeam::OnPlayerTired(CTeamPlayer* pPlayer)
{
    MarkStatsDirty();
    if (TMEvents* pEvents = GetMatchEvents())
        pEvents->OnPlayerExhausted.Fire(pPlayer);
}

void CMatchTeam::SetEffort(float fEffort)
{
    // An unchanged slider must not mark the stats dirty. The levels are not touched here;
    // UpdateEffortLevels brings them along.
    if (fEffort == m_fEffort)
        return;
    m_fEffort = fEffort;
    MarkStatsDirty();
}

void CMatchTeam::SetStrengthFactor(float fFactor)
{
    m_fStrengthFactor = fFactor;
    MarkStatsDirty();
}

int CMatchTeam::GetStrategyType() const
{
    const CTeamData* pRecord = GetTeamData();
    const CStrategyDef* pStrategy = pRecord ? pRecord->GetStrategy() : nullptr;
    // -1 stands for a team without a record or a strategy.
    return pStrategy ? pStrategy->GetType() : -1;
}

// ---- Fatigue ----

bool CMatchTeam::IsTired() const
{
    const CMatchDef* pDef = MatchDef();
    // One player below 1.5 times the threshold makes the whole team tired: with the fallback of 5,
    // that is an energy under 7.5. Otherwise the average has to be under 50.
    const float fThreshold = 1.5f * (pDef ? pDef->GetCardTiredThreshold() : 5.0f);
    float fSum = 0.0f;
    int nCount = 0;
    for (const TLineupSlot& slot : GetLineupSlots())
    {
        const CTeamPlayer* pPlayer = slot.player;
        if (pPlayer == nullptr || pPlayer->IsInjured() || pPlayer->GetSanction() == 2)
            continue;
        const float fEnergy = pPlayer->GetEnergy();
        if (fEnergy < fThreshold)
            return true;
        fSum += fEnergy;
        ++nCount;
    }
    // With nobody counted the answer is false, which also avoids a division by zero.
    return nCount > 0 && fSum / static_cast<float>(nCount) < 50.0f;
}

float CMatchTeam::GetLineFatigueFactor(int nLine) const
{
    float v = m_fDefenceEffort + m_fAttackEffort;
    if (nLine == 1)
        v = m_fDefenceEffort;
    else if (nLine == 3)
        v = m_fAttackEffort;
    else if (nLine == 2)
        v = (m_fDefenceEffort + m_fAttackEffort) / 2.0f;
    const CMatchDef* pDef = MatchDef();
    return 1.0f + (pDef ? pDef->GetEffortMaxFatigue() : 0.3f) * v * v;
}

float CMatchTeam::GetNormalEventFatigue(int nLine) const
{
    const CMatchDef* pDef = MatchDef();
    return GetLineFatigueFactor(nLine) * (pDef ? pDef->GetNormalEventFatigue() : 1.0f);
}

float CMatchTeam::GetCardEventFatigue(int nLine) const
{
    const CMatchDef* pDef = MatchDef();
    // The effort factor multiplies the base cost: 1.075 with the fallback of 5 makes 5.375.
    return GetLineFatigueFactor(nLine) * (pDef ? pDef->GetCardEventFatigue() : 5.0f);
}

void CMatchTeam::ApplyMinuteFatigue()
{
    const CMatchDef* pDef = MatchDef();
    // Passive fatigue ignores the player's line: the sum of both levels applies to the whole
    // line-up. With a sum of 1 and the fallbacks, each player spends 0.2 * 1.3 = 0.26.
    const float fEffort = m_fDefenceEffort + m_fAttackEffort;
    const float f = (pDef ? pDef->GetPasiveFatigueRate() : 0.2f) *
                    (1.0f + (pDef ? pDef->GetEffortMaxFatigue() : 0.3f) * fEffort * fEffort);
    const float fTiredThreshold = pDef ? pDef->GetCardTiredThreshold() : 0.0f;
    for (const TLineupSlot& slot : GetLineupSlots())
        if (slot.player != nullptr)
            slot.player->SpendEnergy(f, fTiredThreshold);
}

// ---- Choice of the involved player ----

namespace
{
using TLineWeights = std::array<float, 4>;

// Gives a draw weight to each formation line from 0 to 3. Roles 0 to 3 name the wanted line, and
// role -1 takes the weights from the zone table. Other roles, or a zone missing from the table,
// give only zeros, and ChoosePlayer then finds nobody.
TLineWeights LineWeights(const CMatchDef* pDef, int nRole, int nZone, int nLine)
{
    switch (nRole)
    {
    case 0:
        return {100, 0, 0, 0};
    case 1:
        // The weight of 1 lets another line step in when the wanted one has no drawable player,
        // and seldom otherwise. Role 0 has no such substitute.
        return {0, 100, 1, 1};
    case 2:
        return {0, 1, 100, 1};
    case 3:
        return {0, 1, 1, 100};
    case -1:
        break;
    default:
        return {0, 0, 0, 0};
    }
    TLineWeights weights{0, 0, 0, 0};
    if (pDef != nullptr)
    {
        const auto it = pDef->GetCardTypeByZone().find(nZone);
        if (it != pDef->GetCardTypeByZone().end())
            for (int nKey = 1; nKey <= 3; ++nKey)
            {
                const auto value = it->second.find(nKey);
                weights[static_cast<size_t>(nKey)] = value == it->second.end() ? 0.0f : value->second;
            }
    }
    // Favours the line of the action by half: a weight of 40 becomes 60.
    if (nLine >= 1 && nLine <= 3)
        weights[static_cast<size_t>(nLine)] *= 1.5f;
    return weights;
}

// A plain walk: the lists hold a few players, too few for the unrolled search of std::find to pay.
bool IsExcluded(const std::vector<CTeamPlayer*>& exclusions, const CTeamPlayer* pPlayer)
{
    for (const CTeamPlayer* pExcluded : exclusions)
        if (pExcluded == pPlayer)
            return true;
    return false;
}
} // namespace

CTeamPlayer* CMatchTeam::ChoosePlayer(const std::vector<CTeamPlayer*>& exclusions, int nRole, int nZone, int nLine,
                                      int nFlags) const
{
    // Picks in two stages: the line weights decide who is shortlisted, then GetChoiceScore decides
    // among the shortlist. Returns null when no player qualifies. Although const, the method
    // writes to the shared arrays m_drawSlots and m_drawSums, so calls on the same team must not
    // overlap.
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const CTeamData* pRecord = GetTeamData();
    const CFormationDef* pFormation = pRecord ? pRecord->GetFormation() : nullptr;
    const TLineWeights lineWeights = LineWeights(MatchDef(), nRole, nZone, nLine);
    const std::span<const TLineupSlot> lineup = GetLineupSlots();
    // The drawable slots with their players, and the running sums of their weights, in arrays kept as large as the
    // line-up.
    if (m_drawSlots.size() < lineup.size())
    {
        m_drawSlots.resize(lineup.size());
        m_drawSums.resize(lineup.size());
    }
    TDrawSlot* pSlots = m_drawSlots.data();
    float* pSums = m_drawSums.data();
    size_t nSlots = 0;
    float fSum = 0.0f;
    for (const TLineupSlot& slot : lineup)
    {
        CTeamPlayer* pPlayer = slot.player;
        // A rival's record may come without a formation: its slots have no line and weigh nothing.
        const int nSlotLine = pFormation ? pFormation->GetPositionOfSlot(slot.slot) : -1;
        // The line indexes the four weights below, so anything outside 0 to 3 has to be dropped
        // here.
        if (pPlayer == nullptr || nSlotLine < 0 || nSlotLine > 3)
            continue;
        if (pPlayer->GetSanction() == 2 || IsExcluded(exclusions, pPlayer) || pPlayer->IsInjured())
            continue;
        // A player about to be replaced is passed over as soon as the request exists, confirmed or
        // not. Role 0 is exempt, since its single line may have nobody else.
        if (nRole != 0 && !m_requests.empty() &&
            std::any_of(m_requests.begin(), m_requests.end(),
                        [&slot](const TSubstitutionRequest& r)
                        { return r.position == slot.slot || r.player == slot.player; }))
            continue;
        const float fWeight = lineWeights[static_cast<size_t>(nSlotLine)];
        // Slots without weight stay out of the list, so each entry raises the running sum and can
        // be drawn.
        if (fWeight > 0.0f)
        {
            fSum += fWeight;
            pSlots[nSlots] = {slot.slot, fWeight, pPlayer};
            pSums[nSlots] = fSum;
            ++nSlots;
        }
    }
    if (nSlots == 0 || pRandom == nullptr)
        return nullptr;
    // Up to four slots drawn by their weights, then one of them by its score; both in ascending slot order.
    constexpr size_t kMaxDrawn = 4;
    std::array<CGameRandomizer::TWeightedKey, kMaxDrawn> scores{};
    std::array<CTeamPlayer*, kMaxDrawn> drawnPlayers{};
    size_t nScores = 0;
    const size_t nDraws = std::min(nSlots, kMaxDrawn);
    for (size_t i = 0; i < nDraws; ++i)
    {
        const int nDrawn = pRandom->GetWeightedRandomIndex(std::span<const float>(pSums, nSlots));
        // Where no sum reaches the draw, the keyed draw's 0 stands for slot 0 if it is drawable, else for the last.
        size_t nAt = nDrawn >= 0 ? static_cast<size_t>(nDrawn) : (pSlots[0].slot == 0 ? 0 : nSlots - 1);
        // Slot and player are copied now, because the shift below overwrites this entry.
        const int32_t nSlot = pSlots[nAt].slot;
        CTeamPlayer* pPlayer = pSlots[nAt].player;
        // Out of the list; the sums past it are added again without its weight, in the same order.
        float fRunning = nAt > 0 ? pSums[nAt - 1] : 0.0f;
        for (--nSlots; nAt < nSlots; ++nAt)
        {
            pSlots[nAt] = pSlots[nAt + 1];
            fRunning += pSlots[nAt].weight;
            pSums[nAt] = fRunning;
        }
        // Insertion by slot number keeps the shortlist in ascending order, whatever order the
        // draws came in; players move along with their scores.
        size_t nInto = nScores;
        while (nInto > 0 && scores[nInto - 1].key > nSlot)
        {
            scores[nInto] = scores[nInto - 1];
            drawnPlayers[nInto] = drawnPlayers[nInto - 1];
            --nInto;
        }
        scores[nInto] = {nSlot, GetChoiceScore(*pPlayer, nLine, nFlags)};
        drawnPlayers[nInto] = pPlayer;
        ++nScores;
    }
    const int32_t nPicked =
        pRandom->GetWeightedRandom(std::span<const CGameRandomizer::TWeightedKey>(scores.data(), nScores));
    size_t nPick = 0;
    // The draw returns a slot number, not an index, so it is looked up here. A number that is not
    // in the shortlist falls back to the last entry.
    while (nPick < nScores && scores[nPick].key != nPicked)
        ++nPick;
    return drawnPlayers[nPick == nScores ? nScores - 1 : nPick];
}

float CMatchTeam::GetChoiceScore(const CTeamPlayer& player, int nLine, int nFlags) const
{
    const TStrength& lines = GetStrength();
    // The score starts at 100. Flag 1 favours tired players and flag 2 fresh ones, with flag 1
    // winning if both are set: at a quarter of the maximum energy they give 250 and 150.
    const float fEnergy = player.GetEnergy() / player.GetMaxEnergy();
    float s = 100.0f;
    if (nFlags & 1)
        s = (1.0f - fEnergy) * 200.0f + 100.0f;
    else if (nFlags & 2)
        s = fEnergy * 200.0f + 100.0f;
    if ((nFlags & 4) && nLine >= 1 && nLine <= 3)
    {
        // A line worth nothing leaves the skill undivided instead of dividing by zero.
        const int nLineValue = lines[static_cast<size_t>(nLine - 1)];
        const float fFifth = nLineValue > 0 ? static_cast<float>(nLineValue) / 5.0f : 1.0f;
        // Adds the player's skill relative to a fifth of the line's strength: a skill of 12 in a
        // line worth 50 adds 240.
        s += static_cast<float>(player.GetSkill(nLine - 1, true)) / fFifth * 200.0f;
    }
    else if (nFlags & 8)
        s += static_cast<float>(lines[0] + lines[1] + lines[2]) / 5.0f /
             static_cast<float>(std::max(1, player.GetTotalSkill(true))) * 100.0f;
    return s;
}

// ---- After each event ----

void CMatchTeam::OnEvent(CMatchEvent* pEvent)
{
    // Of the two teams, only the away one is substituted automatically here.
    if (!m_bIsHome)
        MakeAutomaticSubstitutions();
    // The charge is updated before the launch test, so the event just played can complete it and
    // start the move at once.
    UpdatePowerMove(pEvent);
    const CMatchDef* pDef = MatchDef();
    const int nLevel = pDef ? pDef->GetAutoPowerMoveLevel() : 1;
    // An automatic launch waits for the full 100, although the move is already usable from 50.
    if (m_pMatch == nullptr || m_nPowerMoveCharge != 100)
        return;
    // The away team launches when the initiative is negative. The home team does so only in a
    // simulated match, at a level of 2 or more, when it is positive.
    if (!m_bIsHome && nLevel >= 1 && m_pMatch->GetInitiative() < 0.0f && m_pMatch->GetStartMode() != 1)
        (void)TryPowerMove();
    else if (m_bIsHome && m_pMatch->IsSimulated() && nLevel >= 2 && m_pMatch->GetInitiative() > 0.0f)
        (void)TryPowerMove();
}

void CMatchTeam::UpdatePowerMove(CMatchEvent* pEvent)
{
    // While a move is in use no charge is gained. The first event after the match has dropped it
    // only switches back to charging; its own points are not added.
    if (m_nPowerMoveState == kUsed)
    {
        if (m_pMatch == nullptr || m_pMatch->GetPowerMove() == nullptr)
            m_nPowerMoveState = kCharging;
        return;
    }
    if (pEvent == nullptr || !pEvent->IsResolved())
        return;
    // The event carries one value for its attacker and one for the other side.
    m_nPowerMoveCharge += pEvent->GetAttacker() == this ? pEvent->GetPowerMoveA() : pEvent->GetPowerMoveB();
    // The cap matters to OnEvent, which tests for exactly 100: 95 plus 10 has to end there.
    m_nPowerMoveCharge = std::min(m_nPowerMoveCharge, 100);
    if (m_nPowerMoveCharge >= 50)
        m_nPowerMoveState = kReady;
}

void CMatchTeam::MakeAutomaticSubstitutions()
{
    // Pending requests count as used: with one substitution made and one requested, a single one
    // remains.
    int n = 3 - static_cast<int>(m_made.size()) - static_cast<int>(m_requests.size());
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    if (n <= 0 || GetBench().empty() || pRandom == nullptr)
        return;
    // One roll covers the whole team. A player with sanction 1 is replaced only in the second
    // half, if this roll and a second one of his own both succeed, about 1 time in 100.
    const bool bSkipYellow = !pRandom->CheckPercent(10);
    std::vector<int> positions;
    for (const TLineupSlot& slot : GetLineupSlots())
    {
        const CTeamPlayer* pPlayer = slot.player;
        if (pPlayer == nullptr || pPlayer->GetSanction() == 2)
            continue;
        if (pPlayer->IsInjured())
            positions.push_back(slot.slot);
        else if (pPlayer->GetSanction() == 1 && m_pMatch && m_pMatch->GetStats().half == 2 && !bSkipYellow &&
                 pRandom->CheckPercent(10))
            positions.push_back(slot.slot);
    }
    // Handled after the walk over the slots, because each request and confirmation fires events
    // whose listeners may touch the squad.
    for (int nPosition : positions)
    {
        if (n <= 0)
            break;
        // A slot that already has a request is left to it, even an unconfirmed one.
        if (std::any_of(m_requests.begin(), m_requests.end(),
                        [nPosition](const TSubstitutionRequest& r) { return r.position == nPosition; }))
            continue;
        CTeamPlayer* pIn = GetBestBenchPlayer(nPosition);
        if (pIn == nullptr || !RequestSubstitution(nPosition, pIn))
            continue;
        ConfirmSubstitution(nPosition);
        --n;
    }
}

// ---- Substitutions ----

bool CMatchTeam::RequestSubstitution(int nPosition, CTeamPlayer* pPlayer)
{
    if (m_nSubstitutionsLeft < 1 || pPlayer == nullptr)
        return false;
    // Only confirmed requests block a position or a player. The number left is not reduced until
    // ConfirmSubstitution.
    for (const TSubstitutionRequest& request : m_requests)
        if (request.confirmed && (request.position == nPosition || request.player == pPlayer))
            return false;
    m_requests.push_back({nPosition, pPlayer, false});
    // The player carries the new position while still on the bench; RemoveRequest sets it back to
    // -1.
    pPlayer->SetLineupPosition(nPosition);
    if (TMEvents* pEvents = GetMatchEvents())
        pEvents->OnSubstitutionRequested.Fire(&m_requests.back());
    return true;
}

void CMatchTeam::ConfirmSubstitution(int nPosition)
{
    for (TSubstitutionRequest& request : m_requests)
    {
        if (request.position != nPosition)
            continue;
        request.confirmed = true;
        --m_nSubstitutionsLeft;
        if (TMEvents* pEvents = GetMatchEvents())
            pEvents->OnSubstitutionConfirmed.Fire(&request);
        // Leaving right after the event keeps the loop from going on over a list that a listener
        // may have changed.
        return;
    }
}

void CMatchTeam::RemoveRequest(size_t nIndex, bool bRestoreCount)
{
    // Out of the list before it is announced, so that listeners see the squad without it.
    const TSubstitutionRequest request = m_requests[nIndex];
    m_requests.erase(m_requests.begin() + static_cast<std::ptrdiff_t>(nIndex));
    if (request.player != nullptr)
        request.player->SetLineupPosition(-1);
    // Only a confirmed request has used up a substitution, so only that one is given back.
    if (bRestoreCount && request.confirmed)
        ++m_nSubstitutionsLeft;
    if (TMEvents* pEvents = GetMatchEvents())
        pEvents->OnSubstitutionRemoved.Fire(&request);
}

void CMatchTeam::CancelSubstitution(int nPosition)
{
    for (size_t i = 0; i < m_requests.size(); ++i)
        if (m_requests[i].position == nPosition)
            return RemoveRequest(i, true);
}

void CMatchTeam::DropUnconfirmedSubstitutions()
{
    // Walking backwards keeps the indexes still to be visited valid when an entry is erased.
    for (size_t i = m_requests.size(); i-- > 0;)
        if (!m_requests[i].confirmed)
            RemoveRequest(i, false);
}

bool CMatchTeam::HasUnconfirmedSubstitution() const
{
    return std::any_of(m_requests.begin(), m_requests.end(),
                       [](const TSubstitutionRequest& r) { return !r.confirmed; });
}

const CMatchTeam::TSubstitution* CMatchTeam::ApplyFirstSubstitution(int32_t nHalf, int32_t nMinute)
{
    if (m_requests.empty())
        return nullptr;
    const TSubstitutionRequest request = m_requests.front();
    // The request leaves the list before it is checked, so one that cannot be carried out does not
    // hold up those behind it. The caller gets null for it, as for an empty list.
    m_requests.erase(m_requests.begin());
    TPlayers& lineup = MutableLineup();
    TPlayers& bench = MutableBench();
    const auto itOut = lineup.find(request.position);
    CTeamPlayer* pOut = itOut == lineup.end() ? nullptr : itOut->second;
    const auto itIn =
        std::find_if(bench.begin(), bench.end(), [&](const auto& entry) { return entry.second == request.player; });
    if (!request.confirmed || pOut == nullptr || pOut->GetSanction() == 2 || itIn == bench.end() ||
        request.player->GetSanction() == 2)
        return nullptr;
    m_made.push_back({pOut, request.player, nHalf, nMinute});
    // The two players swap places: the one going off takes the bench entry of the one coming on,
    // so neither container grows and both iterators stay valid.
    itIn->second = pOut;
    pOut->SetLineupPosition(-1);
    itOut->second = request.player;
    LineupEdited();
    request.player->SetLineupPosition(request.position);
    MarkStatsDirty();
    // The pointer is valid until the next substitution is added or the list is cleared.
    return &m_made.back();
}

bool CMatchTeam::IsPendingSubstitution(const CTeamPlayer* pPlayer) const
{
    const TPlayers& lineup = GetLineup();
    for (const TSubstitutionRequest& request : m_requests)
    {
        // Only confirmed requests count. Both players of one are pending: the one coming on and
        // the one now in the slot.
        if (!request.confirmed)
            continue;
        const auto it = lineup.find(request.position);
        if (request.player == pPlayer || (it != lineup.end() && it->second == pPlayer))
            return true;
    }
    return false;
}

bool CMatchTeam::WasSubstitutedOut(const CTeamPlayer* pPlayer) const
{
    return std::any_of(m_made.begin(), m_made.end(), [pPlayer](const TSubstitution& s) { return s.out == pPlayer; });
}

bool CMatchTeam::IsAvailableForSubstitution(const CTeamPlayer* pPlayer) const
{
    // A player who has gone off sits on the bench again, so he has to be ruled out here to keep
    // him from returning.
    return pPlayer != nullptr && pPlayer->GetSanction() != 2 && !WasSubstitutedOut(pPlayer) &&
           !IsPendingSubstitution(pPlayer);
}

CTeamPlayer* CMatchTeam::GetBestBenchPlayer(int nPosition) const
{
    CTeamPlayer* pBest = nullptr;
    int nBest = 0;
    for (const auto& [nIndex, pPlayer] : GetBench())
    {
        // The availability test also rejects null, so it must stay ahead of IsInjured.
        if (!IsAvailableForSubstitution(pPlayer) || pPlayer->IsInjured())
            continue;
        const int nValue = pPlayer->GetTotalSkillAtPosition(nPosition);
        // The null test lets the first candidate in even with a value of 0. On a tie the earlier
        // bench entry wins.
        if (pBest == nullptr || nValue > nBest)
        {
            pBest = pPlayer;
            nBest = nValue;
        }
    }
    return pBest;
}

bool CMatchTeam::IsSubstitutionLegal(const CCard& card) const
{
    const auto request = std::find_if(m_requests.begin(), m_requests.end(),
                                      [&card](const TSubstitutionRequest& r) { return r.player == &card; });
    // A player coming on is not in the line-up yet, so he is judged by the slot he is requested
    // for; other cards follow the base rule. A missing formation or card definition makes the
    // request illegal.
    if (request == m_requests.end())
        return CTeam::IsInRightPosition(card);
    const CTeamData* pRecord = GetTeamData();
    const CFormationDef* pFormation = pRecord ? pRecord->GetFormation() : nullptr;
    const CCardDef* pDef = card.GetCardDef();
    return pFormation != nullptr && pDef != nullptr &&
           pDef->GetType() == pFormation->GetPositionOfSlot(request->position);
}

bool CMatchTeam::ComputeStrengthWithSubstitutions(TStrength& strength)
{
    // Works on a copy, so the preview leaves the real line-up alone. Unconfirmed requests count
    // too, and a later request for the same slot replaces an earlier one.
    TPlayers lineup = GetLineup();
    for (const TSubstitutionRequest& request : m_requests)
        lineup[request.position] = request.player;
    return ComputeStrength(lineup, strength);
}

// ---- Score, power moves, the finish record ----

int32_t CMatchTeam::GetGoals() const
{
    if (m_pMatch == nullptr)
        return 0;
    return m_bIsHome ? m_pMatch->GetStats().homeGoals : m_pMatch->GetStats().awayGoals;
}

bool CMatchTeam::CanUsePowerMove() const
{
    // The ready state begins at a charge of 50, but the match has the last word.
    return m_nPowerMoveState == kReady && m_pMatch != nullptr && m_pMatch->CanStartPowerMove();
}

bool CMatchTeam::TryPowerMove()
{
    if (!CanUsePowerMove())
        return false;
    // The move must start before the charge is cleared, because CMatchPowerMove::Init reads the
    // side's charge to decide how many steps are played.
    m_pMatch->StartPowerMove(this);
    m_nPowerMoveCharge = 0;
    m_nPowerMoveState = kUsed;
    return true;
}

void CMatchTeam::CollectEnergyLost(std::map<int32_t, float>& out) const
{
    // The bench is included because players who went off are there after the swap. Entries are
    // written over in the given map, which is not cleared first.
    for (const TPlayers* pPlayers : {&GetLineup(), &GetBench()})
        for (const auto& [nSlot, pPlayer] : *pPlayers)
            if (pPlayer != nullptr && pPlayer->GetCardData() != nullptr)
                out[pPlayer->GetCardData()->GetDataID()] = pPlayer->GetSpentEnergy();
}

void CMatchTeam::CollectExperience(std::map<int32_t, int32_t>& out) const
{
    for (const TPlayers* pPlayers : {&GetLineup(), &GetBench()})
        for (const auto& [nSlot, pPlayer] : *pPlayers)
            if (pPlayer != nullptr && pPlayer->GetCardData() != nullptr)
                out[pPlayer->GetCardData()->GetDefID()] = pPlayer->GetMatchExperience();
}
