/*
 * Works out what a duel puts at stake, draws its prize and keeps it across saves. Init copies the
 * rival's data and hands over to Setup, which picks a configuration from the two team qualities,
 * derives the prestige stakes from it and announces the change. SelectPrize later draws from the
 * candidates stored under that same configuration index. A revenge also reads the owner's reports,
 * so the owner has to be set before Setup runs. Stakes and candidates are saved, while the
 * configuration index is worked out again on loading.
 */
#include "classes/common/data/CDuelData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/RecordPairs.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// Key of the prestige entry in a report's rewards, read for the revenge bonus.
constexpr int kPrestige = 106;

const CDuelDef* DuelDef()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetDuelDef() : nullptr;
}

void SavePrize(CDataSnapshot::CObjectItemHandler& handler, const CDuelData::TPrize& prize)
{
    handler.SaveProperty("itemID", static_cast<int>(prize.nItemID));
    handler.SaveProperty("quantity", static_cast<int>(prize.nQuantity));
    handler.SaveProperty("range", static_cast<int>(prize.nRange));
    handler.SaveProperty("group", static_cast<int>(prize.nGroup));
    handler.SaveProperty("weight", static_cast<int>(prize.nWeight));
    handler.SaveProperty("rareness", static_cast<int>(prize.nRareness));
}

CDuelData::TPrize LoadPrize(const CDataSnapshot::CObjectItemHandler& handler)
{
    int nItem = 0;
    int nQuantity = 0;
    int nRange = 0;
    int nGroup = 0;
    int nWeight = 0;
    int nRareness = 0;
    handler.LoadProperty("itemID", nItem, 0);
    handler.LoadProperty("quantity", nQuantity, 0);
    handler.LoadProperty("range", nRange, 0);
    handler.LoadProperty("group", nGroup, 0);
    handler.LoadProperty("weight", nWeight, 0);
    handler.LoadProperty("rareness", nRareness, 0);
    // Positional initialisation: rareness comes third here, although it is saved last. NoPrize
    // relies on the same order.
    return CDuelData::TPrize{nItem, nQuantity, nRareness, nRange, nGroup, nWeight};
}

// The configuration index of a "candidatePrizes" member name; false for a name that is no index.
bool ParseIndex(const char* szName, int& nIndex)
{
    // An empty name has to be refused here: strtol would stop at its terminator and yield 0, which
    // would pass as index 0.
    if (szName == nullptr || *szName == '\0')
        return false;
    char* pEnd = nullptr;
    const long nValue = std::strtol(szName, &pEnd, 10);
    // Text left after the digits, as in "2x", is refused, and so are negative numbers. A number
    // too large for long is capped by strtol and then fails the upper bound.
    if (*pEnd != '\0' || nValue < 0 || nValue >= static_cast<long>(CDuelDef::kConfigCount))
        return false;
    nIndex = static_cast<int>(nValue);
    return true;
}
} // namespace

CDuelData::CDuelData() : m_selectedPrize(NoPrize())
{
}

CDuelData::~CDuelData()
{
    CDuelData::Unregister();
}

CDuelData::TPrize CDuelData::NoPrize()
{
    // Rareness -1 tells this value from a drawn common prize, whose rareness is 0.
    return TPrize{0, 0, -1, 0, 0, 1};
}

int CDuelData::OwnQuality()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    const CTeamData* pTeam = pPlayer ? pPlayer->GetSelectedTeamConst() : nullptr;
    // A gap anywhere in the chain counts as quality 0. Every window around 0 runs from 0 to 0 and
    // holds no rival, so FindQualityRange then answers with configuration 0.
    if (pTeam == nullptr)
        return 0;
    const CTeamData::TLines lines = pTeam->ComputeStrength(true, true);
    return lines[0] + lines[1] + lines[2];
}

bool CDuelData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // Init info of another type is accepted and read as the defaults: type -1, no rival, no
    // jackpot.
    const auto* pInfo = dynamic_cast<const TDDInitInfo*>(&info);
    const TDDInitInfo empty;
    const TDDInitInfo& duel = pInfo ? *pInfo : empty;
    m_strRivalUserID = duel.rivalUserID;
    m_strRivalUserDataID = duel.rivalUserDataID;
    m_nRevengeReportID = duel.revengeReportID;
    m_bStrategySeen = false;
    // Set before Setup, which fires OnDuelChanged, so that listeners already see the duel as set
    // up.
    m_nState = kStateSetUp;
    Setup(duel.type, duel.rivalQuality, duel.jackpot);
    return IsRegistered();
}

