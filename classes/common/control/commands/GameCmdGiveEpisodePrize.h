#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CCardData;

// Gives the prize card of a completed episode, once.
class CGameCmdGiveEpisodePrize : public CGameCommand
{
public:
    struct TCmdInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t episodeDataID = -1;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        CCardData* prizeCard = nullptr;
    };

    bool Init(const TInitInfoBase& info) override;
    // Only for an episode record that is completed and holds no prize yet.
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    int32_t m_nEpisodeDataID = -1;
    TCmdResult m_result;
};
