/*
 * Runs two command chains for a city building. Tick counts a shop's timer down, sends the reward
 * command and takes the city's one-collection lock, which OnRewardCommandDone returns when no
 * coins are shown. Reaching level 1 leads to StartFreeSearch, where the commands for coins, start
 * and finish follow one another through completion callbacks. Init connects the level-up event and
 * draws the first timer, and each step looks the building's record up again instead of keeping it.
 */
#include "classes/common/game/CBuilding.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdFinishTask.h"
#include "classes/common/control/commands/GameCmdGiveReward.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"

namespace
{

// Runs the step when the command completes, done or failed (at once when it already has).
void Then(CGameCommand::TResult* pResult, CBuilding* pBuilding, void (CBuilding::*step)(CKeloLatentResult*))
{
    // A null result means there is nothing to wait for, so the step does not run and the chain
    // ends here.
    if (pResult != nullptr)
        AddListener(pResult, pBuilding, step);
}
} // namespace

CBuilding::~CBuilding()
{
    // A destructor does not reach overrides in derived classes, so the call names this class's own
    // Release. That one returns early on an uninitialised object, hence the disconnect after it.
    CBuilding::Release();
    m_levelUpListener.Disconnect();
}

bool CBuilding::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    SetTickEnabled(true);
    m_levelUpListener.Connect(CCityData::ms_events.BuildingLevelUp, {this, &CBuilding::OnBuildingLevelUp});
    const CBuildingData* pRecord = GetBuildingData();
    // Picks up a training already running, so the task is known before any screen sets it.
    m_pTrainingTask =
        pRecord ? dynamic_cast<CTrainingTaskData*>(pRecord->GetActiveTaskOfType(CTaskDef::kCardTraining)) : nullptr;
    m_fRewardTimer = DrawRewardTimer();
    return IsInitialised();
}

void CBuilding::Release()
{
    if (!IsInitialised())
        return;
    // Disconnecting first keeps level-up events from reaching an object whose base is already
    // released.
    m_levelUpListener.Disconnect();
    CGameObject::Release();
}

float CBuilding::DrawRewardTimer()
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? pRandom->GetRandomFloat(5.0f, 10.0f) : 5.0f;
}

CBuildingData* CBuilding::GetBuildingData() const
{
    return dynamic_cast<CBuildingData*>(GetData());
}

const CBuildingDef* CBuilding::GetBuildingDef() const
{
    const CBuildingData* pRecord = GetBuildingData();
    return pRecord ? pRecord->GetBuildingDef() : nullptr;
}

const CGameContentMgr::TDefList<CTaskDef>& CBuilding::GetTaskDefs() const
{
    // The method returns a reference, so the empty list must outlive the call.
    static const CGameContentMgr::TDefList<CTaskDef> s_none;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CBuildingData* pRecord = GetBuildingData();
    return pContent && pRecord ? pContent->GetTaskDefsByBuilding(pRecord->GetDefID()) : s_none;
}

std::string CBuilding::GetDisplayName() const
{
    const CBuildingData* pRecord = GetBuildingData();
    const CBuildingDef* pDef = GetBuildingDef();
    if (pRecord == nullptr || pDef == nullptr || pDef->GetLevelCount() == 0)
        return std::string();
    // The level is held within the names available: with 5 levels, 7 becomes 4 and -1 becomes 0.
    // An empty list has to be turned away above, as even index 0 would not exist.
    const int nLevel = std::min(pRecord->GetLevel(), static_cast<int32_t>(pDef->GetLevelCount()) - 1);
    return IGameLocalization::Get().Localize(pDef->GetLevelName(std::max(nLevel, 0)));
}

bool CBuilding::IsDemolished() const
{
    const CBuildingData* pRecord = GetBuildingData();
    return pRecord != nullptr && pRecord->GetState() == 4;
}

