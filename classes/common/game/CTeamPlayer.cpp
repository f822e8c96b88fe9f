/*
 * Implements a team's players and the pool that reuses their memory. Create takes an object from
 * the pool or allocates one, and Recycle resets it and puts it back. A player caches the position
 * kind of its slot, and the skill getters scale the card's raw skills by a performance factor and
 * a position factor. A new formation does not reach that cache until InitPlayer or
 * SetLineupPosition runs again.
 */
#include "classes/common/game/CTeamPlayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPenaltyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CTeam.h"

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace
{
constexpr size_t kPooledPlayers = 64;

// Never destroyed: a team released during the exit (by an owner that outlives this function's statics) still gives
// its players back to a live pool.
std::vector<std::unique_ptr<CTeamPlayer>>& PlayerPool()
{
    static auto* s_pPool = new std::vector<std::unique_ptr<CTeamPlayer>>();
    return *s_pPool;
}
} // namespace

CTeamPlayer* CTeamPlayer::Create(const TInitInfo& info)
{
    std::vector<std::unique_ptr<CTeamPlayer>>& pool = PlayerPool();
    CTeamPlayer* pPlayer = nullptr;
    if (pool.empty())
        pPlayer = new CTeamPlayer();
    else
    {
        // Ownership leaves the pool before pop_back; otherwise pop_back would delete the player
        // just taken.
        pPlayer = pool.back().release();
        pool.pop_back();
    }
    (void)pPlayer->InitPlayer(info);
    return pPlayer;
}

void CTeamPlayer::Recycle(CTeamPlayer* pPlayer)
{
    if (pPlayer == nullptr)
        return;
    // Back to a new player's state in the same memory, so that nothing of its last squad survives a failed Init.
    pPlayer->~CTeamPlayer();
    new (pPlayer) CTeamPlayer();
    std::vector<std::unique_ptr<CTeamPlayer>>& pool = PlayerPool();
    // With 64 players waiting, the next one is deleted, which bounds the memory the pool holds.
    if (pool.size() >= kPooledPlayers)
        delete pPlayer;
    else
        pool.emplace_back(pPlayer);
}

CTeamPlayer::~CTeamPlayer()
{
    CTeamPlayer::Release();
}

bool CTeamPlayer::Init(const TInitInfoBase& info)
{
    return InitPlayer(dynamic_cast<const TInitInfo&>(info));
}

bool CTeamPlayer::InitPlayer(const TInitInfo& info)
{
    // On failure the fields below are left as they were, so a player from Create still has its
    // header defaults.
    if (!InitCard(info))
        return IsInitialised();
    m_pTeam = info.team;
    m_nLineupSlot = info.lineupSlot;
    // PositionOfSlot reads m_pTeam, so the team must be stored first.
    m_nSlotPosition = PositionOfSlot(m_nLineupSlot);
    m_fSpentEnergy = 0.0f;
    m_nMatchRating = 0;
    m_fPendingFatigue = 0.0f;
    m_nMatchExperience = 0;
    return IsInitialised();
}

void CTeamPlayer::Release()
{
    m_pTeam = nullptr;
    CCard::Release();
}

int CTeamPlayer::PositionOfSlot(int nSlot) const
{
    const CTeamData* pTeam = m_pTeam ? m_pTeam->GetTeamData() : nullptr;
    // Negative slots are ruled out before the formation is checked, so a bench player in a team
    // without formation logs no warning.
    if (pTeam == nullptr || nSlot < 0)
        return -1;
    if (pTeam->GetFormation() == nullptr)
    {
        g_pLogFunc("WARN", "CTeamPlayer::PositionOfSlot(): team %d has no formation: slot %d has no position",
                   pTeam->GetDataID(), nSlot);
        return -1;
    }
    return pTeam->GetFormation()->GetPositionOfSlot(nSlot);
}

void CTeamPlayer::SetLineupPosition(int nSlot)
{
    m_nLineupSlot = nSlot;
    m_nSlotPosition = PositionOfSlot(nSlot);
}

bool CTeamPlayer::IsInRightPosition() const
{
    return m_pTeam == nullptr || m_pTeam->IsInRightPosition(*this);
}

// Picks the penalty definition by the card's own type and reads it at the position kind of the
// slot. Where nothing can be looked up, as on the bench or for a card type outside 0 to 3, the
// factor is 1 and the skill stays as it is.
float CTeamPlayer::GetPositionFactor() const
{
    if (m_nSlotPosition == -1)
        return 1.0f;
    const CCardDef* pDef = GetCardDef();
    const int nType = pDef ? pDef->GetType() : -1;
    if (nType < 0 || nType > 3)
        return 1.0f;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPenaltyDef* pPenalty = pContent ? pContent->GetPenaltyDef(nType) : nullptr;
    return pPenalty ? pPenalty->GetFactor(m_nSlotPosition) : 1.0f;
}

namespace
{
// A skill with the card's performance factor, then the position's, each rounded as the card and the player round
// them.
int ApplySkillFactors(int nValue, float fPerformance, float fPosition)
{
    // The order of rounding shows in the result: 50 with factors 0.75 and 0.75 becomes 37, then
    // 27, while a single product would give 28.
    const int nCardValue = static_cast<int>(static_cast<float>(nValue) * fPerformance);
    return static_cast<int>(std::floor(static_cast<float>(nCardValue) * fPosition));
}
} // namespace

int CTeamPlayer::GetSkill(int nSkill, bool bApplyFactors) const
{
    const CCardData* pData = GetCardData();
    if (pData == nullptr || nSkill < 0 || nSkill >= kSkillCount)
        return 0;
    const int nValue = pData->GetSkills()[static_cast<size_t>(nSkill)];
    return bApplyFactors ? ApplySkillFactors(nValue, PerformanceFactor(IsTired(), IsInjured()), GetPositionFactor())
                         : nValue;
}

int CTeamPlayer::GetTotalSkill(bool bApplyFactors) const
{
    const CCardData* pData = GetCardData();
    if (pData == nullptr)
        return 0;
    // The factors are the same for the three skills: taken once, not once a skill.
    const float fPerformance = bApplyFactors ? PerformanceFactor(IsTired(), IsInjured()) : 1.0f;
    const float fPosition = bApplyFactors ? GetPositionFactor() : 1.0f;
    int nTotal = 0;
    // Skills are rounded one by one before they are added: three skills of 50 at 0.75 give 37 each
    // and 111 together, not 112.
    for (const int nValue : pData->GetSkills())
        nTotal += bApplyFactors ? ApplySkillFactors(nValue, fPerformance, fPosition) : nValue;
    return nTotal;
}

int CTeamPlayer::GetTotalSkillAtPosition(int nSlot)
{
    // GetTotalSkill reads the position from the member, so the member is swapped for the length of
    // the call and then restored. The line-up slot itself does not move.
    const int nOwn = m_nSlotPosition;
    m_nSlotPosition = PositionOfSlot(nSlot);
    const int nTotal = GetTotalSkill(true);
    m_nSlotPosition = nOwn;
    return nTotal;
}

void CTeamPlayer::SpendEnergy(float fAmount)
{
    // The inline overload caps the spending: with 30 in the record, 25 already spent and 10 more
    // asked for, the spent energy becomes 30, not 35. It reports tiredness only when this call
    // crosses the threshold.
    SpendEnergy(fAmount, TiredThreshold());
}

void CTeamPlayer::OnBecameTired()
{
    if (m_pTeam != nullptr)
        m_pTeam->OnPlayerTired(this);
}
