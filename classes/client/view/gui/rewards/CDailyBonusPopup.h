#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>
#include <string>
#include <vector>

class CCustomButton;
class CShadowLabel;
class CVList;

namespace sg2d
{
class SGSprite;
}

// Once a day: the five days of the bonus calendar's block with today marked, the fifth day's prize, and what
// today's bonus gives. Accepting gives the bonus and leads to the briefcase game in the popup's place.
class CDailyBonusPopup : public CBaseSGBLayer
{
public:
    static constexpr int kDays = 5;
    // The last day the popup shows as it is (a run of days in a record beyond it shows this day): the calendar's
    // day numbers stay far within an int.
    static constexpr int kMaxDay = 100000;

    struct TDBUPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Today's bonus day, from 0: the player record's run of days.
        int day = 0;
    };

    ~CDailyBonusPopup() override;

    // A script's way in ("FRAME open CDailyBonusPopup [DAY]"): empty when the screen was opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void FillRewards();
    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetDay() const { return m_nDay; }
    CVList* GetList() const { return m_pList; }
    CShadowLabel* GetDayCaption(int nIndex) const { return m_dayCaptions[static_cast<size_t>(nIndex)]; }
    sg2d::SGNode* GetDayMarker(int nIndex) const { return m_dayMarkers[static_cast<size_t>(nIndex)]; }
    CShadowLabel* GetPrizeName() const { return m_pPrize; }
    sg2d::SGNode* GetPrizeIcons() const { return m_pIconContainer; }
    sg2d::SGSprite* GetGlow() const { return m_pGlow; }
    CCustomButton* GetAcceptButton() const { return m_pAccept; }

private:
    int m_nDay = 0;
    // Accepted once: the bonus given and the game pushed.
    bool m_bAccepted = false;
    CVList* m_pList = nullptr;
    CShadowLabel* m_pBubble = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pTitle2 = nullptr;
    CShadowLabel* m_pPrize = nullptr;
    std::array<CShadowLabel*, kDays> m_dayCaptions{};
    std::array<sg2d::SGNode*, kDays> m_dayMarkers{};
    sg2d::SGNode* m_pIconContainer = nullptr;
    sg2d::SGSprite* m_pGlow = nullptr;
    sg2d::SGSprite* m_pLines = nullptr;
    CCustomButton* m_pAccept = nullptr;
};