void CBuilding::Tick()
{
    CCity* pCity = CGameWorld::GetCity();
    const CBuildingDef* pDef = GetBuildingDef();
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    if (pCity == nullptr || pCity->IsCollectingReward() || pDef == nullptr || pDef->GetType() != CBuildingDef::kShop)
        return;
    // The timer stands still while the city is collecting a reward. A draw of 7.5 reaches -0.5 on
    // the eighth tick, when a collection is tried.
    m_fRewardTimer -= 1.0f;
    if (m_fRewardTimer > 0.0f)
        return;
    CGameCmdGiveReward::TInitInfo info;
    info.buildingDataID = GetBuildingData()->GetDataID();
    if (pCmdMgr != nullptr && CGameCmdMgr::CanExecute<CGameCmdGiveReward>(info) == CGameCommand::kCanExecute)
    {
        if (CGameCommand::TResult* pResult = pCmdMgr->AddCommand<CGameCmdGiveReward>(info))
        {
            // The lock is taken before listening, because a command already complete calls
            // OnRewardCommandDone at once, and that may release it; the other order would leave it
            // taken.
            pCity->SetCollectingReward(true);
            AddListener(pResult, this, &CBuilding::OnRewardCommandDone);
        }
    }
    // A new delay is drawn even when the command was refused, so the next attempt does not come on
    // the very next tick.
    m_fRewardTimer = DrawRewardTimer();
}

void CBuilding::OnRewardCommandDone(CKeloLatentResult* pResult)
{
    auto* pTyped = static_cast<CGameCommand::TResult*>(pResult);
    // A failed cast counts as 0 coins and so leads to the lock's release below.
    const auto* pReward = dynamic_cast<const CGameCmdGiveReward::TCmdResult*>(*pTyped->GetResult());
    const int32_t nCoins = pReward ? pReward->coins : 0;
    // The coin's animation gives the one-collection lock back when it ends; with nobody to show it (no map), the
    // lock is given back here, or no shop would collect again.
    const bool bShown = nCoins > 0 && RewardCollected.GetListenerCount() > 0;
    if (nCoins > 0)
        RewardCollected.Fire(nCoins);
    if (bShown)
        return;
    if (CCity* pCity = CGameWorld::GetCity())
        pCity->SetCollectingReward(false);
}

void CBuilding::OnBuildingLevelUp(CBuildingData* pBuilding)
{
    // The event also reports other buildings, so the record is compared first; levels after the
    // first give no free search.
    if (pBuilding == GetBuildingData() && pBuilding->GetLevel() == 1)
        StartFreeSearch();
}

void CBuilding::StartFreeSearch()
{
    const CBuildingDef* pDef = GetBuildingDef();
    const CTaskData* pSearch = GetBuildingData()->FindTaskOfType(CTaskDef::kPlayerSearch);
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    if (pDef == nullptr || pDef->GetType() != CBuildingDef::kPlayerMarket || pSearch == nullptr || pCmdMgr == nullptr)
        return;
    CGameCmdModifyPlayer::TInitInfo info;
    // The amount given is the search's own cost, and it comes before the command that starts the
    // search.
    info.coins = pSearch->GetCosts().nCoins;
    Then(pCmdMgr->AddCommand<CGameCmdModifyPlayer>(info), this, &CBuilding::OnFreeSearchCoinsGiven);
}

void CBuilding::OnFreeSearchCoinsGiven(CKeloLatentResult* /*pResult*/)
{
    const CTaskData* pSearch = GetBuildingData()->FindTaskOfType(CTaskDef::kPlayerSearch);
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    if (pSearch == nullptr || pCmdMgr == nullptr)
        return;
    CGameCmdInitTask::TInitInfo info;
    info.startInfo = std::make_unique<CTaskData::TStartInfo>(pSearch->GetDataID(), false);
    Then(pCmdMgr->AddCommand<CGameCmdInitTask>(info), this, &CBuilding::OnFreeSearchStarted);
}

void CBuilding::OnFreeSearchStarted(CKeloLatentResult* /*pResult*/)
{
    const CTaskData* pSearch = GetBuildingData()->FindTaskOfType(CTaskDef::kPlayerSearch);
    CGameCmdMgr* pCmdMgr = CGameCmdMgr::GetInstance();
    if (pSearch == nullptr || pCmdMgr == nullptr)
        return;
    // No step follows this command, so its result gets no listener.
    CGameCmdFinishTask::TInitInfo info;
    info.taskDataID = pSearch->GetDataID();
    (void)pCmdMgr->AddCommand<CGameCmdFinishTask>(info);
}
