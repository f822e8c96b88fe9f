#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/CTickSwitch.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/game/CLeagueMatchStart.h"

#include <cstdint>

class CCustomButton;
class CProfileNode;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The first row of today's matchday page: the player's two legs against the day's rival, with the home leg's
// hour or countdown while it is pending. From five minutes before the match it starts the match (start, prepare,
// then the pre-match screen); earlier it offers the match-hour popup, whose play-now choice moves the match
// forward and starts it.
class CLeagueDayPlaySlot : public TTypedInit<CLeagueDayPlaySlot, CBaseSGBSlot>, public IKeloTickable
{
public:
    // The play window: from 300 s before the match down to 2 s.
    static constexpr int32_t kPlayWindow = 300;
    static constexpr int32_t kLastPlayable = 2;

    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueDayPlaySlot>::kName; }
        TLSInitInfo(int nPlayerRow, int nRivalRow, const CLeagueData::TLeagueResult& home,
                    const CLeagueData::TLeagueResult& away);
        int playerRow = -1;
        int rivalRow = -1;
        // The player's home leg and the rival's home leg.
        CLeagueData::TLeagueResult homeLeg;
        CLeagueData::TLeagueResult awayLeg;
    };

    ~CLeagueDayPlaySlot() override;

    [[nodiscard]] bool Init(const TLSInitInfo& info);
    void Release() override;
    void Refresh() override;
    void Tick() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnPlayPressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OpenHourPopup(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The match-hour popup's play-now choice: the match moved to five minutes from now, then started.
    virtual void PlayNow();

    int GetPlayerRow() const { return m_nPlayerRow; }
    int GetRivalRow() const { return m_nRivalRow; }
    int32_t GetMatchTime() const { return m_nMatchTime; }
    bool IsTicking() const { return m_ticking.IsOn(); }
    bool IsBusy() const { return m_play.IsRunning(); }
    CShadowLabel* GetLabel(const char* szName) const;
    CCustomButton* GetPlayButton() const { return m_pPlay; }
    CCustomButton* GetChangeButton() const { return m_pChange; }
    sg2d::SGNode* GetNode(const char* szName) const;

private:
    void FillHomeLeg(const CLeagueData::TLeagueResult* pResult);
    void FillAwayLeg(const CLeagueData::TLeagueResult* pResult);
    void UpdateButtons(bool bPlayed, int32_t nRemaining, bool bCanStart);
    void Tint(const sg2d::sgColor3B& colour);
    bool HomeLegPlayed() const;

    CLeagueMatchStart::TRequest Request() const;
    // The match started (after its hour moved, when the request asks it) under the wait popup and the city's
    // block, with the slot kept alive, and the error popup when a step fails.
    void RunMatchStart(const CLeagueMatchStart::TRequest& request);
    void OnMatchReady(bool bDone);

    CShadowLabel* m_pCaption = nullptr;
    CCustomButton* m_pPlay = nullptr;
    CCustomButton* m_pChange = nullptr;
    CShadowLabel* m_pHour = nullptr;
    CShadowLabel* m_pCountdown = nullptr;
    CShadowLabel* m_pDate = nullptr;
    sg2d::SGSprite* m_pShine = nullptr;
    sg2d::SGSprite* m_pTimeBackground = nullptr;
    CShadowLabel* m_pHomeA = nullptr;
    CShadowLabel* m_pHomeB = nullptr;
    CShadowLabel* m_pAwayA = nullptr;
    CShadowLabel* m_pAwayB = nullptr;
    CShadowLabel* m_pPositionA = nullptr;
    CShadowLabel* m_pPositionAth = nullptr;
    CShadowLabel* m_pPositionB = nullptr;
    CShadowLabel* m_pPositionBth = nullptr;
    CShadowLabel* m_pNickA = nullptr;
    CShadowLabel* m_pNickB = nullptr;
    CShadowLabel* m_pNickA2 = nullptr;
    CShadowLabel* m_pNickB2 = nullptr;
    CProfileNode* m_pCrestA = nullptr;
    CProfileNode* m_pCrestB = nullptr;
    CProfileNode* m_pCrestA2 = nullptr;
    CProfileNode* m_pCrestB2 = nullptr;
    CShadowLabel* m_pDash = nullptr;
    CShadowLabel* m_pDashBack = nullptr;
    CShadowLabel* m_pHomeGoalsIda = nullptr;
    CShadowLabel* m_pAwayGoalsIda = nullptr;
    CShadowLabel* m_pOwnGoalsVuelta = nullptr;
    CShadowLabel* m_pRivalGoalsVuelta = nullptr;
    CShadowLabel* m_pAwayHour = nullptr;
    CShadowLabel* m_pAwayDate = nullptr;
    sg2d::SGNode* m_pAwayHourGroup = nullptr;
    sg2d::SGNode* m_pScoreGroup = nullptr;

    int m_nPlayerRow = -1;
    int m_nRivalRow = -1;
    int32_t m_nMatchTime = -1;
    CTickSwitch m_ticking{this};
    CLeagueMatchStart m_start;
    CScreenCommand m_play;
};
