#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/headers/IHeaderSideIcon.h"

class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The league badge among the main header's side icons while the player belongs to a league: the division's badge
// and what comes next in the player's league (the next match's local hour and date, a countdown in its last five
// minutes, or the closing or ended notice after the last matchday), refreshed once a second. A touch on it opens
// the league screen on its matchday page.
class CLeagueIcon : public CBaseSGBLayer, public IKeloTickable, public IHeaderSideIcon
{
public:
    enum EColourState
    {
        kNoState = 0,
        kNormal = 1,
        kCountdown = 2,
        kLastMinute = 3,
        kFinal = 4
    };

    ~CLeagueIcon() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    // Only on the badge as shown: it and every node above it visible.
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void Tick() override { Refresh(); }

    [[nodiscard]] bool InitIcon(const CBaseSGBLayer::TSGBInitInfo& info) override { return Init(info); }
    // Calls with the current value do nothing.
    void SetActive(bool bActive) override;
    bool IsActive() const override { return m_bActive; }

    void Refresh();
    void SetColourState(int nState);

    int GetColourState() const { return m_nColourState; }
    bool IsTicking() const { return m_ticking.IsOn(); }
    // The badge of the division type (0 to 4), or null.
    sg2d::SGSprite* GetBadge(int nType) const;
    sg2d::SGSprite* GetGlow() const { return m_pGlow; }
    CShadowLabel* GetCountdownLabel() const { return m_pCountdown; }
    CShadowLabel* GetDateLabel() const { return m_pDate; }
    CShadowLabel* GetHourLabel() const { return m_pHour; }
    CShadowLabel* GetEndLabel() const { return m_pEnd; }

private:
    void ShowDivisionBadge();
    // Only the hour, with dashes and no date: the league has no match of the user's to show.
    void ShowNoMatch();

    sg2d::SGSprite* m_badges[5] = {};
    sg2d::SGSprite* m_pGlow = nullptr;
    sg2d::SGSprite* m_pLines = nullptr;
    CShadowLabel* m_pCountdown = nullptr;
    CShadowLabel* m_pDate = nullptr;
    CShadowLabel* m_pHour = nullptr;
    CShadowLabel* m_pEnd = nullptr;
    bool m_bActive = false;
    bool m_bNoMatchLogged = false;
    int m_nColourState = kNoState;
    CTickSwitch m_ticking{this};
};
