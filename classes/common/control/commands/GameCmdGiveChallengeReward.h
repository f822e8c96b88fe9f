#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

class CGamePlayerData;
class CMatchData;

// Pays a played match (coins, prestige, experience, the win streak), the stars a completed challenge earned and
// has not been paid yet, and the stars an event stage's result screen showed as new.

class CGameCmdGiveChallengeReward : public CGameCommand
{
public:
    struct SGCGCRInitInfo : public CGameCommand::TInitInfoBase
    {
        // -1: the match was of no single-player challenge.
        int32_t challengeDataID = -1;
        int32_t matchDataID = -1;
        int32_t coins = 0;
        // 2 won, 1 drawn, 0 lost.
        int32_t matchResult = 0;
        // An event stage played: its stars above eventStarsBefore up to eventStars are paid from the stage's star
        // rows (reward item, amount, experience; item 0 gives the experience only). Empty key: none.
        std::string eventKey;
        int32_t eventStage = -1;
        int32_t eventStarsBefore = 0;
        int32_t eventStars = 0;
    };

    // The smaller of the match's two line-up strengths (each the sum of its three lines): what the members' mood
    // follows.
    static int32_t MatchStrength(const CMatchData& match);

    bool Init(const TInitInfoBase& info) override;
    // Refused without the match record, or without the challenge record a data ID names.
    int CanExecute() override;
    void Execute() override;

private:
    void PayStars(CGamePlayerData& player);
    void PayEventStars(CGamePlayerData& player);

    SGCGCRInitInfo m_info;
};
