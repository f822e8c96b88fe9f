/*
 * Answers what a card can do at the moment from its cached record, the match definition and the
 * sanction kept on the object. Skill queries scale by GetPerformanceFactor(), which asks the
 * virtual IsTired() and IsInjured() first. Injury and energy change through commands that carry
 * the record's data ID, while the sanction is set directly. Queries that read the record directly
 * fall back to 0, false or null without one.
 */
#include "classes/common/game/CCard.h"

#include "classes/common/ExactCast.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdModifyInjury.h"
#include "classes/common/control/commands/GameCmdRecoverCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMatchDef.h"

#include <algorithm>
#include <cmath>

namespace
{
const CMatchDef* MatchDef()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetMatchDef() : nullptr;
}
} // namespace

CCard* CCard::Create(const TInitInfo& info)
{
    auto* pCard = new CCard();
    (void)pCard->InitCard(info);
    return pCard;
}

bool CCard::Init(const TInitInfoBase& info)
{
    return InitCard(dynamic_cast<const TInitInfo&>(info));
}

bool CCard::InitCard(const TInitInfo& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    m_pCardData = ExactCast<CCardData>(GetData());
    m_nSanction = 0;
    m_bIsNew = info.isNew;
    return IsInitialised();
}

void CCard::Release()
{
    // Cleared with the object so that later queries take their no-record fallback instead of
    // reading a stale pointer.
    m_pCardData = nullptr;
    CGameObject::Release();
}

const CCardDef* CCard::GetCardDef() const
{
    const CCardData* pData = GetCardData();
    return pData ? pData->GetCardDef() : nullptr;
}

bool CCard::IsInjured() const
{
    const CCardData* pData = GetCardData();
    return pData != nullptr && pData->IsInjured();
}

bool CCard::IsTraining() const
{
    const CCardData* pData = GetCardData();
    return pData != nullptr && pData->GetTrainTask() != -1;
}

float CCard::GetEnergy() const
{
    const CCardData* pData = GetCardData();
    return pData ? pData->GetEnergy() : 0.0f;
}

float CCard::TiredThreshold()
{
    const CMatchDef* pMatch = MatchDef();
    return pMatch ? pMatch->GetCardTiredThreshold() : 0.0f;
}

bool CCard::IsTired() const
{
    // The threshold itself counts as tired: at a threshold of 30, energy 30 is tired and 31 is
    // not. Without a record and a match definition both sides are 0, which is tired too.
    return GetEnergy() <= TiredThreshold();
}

float CCard::PerformanceFactor(bool bTired, bool bInjured) const
{
    const CMatchDef* pMatch = MatchDef();
    float fFactor = 1.0f;
    // The penalties multiply: yellow 0.8, tired 0.5 and injured 0.5 would leave 0.2. A sanction of
    // 2 gives 0, which no later factor can raise; without a match definition it is the one penalty
    // left.
    if (m_nSanction == 1)
        fFactor = pMatch ? pMatch->GetYellowCardPenalty() : 1.0f;
    else if (m_nSanction == 2)
        fFactor = 0.0f;
    if (bTired && pMatch)
        fFactor *= pMatch->GetCardTiredPenalty();
    if (bInjured && pMatch)
        fFactor *= pMatch->GetInjuredPenalty();
    return fFactor;
}

int CCard::GetSkill(int nSkill, bool bApplyFactors) const
{
    const CCardData* pData = GetCardData();
    if (pData == nullptr || nSkill < 0 || nSkill >= kSkillCount)
        return 0;
    const int nValue = pData->GetSkills()[nSkill];
    if (!bApplyFactors)
        return nValue;
    // The cast cuts the fraction: 55 at a factor of 0.5 is 27.5 and becomes 27.
    return static_cast<int>(static_cast<float>(nValue) * GetPerformanceFactor());
}

int CCard::GetTotalSkill(bool bApplyFactors) const
{
    const CCardData* pData = GetCardData();
    if (pData == nullptr)
        return 0;
    // The factor is applied to the total and cut once, so the result can exceed the sum of
    // GetSkill(): three skills of 5 at 0.5 give 2 + 2 + 2 = 6, while a total of 15 gives 7.
    float fTotal = static_cast<float>(pData->GetTotalSkill());
    if (bApplyFactors)
        fTotal *= GetPerformanceFactor();
    return static_cast<int>(fTotal);
}

int CCard::GetMaxSkill(int nSkill) const
{
    const CCardData* pData = GetCardData();
    if (pData == nullptr || nSkill < 0 || nSkill >= kSkillCount)
        return 0;
    return pData->GetMaxSkills()[nSkill];
}

int CCard::AddSanction(int n)
{
    const CCardDef* pDef = GetCardDef();
    if (pDef != nullptr && pDef->GetType() == CCardDef::kPositionGoalkeeper)
        return 0;
    // From 1, adding 1 gives 2 and adding -2 gives 0. A card without a definition is not taken for
    // a goalkeeper and can be sanctioned.
    m_nSanction = std::clamp(m_nSanction + n, 0, 2);
    return m_nSanction;
}

void CCard::ModifyInjury(bool bHeal)
{
    const CCardData* pData = GetCardData();
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    // Cards of other players' teams are never injured or healed.
    if (pData == nullptr || pMgr == nullptr || pData->GetRegistryUniverse() != CGameDataMgr::GetLoggedUserId())
        return;
    CGameCmdModifyInjury::TInitInfo info;
    info.cardDataID = pData->GetDataID();
    info.heal = bHeal;
    (void)pMgr->AddCommand<CGameCmdModifyInjury>(info);
}

void CCard::Injure()
{
    ModifyInjury(false);
}

void CCard::HealInjury()
{
    ModifyInjury(true);
}

bool CCard::RecoverEnergy()
{
    const CCardData* pData = GetCardData();
    CGameCmdMgr* pMgr = CGameCmdMgr::GetInstance();
    if (pData == nullptr || pMgr == nullptr)
        return false;
    CGameCmdRecoverCard::TInitInfo info;
    info.cardDataID = pData->GetDataID();
    // A returned result means that the command was taken; its later outcome is not followed here.
    return pMgr->AddCommand<CGameCmdRecoverCard>(info) != nullptr;
}
