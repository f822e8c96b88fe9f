/*
 * Declares a question popup whose latent result, returned by Show, carries true for accept and
 * false for cancel. The caller fills the info, Show hands it to the shared popup base, and the
 * button handlers answer later.
 */
#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomButton;
class CShadowLabel;

// The accept-or-cancel question: answers true or false, and removes itself once it is on top.
class CConfirmationPopup : public TResultPopup<CConfirmationPopup>
{
public:
    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string text;
        std::string acceptText; // text keys; empty: "##IDS_BT_ACCEPT##" and "##IDS_BT_CANCEL##"
        std::string cancelText;
    };

    static TResult* Show(const TBPInitInfo& info) { return ShowPopup(info); }

    // Names the class outright because a virtual call made in a destructor goes no further down
    // than this class anyway.
    ~CConfirmationPopup() override { CConfirmationPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The defaults let code answer the popup without a control or an event, just as a tap would.
    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCancel(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // Null when the layout has no node of that name, so callers need to check.
    CShadowLabel* GetTitle() const { return m_pTitle; }
    CShadowLabel* GetText() const { return m_pText; }
    CCustomButton* GetAcceptButton() const { return m_pAccept; }
    CCustomButton* GetCancelButton() const { return m_pCancel; }

private:
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pText = nullptr;
    CCustomButton* m_pAccept = nullptr;
    CCustomButton* m_pCancel = nullptr;
};
