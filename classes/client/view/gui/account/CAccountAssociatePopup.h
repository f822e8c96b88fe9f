#pragma once

#include "classes/client/view/gui/widgets/TResultPopup.h"

class CSGBTextInput;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
}
namespace sg2d::extension
{
class SGControlButton;
}

// Logging in on this device with an account that has an e-mail and a password: the pair becomes the credentials of
// the next login and the game restarts from the start-up, which logs in with them. Done with true once the restart
// began, with false when the player closed the popup.
class CAccountAssociatePopup : public TResultPopup<CAccountAssociatePopup, bool>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // A second Show while the answer is pending gets the shared failed result and opens nothing.
    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }

    ~CAccountAssociatePopup() override { CAccountAssociatePopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnRemember(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetEmailInput() const { return m_pEmail; }
    CSGBTextInput* GetPasswordInput() const { return m_pPassword; }
    sg2d::SGLabelTTF* GetEmailCaption() const { return m_pEmailCaption; }

private:
    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pEmailCaption = nullptr;
    CSGBTextInput* m_pEmail = nullptr;
    sg2d::SGLabelTTF* m_pPasswordCaption = nullptr;
    CSGBTextInput* m_pPassword = nullptr;
    sg2d::extension::SGControlButton* m_pRemember = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
};
