#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CGameObject.h"

#include <set>
#include <vector>

class CHintData;
class CHintDef;
class CHintsMgrData;

// Decides when a hint shows: once a second it evaluates the hints the player has not dismissed; a hint whose
// condition held for its "time" becomes due, and due hints show one at a time, at most one every 300 seconds and
// never while a tutorial runs.
class CHintsMgr : public CGameObject
{
public:
    static constexpr float kHintPause = 300.0f;

    ~CHintsMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;
    void Update(float fDt) override;

    CHintsMgrData* GetHintsMgrData() const;
    bool CanShowHint() const;
    // Shows the due hint of the lowest hint id.
    void ShowNextHint();
    bool IsHintConditionMet(const CHintDef& def);

    const std::vector<const CHintDef*>& GetCandidates() const { return m_vecCandidates; }
    bool IsHintDue(const CHintData* pHint) const { return m_setDueHints.count(pHint) != 0; }

    TEvent<const CHintDef*> OnHintShown;

private:
    struct SByHintId
    {
        bool operator()(const CHintData* pLeft, const CHintData* pRight) const;
    };

    static bool IsTutorialRunning();
    void AddModify(int nHintId, int nOperation);
    void OnHintCompleted(CHintData* pHint);
    void OnHintDue(CHintData* pHint);
    bool StatisticGrew(int nNow, int& nLast);

    std::set<const CHintData*, SByHintId> m_setDueHints;
    std::vector<const CHintDef*> m_vecCandidates;
    std::vector<int> m_vecRemovals;
    bool m_bHintReady = false;
    float m_fHintPause = 0.0f;
    int m_iLastLostMatches = 0;
    int m_iLastInjuredCards = 0;
    TEventListener<CHintData*> m_completedListener;
    TEventListener<CHintData*> m_dueListener;
    float m_fStadiumTimer = 0.0f;
    float m_fShopsTimer = 0.0f;
};
