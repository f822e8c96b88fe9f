#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "sg2d/cocoa/SGRef.h"

class CCustomButton;
class CItemsButton;
class CLeagueDayPlaySlot;
class CShadowLabel;

// The league's match-hour popup: explains the change of the match hour and offers to play the match now for one
// hour-change item. It checks the item and the tickets and hands back to the league day row that opened it.
class CSelectMatchHour : public TTypedInit<CSelectMatchHour, CBaseSGBLayer, EOtherInfo::kBaseInitForOthers>
{
public:
    static constexpr int kHourChangeItem = 136;

    struct TSHInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Held by the popup while it is open.
        CLeagueDayPlaySlot* opener = nullptr;
        // The match's place in the league's schedule table.
        int day = 0;
        int match = 0;
    };
    using TInfo = TSHInitInfo;

    static CSelectMatchHour* Show(const TSHInitInfo& info);

    CSelectMatchHour();
    ~CSelectMatchHour() override;

    [[nodiscard]] virtual bool Init(const TSHInitInfo& info);
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPlayNow(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CLeagueDayPlaySlot* GetOpener() const { return m_pOpener.get(); }
    CItemsButton* GetPlayNowButton() const { return m_pPlayNow; }
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }

private:
    void Leave(bool bPlayNow);
    void OnClosed();
    void OnLeftToPlay();
    void Close();
    void ForgetOpener();

    CItemsButton* m_pPlayNow = nullptr;
    CCustomButton* m_pClose = nullptr;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::SGRef<CLeagueDayPlaySlot> m_pOpener;
    int m_nDay = 0;
    int m_nMatch = 0;
    bool m_bLeaving = false;
    CScreenCommand m_warning;
};
