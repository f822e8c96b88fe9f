#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>
#include <vector>

class CHeaderCompMain;
class CQuestTutorialActionDef;
class CTaskData;

// The base of the layers that play one tutorial step over the city: it keeps the step, ends it exactly once by
// handing the next step's id to the tutorial manager, finds what the step points at through its tag path, shows
// the step's arrow bubble and, for steps of condition 5, waits for a building task to finish.
class ITutorialLayer : public CBaseSGBLayer
{
public:
    // Step states: fresh, a touch held on the target, a release being handed over, waiting for commands, ended.
    enum EStepState
    {
        kStateFresh = 0,
        kStateHeld = 1,
        kStateHandingOver = 2,
        kStateWaitingCommands = 3,
        kStateEnded = 4
    };
    // What a step waits for (its action's "cond").
    static constexpr int kNameChangeClosedCondition = 1;
    static constexpr int kHomeCondition = 2;
    static constexpr int kQuestInfoClosedCondition = 3;
    static constexpr int kCardPickCondition = 4;
    static constexpr int kTaskCondition = 5;
    static constexpr int kChallengeResultClosedCondition = 6;
    static constexpr int kPackRevealedCondition = 7;
    static constexpr int kTimedReleaseCondition = 8;
    static constexpr int kSliderDefenceCondition = 9;
    static constexpr int kSliderAttackCondition = 10;
    static constexpr int kProfileUncoveredCondition = 11;

    struct STLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CQuestTutorialActionDef* pActionDef = nullptr;
        int nTutorialId = -1;
    };

    ~ITutorialLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    // Tutorial layers never hide what they explain: no transition, the screen below stays visible.
    TLayerInfo GetLayerInfo() override;

    virtual void SetupStep();
    // Ends the step with its "nextId".
    virtual void Finish();

    // Ends the step once and hands the next id to the manager; the layer leaves the scene if it is still there.
    void EndStep(int nNext);
    // Ends the step without reporting it (the city went away, or the tutorial was aborted).
    void EndSilently();
    void ShowTooltip(const CQuestTutorialActionDef* pStep, sg2d::SGNode* pTarget);
    // The node at the end of the tag path below the root, or null after the design-error path.
    sg2d::SGNode* GetTaggedLayer(sg2d::SGNode* pRoot, const std::vector<int>& tags);
    void OnTaskFinished(CTaskData* pTask);
    // Takes the layer off the city scene by reference, when it is (or is about to be) there.
    void RemoveSelf();

    // The path as the design-error messages write it: the first tag, then each further tag followed by ":".
    static std::string PathText(const std::vector<int>& tags);

    int GetStepState() const { return m_nStepState; }
    int GetTutorialId() const { return m_info.nTutorialId; }
    const CQuestTutorialActionDef* GetActionDef() const { return m_info.pActionDef; }
    // Whether the manager still runs the sequence this step belongs to.
    bool IsOwnSequenceRunning() const;
    // Whether a layer leaving the stage moves its step on: only when it alone was taken off a running scene and
    // its own sequence still runs. A scene leaving as a whole (shutdown, language change) takes its layers with it
    // and the step is forgotten with the city instead.
    bool ShouldFinishAtExit();

protected:
    // Shows the message under "Design error", ends the layer silently, takes it off the scene and ends the tutorial.
    void ReportDesignError(const std::string& strText);
    // Called once when the step ends, however it ends: give back what the step took.
    virtual void OnStepEnded() {}
    // Connects the signal a condition waits on (a screen closed, a card picked, the header's home...) to
    // OnConditionEvent; false when the condition has no such signal.
    bool ConnectConditionEvent(int nCond);
    virtual void OnConditionEvent() {}

    int m_nStepState = kStateFresh;
    STLInitInfo m_info;
    int m_nWaitTaskType = 0;
    TEventListener<CTaskData*> m_TaskListener;
    TEventListener<CSceneLayer*> m_EventListener;
    TEventListener<CHeaderCompMain*> m_HomeListener;

private:
    // Ends the step and has the presenter let go of it; the manager runs the next step, or ends the sequence.
    void LeaveStep(bool bAbort, int nNext);
    void RetryRemove(float fDt);
    void OnLayerEvent(CSceneLayer*) { OnConditionEvent(); }
    void OnHomeEvent(CHeaderCompMain*) { OnConditionEvent(); }
};
