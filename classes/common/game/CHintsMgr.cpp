/*
 * Watches the game state for situations that deserve a hint and shows the due hints one at a time,
 * with a pause between them. Tick tests each candidate definition and issues commands that create
 * the hint's record or start and stop its timer. The records answer through two static events,
 * which fill the due set and drop completed hints. Update only advances the pause and the two
 * improvement timers, and ShowNextHint takes a hint from the due set once the pause is over and no
 * tutorial sequence runs.
 */
#include "classes/common/game/CHintsMgr.h"

#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCreateHint.h"
#include "classes/common/control/commands/GameCmdModifyHint.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CHintData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTutorialMgr.h"
#include "classes/common/game/ITutorialPresenter.h"

#include <algorithm>
#include <set>

// Orders by definition ID, so the lowest ID is shown first. The pointer breaks ties, or the set
// would refuse a second record of the same definition. Comparing reads the records, so they must
// stay alive while they are in the set.
bool CHintsMgr::SByHintId::operator()(const CHintData* pLeft, const CHintData* pRight) const
{
    return pLeft->GetDefID() != pRight->GetDefID() ? pLeft->GetDefID() < pRight->GetDefID() : pLeft < pRight;
}

CHintsMgr::~CHintsMgr()
{
    CHintsMgr::Release();
}

bool CHintsMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    const CHintsMgrData* pRecord = GetHintsMgrData();
    const CGameContentMgr* pContent = RecordLookup::Content();
    m_vecCandidates.clear();
    // Only definitions with a positive time that are not completed become candidates; without a
    // record none counts as completed. The loop keeps the list produced by the conditional
    // expression alive until it ends.
    for (const CHintDef* pDef : pContent ? pContent->GetHintDefs() : std::vector<CHintDef*>())
        if (pDef->GetTime() > 0 && (pRecord == nullptr || !pRecord->IsHintCompleted(pDef->GetID())))
            m_vecCandidates.push_back(pDef);
    SetTickEnabled(true);
    SetUpdateEnabled(true);
    // Starting at zero and not ready makes the first hint wait out a full pause after Init.
    m_fHintPause = 0.0f;
    m_bHintReady = false;
    m_fStadiumTimer = 0.0f;
    m_fShopsTimer = 0.0f;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    // Takes the present counters as the baseline, so matches lost and cards injured before Init do
    // not trigger a hint.
    m_iLastLostMatches = pPlayer ? pPlayer->GetStats().lostMatches : 0;
    m_iLastInjuredCards = pPlayer ? pPlayer->GetStats().injCards : 0;
    // Both events are static and shared by the hint records, so the listeners have to be
    // disconnected in Release or the events would call into a released manager.
    m_completedListener.Connect(CHintData::ms_hintCompleted, {this, &CHintsMgr::OnHintCompleted});
    m_dueListener.Connect(CHintData::ms_hintDue, {this, &CHintsMgr::OnHintDue});
    return IsInitialised();
}

void CHintsMgr::Release()
{
    m_completedListener.Disconnect();
    m_dueListener.Disconnect();
    // The set holds bare record pointers, which must not outlast the release.
    m_setDueHints.clear();
    CGameObject::Release();
}

CHintsMgrData* CHintsMgr::GetHintsMgrData() const
{
    return dynamic_cast<CHintsMgrData*>(GetData());
}

bool CHintsMgr::IsTutorialRunning()
{
    const CTutorialMgr* pTutorial = CGameWorld::GetInstance() ? CGameWorld::GetTutorialMgr() : nullptr;
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}

void CHintsMgr::Update(float fDt)
{
    // The pause is counted only while no hint may be shown; once it has passed, readiness lasts
    // until ShowNextHint uses it up.
    if (!m_bHintReady)
    {
        m_fHintPause += fDt;
        if (m_fHintPause > kHintPause)
        {
            m_fHintPause = 0.0f;
            m_bHintReady = true;
        }
    }
    // These run on through the pause and through tutorials, so an improvement delay can elapse
    // while hints are held back.
    m_fStadiumTimer += fDt;
    m_fShopsTimer += fDt;
}

// The command's result is ignored: if it is refused, the record stays as it was and a later Tick
// decides again from the condition.
void CHintsMgr::AddModify(int nHintId, int nOperation)
{
    CGameCmdMgr* pCmdMgr = IGameServiceLink::Get().GetCmdMgr();
    CGameCmdModifyHint::TInitInfo info;
    info.hintId = nHintId;
    info.operation = nOperation;
    if (pCmdMgr != nullptr)
        (void)pCmdMgr->AddCommand<CGameCmdModifyHint>(info);
}

