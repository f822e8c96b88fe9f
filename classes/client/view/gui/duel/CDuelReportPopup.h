#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "sg2d/cocoa/SGRef.h"

#include <map>

class CCustomBMFontLabel;
class CCustomButton;
class CKeloLatentResult;
class CShadowLabel;
class CVList;

// The duels other players played against the player while away: one row per uncollected report, the sum of
// their rewards, and the button that collects them all.
class CDuelReportPopup : public CBaseSGBLayer
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // Pushed on the current city scene; null without one.
    static CDuelReportPopup* Show();

    ~CDuelReportPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const std::map<int, int>& GetTotals() const { return m_totals; }
    CVList* GetReportList() const { return m_pList; }
    CVList* GetRewardList() const { return m_pRewardList; }
    CCustomButton* GetAcceptButton() const { return m_pAccept; }
    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    bool IsCollecting() const { return m_collect.IsRunning(); }

private:
    void FillLists();
    void OnCollectDone(bool bDone, CKeloLatentResult* pResult);

    std::map<int, int> m_totals;
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CVList* m_pList = nullptr;
    CShadowLabel* m_pRewardsCaption = nullptr;
    CVList* m_pRewardList = nullptr;
    CCustomButton* m_pAccept = nullptr;
    // Under the wait popup (the screen stays touchable), with the error popup when it fails.
    CScreenCommand m_collect;
};
