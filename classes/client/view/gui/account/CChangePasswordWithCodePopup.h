#pragma once

#include "classes/client/view/gui/account/CAccountMessage.h"
#include "classes/client/view/gui/account/CNewPasswordFields.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomButton;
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

// A new password for an e-mail account with the code mailed to it. Once the player read that it changed, the address
// and the new password become the credentials of the next login and the game restarts from the start-up. Done only
// after that message; failed when the player closes or cancels (cancel also forgets the pending confirmation).
class CChangePasswordWithCodePopup : public TResultPopup<CChangePasswordWithCodePopup, std::string>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string email;  // the address the code was mailed to
        bool slide = false; // slides in over the previous layer
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }

    ~CChangePasswordWithCodePopup() override { CChangePasswordWithCodePopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCancel(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    const std::string& GetEmail() const { return m_strEmail; }
    bool IsChanged() const { return m_bChanged; }
    CSGBTextInput* GetCodeInput() const { return m_pCode; }
    CSGBTextInput* GetPasswordInput() const { return m_passwords.GetPasswordInput(); }
    CSGBTextInput* GetRepeatInput() const { return m_passwords.GetRepeatInput(); }

private:
    void OnReset(bool bDone, int nError, const std::string& strPassword);
    void OnChangedRead(const std::string& strPassword);

    std::string m_strEmail;
    bool m_bSlide = false;
    bool m_bChanged = false;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pCodeLabel = nullptr;
    CSGBTextInput* m_pCode = nullptr;
    CNewPasswordFields m_passwords;
    sg2d::SGLabelTTF* m_pExplanation = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    CCustomButton* m_pCancel = nullptr;
    CAccountMessage m_message;
    CScreenCommand m_awaited;
};
