#pragma once

#include "classes/common/data/CTaskData.h"

// The construction and upgrade task of a building: each run takes the building one level up.
class CConstructionTaskData : public CTaskData
{
public:
    CConstructionTaskData() : CTaskData(kConstruction) {}

    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    std::string GetProgressText() const override;
    std::string GetCompletionText() const override;
    std::string GetWaitText() const override;

    // The level the running construction leads to; 0 when none runs.
    int32_t GetTargetLevel() const { return m_nTargetLevel; }

protected:
    void OnStart(const TStartInfo& info) override;
    void OnFinish() override;

private:
    // The building's level, or the task's own without a building.
    int32_t BuildingLevel() const;
    std::string BuildingText(const char* szFirstBuild, const char* szUpgrade, int32_t nTarget) const;

    int32_t m_nTargetLevel = 0;
};
