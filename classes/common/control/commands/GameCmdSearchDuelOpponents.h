#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/control/commands/DuelOpponent.h"

#include <string>

// Finds rivals of similar strength: the blackboards of the player's universe in the quality windows of duel
// configurations 1, 2 and 3 that are not shielded and have room for more duels today, then the users' profiles.
// The player's own blackboard is never listed; a user of two windows is listed once, with the later blackboard.
class CGameCmdSearchDuelOpponents : public CGameCommand
{
public:
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        TDuelOpponents users;
    };

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

    // Files the blackboards of a reply text under their owners, except the player's; false when the text is no
    // list.
    static bool ReadBlackBoards(const std::string& strReply, const std::string& strSelf, TDuelOpponents& users);
    // {"universe":"U","quality":{$gt:LO,$lte:HI},"dayReports":{$lt:R},"activeShield":{$lt:T}}
    static std::string MakeFilter(const std::string& strUniverse, int32_t nLow, int32_t nHigh, int32_t nMaxReports,
                                  int32_t nNow);

private:
    void QueryNextWindow();
    void OnPage(CKeloLatentResult* pResult);
    void LoadProfiles();
    void OnProfiles(CKeloLatentResult* pResult);

    int m_nWindow = 0;
    TCmdResult m_result;
};
