#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomBMFontLabel;
class CCustomButton;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The image popup: one button, or accept and cancel answering through a plain callback; a close button answers
// false. Its result fails when a popup is released without an answer, and every popup of the class that closes
// fires the closed event.
class CBasicPopupImage : public TResultPopup<CBasicPopupImage>
{
public:
    using TAnswerCallback = void (*)(bool);

    struct TBPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        std::string text;
        std::string buttonText;
        std::string acceptText;
        std::string cancelText;
        TAnswerCallback callback = nullptr;
        bool twoButtons = false;
    };

    static TResult* Show(const TBPInitInfo& info) { return ShowPopup(info); }
    // Fired (argument 0) whenever a shown popup of the class closes; the game service's closed event.
    static TEvent<int>& OnClosed();

    ~CBasicPopupImage() override { CBasicPopupImage::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnTwoButtonAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnCancel(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    void SetModal(bool bModal) { m_bModal = bModal; }
    CCustomButton* GetButton() const { return m_pButton; }
    sg2d::SGNode* GetButtonsNode() const { return m_pButtonsNode; }

protected:
    bool FailsAtPopBegin() override { return false; }

private:
    void CallBack(bool bAnswer);

    CCustomBMFontLabel* m_pTitle = nullptr;
    CCustomButton* m_pButton = nullptr;
    sg2d::extension::SGControlButton* m_pCloseButton = nullptr;
    CShadowLabel* m_pText = nullptr;
    sg2d::SGNode* m_pNodeToAnim = nullptr;
    sg2d::SGNode* m_pButtonsNode = nullptr;
    CCustomButton* m_pAccept = nullptr;
    CCustomButton* m_pCancel = nullptr;
    TAnswerCallback m_callback = nullptr;
    bool m_bModal = false;
};
