/*
 * Fills one settings row with two localized texts and three buttons that each hand over to the
 * terms service. The layout's nodes reach the member pointers by name through
 * onAssignSGBMemberVariable, and Init expects them there once the base Init has succeeded. The row
 * keeps no state of its own beyond those pointers, so the handlers look the service up again on
 * every tap.
 */
#include "classes/client/view/gui/settings/CSettingsInfoSlot.h"

#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

CSettingsInfoSlot::~CSettingsInfoSlot()
{
    // The qualified name is resolved at compile time, to the Release inherited from the base, as
    // this class declares none.
    CSettingsInfoSlot::Release();
}

bool CSettingsInfoSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // The result is the row's state, not the base's answer: if the base refuses a row that is
    // already initialised, this still returns true and leaves texts and buttons as they are.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pDescription, IGameLocalization::Get().Localize("##IDS_COND_LABEL_DESC##"));
    WidgetBinding::SetText(m_pInformation, IGameLocalization::Get().Localize("##IDS_COND_LABEL_INFO##"));
    CCustomButton::Setup(m_pEula, "##IDS_COND_BUTTON_EULA##", true, sgcontrol_selector(CSettingsInfoSlot::OnEula),
                         this);
    CCustomButton::Setup(m_pPrivacy, "##IDS_COND_BUTTON_PRIVACY##", true,
                         sgcontrol_selector(CSettingsInfoSlot::OnPrivacy), this);
    CCustomButton::Setup(m_pTerms, "##IDS_COND_BUTTON_TERMS##", true, sgcontrol_selector(CSettingsInfoSlot::OnTerms),
                         this);
    return true;
}

bool CSettingsInfoSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"descripcion", Slot(m_pDescription)},
                                {"descripcioninf", Slot(m_pInformation)},
                                {"eulabtn", Slot(m_pEula)},
                                {"privacybtn", Slot(m_pPrivacy)},
                                {"terminosbtn", Slot(m_pTerms)}});
}

void CSettingsInfoSlot::OnEula(sg2d::SGObject*, unsigned int)
{
    if (CTerms* pTerms = CTerms::GetInstance())
        pTerms->OpenEula();
}

void CSettingsInfoSlot::OnPrivacy(sg2d::SGObject*, unsigned int)
{
    if (CTerms* pTerms = CTerms::GetInstance())
        pTerms->OpenPrivacyPolicy();
}

void CSettingsInfoSlot::OnTerms(sg2d::SGObject*, unsigned int)
{
    if (CTerms* pTerms = CTerms::GetInstance())
        pTerms->OpenTermsOfService();
}
