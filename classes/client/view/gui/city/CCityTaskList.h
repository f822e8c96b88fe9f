#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

class CCustomButton;
class CScissorNode;
class CSlideButton;
class CTaskData;
class CVList;

namespace sg2d::extension
{
class SGControlButton;
}

// The task bar of the city footer: a drawer that slides up and lists the player's running tasks of one category
// (city, management or team), one row each. A tab change while open closes the drawer and reopens it on the new
// tab; a task started by the player opens it on that task's category.
class CCityTaskList : public CBaseSGBLayer
{
public:
    static constexpr float kOpenSpeed = 300.0f;
    static constexpr float kCloseSpeed = 600.0f;

    enum ETab
    {
        kTabCity = 0,
        kTabManagement = 1,
        kTabTeam = 2
    };

    struct SCTLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    ~CCityTaskList() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    // The handle bar, and the open part of the drawer.
    bool IsTouchInside(sg2d::SGTouch* pTouch) override;
    void update(float fDt) override;

    void SelectTab(int nTab);
    void Open(int nTab);
    void OnProcess(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClosed();
    void Fill();
    void Clear();
    void OnTaskStarted(CTaskData* pTask);

    int GetTab() const { return m_nTab; }
    int GetPendingTab() const { return m_nPendingTab; }
    bool IsOpen() const { return m_bOpen; }
    bool IsFilled() const { return m_bFilled; }
    float GetClosedY() const { return m_fClosedY; }
    float GetMaxListHeight() const { return m_fMaxListHeight; }
    CVList* GetList() const { return m_pList; }
    sg2d::SGNode* GetDrawer() const { return m_pDrawer; }
    sg2d::SGNode* GetBar() const { return m_pBar; }
    CScissorNode* GetScissor() const { return m_pScissor; }
    CCustomButton* GetTabButton(int nTab) const { return m_tabButtons[nTab]; }

private:
    void OnCityPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnManagementPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void OnTeamPressed(sg2d::SGObject* pSender, unsigned int uEvent);
    void HighlightTab(int nTab);
    void Move(float fY, bool bClosing);
    float ListViewHeight() const;

    int m_nTab = kTabManagement;
    int m_nPendingTab = -1;
    bool m_bOpen = false;
    bool m_bFilled = false;
    float m_fClosedY = 0.0f;
    float m_fMaxListHeight = 0.0f;
    TEventListener<CTaskData*> m_startedListener;
    sg2d::SGNode* m_pDrawer = nullptr;
    sg2d::SGNode* m_pBar = nullptr;
    CVList* m_pList = nullptr;
    sg2d::extension::SGControlButton* m_pProcessBtn = nullptr;
    // City, management and team, by tab.
    std::array<CCustomButton*, 3> m_tabButtons{};
    CScissorNode* m_pScissor = nullptr;
};
