/*
 * Describes a list row built from one duel report. The report is read during Init only: the row
 * keeps no pointer to it, just the widgets bound from the layout.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CDuelReportData;
class CProfileNode;
class CShadowLabel;

// One row of the duel report popup: the attacker's club against the player's, with the score coloured by the
// player's outcome.
class CDuelReportPopupSlot : public TTypedInit<CDuelReportPopupSlot, CBaseSGBSlot>
{
public:
    // The caller has to set the report: Init refuses a row whose report is still null.
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        // Presets the slot type to this class's layout name, so a caller has only the report to
        // fill in.
        TSlotInitInfo() { slotType = TLayoutClassName<CDuelReportPopupSlot>::kName; }
        // Owned by the duel book.
        const CDuelReportData* report = nullptr;
    };

    ~CDuelReportPopupSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Null for a name that is not in the row's label table.
    CShadowLabel* GetLabel(const char* szName) const;
    CProfileNode* GetAttackerCrest() const { return m_pAttackerCrest; }
    CProfileNode* GetOwnCrest() const { return m_pOwnCrest; }

private:
    // These pointers stay null until onAssignSGBMemberVariable binds them.
    CShadowLabel* m_pAttackerTeam = nullptr;
    CShadowLabel* m_pOwnTeam = nullptr;
    CShadowLabel* m_pAttackerGoals = nullptr;
    CShadowLabel* m_pOwnGoals = nullptr;
    CShadowLabel* m_pDash = nullptr;
    CShadowLabel* m_pAttackerNick = nullptr;
    CShadowLabel* m_pOwnNick = nullptr;
    CProfileNode* m_pAttackerCrest = nullptr;
    CProfileNode* m_pOwnCrest = nullptr;
};
