#pragma once

#include "classes/common/control/commands/GameCmdMailCommand.h"

#include <string>

// Sends a mail to the player of a nick in the same game world, then tells the addressee through a social
// notification. Forbidden words are replaced in what is sent.
class CGameCmdSendMail : public CGameCmdMailCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string recipientNick;
        std::string subject;
        std::string text;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for an empty subject or text.
    int CanExecute() override;
    void Execute() override;

    // The filter of the shared profiles of the nick in the game world.
    static std::string MakeRecipientFilter(const std::string& strUniverse, const std::string& strNick);
    const std::string& GetRecipientUserID() const { return m_strRecipientUserID; }

private:
    void OnRecipient(CKeloLatentResult* pFound);
    void OnSent(CKeloLatentResult* pSent);

    std::string m_strRecipientNick;
    std::string m_strSubject;
    std::string m_strText;
    std::string m_strRecipientUserID;
};
