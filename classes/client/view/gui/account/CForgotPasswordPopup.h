#pragma once

#include "classes/client/view/gui/account/CAccountMessage.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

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

// The start of a forgotten password's reset: a code is mailed to the account's address; once the player read that
// it was sent, the code popup takes the code and the new password. The whole chain closes when the password
// changed; leaving the code popup closes this one with it.
class CForgotPasswordPopup : public TResultPopup<CForgotPasswordPopup, bool>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string email; // the address typed by the opener; the field starts with the default text
    };

    // One at a time: a Show while one is open opens nothing.
    static void Show(const TPopupInitInfo& info) { (void)ShowPopup(info); }

    ~CForgotPasswordPopup() override { CForgotPasswordPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBack(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetEmailInput() const { return m_pEmail; }
    sg2d::SGLabelTTF* GetEmailCaption() const { return m_pEmailCaption; }

    // The mail template for the player's age state.
    static std::string MailTemplate();

private:
    void OnCodeSent(bool bDone);
    void OpenCodePopup();
    void OnCodePopupClosed(bool bDone);

    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pDescription = nullptr;
    sg2d::SGLabelTTF* m_pEmailCaption = nullptr;
    CSGBTextInput* m_pEmail = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    sg2d::extension::SGControlButton* m_pBack = nullptr;
    CAccountMessage m_message;
    CScreenCommand m_awaited;
    CScreenCommand m_codePopup;
};
