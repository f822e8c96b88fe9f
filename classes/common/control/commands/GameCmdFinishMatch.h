#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/TMatchResult.h"

class CMatchData;
class CMatchMgrData;

// Stores the result of the current match and counts it in the player's statistics by championship type.
class CGameCmdFinishMatch : public CGameCommand
{
public:
    struct SFMInitInfo : public CGameCommand::TInitInfoBase
    {
        TMatchResult result;
        int32_t matchId = -1;
        // Substitutions the home side made.
        int32_t substitutions = 0;
    };

    bool Init(const TInitInfoBase& info) override;
    // Only for the current match of the match manager's record.
    int CanExecute() override;
    void Execute() override;

    // The match record of the data ID in the player's universe, or null.
    static CMatchData* FindMatchData(int32_t nMatchId);
    // The match manager's record of the player's game, or null.
    static CMatchMgrData* FindMatchMgrData();

private:
    void CountStatistics() const;

    TMatchResult m_result;
    CMatchData* m_pMatchData = nullptr;
    int32_t m_nSubstitutions = 0;
};
