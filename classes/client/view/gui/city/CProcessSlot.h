/*
 * Declares a list row that is redrawn as a whole: Tick() only calls Refresh(), so timed updates
 * and direct calls take the same path. The task comes in through the init info and the child nodes
 * are handed over by name from the layout. The player listener and the button handler are the two
 * other ways in.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CGamePlayerData;
class CPowerupSpark;
class CTaskData;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGControlButton;
class SGScale9Sprite;
} // namespace extension
} // namespace sg2d

// One row of the city task bar: a running task's process text with its time left and a progress bar, and a button
// that offers accelerators; the row without a task says there is none. It ticks while its task runs.
class CProcessSlot : public CBaseSGBSlot, public IKeloTickable
{
public:
    static constexpr unsigned kProcessTextLength = 50;

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Fills in the slot type, so a caller that sets only the task still asks for this kind of
        // row.
        TSlotInitInfo() { slotType = TLayoutClassName<CProcessSlot>::kName; }
        CTaskData* task = nullptr;
    };

    ~CProcessSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    void OnAddedToList() override;
    void Refresh() override;
    // Refresh() must stay repeatable, since it runs on every tick with nothing changed but the
    // time.
    void Tick() override { Refresh(); }

    void OnAccelPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPlayerChanged(CGamePlayerData* pPlayer);

    CTaskData* GetTask() const { return m_pTask; }
    bool IsTicking() const { return m_ticking.IsOn(); }
    sg2d::SGLabelTTF* GetTextLabel() const { return m_pText; }
    sg2d::extension::SGControlButton* GetAccelButton() const { return m_pAccel; }
    sg2d::extension::SGScale9Sprite* GetBar() const { return m_pBar; }
    sg2d::SGNode* GetBarFrame() const { return m_pBarFrame; }
    CPowerupSpark* GetSpark() const { return m_pSpark; }

private:
    void ShowCompleted();
    void AddSpark();
    void RemoveSpark();

    // A plain pointer: holding it here does not keep the task alive.
    CTaskData* m_pTask = nullptr;
    std::string m_strProcessText;
    CPowerupSpark* m_pSpark = nullptr;
    // IsTicking() reads this switch directly, so there is no second flag to keep in step.
    CTickSwitch m_ticking{this};
    TEventListener<CGamePlayerData*> m_playerListener;
    // The node pointers are null until the layout assigns them, and the getters pass that null on.
    sg2d::SGLabelTTF* m_pText = nullptr;
    sg2d::extension::SGControlButton* m_pAccel = nullptr;
    sg2d::SGNode* m_pBarFrame = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBar = nullptr;
};
