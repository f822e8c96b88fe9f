/*
 * Declares a list row that keeps a small copy of what it shows: the task, a flag that the task is
 * being followed, and the level. Ticks compare this copy with the live building data and redraw on
 * a difference. The building comes in through the init info and the widgets through the layout
 * binding; the code checks widgets for null before using them, so a layout may leave some out.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

class CBuilding;
class CBuildingImageContainer;
class CPowerupSpark;
class CShadowLabel;
class CTaskData;
class CTimerComponent;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
} // namespace sg2d

// One training field or shop of the building screen's list: its level and picture, what it is doing (the trained
// player and skill, or the shop task and its reward) and the time left; a tap opens the field's training or the
// shop's tasks.
class CBuildingListSlot : public CBaseSGBSlot, public IKeloTickable
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Fills in the inherited slot type, so the code that adds a row sets only the building.
        TSlotInitInfo() { slotType = TLayoutClassName<CBuildingListSlot>::kName; }
        // May be null: the row then shows level 0 and dashes, and a tap does nothing.
        CBuilding* building = nullptr;
    };

    ~CBuildingListSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // Redraws the stored task without reading a new one from the building.
    void Refresh() override { UpdateState(); }
    void OnTapped() override;
    void Tick() override;

    void UpdateState();
    void OnScreenClosed();

    CBuilding* GetBuilding() const { return m_pBuilding; }
    CTaskData* GetTask() const { return m_pTask; }
    // Turns false as soon as Tick sees the task's end, while GetTask() can still return the old
    // pointer; the two are not interchangeable.
    bool HasTask() const { return m_bHasTask; }
    CShadowLabel* GetStateValue() const { return m_pStateValue; }
    CShadowLabel* GetSecondValue() const { return m_pSecondValue; }
    CShadowLabel* GetThirdValue() const { return m_pThirdValue; }
    CShadowLabel* GetLevelLabel() const { return m_pLevel; }
    CTimerComponent* GetTimer() const { return m_pTimer; }
    CPowerupSpark* GetSpark() const { return m_pSpark; }
    sg2d::SGSprite* GetPositionMark(int nPosition) const;

private:
    void ReadTask();
    void ShowIdle();
    void ShowLevel();

    CBuilding* m_pBuilding = nullptr;
    // Set by ReadTask and cleared by Release; null when the building has no task.
    CTaskData* m_pTask = nullptr;
    bool m_bHasTask = false;
    // The level last drawn, which Tick compares with the building's own.
    int m_nLevel = 0;
    CTickSwitch m_ticking{this};
    // Null while no spark is shown, which UpdateState tests before attaching one.
    CPowerupSpark* m_pSpark = nullptr;
    // Holds the screen opened by a tap until it closes; Release cancels it.
    CScreenCommand m_screen;
    CShadowLabel* m_pStateTitle = nullptr;
    CShadowLabel* m_pStateValue = nullptr;
    CShadowLabel* m_pSecondTitle = nullptr;
    CShadowLabel* m_pSecondValue = nullptr;
    CShadowLabel* m_pThirdTitle = nullptr;
    CShadowLabel* m_pThirdValue = nullptr;
    CShadowLabel* m_pLevel = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    CBuildingImageContainer* m_pImage = nullptr;
    sg2d::SGLayerGradient* m_pPressed = nullptr;
    // Goalkeeper, defender, midfielder, forward.
    sg2d::SGSprite* m_marks[4] = {nullptr, nullptr, nullptr, nullptr};
};
