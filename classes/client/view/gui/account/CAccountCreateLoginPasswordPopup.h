#pragma once

#include "classes/client/view/gui/account/CNewPasswordFields.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>
#include <vector>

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

// A login name and a password for the account, in place of the device's internal token: the back end takes them
// as the user's internal authentication and the device logs in with them from then on. Done when they were set.
class CAccountCreateLoginPasswordPopup : public TResultPopup<CAccountCreateLoginPasswordPopup, bool>
{
public:
    static TResult* Show() { return ShowPopup(CBaseSGBLayer::TSGBInitInfo()); }
    // No screen opens it: the script's FRAME open does.
    static std::string OpenFromScript(const std::vector<std::string>& args);

    ~CAccountCreateLoginPasswordPopup() override { CAccountCreateLoginPasswordPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetLoginInput() const { return m_pLogin; }
    CSGBTextInput* GetPasswordInput() const { return m_passwords.GetPasswordInput(); }
    CSGBTextInput* GetRepeatInput() const { return m_passwords.GetRepeatInput(); }

private:
    void OnChanged(bool bDone, const std::string& strLogin, const std::string& strPassword);

    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pLoginLabel = nullptr;
    CSGBTextInput* m_pLogin = nullptr;
    CNewPasswordFields m_passwords;
    sg2d::SGLabelTTF* m_pExplanation = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    CScreenCommand m_awaited;
};
