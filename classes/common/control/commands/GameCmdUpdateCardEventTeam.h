#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <string>

class CCardData;

// Places one of the player's cards in the team of an event record.
class CGameCmdUpdateCardEventTeam : public CGameCommand
{
public:
    struct TSTInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t cardDataID = -1;
        // -1 puts the card on the bench slot.
        int32_t position = -1;
        int32_t benchSlot = -1;
        std::string eventKey;
    };

    bool Init(const TInitInfoBase& info) override;
    // Refused for a card that is not the player's own.
    int CanExecute() override;
    // Without the event record nothing changes.
    void Execute() override;

    const CCardData* GetCard() const { return m_pCard; }
    int32_t GetPosition() const { return m_nPosition; }
    int32_t GetBenchSlot() const { return m_nBenchSlot; }
    const std::string& GetEventKey() const { return m_strEventKey; }

private:
    CCardData* m_pCard = nullptr;
    int32_t m_nPosition = -1;
    int32_t m_nBenchSlot = -1;
    std::string m_strEventKey;
};
