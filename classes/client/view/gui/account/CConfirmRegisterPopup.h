#pragma once

#include "classes/client/view/gui/account/CAccountMessage.h"
#include "classes/client/view/gui/account/CNewPasswordFields.h"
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

// The second half of registering an e-mail account: the mailed code and a new password twice. On success the
// account gets its e-mail, the registration gift is given once and, for a player who never changed the nick, the
// nick change is offered. Answers true once registered or closed; false when the player asks for the code again.
class CConfirmRegisterPopup : public TResultPopup<CConfirmRegisterPopup, bool>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string email;
        bool noCommercial = false;
        bool reopenCreate = false; // another e-mail and a new code open the create popup again
        bool slideBoth = false;
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }

    ~CConfirmRegisterPopup() override { CConfirmRegisterPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnAnotherEmail(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnResendCode(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetCodeInput() const { return m_pCode; }
    CSGBTextInput* GetPasswordInput() const { return m_passwords.GetPasswordInput(); }
    CSGBTextInput* GetRepeatInput() const { return m_passwords.GetRepeatInput(); }
    const TPopupInitInfo& GetInfo() const { return m_info; }
    bool IsValidated() const { return m_bValidated; }

protected:
    // The close to the first layer that follows this popup's own answer must not fail it first.
    bool FailsAtPopBegin() override { return false; }

private:
    void OnEmailAuthSet(bool bDone, CKeloLatentResult* pResult);
    // Keeps the confirmed address and writes the user; null when it cannot.
    CKeloLatentResult* WriteUser();
    void OnUserChanged(bool bDone);
    // The registration gift's command; null when it is refused.
    CKeloLatentResult* GiveCreationGems();
    void OnCreationGemsGiven(bool bDone);
    void OnValidationRead();
    void ShowChangeNick();
    // Answers true and closes every popup above the scene's first layer.
    void Finish();
    void ClearPending();
    void ReopenCreate();

    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pCodeLabel = nullptr;
    CSGBTextInput* m_pCode = nullptr;
    CShadowLabel* m_pLabel02 = nullptr;
    CShadowLabel* m_pLabel03 = nullptr;
    CNewPasswordFields m_passwords;
    sg2d::SGLabelTTF* m_pExplanation = nullptr;
    sg2d::extension::SGControlButton* m_pAnotherEmail = nullptr;
    sg2d::extension::SGControlButton* m_pResend = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    TPopupInitInfo m_info;
    bool m_bValidated = false;
    CAccountMessage m_message;
    CScreenCommand m_awaited;
};
