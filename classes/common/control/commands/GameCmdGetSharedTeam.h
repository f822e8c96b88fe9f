#pragma once

#include "classes/common/control/commands/GameCmdGetSharedRecord.h"
#include "classes/common/data/CSharedTeamData.h"

struct SGetSharedTeamResult : public TSharedRecordResult<CSharedTeamData>
{
    CSharedTeamData* team = nullptr;
    std::string owner;
};

// Reads another player's published team ("sharedTeam"); a record that holds no team counts as not read.
class CGameCmdGetSharedTeam : public TGameCmdGetSharedRecord<CSharedTeamData, SGetSharedTeamResult>
{
public:
    using TCmdResult = SGetSharedTeamResult;

protected:
    const char* EntityType() const override { return "sharedTeam"; }
    CSharedTeamData*& Slot() override { return m_result.team; }
    void OnInit() override { m_result.owner = GetOwner(); }
    bool Valid(const CSharedTeamData& team) const override { return team.GetTeam() != nullptr; }
};
