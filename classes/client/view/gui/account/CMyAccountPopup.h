/*
 * Declares a popup layer that shows a player's nick and account name and offers buttons to change
 * the nick or the password. The widgets are raw pointers that start null;
 * onAssignSGBMemberVariable and onResolveSGBSGControlSelector are the hooks through which a
 * layout's named nodes and button handlers reach the object. The layer holds its init info by
 * value, along with the one command it awaits.
 */
#pragma once

#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>

class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The player's account: the nick with its change, the account's name (its e-mail or login) with the password
// change.
class CMyAccountPopup : public CBaseSGBLayer
{
public:
    // Extends the layer's own init info, so it can travel through Init, which takes the base type
    // by reference. The defaults are empty texts and no slide.
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string accountName;
        std::string nick;
        bool slideIn = false;
    };

    // Release can already have run before the object is destroyed, so it has to bear a second
    // call.
    ~CMyAccountPopup() override { CMyAccountPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // These handlers have the sender and event of a control callback; the default arguments let
    // code call them directly, without a button.
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBack(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnChangeNick(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // Its button stays hidden: the address is not changed here.
    void OnChangeEmail(sg2d::SGObject* = nullptr, unsigned int = 0) {}
    void OnChangePassword(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetNickLabel() const { return m_pNick; }
    CShadowLabel* GetAccountLabel() const { return m_pAccount; }
    sg2d::extension::SGControlButton* GetChangeEmailButton() const { return m_pChangeEmail; }

private:
    TPopupInitInfo m_info;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pNickCaption = nullptr;
    CShadowLabel* m_pNick = nullptr;
    sg2d::extension::SGControlButton* m_pChangeNick = nullptr;
    CShadowLabel* m_pAccountCaption = nullptr;
    CShadowLabel* m_pAccount = nullptr;
    sg2d::extension::SGControlButton* m_pChangeEmail = nullptr;
    sg2d::extension::SGControlButton* m_pChangePassword = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pBack = nullptr;
    CScreenCommand m_awaited;
};
