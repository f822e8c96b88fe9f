/*
 * Creates, saves, restores and changes one owned card, falling back on its definition for whatever
 * the card does not hold itself. Init copies the skills from the definition and may lower them at
 * random, while LoadFromSnapshot rebuilds a card from saved properties, using as defaults the same
 * values that SaveToSnapshot leaves out. Balance numbers and the level table are asked from
 * CGameContentMgr at each use, with a fallback when it is absent. Methods that notify write their
 * fields first and fire through CPlayerDataEvents last, so listeners see the new state.
 */
#include "classes/common/data/CCardData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>

namespace
{
// Snapshot keys, indexed like m_maxSkills and m_training. Changing a text or the order would make
// already saved cards load defaults or another skill's value.
const char* const kMaxKeys[CCardData::kSkillCount] = {"defMAX", "ctrlMAX", "atkMAX"};
const char* const kTrainKeys[CCardData::kSkillCount] = {"trainDef", "trainCon", "trainAtk"};

const CPlayerDef* GetBalance()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetPlayerDef() : nullptr;
}

using RecordLookup::Now;

// The index is not checked, so callers must pass 0 to 2. Without a definition each skill counts as
// 0.
int32_t DefSkill(const CCardDef* pDef, int nIndex)
{
    if (pDef == nullptr)
        return 0;
    const int32_t skills[3] = {pDef->GetSkill1(), pDef->GetSkill2(), pDef->GetSkill3()};
    return skills[nIndex];
}

int32_t DefMaxSkill(const CCardDef* pDef, int nIndex)
{
    if (pDef == nullptr)
        return 0;
    const int32_t maxima[3] = {pDef->GetMaxSkill1(), pDef->GetMaxSkill2(), pDef->GetMaxSkill3()};
    return maxima[nIndex];
}

// The byte length of the UTF-8 character that the byte begins.
size_t CharacterLength(unsigned char cLead)
{
    // Tested from the longest form down, since each lower bound also admits the lead bytes of the
    // longer ones. For example 0xC3 falls through to the third test and gives 2, while ASCII and
    // continuation bytes give 1.
    if (cLead >= 0xF0)
        return 4;
    if (cLead >= 0xE0)
        return 3;
    if (cLead >= 0xC0)
        return 2;
    return 1;
}
} // namespace

const CCardDef* CCardData::GetCardDef() const
{
    // Cast once for each definition the record names, not at every query of a match.
    const CGameObjectDef* pDef = GetDef();
    // The cached cast is valid only while GetDef returns the same pointer. A definition that
    // becomes null also differs from the cached one, so the cast then yields null and no stale
    // card definition is returned.
    if (pDef != m_pCastDef)
    {
        m_pCastDef = pDef;
        m_pCardDef = dynamic_cast<const CCardDef*>(pDef);
    }
    return m_pCardDef;
}

const CCardLevelsDef* CCardData::GetLevelTable() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetCardLevelsDef() : nullptr;
}

void CCardData::FireChanged()
{
    CPlayerDataEvents::Get().OnCardChanged.Fire(this);
}

void CCardData::ResetSkillsToDef()
{
    const CCardDef* pDef = GetCardDef();
    // With no definition both helpers give 0, so the card ends with zero skills and maxima.
    for (int i = 0; i < kSkillCount; ++i)
    {
        m_maxSkills[i] = DefMaxSkill(pDef, i);
        m_skills[i] = DefSkill(pDef, i);
    }
}

bool CCardData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const auto* pInfo = dynamic_cast<const TCDInitInfo*>(&info);
    if (pInfo == nullptr)
        g_pLogFunc("ERROR", "CCardData::Init(): wrong init info: the card is not weakened");
    // Must come before Nerf, which computes its drops from the current m_skills.
    ResetSkillsToDef();
    m_nTrainTask = -1;
    if (pInfo != nullptr && pInfo->nerf)
        Nerf();
    m_nCopies = 1;
    m_nXP = 0;
    const CCardLevelsDef* pTable = GetLevelTable();
    // The level may stay null, without a table or without an entry for level 1; GetLevel then
    // reports 0.
    m_pLevel = pTable ? pTable->GetLevel(1) : nullptr;
    return IsRegistered();
}

