/*
 * Shows a running player search on a page that refreshes itself by ticks and by city task events.
 * Init looks the task up, the refresh methods read it, and Release lets go of it. The accelerator
 * command and the finish event share the decision of when the owner moves on to the offered cards.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <array>

class CCustomButton;
class CGameViewDirector;
class CPBSearchingArrows;
class CPlayerBase;
class CRequisitesList;
class CShadowLabel;
class CTaskData;

// The running player search: its progress as a status text and four rows of arrows, the time left, and the
// accelerators; its end hands over to the offered players.
class CFindingPlayers : public CBaseSGBLayer, public IKeloTickable
{
public:
    // UpdateProgress relies on four rows, with its fixed 0.25 and 4.0, and so do the four row
    // names bound from the layout.
    static constexpr int kRows = 4;

    struct TFPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // With a null owner the progress still shows, but nothing hands over at the end.
        CPlayerBase* owner = nullptr;
    };

    static CFindingPlayers* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // The status text key of a search's elapsed share.
    static const char* StatusKey(float fProgress);

    ~CFindingPlayers() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
    void setVisible(bool bVisible) override;
    void Tick() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void RefreshAll(CTaskData* pTask = nullptr);
    void RefreshTime();
    void UpdateProgress();
    void OnAccelerate(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnTaskFinished(CTaskData* pTask);

    bool HasSearch() const { return m_pTask != nullptr; }
    CTaskData* GetSearch() const { return m_pTask; }
    bool IsAccelerating() const { return m_accelerators.IsRunning(); }
    CShadowLabel* GetStatusLabel() const { return m_pStatus; }
    // Throws std::out_of_range for n outside 0 to 3; a row the layout did not bind comes back
    // null.
    CPBSearchingArrows* GetRow(int n) const { return m_rows.at(static_cast<size_t>(n)); }
    CCustomButton* GetAccelerateButton() const { return m_pAccelBtn; }
    CRequisitesList* GetRequirements() const { return m_pReqList; }

private:
    void OnAccelerateDone(bool bDone);

    TFPInitInfo m_info;
    CTaskData* m_pTask = nullptr;
    CTickSwitch m_ticking{this};
    // Also read by OnTaskFinished, which stays quiet while this command runs.
    CScreenCommand m_accelerators;
    TEventListener<CTaskData*> m_changed;
    TEventListener<CTaskData*> m_finished;

    CShadowLabel* m_pSearching = nullptr;
    CShadowLabel* m_pStatus = nullptr;
    CCustomButton* m_pAccelBtn = nullptr;
    CRequisitesList* m_pReqList = nullptr;
    std::array<CPBSearchingArrows*, kRows> m_rows{};
};