void CDuelData::Unregister()
{
    if (!IsRegistered())
        return;
    m_nState = -1;
    m_nType = -1;
    CGameObjectData::Unregister();
}

// Points into the shared duel definition, so the result is borrowed. Null means there is no
// definition or the index lies outside its configurations; callers have to check.
const CDuelDef::SDuelConfig* CDuelData::Config() const
{
    const CDuelDef* pDef = DuelDef();
    if (pDef == nullptr || m_nConfigIndex < 0 || static_cast<size_t>(m_nConfigIndex) >= CDuelDef::kConfigCount)
        return nullptr;
    return &pDef->GetConfigs()[static_cast<size_t>(m_nConfigIndex)];
}

void CDuelData::Setup(int nType, int nRivalQuality, int nJackpot)
{
    m_nType = nType;
    m_nRivalQuality = nRivalQuality;
    m_nRivalJackpot = nJackpot;
    const int nOwnQuality = OwnQuality();
    const CDuelDef* pDef = DuelDef();
    m_nConfigIndex = pDef ? pDef->FindQualityRange(nOwnQuality, nRivalQuality) : 0;
    const CDuelDef::SDuelConfig* pConfig = Config();
    // Leaves before the stakes are touched and before the event fires.
    if (pConfig == nullptr)
    {
        g_pLogFunc("ERROR", "CDuelData::Setup(): no duel definition");
        return;
    }
    // Just duels from the list get candidates here; SelectPrize finds none for the other types
    // unless they were loaded.
    if (nType == kTypeList)
        PrepareCandidatePrizes(m_nConfigIndex, nOwnQuality);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // The lower of the two qualities picks the prestige entry, so a far stronger rival does not
    // raise the base.
    const CPrestigeDef* pPrestige = pContent ? pContent->GetPrestigeDef(std::min(nRivalQuality, nOwnQuality)) : nullptr;
    const float fBase = pPrestige ? static_cast<float>(pPrestige->GetMax()) : 0.0f;
    const float fJackpot = nType == kTypeDirect ? 0.0f : static_cast<float>(nJackpot);
    // The jackpot sets a floor for the pot. With a base of 100, a jackpot of 800 and a factor of
    // 0.25 the floor is 200, so the pot is 200; a jackpot of 200 would give 50 and leave the pot
    // at 100. A direct duel has no jackpot and keeps the base.
    const float fMinPot = fJackpot * pConfig->fMinJackpot;
    const float fPot = fBase < fMinPot ? fMinPot : fBase;
    // Rounding goes up, not away from zero: a factor of 0.25 on a pot of 201 gives 50.25 and is
    // stored as 51, while -0.25 gives -50.25 and is stored as -50.
    m_nPrestigeBetWin = static_cast<int>(std::ceil(pConfig->fWinPrestige * fPot));
    m_nPrestigeBetDraw = static_cast<int>(std::ceil(pConfig->fDrawPrestige * fPot));
    m_nPrestigeBetLose = static_cast<int>(std::ceil(pConfig->fLosePrestige * fPot));
    m_nPrestigeBetRev = nType == kTypeRevenge ? RevengeBonus(*pConfig) : 0;
    // Fired after the last stake is set, so listeners read a complete duel.
    CDuelMgrData::OnDuelChanged.Fire(this);
}

// Turns the prestige noted in the report on this rival into a bonus. Without an owner or a report
// there is none, and the same holds if the report shows no prestige loss.
int CDuelData::RevengeBonus(const CDuelDef::SDuelConfig& config) const
{
    const CDuelReportData* pReport = m_pOwner ? m_pOwner->FindReportByUser(m_strRivalUserID) : nullptr;
    if (pReport == nullptr)
    {
        g_pLogFunc("WARN", "CDuelData::Setup(): no report of rival \"%s\" for the revenge bonus",
                   m_strRivalUserID.c_str());
        return 0;
    }
    const auto it = pReport->rewards.find(kPrestige);
    const int nPrestige = it != pReport->rewards.end() ? it->second : 0;
    if (nPrestige >= 0)
        return 0;
    // Negated as long long because the lowest int has no positive counterpart. A loss of 30 with a
    // factor of 0.25 gives 7.5, rounded up to 8; the final max grants at least 1 for any real
    // loss.
    const int nBonus =
        static_cast<int>(std::ceil(static_cast<float>(-static_cast<long long>(nPrestige)) * config.fRevengeBonus));
    return std::max(nBonus, 1);
}