// Draws a drop for each skill, trims the drops until their sum fits the total limit, then
// subtracts them. The maxima are left alone, so the lost points can be regained by training.
void CCardData::Nerf()
{
    const CPlayerDef* pBalance = GetBalance();
    const int nMinStat = pBalance ? pBalance->GetNerfMinStatDrop() : 5;
    const int nMaxStat = pBalance ? pBalance->GetNerfMaxStatDrop() : 15;
    const int nMaxTotal = pBalance ? pBalance->GetNerfMaxTotalDrop() : 25;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    TSkills drops{};
    for (int i = kSkillCount - 1; i >= 0; --i)
    {
        // The limits are percentages of the current skill, truncated to whole points. With the
        // fallback values a skill of 60 loses between 5 * 60 / 100 = 3 and 15 * 60 / 100 = 9
        // points.
        const int nLow = nMinStat * m_skills[i] / 100;
        const int nHigh = nMaxStat * m_skills[i] / 100;
        drops[i] = pRandom ? pRandom->GetRandomInt(nLow, nHigh) : nLow;
    }
    // Each pass takes one point from every drop still above nMinStat. With the fallback values,
    // drops of 12, 10 and 9 add up to 31, then 28, then 25, which is within the limit.
    while (drops[0] + drops[1] + drops[2] > nMaxTotal)
    {
        bool bLowered = false;
        for (int32_t& nDrop : drops)
        {
            if (nDrop > nMinStat)
            {
                --nDrop;
                bLowered = true;
            }
        }
        // Without this exit the loop would never end once no drop can be lowered and the sum is
        // still too high.
        if (!bLowered)
            break;
    }
    for (int i = 0; i < kSkillCount; ++i)
        m_skills[i] = std::max(m_skills[i] - drops[i], std::min(m_skills[i], 1));
    m_fEnergy = 100.0f;
}

bool CCardData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    const CCardDef* pDef = GetCardDef();
    // The skills are written in full, whereas the properties below are written only when they
    // differ from what LoadFromSnapshot assumes for a missing key. The two sets of defaults must
    // change together.
    CDataSnapshot::CArrayItemHandler skills = handler.SaveInnerArray("skills");
    for (int32_t nSkill : m_skills)
        skills.SaveElement(static_cast<int>(nSkill));
    // A maximum equal to the definition's is left out, so such a card follows the definition if
    // its maximum is changed later.
    for (int i = 0; i < kSkillCount; ++i)
        if (m_maxSkills[i] != (DefMaxSkill(pDef, i)))
            handler.SaveProperty(kMaxKeys[i], static_cast<int>(m_maxSkills[i]));
    if (m_nInjuryStart != 0)
        handler.SaveProperty("injuryStartTS", static_cast<int>(m_nInjuryStart));
    if (m_nInjuryFinish != 0)
        handler.SaveProperty("injuryFinishTS", static_cast<int>(m_nInjuryFinish));
    if (m_fEnergy != 100.0f)
        handler.SaveProperty("energyLevel", m_fEnergy);
    if (m_nTrainTask != -1)
        handler.SaveProperty("trainTask", static_cast<int>(m_nTrainTask));
    if (m_nCopies > 1)
        handler.SaveProperty("cCounter", static_cast<int>(m_nCopies));
    if (GetLevel() > 1)
        handler.SaveProperty("level", static_cast<int>(GetLevel()));
    if (m_nXP > 0)
        handler.SaveProperty("XP", static_cast<int>(m_nXP));
    for (int i = 0; i < kSkillCount; ++i)
        if (m_training[i] != 0)
            handler.SaveProperty(kTrainKeys[i], static_cast<int>(m_training[i]));
    if (!m_strName.empty())
        handler.SaveProperty("name", m_strName.c_str());
    if (!m_strSurname.empty())
        handler.SaveProperty("surname", m_strSurname.c_str());
    // Only a promotion task that names a definition is kept.
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (m_nPromoteTask != -1 && pContent && pContent->GetDef(m_nPromoteTask))
        handler.SaveProperty("promoteTask", static_cast<int>(m_nPromoteTask));
    return true;
}

