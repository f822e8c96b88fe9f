/*
 * Takes the present nick and the text keys from the caller and hands a nick back through the
 * result that Show returns. The widget pointers start null and are filled by name in
 * onAssignSGBMemberVariable, so a name that is never bound leaves its pointer null and the getters
 * return that as it is. The handlers have default arguments and can be called without a control
 * event.
 */
#pragma once

#include "classes/client/view/gui/account/CAccountMessage.h"
#include "classes/client/view/gui/framework/CAwaitedCommand.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <string>

class CCustomLabelTTF;
class CPremiumButton;
class CSGBTextInput;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The nick change: the first is free, later ones cost gems. The new nick is saved to the server at once; the answer
// is the nick shown when the popup closes (the old one when nothing was changed).
class CChangePopup : public TResultPopup<CChangePopup, std::string>
{
public:
    // A length in bytes, so a character outside ASCII counts more than once in UTF-8.
    static constexpr size_t kMinNickBytes = 3;

    struct TPopupInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Fills the input field at the start and is the answer when the player goes back or
        // closes.
        std::string nick;
        std::string title; // text keys
        std::string firstLabel;
        std::string secondLabel;
    };

    static TResult* Show(const TPopupInitInfo& info) { return ShowPopup(info); }
    // The gems a repeated change costs.
    static int32_t ChangeCost();

    // Release runs here while the members still exist, so no callback is left pointing at a
    // destroyed popup.
    ~CChangePopup() override { CChangePopup::Release(); }

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnAccept(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnClose(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnBack(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    CSGBTextInput* GetNickInput() const { return m_pNick; }
    sg2d::extension::SGControlButton* GetAcceptButton() const { return m_pAccept; }
    CPremiumButton* GetPayButton() const { return m_pPay; }
    CCustomLabelTTF* GetAdvice() const { return m_pAdvice; }

private:
    void OnNickSaved(bool bDone);
    void OnSavedRead();
    static void ShowError(const char* szKey);

    // The nick from the init info. A successful save does not change it.
    std::string m_strNick;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pFirstLabel = nullptr;
    CSGBTextInput* m_pNick = nullptr;
    CShadowLabel* m_pSecondLabel = nullptr;
    sg2d::extension::SGControlButton* m_pClose = nullptr;
    sg2d::extension::SGControlButton* m_pBack = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
    CPremiumButton* m_pPay = nullptr;
    CCustomLabelTTF* m_pAdvice = nullptr;
    // Waits for the player to read that the nick was saved; OnAccept refuses while it waits.
    CAccountMessage m_message;
    // Follows the save command; accept, close and back all refuse while it runs.
    CScreenCommand m_awaited;
};
