#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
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

// The developers' login screen, built into developer builds only: the start-up shows it in place of its login when
// the stored "alwaysLoginPopup" is set. It answers the credentials to log in with (an internal id and token, an
// e-mail and password, or an internal-2 id; an empty id makes a new guest), or fails (-1) for an empty e-mail and
// after a user's link to its game was reset. Its texts are the developers' own, not text keys.
class CDebugLoginPopup : public TResultPopup<CDebugLoginPopup, KeloServer::CKeloServer::SLoginCredentials>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string internalId;
        std::string internalToken;
        std::string email;
        std::string password;
        std::string internal2Id;
    };

    // The fields of the credentials' own type filled, the others empty.
    static TPopupInitInfo InfoFor(const KeloServer::CKeloServer::SLoginCredentials& credentials);
    // A Show while the answer is pending gets the shared failed result and opens nothing.
    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }

    ~CDebugLoginPopup() override { CDebugLoginPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override { return TLayerInfo(); }
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnLoginInternal(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnLoginInternal2(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnLoginEmail(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnReset(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetTitle() const { return m_pTitle; }
    CSGBTextInput* GetIdInput() const { return m_pId; }
    CSGBTextInput* GetTokenInput() const { return m_pToken; }
    CSGBTextInput* GetEmailInput() const { return m_pEmail; }
    CSGBTextInput* GetPasswordInput() const { return m_pPassword; }
    CSGBTextInput* GetInternal2Input() const { return m_pInternal2; }
    sg2d::extension::SGControlButton* GetLoginButton() const { return m_pLogin; }
    sg2d::extension::SGControlButton* GetInternal2Button() const { return m_pInternal2Login; }
    sg2d::extension::SGControlButton* GetResetButton() const { return m_pReset; }
    // Whether a question or a request of the popup is under way (the buttons wait for it).
    bool IsBusy() const;

private:
    using TCredentials = KeloServer::CKeloServer::SLoginCredentials;

    // Asks before the login makes a new guest in place of the user another field names; goes on after an accept.
    void LoginAfterGuestCheck(const std::string& strOwnId, const TCredentials& credentials);
    void Finish(const TCredentials& credentials, bool bDone);
    // The reset's credentials: the first filled login of e-mail, internal, internal-2; false when none is.
    bool ResetCredentials(TCredentials& credentials);
    void OnResetLoggedIn(bool bDone, CKeloLatentResult* pResult);
    void OnResetUserRead(bool bDone);

    CShadowLabel* m_pTitle = nullptr;
    sg2d::SGLabelTTF* m_pIdCaption = nullptr;
    CSGBTextInput* m_pId = nullptr;
    sg2d::SGLabelTTF* m_pTokenCaption = nullptr;
    CSGBTextInput* m_pToken = nullptr;
    sg2d::extension::SGControlButton* m_pLogin = nullptr;
    sg2d::SGLabelTTF* m_pEmailCaption = nullptr;
    CSGBTextInput* m_pEmail = nullptr;
    sg2d::SGLabelTTF* m_pPasswordCaption = nullptr;
    CSGBTextInput* m_pPassword = nullptr;
    sg2d::extension::SGControlButton* m_pEmailLogin = nullptr;
    sg2d::SGLabelTTF* m_pInternal2Caption = nullptr;
    CSGBTextInput* m_pInternal2 = nullptr;
    sg2d::extension::SGControlButton* m_pInternal2Login = nullptr;
    sg2d::extension::SGControlButton* m_pReset = nullptr;
    CScreenCommand m_question;
    CScreenCommand m_request;
};
