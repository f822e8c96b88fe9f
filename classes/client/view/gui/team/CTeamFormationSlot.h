#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/team/CTeamChoiceSlot.h"

class CFormationDef;
class CMiniFieldComp;

// A row of the formation list: the formation's name and its places on a mini pitch, marked when the squad plays it.
class CTeamFormationSlot : public CTeamChoiceSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CTeamFormationSlot>::kName; }
        const CFormationDef* pFormation = nullptr;
        std::string strEventKey;
    };

    ~CTeamFormationSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    const CFormationDef* GetFormation() const { return m_pFormation; }
    CMiniFieldComp* GetMiniField() const { return m_pMiniField; }

protected:
    CKeloLatentResult* IssueChange() override;

private:
    const CFormationDef* m_pFormation = nullptr;
    CMiniFieldComp* m_pMiniField = nullptr;
};