void CDuelData::PrepareCandidatePrizes(int nConfigIndex, int nOwnQuality)
{
    if (m_candidatePrizes.count(nConfigIndex) > 0)
        return;
    // The entry exists from here on, even if no prize gets generated, which is why SelectPrize
    // also tests for an empty list.
    std::vector<TPrize>& prizes = m_candidatePrizes[nConfigIndex];
    if (const CDuelDef* pDef = DuelDef())
        pDef->GeneratePrizes(nConfigIndex, nOwnQuality, prizes);
}

void CDuelData::SelectPrize()
{
    const CDuelDef::SDuelConfig* pConfig = Config();
    const auto it = m_candidatePrizes.find(m_nConfigIndex);
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    if (pConfig == nullptr || it == m_candidatePrizes.end() || it->second.empty() || pRandom == nullptr)
    {
        g_pLogFunc("WARN", "CDuelData::SelectPrize(): no candidate prize");
        return;
    }
    // Keyed by position in the candidate list, so the number drawn can index that list directly.
    std::map<int32_t, float> weights;
    for (size_t i = 0; i < it->second.size(); ++i)
    {
        // Rareness indexes the three probabilities, so it is clamped to 0 to 2 first.
        const int nRareness = std::clamp(static_cast<int>(it->second[i].nRareness), 0, 2);
        const float fProb = static_cast<float>(pConfig->rarenessProb[static_cast<size_t>(nRareness)]);
        // GeneratePrizes draws rareness 0 twice, so each of the two carries half its probability.
        // Probabilities of 70, 20 and 10 become weights of 35, 35, 20 and 10 for a full set of
        // four.
        weights[static_cast<int32_t>(i)] = nRareness == 0 ? fProb * 0.5f : fProb;
    }
    const int nIndex = pRandom->GetWeightedRandom(weights);
    // A result outside the list leaves the selected prize as it was.
    if (nIndex >= 0 && static_cast<size_t>(nIndex) < it->second.size())
        m_selectedPrize = it->second[static_cast<size_t>(nIndex)];
}

bool CDuelData::CanAffordLoss() const
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent ? pContent->GetPlayerDef() : nullptr;
    if (pPlayer == nullptr || pDef == nullptr)
        return false;
    // Multiplied in 64 bits, since members times prestige each may exceed an int.
    const float fWorth =
        static_cast<float>(static_cast<int64_t>(pPlayer->GetMembers()) * pDef->GetPrestigePerSupporter());
    const double fCover =
        static_cast<double>(pPlayer->GetPrestige()) + std::ceil(fWorth * pDef->GetDuelParams().fMaxMembersBetFactor);
    // Compares the size of the loss, whatever its sign. With 100 prestige, members worth 1000 and
    // a factor of 0.25 the cover is 350: a stake of -350 is affordable, one of -351 is not.
    return std::fabs(static_cast<double>(m_nPrestigeBetLose)) <= fCover;
}

void CDuelData::SetScore(int nLocal, int nVisitor)
{
    m_nLocalResult = nLocal;
    m_nVisitorResult = nVisitor;
}