bool CCardData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    // The base class must have loaded first, because the definition found here supplies the
    // defaults for skills and maxima.
    const CCardDef* pDef = GetCardDef();
    CDataSnapshot::CArrayItemHandler skills = handler.LoadInnerArray("skills");
    int nValue = 0;
    for (int i = 0; i < kSkillCount; ++i)
    {
        const int nBase = DefSkill(pDef, i);
        m_skills[i] = nBase;
        // A missing array or element leaves the definition's skill, set just above, in place.
        if (skills.HasJSON() && skills.LoadElement(i, nValue, nBase))
            m_skills[i] = nValue;
        handler.LoadProperty(kMaxKeys[i], nValue, DefMaxSkill(pDef, i));
        m_maxSkills[i] = nValue;
        // Clamped only after the maximum is known. A saved skill of 70 with a maximum of 65 loads
        // as 65.
        m_skills[i] = std::min(m_skills[i], m_maxSkills[i]);
    }
    handler.LoadProperty("injuryStartTS", nValue, 0);
    m_nInjuryStart = nValue;
    handler.LoadProperty("injuryFinishTS", nValue, 0);
    m_nInjuryFinish = nValue;
    handler.LoadProperty("energyLevel", m_fEnergy, 100.0f);
    handler.LoadProperty("trainTask", nValue, -1);
    m_nTrainTask = nValue;
    handler.LoadProperty("cCounter", nValue, 1);
    m_nCopies = nValue;

    handler.LoadProperty("level", nValue, 1);
    const CCardLevelsDef* pTable = GetLevelTable();
    m_pLevel = nullptr;
    if (pTable != nullptr && !pTable->GetLevels().empty())
    {
        m_pLevel = pTable->GetLevel(nValue);
        // A level number that the table does not have puts the card on the last entry.
        if (m_pLevel == nullptr)
            m_pLevel = &pTable->GetLevels().back();
    }
    handler.LoadProperty("XP", nValue, 0);
    m_nXP = nValue;
    // Keeps the experience consistent with the loaded level, which is why the level is read first.
    // If level 2 starts at 100 XP and the next at 250, a saved 40 becomes 101 and a saved 300
    // becomes 249. On the last level the experience is set to that entry's own XP.
    if (m_pLevel != nullptr)
    {
        const CCardLevelsDef::SCardLevel* pNext = pTable->GetNext(m_pLevel);
        if (m_pLevel->nLevel >= 2)
            m_nXP = std::max(m_nXP, m_pLevel->nXP + 1);
        if (pNext != nullptr)
            m_nXP = std::min(m_nXP, pNext->nXP - 1);
        else
            m_nXP = m_pLevel->nXP;
    }
    for (int i = 0; i < kSkillCount; ++i)
    {
        handler.LoadProperty(kTrainKeys[i], nValue, 0);
        m_training[i] = nValue;
    }
    handler.LoadProperty("name", m_strName, "");
    handler.LoadProperty("surname", m_strSurname, "");
    handler.LoadProperty("promoteTask", nValue, -1);
    m_nPromoteTask = nValue;
    return bResult;
}

std::string CCardData::GetName() const
{
    if (!m_strName.empty())
        return m_strName;
    const CCardDef* pDef = GetCardDef();
    return pDef ? IGameLocalization::Get().Localize(pDef->GetName()) : std::string();
}

std::string CCardData::GetSurname() const
{
    if (!m_strSurname.empty())
        return m_strSurname;
    const CCardDef* pDef = GetCardDef();
    return pDef ? IGameLocalization::Get().Localize(pDef->GetSurname()) : std::string();
}

void CCardData::SetName(const std::string& strName)
{
    // Compared with the name shown, not with m_strName, so passing the definition's localized name
    // to a card without a custom one stores nothing. An empty string clears a custom name and
    // brings the definition's back.
    if (strName == GetName())
        return;
    m_strName = strName;
    CPlayerDataEvents::Get().OnCardNameChanged.Fire(this);
}

void CCardData::SetSurname(const std::string& strSurname)
{
    if (strSurname == GetSurname())
        return;
    m_strSurname = strSurname;
    CPlayerDataEvents::Get().OnCardNameChanged.Fire(this);
}

std::string CCardData::GetShortName() const
{
    if (IGameLocalization::Get().GetLanguageType() == 2)
        return GetSurname();
    const std::string strName = GetName();
    std::string strInitial;
    if (!strName.empty())
        strInitial =
            strName.substr(0, std::min(CharacterLength(static_cast<unsigned char>(strName[0])), strName.size()));
    return strInitial + ". " + GetSurname();
}

