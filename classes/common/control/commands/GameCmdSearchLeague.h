#pragma once

#include "classes/common/control/commands/CGameCommand.h"

// Finds a league for the player: the player's own league (created by the player, open or running), or an open
// league of the player's division, in the universe, created today by a creator within two hours of the player's
// offset, preferring one that starts within six hours, else one whose members' points suit the player's.
class CGameCmdSearchLeague : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        bool byCreator = false;
    };

    static constexpr int32_t kSoonStart = 21600;

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;

    // The points window of a player's search: low and high bounds of the members' average.
    static void PointsWindow(int32_t nPoints, int32_t& nLow, int32_t& nHigh);

private:
    void OnFound(CKeloLatentResult* pFound);
    void LoadOwn(const struct cJSON* pArray);
    void ChooseOpen(const struct cJSON* pArray);

    bool m_bByCreator = false;
};
