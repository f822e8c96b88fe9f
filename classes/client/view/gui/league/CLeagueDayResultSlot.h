#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CProfileNode;
class CShadowLabel;

namespace sg2d
{
class SGLayerGradient;
}

// One match of a matchday: both clubs with their managers' nicks and half crests, and the score once played,
// else the local start hour and date. The player's own match is marked and shows the player's current name,
// nick and crest.
class CLeagueDayResultSlot : public TTypedInit<CLeagueDayResultSlot, CBaseSGBSlot>
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueDayResultSlot>::kName; }
        TLSInitInfo(int nHome, int nAway) : homeRow(nHome), awayRow(nAway)
        {
            slotType = TLayoutClassName<CLeagueDayResultSlot>::kName;
        }
        int homeRow = -1;
        int awayRow = -1;
    };

    ~CLeagueDayResultSlot() override;

    [[nodiscard]] bool Init(const TLSInitInfo& info);
    void Release() override;
    void Refresh() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    int GetHomeRow() const { return m_nHomeRow; }
    int GetAwayRow() const { return m_nAwayRow; }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetHourNode() const { return m_pHourNode; }
    sg2d::SGNode* GetOwnMatchShape() const;
    CProfileNode* GetCrest(bool bHome) const { return bHome ? m_pHomeCrest : m_pAwayCrest; }

private:
    void FillSide(int nRow, CShadowLabel* pName, CShadowLabel* pNick, CProfileNode* pCrest);
    void FillResult();

    CShadowLabel* m_pHomeName = nullptr;
    CShadowLabel* m_pAwayName = nullptr;
    CShadowLabel* m_pHomeGoals = nullptr;
    CShadowLabel* m_pAwayGoals = nullptr;
    CShadowLabel* m_pDash = nullptr;
    CShadowLabel* m_pHour = nullptr;
    CShadowLabel* m_pDate = nullptr;
    CShadowLabel* m_pHomeNick = nullptr;
    CShadowLabel* m_pAwayNick = nullptr;
    CProfileNode* m_pHomeCrest = nullptr;
    CProfileNode* m_pAwayCrest = nullptr;
    sg2d::SGNode* m_pHourNode = nullptr;
    sg2d::SGLayerGradient* m_pOwnShape = nullptr;
    int m_nHomeRow = -1;
    int m_nAwayRow = -1;
};
