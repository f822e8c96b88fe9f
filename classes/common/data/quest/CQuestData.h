#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CQuestDef.h"

#include <string>

// The player's progress in one quest, achievement or daily step: how far its objective has got, whether it is
// completed and whether its reward was collected. Each objective type has a record class of its own.
class CQuestData : public CGameObjectData
{
public:
    // What an event tells the quests of one type; each type that needs data derives its own.
    struct SUpdateInfo
    {
        virtual ~SUpdateInfo() = default;
    };
    // What a refresh (after a load, for a new game) tells every quest: recount from the game's state, but no
    // happening took place, so nothing is counted.
    struct SRecountInfo : SUpdateInfo
    {
    };

    enum EState
    {
        kActive = 0,
        kCompleted = 1,
        kCollected = 2
    };

    ~CQuestData() override { CQuestData::Unregister(); }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;

    // Recomputes the progress from the game's state where the kind can, then completes when the target is met.
    virtual void Refresh() { UpdateCompletion(); }
    // The kind's counting rule; the info may be null.
    virtual void Update(const SUpdateInfo* pInfo) = 0;

    // The one entry of progress: nothing without a city, nor for a daily step whose set is done.
    void ApplyUpdate(const SUpdateInfo* pInfo);
    void UpdateCompletion();
    // The order key of quest lists: progress brings a quest forward by up to half its priority.
    int GetSortPriority() const;

    const CQuestDef* GetQuestDef() const { return GetDef<CQuestDef>(); }
    int GetTarget() const { return m_iTarget; }
    int GetAmount() const { return m_iAmount; }
    const std::string& GetName() const { return m_sName; }
    int GetState() const { return m_iState; }
    void SetState(int nState) { m_iState = nState; }
    bool IsNew() const { return m_bNew; }
    void SetNew(bool bNew) { m_bNew = bNew; }
    bool GetFirstDisplayFlag() const { return m_bShowFirst; }
    bool GetSecondDisplayFlag() const { return m_bShowSecond; }

    // Fired with the record whenever an update changed its amount.
    TEvent<CQuestData*> OnProgress;

protected:
    // The kind's own setup, run after Init (true) and after a load (false).
    virtual void Setup(bool bAfterInit) { (void)bAfterInit; }
    // The requisites of the definition; defaults when the definition is missing.
    const CQuestDef::TRequisites& Req() const;
    void SetDisplayFlags(bool bFirst, bool bSecond)
    {
        m_bShowFirst = bFirst;
        m_bShowSecond = bSecond;
    }

    int m_iTarget = 0;
    int m_iAmount = 0;
    std::string m_sName;
    int m_iState = kActive;
    bool m_bNew = false;

private:
    bool m_bShowFirst = true;
    bool m_bShowSecond = false;
};
