#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Pays a played match (coins, prestige, experience, the win streak) and the stars a completed challenge earned
// and has not been paid yet.
class CGamePlayerData;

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
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused without the match record, or without the challenge record a data ID names.
    int CanExecute() override;
    void Execute() override;

private:
    void PayStars(CGamePlayerData& player);

    SGCGCRInitInfo m_info;
};
