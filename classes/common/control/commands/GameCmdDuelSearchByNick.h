#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/control/commands/DuelOpponent.h"

#include <string>

// Finds the users of the player's universe whose nick holds the text as typed (ignoring case), then their
// blackboards. The player's own profile is never listed.
class CGameCmdDuelSearchByNick : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::string nick;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        TDuelOpponents users;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

    // Files the profiles of a reply text under their users, except the player's; false when the text is no list.
    static bool ReadProfiles(const std::string& strReply, const std::string& strSelf, TDuelOpponents& users);
    // {"universe":"U","nick":{$regex:"NICK",$options: "i"}} with the nick's pattern characters escaped.
    static std::string MakeFilter(const std::string& strUniverse, const std::string& strNick);

private:
    void OnProfiles(CKeloLatentResult* pResult);
    void OnBlackBoards(CKeloLatentResult* pResult);

    std::string m_strNick;
    TCmdResult m_result;
};