void CHintsMgr::Tick()
{
    CHintsMgrData* pRecord = GetHintsMgrData();
    CGameCmdMgr* pCmdMgr = IGameServiceLink::Get().GetCmdMgr();
    if (IsTutorialRunning() || pRecord == nullptr || pCmdMgr == nullptr)
        return;
    // IsHintConditionMet queues these IDs during a pass; they leave the list at the start of the
    // next one.
    for (int nId : m_vecRemovals)
        m_vecCandidates.erase(std::remove_if(m_vecCandidates.begin(), m_vecCandidates.end(),
                                             [nId](const CHintDef* pDef) { return pDef->GetID() == nId; }),
                              m_vecCandidates.end());
    m_vecRemovals.clear();
    // Iterates over a copy, because OnHintCompleted erases from the member list and would
    // invalidate the loop if a command completed a hint on the spot.
    const std::vector<const CHintDef*> candidates = m_vecCandidates;
    for (const CHintDef* pDef : candidates)
    {
        // Called once per candidate and pass, since the test itself resets timers and counters; a
        // second call could give a different answer.
        const bool bMet = IsHintConditionMet(*pDef);
        CHintData* pHint = pRecord->GetHintData(pDef->GetID());
        // A lasting condition moves through these branches over several ticks: first the record is
        // created, then its timer is started, and once CheckTime holds the timer is stopped. If
        // the condition fails while a record exists, a stop is sent instead.
        if (bMet && pHint == nullptr)
        {
            CGameCmdCreateHint::TInitInfo info;
            info.hintId = pDef->GetID();
            (void)pCmdMgr->AddCommand<CGameCmdCreateHint>(info);
        }
        else if (bMet && !pHint->IsActive())
            AddModify(pDef->GetID(), CGameCmdModifyHint::kStartTimer);
        else if (bMet && pHint->CheckTime())
            AddModify(pDef->GetID(), CGameCmdModifyHint::kStopTimer);
        else if (!bMet && pHint != nullptr)
            AddModify(pDef->GetID(), CGameCmdModifyHint::kStopTimer);
    }
}

bool CHintsMgr::CanShowHint() const
{
    return !m_setDueHints.empty() && !IsTutorialRunning() && m_bHintReady;
}

void CHintsMgr::ShowNextHint()
{
    if (!CanShowHint())
        return;
    // The entry and the readiness are given up before anything is announced, so a listener that
    // calls back into ShowNextHint finds the pause running. A hint without a definition is dropped
    // too and still costs the pause.
    const CHintData* pHint = *m_setDueHints.begin();
    m_setDueHints.erase(m_setDueHints.begin());
    m_bHintReady = false;
    const CHintDef* pDef = pHint->GetDef<CHintDef>();
    if (pDef == nullptr)
        return;
    OnHintShown.Fire(pDef);
    ITutorialPresenter::Get().ShowHint(*pDef);
}

// Takes the hint out of the due set even if it was never shown, and ends its candidacy so that
// Tick stops testing it.
void CHintsMgr::OnHintCompleted(CHintData* pHint)
{
    m_setDueHints.erase(pHint);
    const int32_t nId = pHint->GetDefID();
    m_vecCandidates.erase(std::remove_if(m_vecCandidates.begin(), m_vecCandidates.end(),
                                         [nId](const CHintDef* pDef) { return pDef->GetID() == nId; }),
                          m_vecCandidates.end());
}

void CHintsMgr::OnHintDue(CHintData* pHint)
{
    // A record that is already waiting is not added twice.
    m_setDueHints.insert(pHint);
}

// Remembers the new value in either case, so one increase is reported once: with 3 remembered, a 4
// gives true and the next 4 gives false. A fall lowers the baseline, and a later rise counts
// again.
bool CHintsMgr::StatisticGrew(int nNow, int& nLast)
{
    const bool bGrew = nNow > nLast;
    nLast = nNow;
    return bGrew;
}