bool CDuelData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("rivalUserID", m_strRivalUserID.c_str());
    handler.SaveProperty("rivalUserDataID", m_strRivalUserDataID.c_str());
    handler.SaveProperty("rivalQuality", m_nRivalQuality);
    handler.SaveProperty("prestigeBetDraw", m_nPrestigeBetDraw);
    handler.SaveProperty("prestigeBetLose", m_nPrestigeBetLose);
    handler.SaveProperty("prestigeBetWin", m_nPrestigeBetWin);
    // A bonus of 0 is left out; loading restores it through its default.
    if (m_nPrestigeBetRev != 0)
        handler.SaveProperty("prestigeBetRev", m_nPrestigeBetRev);
    handler.SaveProperty("strategySeen", m_bStrategySeen);
    handler.SaveProperty("type", m_nType);
    handler.SaveProperty("state", m_nState);
    handler.SaveProperty("localResult", m_nLocalResult);
    handler.SaveProperty("visitorResult", m_nVisitorResult);
    CDataSnapshot::CObjectItemHandler candidates = handler.SaveInnerObject("candidatePrizes");
    for (const auto& [nIndex, prizes] : m_candidatePrizes)
    {
        // The configuration index becomes the member name, in the plain decimal form that
        // ParseIndex accepts on loading.
        CDataSnapshot::CArrayItemHandler list = candidates.SaveInnerArray(std::to_string(nIndex).c_str());
        for (const TPrize& prize : prizes)
        {
            CDataSnapshot::CObjectItemHandler item = list.SaveInnerObject();
            SavePrize(item, prize);
        }
    }
    RecordPairs::SaveIntPairs(handler, "rewards", m_rewards);
    CDataSnapshot::CObjectItemHandler selected = handler.SaveInnerObject("selectedPrize");
    SavePrize(selected, m_selectedPrize);
    return true;
}

bool CDuelData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    handler.LoadProperty("rivalUserID", m_strRivalUserID, "");
    handler.LoadProperty("rivalUserDataID", m_strRivalUserDataID, "");
    handler.LoadProperty("rivalQuality", m_nRivalQuality, 0);
    handler.LoadProperty("prestigeBetDraw", m_nPrestigeBetDraw, 0);
    handler.LoadProperty("prestigeBetLose", m_nPrestigeBetLose, 0);
    handler.LoadProperty("prestigeBetWin", m_nPrestigeBetWin, 0);
    handler.LoadProperty("prestigeBetRev", m_nPrestigeBetRev, 0);
    handler.LoadProperty("strategySeen", m_bStrategySeen, false);
    handler.LoadProperty("type", m_nType, -1);
    handler.LoadProperty("state", m_nState, -1);
    handler.LoadProperty("localResult", m_nLocalResult, -1);
    handler.LoadProperty("visitorResult", m_nVisitorResult, -1);
    // Loading appends to the lists, so entries from before have to go first.
    m_candidatePrizes.clear();
    const CDataSnapshot::CObjectItemHandler candidates = handler.LoadInnerObject("candidatePrizes");
    const cJSON* pCandidates = candidates.HasJSON() ? candidates.GetJSON() : nullptr;
    // The members are walked through cJSON's own links because their names, the configuration
    // indices, are not known beforehand. A bad entry is logged and skipped without stopping the
    // rest.
    for (const cJSON* pEntry = pCandidates ? pCandidates->child : nullptr; pEntry; pEntry = pEntry->next)
    {
        int nIndex = 0;
        if (!cJSON_IsArray(pEntry) || !ParseIndex(pEntry->string, nIndex))
        {
            g_pLogFunc("WARN", "CDuelData::LoadFromSnapshot(): candidate prizes \"%s\" skipped",
                       pEntry->string ? pEntry->string : "");
            continue;
        }
        const CDataSnapshot::CArrayItemHandler list = candidates.LoadInnerArray(pEntry->string);
        std::vector<TPrize>& prizes = m_candidatePrizes[nIndex];
        for (int i = 0; i < list.Length(); ++i)
        {
            const CDataSnapshot::CObjectItemHandler item = list.LoadInnerObject(i);
            if (item.HasJSON())
                prizes.push_back(LoadPrize(item));
        }
    }
    RecordPairs::LoadIntPairs(handler, "rewards", m_rewards);
    const CDataSnapshot::CObjectItemHandler selected = handler.LoadInnerObject("selectedPrize");
    // A missing object has to become NoPrize, as LoadPrize's defaults would give rareness 0
    // instead of -1.
    m_selectedPrize = selected.HasJSON() ? LoadPrize(selected) : NoPrize();
    const CDuelDef* pDef = DuelDef();
    // Depends on the selected team as it stands at load time, not on the team the duel was set up
    // with.
    m_nConfigIndex = pDef ? pDef->FindQualityRange(OwnQuality(), m_nRivalQuality) : 0;
    return IsRegistered();
}
