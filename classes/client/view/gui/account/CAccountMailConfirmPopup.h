#pragma once

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

class CShadowLabel;
class CVList;

namespace sg2d::extension
{
class SGControlButton;
}

// Tells the player at start-up that the account's e-mail is no longer registered and offers to register one again
// in the account creation popup. Done when that registration succeeded; failed when either popup is closed. The
// credentials carried by the answer are never set.
class CAccountMailConfirmPopup
    : public TResultPopup<CAccountMailConfirmPopup, KeloServer::CKeloServer::SLoginCredentials>
{
public:
    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }

    ~CAccountMailConfirmPopup() override { CAccountMailConfirmPopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CShadowLabel* GetTitle() const { return m_pTitle; }
    CVList* GetList() const { return m_pList; }

protected:
    // The registration's own popups close the chain above the start-up's first layer: that pop must not answer.
    bool FailsAtPopBegin() override { return false; }

private:
    void OnRegistered(bool bDone);

    CShadowLabel* m_pTitle = nullptr;
    CVList* m_pList = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    CScreenCommand m_create;
};
