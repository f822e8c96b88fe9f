#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/league/LeaguePointsBar.h"

#include <cstdint>

class CCustomBMFontLabel;
class CLeagueDef;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The second step of a season's end: the season's points counted onto the league points bar, with the promotion
// or relegation shown when the count crosses a division's line; its button leaves the league, which grants what
// the count previewed.
class CFinishLeaguePointsPopup
    : public TTypedInit<CFinishLeaguePointsPopup, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>
{
public:
    // The pause before the count, and the count's pace and its step on a long frame.
    static constexpr float kLongFrame = 0.3f;
    static constexpr float kCountPace = 0.5f;
    static constexpr float kLongFrameStep = 0.15f;

    struct TFLPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int position = -1; // the final place from 0; -1 without a row in the league
    };
    using TInfo = TFLPInitInfo;

    // The popup pushed on the current city scene; null when it cannot be.
    static CFinishLeaguePointsPopup* Show(int nPosition);

    ~CFinishLeaguePointsPopup() override;

    [[nodiscard]] bool Init(const TFLPInitInfo& info);
    void update(float fDt) override;
    void onEnter() override;
    void onExit() override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int32_t GetMinimum() const { return m_range.minimum; }
    int32_t GetMaximum() const { return m_range.maximum; }
    int32_t GetShownPoints() const { return m_nShown; }
    int32_t GetReward() const { return m_nReward; }
    float GetProgress() const { return m_fProgress; }
    bool IsCounting() const { return m_bCounting; }
    bool IsDivisionChanged() const { return m_bDivisionChanged; }
    // The timeline of the division change shown ("ligaSubir", "ligaBajar"), empty before one.
    const char* GetChangeTimeline() const { return m_szChange; }
    float GetMarkerX() const;
    float GetRedWidth() const;
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;
    sg2d::extension::SGControlButton* GetAcceptButton() const { return m_pAccept; }

private:
    void SetupRange(const CLeagueDef* pDef);
    void PlaceMarker(int32_t nPoints);
    void SizeBars();
    void FillTexts();
    void SetDivisionIcons();
    void ShowChange(bool bPromotion);
    void OnExited(bool bDone);

    float m_fBarLeft = 0.0f;
    float m_fBarLength = 0.0f;
    float m_fProgress = 0.0f;
    LeaguePointsBar::TRange m_range;
    int32_t m_nShown = 0;
    int32_t m_nReward = 0;
    int32_t m_nInitial = 0;
    bool m_bCounting = false;
    bool m_bDivisionChanged = false;
    int m_nSound = -1;
    int m_nPosition = -1;
    const CLeagueDef* m_pDef = nullptr;
    const char* m_szChange = "";
    CScreenCommand m_exit;

    sg2d::SGNode* m_pTopNode = nullptr;
    sg2d::SGNode* m_pMiddleNode = nullptr;
    sg2d::SGNode* m_pLastNode = nullptr;
    sg2d::SGNode* m_icons[5] = {};
    LeaguePointsBar::TBarNodes m_bar;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pLeft = nullptr;
    CShadowLabel* m_pRight = nullptr;
    CShadowLabel* m_pLeft2 = nullptr;
    CShadowLabel* m_pRight2 = nullptr;
    CShadowLabel* m_pMinimumLabel = nullptr;
    CShadowLabel* m_pMaximumLabel = nullptr;
    CShadowLabel* m_pPointsLabel = nullptr;
    CShadowLabel* m_pCaption = nullptr;
    CShadowLabel* m_pMessage = nullptr;
    CShadowLabel* m_pDivision = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
};
