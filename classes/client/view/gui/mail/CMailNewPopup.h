#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <string>

class CCustomButton;
class CSGBTextInput;
class CShadowLabel;

// Writing a mail to another player by nick: recipient, subject and text; it closes once the mail is sent and
// keeps what was typed when sending fails.
class CMailNewPopup : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kRecipientLength = 20;
    static constexpr int kSubjectLength = 30;
    static constexpr int kTextLength = 500;
    // The text inputs' filter that lets every character through.
    static constexpr int kAnyCharacter = 4;

    struct InitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Empty leaves the field empty. The field shows a long nick cut; left as shown, the mail goes to the
        // whole nick.
        std::string recipient;
        std::string subject;
    };

    ~CMailNewPopup() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    THeaderConfig GetHeaderConfig() override;

    void OnSend(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    bool IsSending() const { return m_send.IsRunning(); }
    CSGBTextInput* GetRecipientInput() const { return m_pRecipient; }
    CSGBTextInput* GetSubjectInput() const { return m_pSubject; }
    CSGBTextInput* GetTextInput() const { return m_pText; }
    CCustomButton* GetSendButton() const { return m_pSend; }

private:
    void OnSent(bool bDone);
    // The nick the mail goes to: the whole one given when the field still shows it, else what the field holds.
    std::string Recipient() const;

    CShadowLabel* m_pRecipientCaption = nullptr;
    CShadowLabel* m_pSubjectCaption = nullptr;
    CSGBTextInput* m_pRecipient = nullptr;
    CSGBTextInput* m_pSubject = nullptr;
    CSGBTextInput* m_pText = nullptr;
    CCustomButton* m_pSend = nullptr;
    std::string m_strGivenRecipient;
    std::string m_strShownRecipient;
    CScreenCommand m_send;
};
