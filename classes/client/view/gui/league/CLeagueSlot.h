/*
 * Declares a list row that is both a layout slot and a tickable object, with one container node
 * and one button for the enrolled view and another pair for the sign-in. The widgets are plain
 * pointers that start null and are matched to layout names through onAssignSGBMemberVariable. The
 * league entry goes through a latent result, kept in a member beside a wait popup, and
 * OnLeagueEntered takes a result of that type.
 */
#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "sg2d/cocoa/SGRef.h"

class CCustomBMFontLabel;
class CCustomButton;
class CKeloLatentResult;
class CShadowLabel;
#include "classes/client/view/gui/widgets/CWaitPopup.h"

namespace sg2d
{
class SGSprite;
}

// The stadium's league row. Without a league it offers the sign-in; with one it shows the matchday, whether the
// player's match of the day is played, and its hour and date or, in the last five minutes, a countdown, refreshed
// once a second. Its button signs the player in or opens the league screen.
class CLeagueSlot : public CBaseSGBSlot, public IKeloTickable
{
public:
    // The constructor stamps the slot type with this class's layout name, so CStadiumLayer can add
    // the row to its list with a default-constructed info.
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueSlot>::kName; }
    };

    ~CLeagueSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void Tick() override;
    void OnAddedToList() override;

    void RefreshMatchInfo();
    // The default arguments let other code call the handler directly, without a sender or an
    // event.
    void OnSignInPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OpenLeagueScreen(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    bool IsBusy() const { return m_bBusy; }
    bool IsEnrolledView() const { return m_bEnrolledView; }
    bool GetStartTutorial() const { return m_bStartTutorial; }
    // Asks the tick switch itself, so the row keeps no second flag that would have to be kept in
    // step with it.
    bool IsTicking() const { return m_ticking.IsOn(); }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CCustomButton* GetPlayButton() const { return m_pPlayButton; }
    CShadowLabel* GetDayLabel() const { return m_pDayNumber; }
    CShadowLabel* GetPlayedLabel() const { return m_pPlayed; }
    CShadowLabel* GetHourLabel() const { return m_pHour; }
    CShadowLabel* GetCountdownLabel() const { return m_pCountdown; }
    CShadowLabel* GetDateLabel() const { return m_pDate; }
    sg2d::SGSprite* GetTimeBackground() const { return m_pTimeBackground; }

private:
    void WireButton();
    void ShowEnrolledView();
    void ShowSignInView();
    void SetTint(const sg2d::sgColor3B& colour);
    void OnLeagueEntered(CKeloLatentResult* pResult);
    void DropPendingEntry();

    bool m_bBusy = false;
    bool m_bEnrolledView = false;
    bool m_bStartTutorial = false;
    bool m_bNoMatchLogged = false;
    // A plain pointer: unlike the counted reference below, this member alone does not keep its
    // object alive.
    CKeloLatentResult* m_pEntry = nullptr;
    sg2d::SGRef<CWaitPopup> m_pWait;
    // Takes the row's address during construction, before the widget pointers declared below it
    // are initialised.
    CTickSwitch m_ticking{this};

    // From here down the pointers own nothing, and a getter returns null for a widget the layout
    // has not supplied.
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pCaption = nullptr;
    sg2d::SGNode* m_pEnrolledNode = nullptr;
    CCustomButton* m_pPlayButton = nullptr;
    CShadowLabel* m_pDayCaption = nullptr;
    CShadowLabel* m_pDayNumber = nullptr;
    CShadowLabel* m_pPlayed = nullptr;
    sg2d::SGSprite* m_pTimeBackground = nullptr;
    sg2d::SGSprite* m_pShine = nullptr;
    CShadowLabel* m_pHour = nullptr;
    CShadowLabel* m_pCountdown = nullptr;
    CShadowLabel* m_pDate = nullptr;
    sg2d::SGNode* m_pSignInNode = nullptr;
    CCustomButton* m_pJoinButton = nullptr;
    CShadowLabel* m_pSignInCaption = nullptr;
    CShadowLabel* m_pTickets = nullptr;
    CShadowLabel* m_pSignInText = nullptr;
    sg2d::SGSprite* m_pTicketIcon = nullptr;
    CShadowLabel* m_pAmount = nullptr;
};