int32_t CCardData::GetTrainingPoints(int nSkill) const
{
    return nSkill >= 0 && nSkill < kSkillCount ? m_training[nSkill] : 0;
}

void CCardData::SetTrainingPoints(int nSkill, int32_t nPoints)
{
    if (nSkill >= 0 && nSkill < kSkillCount)
        m_training[nSkill] = nPoints;
}

void CCardData::SetSkills(const TSkills& maxSkills, const TSkills& skills)
{
    m_maxSkills = maxSkills;
    m_skills = skills;
    FireChanged();
}

void CCardData::SetSkillPercent(int nPercent)
{
    if (nPercent == -1)
    {
        ResetSkillsToDef();
        return;
    }
    // Integer arithmetic truncates the step: at 25 percent a skill of 40 with a maximum of 80
    // gains 25 * 40 / 100 = 10. At 100 percent the skill lands exactly on its maximum.
    for (int i = 0; i < kSkillCount; ++i)
        m_skills[i] += nPercent * (m_maxSkills[i] - m_skills[i]) / 100;
}

bool CCardData::IsTired() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CMatchDef* pMatch = pContent ? pContent->GetMatchDef() : nullptr;
    return m_fEnergy <= (pMatch ? pMatch->GetCardTiredThreshold() : 5.0f);
}

void CCardData::SetEnergy(float fEnergy)
{
    // An injured card is held at full energy whatever is asked, and this path fires no event.
    if (IsInjured())
    {
        m_fEnergy = 100.0f;
        return;
    }
    m_fEnergy = fEnergy;
    FireChanged();
}

void CCardData::AddEnergy(float fDelta)
{
    // Unlike SetEnergy, this keeps the result within 0 to 100 and fires for an injured card too.
    m_fEnergy = IsInjured() ? 100.0f : std::clamp(m_fEnergy + fDelta, 0.0f, 100.0f);
    FireChanged();
}

int32_t CCardData::GetInjuryTimeLeft() const
{
    return std::max(m_nInjuryFinish - Now(), 0);
}

// The fraction of the injury still to run, so it falls from 1 to 0. With a start of 1000 and a
// finish of 87400, the value at 44200 is 43200 / 86400 = 0.5. An injury of no length gives 0,
// which also avoids dividing by zero.
float CCardData::GetInjuryProgress() const
{
    const int32_t nLength = m_nInjuryFinish - m_nInjuryStart;
    return nLength > 0 ? static_cast<float>(GetInjuryTimeLeft()) / static_cast<float>(nLength) : 0.0f;
}

int CCardData::Injure()
{
    const CPlayerDef* pBalance = GetBalance();
    const CCardDef* pDef = GetCardDef();
    const int nDays = pBalance && pDef ? pBalance->DrawInjuryDays(pDef->GetCategory()) : 0;
    m_fEnergy = 100.0f;
    m_nInjuryStart = Now();
    // 86400 is the seconds in a day, so 3 days end 259200 seconds after the start. When no days
    // are drawn the finish equals the start and IsInjured is false at once.
    m_nInjuryFinish = m_nInjuryStart + nDays * 86400;
    CPlayerDataEvents::Get().OnCardInjured.Fire(this);
    FireChanged();
    return nDays;
}

void CCardData::Heal()
{
    // Both times go back to 0, which lets IsInjured answer without reading the clock and keeps
    // them out of the snapshot.
    m_nInjuryStart = 0;
    m_nInjuryFinish = 0;
    CPlayerDataEvents::Get().OnCardHealed.Fire(this);
    FireChanged();
}

void CCardData::AddXP(int32_t nAmount)
{
    m_nXP += nAmount;
    const CCardLevelsDef* pTable = GetLevelTable();
    const CCardLevelsDef::SCardLevel* pLevel = pTable ? pTable->GetLevelForXP(m_nXP) : nullptr;
    // Entries are compared by address, which works because m_pLevel also points into the table.
    // Experience gained within the same level is stored, but no event is fired for it.
    if (pLevel == nullptr || pLevel == m_pLevel)
        return;
    m_pLevel = pLevel;
    for (int i = 0; i < kSkillCount; ++i)
    {
        // The increases come from the entry just reached and are added to the card's own values,
        // so earlier training is kept.
        m_skills[i] += pLevel->nTrainInc;
        m_maxSkills[i] += pLevel->nMaxInc;
    }
    FireChanged();
}
