#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/account/CAccountMessage.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomLabelTTF;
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

// The first half of registering an e-mail account: the address is checked, a code is mailed to it and the
// registration is remembered as pending on the device; once the player read that the code was sent, the
// confirmation popup takes the code and the password. Done when that registration succeeded; failed when this popup
// is closed, the user record cannot be written or the confirmation fails.
class CAccountCreatePopup : public TResultPopup<CAccountCreatePopup, bool>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool noCommercial = false;
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }
    // The mail template for the player's age state.
    static std::string MailTemplate();

    ~CAccountCreatePopup() override { CAccountCreatePopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPrivacy(CShadowLabel* pLabel);

    CSGBTextInput* GetEmailInput() const { return m_pEmail; }
    sg2d::SGLabelTTF* GetEmailCaption() const { return m_pEmailCaption; }
    CShadowLabel* GetMessageLabel() const { return m_pMessage; }
    CCustomLabelTTF* GetAdvice() const { return m_pAdvice; }
    bool IsNoCommercial() const { return m_bNoCommercial; }

protected:
    // Another popup's close to the first layer after this one's answer must not fail it first.
    bool FailsAtPopBegin() override { return false; }

private:
    void OnCodeSent(bool bDone, CKeloLatentResult* pResult);
    // Keeps the pending registration and writes the user; null when it cannot.
    CKeloLatentResult* WriteUser();
    void OnUserWritten(bool bDone, CKeloLatentResult* pResult);
    void OnCodeSentRead();
    void OnConfirmed(bool bDone, CKeloLatentResult* pResult);

    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pEmailCaption = nullptr;
    CSGBTextInput* m_pEmail = nullptr;
    CShadowLabel* m_pMessage = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    CCustomLabelTTF* m_pAdvice = nullptr;
    bool m_bNoCommercial = false;
    TEventListener<CShadowLabel*> m_privacyListener;
    CAccountMessage m_message;
    CScreenCommand m_awaited;
};
