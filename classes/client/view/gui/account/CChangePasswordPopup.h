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

// The password change of an e-mail account: the address, the current password and the new one twice; the back end
// judges the current one. Done once the player read that it changed; failed when the player leaves.
class CChangePasswordPopup : public TResultPopup<CChangePasswordPopup, std::string>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }

    ~CChangePasswordPopup() override { CChangePasswordPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetEmailInput() const { return m_pEmail; }
    CSGBTextInput* GetCurrentInput() const { return m_pCurrent; }
    CSGBTextInput* GetPasswordInput() const { return m_passwords.GetPasswordInput(); }
    CSGBTextInput* GetRepeatInput() const { return m_passwords.GetRepeatInput(); }
    sg2d::SGLabelTTF* GetEmailCaption() const { return m_pEmailCaption; }

private:
    void OnChanged(bool bDone, const std::string& strEmail, const std::string& strPassword);
    // A device that logs in with this address keeps logging in after the change.
    static void KeepCredentials(const std::string& strEmail, const std::string& strPassword);

    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pEmailCaption = nullptr;
    CSGBTextInput* m_pEmail = nullptr;
    sg2d::SGLabelTTF* m_pCurrentLabel = nullptr;
    CSGBTextInput* m_pCurrent = nullptr;
    CNewPasswordFields m_passwords;
    sg2d::SGLabelTTF* m_pExplanation = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    sg2d::extension::SGControlButton* m_pBack = nullptr;
    CAccountMessage m_message;
    CScreenCommand m_awaited;
};
