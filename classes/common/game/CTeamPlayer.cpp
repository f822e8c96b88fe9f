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

CTeamPlayer* CTeamPlayer::Create(const TInitInfo& info)
{
    auto* pPlayer = new CTeamPlayer();
    (void)pPlayer->Init(info);
    return pPlayer;
}

CTeamPlayer::~CTeamPlayer()
{
    CTeamPlayer::Release();
}

bool CTeamPlayer::Init(const TInitInfoBase& info)
{
    if (!CCard::Init(info))
        return IsInitialised();
    const auto& playerInfo = dynamic_cast<const TInitInfo&>(info);
    m_pTeam = playerInfo.team;
    m_nLineupSlot = playerInfo.lineupSlot;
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

float CTeamPlayer::GetEnergy() const
{
    const CCardData* pData = GetCardData();
    return (pData ? pData->GetEnergy() : 0.0f) - m_fSpentEnergy;
}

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

int CTeamPlayer::GetSkill(int nSkill, bool bApplyFactors) const
{
    const int nValue = CCard::GetSkill(nSkill, bApplyFactors);
    if (!bApplyFactors)
        return nValue;
    return static_cast<int>(std::floor(static_cast<float>(nValue) * GetPositionFactor()));
}

int CTeamPlayer::GetTotalSkill(bool bApplyFactors) const
{
    int nTotal = 0;
    for (int i = 0; i < kSkillCount; ++i)
        nTotal += GetSkill(i, bApplyFactors);
    return nTotal;
}

int CTeamPlayer::GetTotalSkillAtPosition(int nSlot)
{
    const int nOwn = m_nSlotPosition;
    m_nSlotPosition = PositionOfSlot(nSlot);
    const int nTotal = GetTotalSkill(true);
    m_nSlotPosition = nOwn;
    return nTotal;
}

void CTeamPlayer::SpendEnergy(float fAmount)
{
    SpendEnergy(fAmount, TiredThreshold());
}

void CTeamPlayer::SpendEnergy(float fAmount, float fTiredThreshold)
{
    const CCardData* pData = GetCardData();
    const float fRecord = pData ? pData->GetEnergy() : 0.0f;
    const bool bWasTired = fRecord - m_fSpentEnergy <= fTiredThreshold;
    if (fRecord < m_fSpentEnergy + fAmount)
        m_fSpentEnergy = fRecord;
    else
        m_fSpentEnergy += fAmount;
    if (m_pTeam != nullptr && !bWasTired && fRecord - m_fSpentEnergy <= fTiredThreshold)
        m_pTeam->OnPlayerTired(this);
}
