#pragma once

#include "classes/common/data/quest/CQuestData.h"

class CTaskDef;

// A quest on the city's timed tasks: a technology's level (mode 0), one task (mode 1) or the tasks of a task type
// from a card category up (mode 2).
class CTaskQuestData : public CQuestData
{
public:
    struct SHTUpdateInfo : SUpdateInfo
    {
        // What happened to the task (stored as the objective's "cType").
        enum EEvent : int
        {
            kStarted = 0,
            kFinished = 1,
        };

        SHTUpdateInfo(int nTaskDefId, int nEvent) : taskDefId(nTaskDefId), event(nEvent) {}
        int taskDefId = 0;
        int event = kStarted;
    };

    int GetObjType() const override { return 110; }
    void Update(const SUpdateInfo* pInfo) override;
    void Refresh() override;

    int GetMode() const { return m_nMode; }
    int GetThreshold() const { return m_nThreshold; }

protected:
    void Setup(bool bAfterInit) override;

private:
    void StartFromStatistics(int nTaskType);
    int TechLevel() const;
    int BuildingCount() const;
    int BestAvailableCategory() const;

    int m_nThreshold = 0;
    int m_nMode = 2;
    const CTaskDef* m_pTask = nullptr;
};
