#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <cstdint>

class CBarGraph;
class CCustomButton;
class CDuel;
class CDuelReportData;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// The detail of a duel report: both teams' line strength, formation and strategy with the strategy advantage, the
// first two rewards the report brings, the attacker's shield and the revenge button, which prepares a duel against
// the attacker and opens its pre-match screen.
class CDuelReportSlotInfo : public TTypedInit<CDuelReportSlotInfo, CBaseSGBSlot>
{
public:
    struct TDRSIInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TDRSIInitInfo() { slotType = TLayoutClassName<CDuelReportSlotInfo>::kName; }
        int32_t shieldEnd = 0;
        // Owned by the duel book.
        CDuelReportData* report = nullptr;
    };

    ~CDuelReportSlotInfo() override;

    [[nodiscard]] bool Init(const TDRSIInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnRevengePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnRevengeReady(bool bDone, CDuel* pDuel);

    int32_t GetShieldEnd() const { return m_nShieldEnd; }
    bool IsLoading() const { return m_revenge.IsRunning(); }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;
    CCustomButton* GetRevengeButton() const { return m_pRevenge; }
    CBarGraph* GetBar(bool bAttacker) const { return bAttacker ? m_pRivalBars : m_pOwnBars; }

private:
    void FillRewards();
    void FillBars();
    void ShowStrategyAdvantage(int nAttackerType, int nOwnType);
    static void LogRevengeFailed();

    CShadowLabel* m_pWinCaption = nullptr;
    CShadowLabel* m_pDrawCaption = nullptr;
    CShadowLabel* m_pLoseCaption = nullptr;
    CShadowLabel* m_pWinValue = nullptr;
    CShadowLabel* m_pDrawValue = nullptr;
    CShadowLabel* m_pLoseValue = nullptr;
    sg2d::SGLabelTTF* m_pVs = nullptr;
    CShadowLabel* m_pRivalCaption = nullptr;
    CShadowLabel* m_pRivalFormation = nullptr;
    CShadowLabel* m_pRivalStrategy = nullptr;
    sg2d::SGSprite* m_pRivalStar = nullptr;
    CBarGraph* m_pRivalBars = nullptr;
    CShadowLabel* m_pOwnCaption = nullptr;
    CShadowLabel* m_pOwnFormation = nullptr;
    CShadowLabel* m_pOwnStrategy = nullptr;
    sg2d::SGSprite* m_pOwnStar = nullptr;
    CBarGraph* m_pOwnBars = nullptr;
    CShadowLabel* m_pRewardCaption = nullptr;
    sg2d::SGNode* m_pIcons[2] = {nullptr, nullptr};
    CShadowLabel* m_pRewardTexts[2] = {nullptr, nullptr};
    sg2d::SGNode* m_pShieldNode = nullptr;
    CShadowLabel* m_pShieldLabel = nullptr;
    CCustomButton* m_pRevenge = nullptr;
    CDuelReportData* m_pReport = nullptr;
    int32_t m_nShieldEnd = 0;
    // The rival's profile, then the revenge duel set up, under the loading popup.
    CScreenCommand m_revenge;
};
