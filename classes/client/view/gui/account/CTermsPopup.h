/*
 * Declares the popup that gates account creation behind a check box, with its bound widgets and
 * the listener that ties that box to the accept button.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCheckBox;
class CCustomButton;
class CShadowLabel;
class CVList;

// The terms before an e-mail account: accept works once the terms are ticked as read, and hands the create popup
// the player's choice about commercial messages.
class CTermsPopup : public CBaseSGBLayer
{
public:
    // Release runs while the listener and the widget pointers still exist, as members are
    // destroyed only after the destructor's body.
    ~CTermsPopup() override { CTermsPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // Public so that the listener's callback, or other code, can hand it a box; the button follows
    // that box's state.
    void OnTermsCheckChanged(CCheckBox* pCheck);

    CCustomButton* GetAcceptButton() const { return m_pAccept; }
    CCheckBox* GetTermsCheck() const { return m_pTermsCheck; }
    CCheckBox* GetInfoCheck() const { return m_pInfoCheck; }

private:
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pInfoLabel = nullptr;
    CShadowLabel* m_pTermsLabel = nullptr;
    CVList* m_pList = nullptr;
    CCustomButton* m_pClose = nullptr;
    CCustomButton* m_pAccept = nullptr;
    CCheckBox* m_pInfoCheck = nullptr;
    CCheckBox* m_pTermsCheck = nullptr;
    // Connected at the end of Init and cut in Release, so its connection lasts no longer than the
    // popup is in use.
    TEventListener<CCheckBox*> m_termsListener;
};
