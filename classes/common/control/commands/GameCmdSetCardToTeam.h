#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CCardData;
class CTeamData;

// Places one of the player's cards in the selected team, at a line-up position or on a bench slot.
class CGameCmdSetCardToTeam : public CGameCommand
{
public:
    struct TSTInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDataID = -1;
        // -1 puts the card on the bench slot.
        int32_t position = -1;
        int32_t benchSlot = -1;
    };

    // A bench card dropped on an occupied position swaps with the card there.
    static void PlaceCard(CTeamData& team, CCardData* pCard, int32_t nPosition, int32_t nBenchSlot);

    bool Init(const TInitInfoBase& info) override;
    // Refused for a card that is not the player's own, or without a selected team.
    int CanExecute() override;
    void Execute() override;

private:
    CCardData* m_pCard = nullptr;
    int32_t m_nPosition = -1;
    int32_t m_nBenchSlot = -1;
};
