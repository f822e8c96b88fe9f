/*
 * Declares a layout countdown whose state is a number of whole seconds plus a fraction not yet
 * counted. Init sets it up from STCInitInfo, SetTime gives it a new time, and update moves it on
 * frame by frame.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

namespace sg2d
{
class SGLabelTTF;
}

// A countdown label: the remaining time while there is some, then a completion or inactivity text by its mode.
class CTimerComponent : public CBaseSGBLayer
{
public:
    enum EMode
    {
        kInactiveTask = 0,
        kCompletableTask = 1
    };

    // Passing a plain base init info instead is allowed and has the same effect as these defaults.
    struct STCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int nSeconds = 0;
        bool bRun = false;
        int nMode = kInactiveTask;
    };

    ~CTimerComponent() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    void SetTime(int nSeconds);

    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    int GetRemainingSeconds() const { return m_nRemainingSeconds; }
    float GetAccumulator() const { return m_fAccumulator; }
    bool IsRunning() const { return m_bRunning; }
    sg2d::SGLabelTTF* GetTimeLabel() const { return m_pTimeLabel; }

private:
    void Refresh();

    int m_nMode = kInactiveTask;
    // Bound from the layout's "tiempo_lbl"; null when the layout has none, and the countdown works
    // without it.
    sg2d::SGLabelTTF* m_pTimeLabel = nullptr;
    int m_nRemainingSeconds = 0;
    // Seconds gathered but not yet taken off the remaining time; below 1 after each update.
    float m_fAccumulator = 0.0f;
    bool m_bRunning = false;
    // Init's bRun, kept because m_bRunning drops to false at zero and needs it when a new time is
    // set.
    bool m_bRunWhenSet = false;
};
