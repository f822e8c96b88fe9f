#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"

#include <string>

class CChatMgr;
class CCityTaskList;
class CHList;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The fixed footer of the city: two pages of shortcut buttons, the drawer of running tasks and a two-line preview
// of the latest chat messages, which scroll in one a second and open the chat when tapped.
class CCityFooter : public CBaseSGBLayer, public IKeloTickable
{
public:
    static constexpr const char* kLastShownKey = "lastChatMessageTS";
    // Longer texts keep 22 characters and "...".
    static constexpr unsigned kChatTextLength = 25;

    struct TCFInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // The footer parked in its pool or a new one; null when its layout cannot be had.
    static CCityFooter* GetOrCreate();
    // Chat is open to players whose age is verified.
    static bool IsChatAllowed();

    ~CCityFooter() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    // The footer and, while it is open, the task drawer above it.
    bool IsTouchInside(sg2d::SGTouch* pTouch) override;
    void Tick() override;

    void OnChat(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnChatSynchronised(CChatMgr* pChat);
    void ShowMessage(size_t uIndex);

    int GetShownCount() const { return m_nShownCount; }
    CHList* GetIconsList() const { return m_pIcons; }
    CCityTaskList* GetTaskList() const { return m_pTasks; }
    CShadowLabel* GetLine(int nLine) const { return nLine == 0 ? m_pUpperText : m_pLowerText; }
    CShadowLabel* GetLineTime(int nLine) const { return nLine == 0 ? m_pUpperTime : m_pLowerTime; }
    sg2d::SGNode* GetLineIcon(int nLine) const { return nLine == 0 ? m_pUpperIcon : m_pLowerIcon; }
    sg2d::SGNode* GetChatButton() const { return m_pChatBtn; }

private:
    // The two messages up to the shown count, at once.
    void ShowLastTwo();

    int m_nShownCount = 0;
    bool m_bFirstLineUsed = false;
    std::string m_strLowerText;
    std::string m_strLowerTime;
    TEventListener<CChatMgr*> m_chatListener;
    CTickSwitch m_ticking{this};
    CHList* m_pIcons = nullptr;
    CCityTaskList* m_pTasks = nullptr;
    sg2d::SGNode* m_pChatBtn = nullptr;
    CShadowLabel* m_pUpperText = nullptr;
    CShadowLabel* m_pUpperTime = nullptr;
    CShadowLabel* m_pLowerText = nullptr;
    CShadowLabel* m_pLowerTime = nullptr;
    sg2d::SGNode* m_pUpperIcon = nullptr;
    sg2d::SGNode* m_pLowerIcon = nullptr;
};