// Not a pure test: it may queue a definition for removal, move a statistic's baseline or restart
// an improvement timer. Without a player or city record no condition holds.
bool CHintsMgr::IsHintConditionMet(const CHintDef& def)
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CCityData* pCity = CityLookup::City();
    if (IsTutorialRunning() || pPlayer == nullptr || pCity == nullptr)
        return false;
    const SPlayerStats& stats = pPlayer->GetStats();
    // The three counters together are the played count that a definition's quantity is compared
    // with: 4, 3 and 3 satisfy a quantity of 10.
    const int nPlayed = stats.MLPlayed + stats.MCPlayed + stats.MDPlayed;
    const CPlayerDef* pBalance = pPlayer->GetBalanceDef();
    switch (def.GetType())
    {
    case CHintDef::kTypeFewItems:
        return pPlayer->GetItemCountById(def.GetTId()) <= def.GetQuant();
    case CHintDef::kTypeBuildingTutorial:
    {
        // Holds while the building stands and its tutorial action is not done. Without a tutorial
        // record the action counts as not done, so the hint may still appear.
        const auto* pBuilding = RecordLookup::FindDef<CBuildingDef>(def.GetTId());
        const CTutorialMgrData* pTutorial = pCity->GetTutorialMgrData();
        if (pBuilding == nullptr || !pCity->GetBuildingsByDefId(def.GetTId()))
            return false;
        if (pTutorial != nullptr && pTutorial->IsActionDone(pBuilding->GetTutoId()))
        {
            // Only queued here, because Tick is in the middle of its pass; returning false also
            // makes it stop the timer of an existing record.
            m_vecRemovals.push_back(def.GetID());
            return false;
        }
        return true;
    }
    case CHintDef::kTypeAffordableBuilding:
    {
        const CGameContentMgr* pContent = RecordLookup::Content();
        const auto tasks = pContent ? pContent->GetTaskDefsOfBuildingAndType(def.GetTId(), CTaskDef::kConstruction)
                                    : std::vector<CTaskDef*>();
        // The order matters: the first task may be read only after the list is known not to be
        // empty.
        return !pCity->GetBuildingsByDefId(def.GetTId()) && !tasks.empty() &&
               pPlayer->CanPayTaskCosts(tasks.front(), 0, false, nullptr);
    }
    case CHintDef::kTypeFewMembers:
    {
        // Without fans the single-precision ratio is no number or infinite, which no "quant" reaches.
        if (pPlayer->GetFans() == 0)
            return false;
        // Members as a percentage of fans: 30 of 200 give 15, which meets a quantity of 15 but not
        // 14. The city also needs a fan club and either an office or a museum.
        const float fRatio =
            static_cast<float>(pPlayer->GetMembers()) / static_cast<float>(pPlayer->GetFans()) * 100.0f;
        return fRatio <= static_cast<float>(def.GetQuant()) &&
               pCity->GetHighestBuildingOfType(CBuildingDef::kFanClub) != nullptr &&
               (pCity->GetHighestBuildingOfType(CBuildingDef::kOffice) != nullptr ||
                pCity->GetHighestBuildingOfType(CBuildingDef::kMuseum) != nullptr);
    }
    case CHintDef::kTypeNoBench:
    {
        // The bench is read from the live active team, so an override team is the one examined
        // while it is set.
        const CGamePlayer* pLive = CGameWorld::GetPlayer();
        const CTeam* pTeam = pLive ? pLive->GetActiveTeam() : nullptr;
        return pTeam != nullptr && pTeam->GetBench().empty() && def.GetQuant() <= nPlayed;
    }
    case CHintDef::kTypeTacticsUnchanged:
        return stats.formChng == 0 && stats.straChng == 0 && def.GetQuant() <= nPlayed;
    case CHintDef::kTypeMatchLost:
        return StatisticGrew(stats.lostMatches, m_iLastLostMatches);
    case CHintDef::kTypeFewPremium:
        return pPlayer->GetPremium() <= def.GetQuant();
    case CHintDef::kTypeFewTickets:
        return pPlayer->GetTickets() <= def.GetQuant();
    case CHintDef::kTypeCardInjured:
        return StatisticGrew(stats.injCards, m_iLastInjuredCards);
    case CHintDef::kTypeImproveStadium:
    {
        // Keeps the first stadium met in the container's order and skips buildings without a
        // definition.
        const CBuildingData* pStadium = nullptr;
        for (const auto& [nDataID, pBuilding] : pCity->GetBuildings())
            if (pStadium == nullptr && pBuilding->GetBuildingDef() &&
                pBuilding->GetBuildingDef()->GetType() == CBuildingDef::kStadium)
                pStadium = pBuilding;
        if (pBalance == nullptr || m_fStadiumTimer < pBalance->GetImproveStadiumDelay() || pStadium == nullptr ||
            !pStadium->CanPayUpgrade(false))
            return false;
        // Restarted only when the hint's condition holds. If the upgrade cannot be paid yet, the
        // elapsed delay is kept, and the condition holds as soon as the money is there.
        m_fStadiumTimer = 0.0f;
        return true;
    }
    case CHintDef::kTypeImproveShops:
    {
        if (pBalance == nullptr || m_fShopsTimer < pBalance->GetImproveShopsDelay())
            return false;
        const auto& buildings = pCity->GetBuildings();
        // One shop with a payable upgrade is enough; the timer is left alone when there is none.
        if (std::none_of(buildings.begin(), buildings.end(),
                         [](const auto& entry)
                         {
                             const CBuildingDef* pDef = entry.second->GetBuildingDef();
                             return pDef && pDef->GetType() == CBuildingDef::kShop &&
                                    entry.second->CanPayUpgrade(false);
                         }))
            return false;
        m_fShopsTimer = 0.0f;
        return true;
    }
    // A type not handled above never holds, so Tick creates no record for it.
    default:
        return false;
    }
}
