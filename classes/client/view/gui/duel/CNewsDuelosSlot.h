#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

class CCustomBMFontLabel;
class CShadowLabel;

// A fixed row of an information list that presents the duel competition; a list whose layout names it makes it.
class CNewsDuelosSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kName = "popupInfoSlotDuelos";

    ~CNewsDuelosSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    const char* GetSGBFile() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CCustomBMFontLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }

private:
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
};
