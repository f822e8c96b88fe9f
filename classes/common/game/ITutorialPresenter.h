#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <vector>

class CHintDef;
class CQuestTutorialActionDef;

// What the tutorial and hints managers ask of the screens: show a tutorial step over the city, point at a
// building, show a hint. The screens register their presenter; the default records the requests.
class ITutorialPresenter
{
public:
    struct SStep
    {
        const CQuestTutorialActionDef* pDef;
        int nSequence;
    };

    virtual ~ITutorialPresenter() = default;

    virtual void ShowStep(const CQuestTutorialActionDef& def, int nSequence) { Keep(steps, SStep{&def, nSequence}); }
    // The city-input step that points at a building; its "nextId" runs the building's tutorial.
    virtual void ShowBuildingStep(const CQuestTutorialActionDef& def, int nSequence)
    {
        Keep(buildingSteps, SStep{&def, nSequence});
    }
    virtual void ShowHint(const CHintDef& def) { Keep(hints, &def); }

    // The latest requests, at most kKept of each.
    static constexpr size_t kKept = 64;
    std::vector<SStep> steps;
    std::vector<SStep> buildingSteps;
    std::vector<const CHintDef*> hints;

    template <typename T> static void Keep(std::vector<T>& list, const T& value)
    {
        if (list.size() >= kKept)
            list.erase(list.begin());
        list.push_back(value);
    }

    static ITutorialPresenter& Get() { return TGameServiceSlot<ITutorialPresenter, ITutorialPresenter>::Get(); }
    static void Register(ITutorialPresenter* pPresenter)
    {
        TGameServiceSlot<ITutorialPresenter, ITutorialPresenter>::Register(pPresenter);
    }
};
