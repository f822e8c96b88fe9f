/*
 * Fills the guest account offer and leads to the creation or association popup, or away from the
 * offer. It has no result of its own: the results of the popups it opens are dropped, so it does
 * not react to how they end. Init() keeps a copy of the info because GetLayerInfo() needs the
 * slide-in choice later.
 */
#include "classes/client/view/gui/account/CAccountManagePopup.h"

#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSettings.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

bool CAccountManagePopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    using AccountPopups::Localize;
    // Copied only after the base class accepted the info; until then m_info holds its default,
    // which slides in.
    m_info = popupInfo;
    setTouchPriority(3);
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_MNGACCOUNT_TITLE##"));
    if (m_pHeader != nullptr)
        m_pHeader->setString(Localize("##IDS_MNGACCOUNT_HEADER##").c_str());
    WidgetBinding::SetText(m_pBenefitsHeader, Localize("##IDS_MNGACCOUNT_BENEFITSHEADER##"));
    // The setting falls back to 50. The cast drops any fraction, so a value of 75.5 would be shown
    // as "75", and the same text fills both the benefits and the gift label.
    const std::string strGift =
        std::to_string(static_cast<int>(IGameSettings::Get().GetNumber("accountCreationGems", 50)));
    IGameLocalization& texts = IGameLocalization::Get();
    if (m_pBenefits != nullptr)
        m_pBenefits->setString(texts.LocalizeParam("##IDS_MNGACCOUNT_BENEFITS##", strGift).c_str());
    WidgetBinding::SetText(m_pGift, texts.LocalizeParam("##IDS_PREMIUM_REGISTER_GIFT##", strGift));
    // The handlers are passed straight to the buttons here, so this class needs no
    // onResolveSGBSGControlSelector() of its own, and a new button must be given its selector in
    // this place.
    CCustomButton::Setup(m_pCreate, "##IDS_MNGACCOUNT_CREATE##", true,
                         sgcontrol_selector(CAccountManagePopup::OnCreate), this);
    CCustomButton::Setup(m_pHaveAccount, "##IDS_MNGACCOUNT_IALREADYHAVE##", true,
                         sgcontrol_selector(CAccountManagePopup::OnHaveAccount), this);
    CCustomButton::Setup(m_pContinue, "##IDS_MNGACCOUNT_CONTINUEASGUEST##", true,
                         sgcontrol_selector(CAccountManagePopup::OnContinue), this);
    CCustomButton::Setup(m_pBack, "", false, sgcontrol_selector(CAccountManagePopup::OnBack), this);
    return true;
}

CSceneLayer::TLayerInfo CAccountManagePopup::GetLayerInfo()
{
    return AccountPopups::SlideInLayerInfo(m_info.slideIn);
}

bool CAccountManagePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // A name missing from this table leaves its member null. The two plain labels are tested for
    // null in Init() before they are used.
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"header_lbl", Slot(m_pHeader)},
                                {"benefits_header_lbl", Slot(m_pBenefitsHeader)},
                                {"benefits_lbl", Slot(m_pBenefits)},
                                {"descuentoLbl", Slot(m_pGift)},
                                {"crearCuentaButton", Slot(m_pCreate)},
                                {"yaTengoCuentaButton", Slot(m_pHaveAccount)},
                                {"continuarButton", Slot(m_pContinue)},
                                {"atrasButton", Slot(m_pBack)}});
}

// This popup does not close itself here, so the offer is still in the scene beneath the creation
// popup.
void CAccountManagePopup::OnCreate(sg2d::SGObject*, unsigned int)
{
    (void)CAccountCreatePopup::Show(CAccountCreatePopup::TPopupInitInfo());
}

void CAccountManagePopup::OnHaveAccount(sg2d::SGObject*, unsigned int)
{
    (void)CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo());
}

void CAccountManagePopup::OnContinue(sg2d::SGObject*, unsigned int)
{
    // Removes whichever layer is on top, which is this popup only as long as nothing lies above
    // it. Without a current game scene the press does nothing.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopTopLayer();
}

void CAccountManagePopup::OnBack(sg2d::SGObject*, unsigned int)
{
    // Unlike OnContinue(), names this very layer, so a layer above it is not taken by mistake.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}
