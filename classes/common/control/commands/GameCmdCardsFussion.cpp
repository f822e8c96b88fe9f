/*
 * Fuses owned cards into one drawn card. Init() resolves the listed cards and derives average
 * skill, average category and price from them; CanExecute() checks copies and coins against those
 * stored values. Execute() draws through PickCard(), which weighs what FindCandidates() collects,
 * and only then takes the copies and coins. The averages and price are not recomputed after
 * Init().
 */
#include "classes/common/control/commands/GameCmdCardsFussion.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>
#include <map>

namespace
{
// Null without a player, so callers must test the result.
const CPlayerDef* Balance()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    return pPlayer ? pPlayer->GetBalanceDef() : nullptr;
}
} // namespace

bool CGameCmdCardsFussion::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_cardDataIDs = dynamic_cast<const SGCCFInitInfo&>(info).cardDataIDs;
    m_cards.clear();
    m_sourceDefIDs.clear();
    m_bAllFound = true;
    uint32_t uSkillSum = 0;
    uint32_t uCategorySum = 0;
    for (int32_t nDataID : m_cardDataIDs)
    {
        CCardData* pCard = CommandRecords::Own<CCardData>(nDataID);
        const CCardDef* pDef = pCard ? pCard->GetCardDef() : nullptr;
        // One unresolved card is enough for CanExecute() to refuse; the loop goes on, and the
        // averages cover only the cards that were found.
        if (pDef == nullptr)
        {
            m_bAllFound = false;
            continue;
        }
        uSkillSum += static_cast<uint32_t>(pCard->GetTotalSkill());
        uCategorySum += static_cast<uint32_t>(pDef->GetCategory());
        m_sourceDefIDs.push_back(pCard->GetDefID());
        m_cards.push_back(pCard);
    }
    const auto uCount = static_cast<uint32_t>(m_cards.size());
    // Integer division drops the fraction: skills 70, 75 and 81 sum to 226 and average 75. The
    // count test avoids dividing by zero for an empty list.
    m_nAverageSkill = uCount ? static_cast<int32_t>(uSkillSum / uCount) : 0;
    m_nAverageCategory = uCount ? static_cast<int32_t>(uCategorySum / uCount) : 0;
    const CPlayerDef* pBalance = Balance();
    m_nPrice = pBalance ? pBalance->GetFusionPrice(m_nAverageSkill) : 0;
    return IsInitialised();
}

int CGameCmdCardsFussion::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr || m_cards.empty() || !m_bAllFound)
        return kCannotExecute;
    // Counts how often each card is listed. A card with one copy listed twice reaches 2 on its
    // second entry, which exceeds 1 and refuses the fusion.
    std::map<const CCardData*, int32_t> uses;
    for (const CCardData* pCard : m_cards)
        if (++uses[pCard] > pCard->GetCopies())
            return kCannotExecute;
    return pPlayer->GetCoins() >= m_nPrice ? kCanExecute : kCannotExecute;
}

std::vector<const CCardDef*> CGameCmdCardsFussion::FindCandidates() const
{
    std::vector<const CCardDef*> candidates;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pBalance = Balance();
    if (pContent == nullptr)
        return candidates;
    if (const CPlayerDef::SFusionRange* pRange = pBalance ? pBalance->DrawFusionRange() : nullptr)
    {
        // Widened to 64 bits so that the sum cannot overflow. With an average of 75 and a range of
        // -2 to 3, total skills 73 to 78 qualify, both ends included.
        const int64_t nLow = int64_t{m_nAverageSkill} + pRange->nMin;
        const int64_t nHigh = int64_t{m_nAverageSkill} + pRange->nMax;
        for (const CCardDef* pDef : pContent->GetCardDefs())
        {
            const bool bSource =
                std::find(m_sourceDefIDs.begin(), m_sourceDefIDs.end(), pDef->GetID()) != m_sourceDefIDs.end();
            if (!bSource && pDef->GetTotalSkill() >= nLow && pDef->GetTotalSkill() <= nHigh)
                candidates.push_back(pDef);
        }
    }
    // Reached when no range was available or nothing fitted it. This list comes from the average
    // category and does not filter out the source definitions.
    if (candidates.empty())
        for (const CCardDef* pDef : pContent->GetCardDefsByCategory(m_nAverageCategory))
            candidates.push_back(pDef);
    return candidates;
}

const CCardDef* CGameCmdCardsFussion::PickCard() const
{
    const std::vector<const CCardDef*> candidates = FindCandidates();
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    if (candidates.empty() || pRandom == nullptr)
        return nullptr;
    std::map<int32_t, float> weights;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        // The weight falls with the square of the rarity: 1 gives 100, 2 gives 25, 5 gives 4.
        // Raising the rarity to at least 1 keeps the divisor from being zero.
        const float fRarity = static_cast<float>(std::max(1, candidates[i]->GetRarity()));
        weights[static_cast<int32_t>(i)] = 100.0f / (fRarity * fRarity);
    }
    const int nPick = pRandom->GetWeightedRandom(weights);
    // The map keys are candidate indexes, so the pick is range-checked before it is used as one.
    return nPick >= 0 && static_cast<size_t>(nPick) < candidates.size() ? candidates[nPick] : nullptr;
}

void CGameCmdCardsFussion::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    const CCardDef* pPicked = pPlayer ? PickCard() : nullptr;
    if (pPicked == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    // m_cards has one entry per copy used, so a card listed twice loses two copies here.
    for (CCardData* pCard : m_cards)
        pCard->SetCopies(pCard->GetCopies() - 1);
    pPlayer->AddCoins(-m_nPrice);
    m_result.newCard = pPlayer->AddCard(pPicked->GetID(), true);
    SetStatus(kExecuted, -1);
}
