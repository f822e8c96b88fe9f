#pragma once

#include "classes/common/data/CTaskData.h"

#include <vector>

class CCardData;
class CCardDef;

// The player search: when it finishes it draws the found cards of its category (and maybe an offer card of the
// next category) and hands them to the player record as the search results.
class CSearchTaskData : public CTaskData
{
public:
    CSearchTaskData() : CTaskData(kSearch) {}

    std::string GetProgressText() const override;
    std::string GetCompletionText() const override;

protected:
    void OnFinish() override;

private:
    // Draws a definition from the pool (taking it out), skipping owned ones with exclusion, and makes its card
    // with a promotion task of its category; null when the pool runs dry or the category has no promotion task.
    static CCardData* PickCard(std::vector<CCardDef*>& pool, bool bExclude, bool bRandomise);
};
