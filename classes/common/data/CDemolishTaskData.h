#pragma once

#include "classes/common/data/CTaskData.h"

// The demolition of a building: it lasts the construction of the building's level plus a base time, and when it
// finishes the building leaves the city (a fan club gives back the fans its levels brought).
class CDemolishTaskData : public CTaskData
{
public:
    CDemolishTaskData() : CTaskData(kDemolish) {}

    int32_t GetDuration() const override;
    int32_t GetModifiedDuration() const override;
    std::string GetProgressText() const override;
    std::string GetCompletionText() const override;

protected:
    void OnStart(const TStartInfo& info) override;
    void OnFinish() override;

private:
    std::string BuildingText(const char* szTextId) const;
};
