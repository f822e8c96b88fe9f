#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CCustomButton;
class CShadowLabel;

// The legal row of the settings: two texts and the buttons that open the licence, the privacy policy and the
// terms of service through the terms service (nothing without one).
class CSettingsInfoSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CSettingsInfoSlot>::kName; }
    };

    ~CSettingsInfoSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnEula(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPrivacy(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnTerms(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetDescription() const { return m_pDescription; }
    CShadowLabel* GetInformation() const { return m_pInformation; }
    CCustomButton* GetEulaButton() const { return m_pEula; }
    CCustomButton* GetPrivacyButton() const { return m_pPrivacy; }
    CCustomButton* GetTermsButton() const { return m_pTerms; }

private:
    CShadowLabel* m_pDescription = nullptr;
    CShadowLabel* m_pInformation = nullptr;
    CCustomButton* m_pEula = nullptr;
    CCustomButton* m_pPrivacy = nullptr;
    CCustomButton* m_pTerms = nullptr;
};
