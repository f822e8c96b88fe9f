#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CGameObject.h"

#include <string>

class CBuildingData;
class CBuildingDef;
class CTaskDef;
class CTrainingTaskData;

// The live object of one building of the city: an income building collects its income by itself every 5 to 10
// seconds, and a player base whose construction completes gives the player one free search.
class CBuilding : public CGameObject
{
public:
    ~CBuilding() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;

    CBuildingData* GetBuildingData() const;
    const CBuildingDef* GetBuildingDef() const;
    const CGameContentMgr::TDefList<CTaskDef>& GetTaskDefs() const;
    std::string GetDisplayName() const;
    bool IsDemolished() const;
    // The training field's current task: the running one, or the one the training screen put a card on.
    CTrainingTaskData* GetTrainingTask() const { return m_pTrainingTask; }
    void SetTrainingTask(CTrainingTaskData* pTask) { m_pTrainingTask = pTask; }
    float GetRewardTimer() const { return m_fRewardTimer; }

    void OnBuildingLevelUp(CBuildingData* pBuilding);
    void OnRewardCommandDone(CKeloLatentResult* pResult);
    void StartFreeSearch();
    void OnFreeSearchCoinsGiven(CKeloLatentResult* pResult);
    void OnFreeSearchStarted(CKeloLatentResult* pResult);

    // Fired with the coins of an automatic collection that yielded some.
    TEvent<int> RewardCollected;

private:
    static float DrawRewardTimer();

    float m_fRewardTimer = 0.0f;
    CTrainingTaskData* m_pTrainingTask = nullptr;
    TEventListener<CBuildingData*> m_levelUpListener;
};
