/*
 * Declares a list row that is set up once through Init from a TSlotInitInfo and then kept current
 * by polling, since its tick runs the same Refresh that other code can call. Two handlers take
 * player and task events and only raise a flag, so an event by itself redraws nothing. Filling is
 * split by row kind (construction or task) and refreshing by state (running or idle).
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CBuilding;
class CBuildingImageContainer;
class CGamePlayerData;
class CPowerupSpark;
class CShadowLabel;
class CTaskData;
class CTaskDef;
class CTimerComponent;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// A row of a task list: a building to build on an empty plot, or one task of a building, idle or counting down.
// It says why it cannot start (a requirement, another task running) and opens the building panel when tapped.
class CTaskSlot : public TTypedInit<CTaskSlot, CBaseSGBSlot>, public IKeloTickable
{
public:
    enum EKind
    {
        kConstructionRow = 0,
        kTaskRow = 1
    };

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Presets the base's slotType to this class's layout name, so whoever fills in the info
        // need not name the row type.
        TSlotInitInfo() { slotType = TLayoutClassName<CTaskSlot>::kName; }
        const CTaskDef* task = nullptr;
        int positionValue = -1;
        CBuilding* building = nullptr;
        bool showInfo = true;
        bool tileVisible = false;
        int level = 0;
    };

    ~CTaskSlot() override;

    // A dropped result draws a compiler warning, so callers have to deal with a row that failed to
    // set up.
    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void SetSelectable(bool bSelectable) override;
    void OnTapped() override;
    void Refresh() override;
    // Refresh runs on each tick, so it must stay cheap and give the same row when nothing has
    // changed.
    void Tick() override { Refresh(); }

    int GetKind() const { return m_nKind; }
    int GetLevel() const { return m_nLevel; }
    const CTaskDef* GetTaskDef() const { return m_pTaskDef; }
    CTaskData* GetTask() const { return m_pTask; }
    bool IsDirty() const { return m_bDirty; }
    bool IsTicking() const { return m_ticking.IsOn(); }
    CPowerupSpark* GetSpark() const { return m_pSpark; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetDescription() const { return m_pDescription; }
    CShadowLabel* GetInfo() const { return m_pInfo; }
    CShadowLabel* GetTaskTime() const { return m_pTaskTime; }
    CTimerComponent* GetTimer() const { return m_pTimer; }
    sg2d::SGSprite* GetAlertIcon() const { return m_pAlert; }
    sg2d::SGSprite* GetLockIcon() const { return m_pLock; }
    CBuildingImageContainer* GetImage() const { return m_pImage; }

private:
    void FillConstruction();
    void FillTask();
    void RunningRefresh();
    void IdleRefresh();
    void AddSpark(sg2d::SGNode* pTarget);
    void MarkDirty(CGamePlayerData*) { m_bDirty = true; }
    void MarkDirtyTask(CTaskData*) { m_bDirty = true; }
    void SetInfoNodesShown(bool bShown);

    // Holds an EKind value as a plain int. A row not yet set up already reads as a construction
    // row, so GetKind does not tell whether Init has run.
    int m_nKind = kConstructionRow;
    const CTaskDef* m_pTaskDef = nullptr;
    // GetTask hands this out as it is, so its callers must be ready for null.
    CTaskData* m_pTask = nullptr;
    int m_nPositionValue = -1;
    CBuilding* m_pBuilding = nullptr;
    int m_nLevel = 0;
    bool m_bShowInfo = true;
    // A flag and not a count: several events before the next look at it merge into one.
    bool m_bDirty = false;
    CTickSwitch m_ticking{this};
    CPowerupSpark* m_pSpark = nullptr;
    // Each listener's pointer type matches one handler's parameter, which is why MarkDirty and
    // MarkDirtyTask exist separately with the same body.
    TEventListener<CGamePlayerData*> m_playerListener;
    TEventListener<CTaskData*> m_finishedListener;

    // The widget pointers from here on start null, and their getters return them unchecked.
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pInfo = nullptr;
    CShadowLabel* m_pTaskTime = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    sg2d::SGSprite* m_pAlert = nullptr;
    sg2d::SGSprite* m_pLock = nullptr;
    sg2d::SGSprite* m_pArrowOk = nullptr;
    sg2d::SGSprite* m_pArrowNo = nullptr;
    CBuildingImageContainer* m_pImage = nullptr;
    sg2d::SGLayerGradient* m_pShadeTop = nullptr;
    sg2d::SGLayerGradient* m_pShadeBottom = nullptr;
    sg2d::SGSprite* m_pSeparator = nullptr;
    sg2d::SGSprite* m_pTopShadow = nullptr;
    sg2d::SGNode* m_pUnlocked = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBackTile = nullptr;
    sg2d::SGLayerGradient* m_pPressed = nullptr;
};
