#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <map>
#include <string>
#include <vector>

class CSharedTeamData;

// Reads the published teams of several players in one batch: owner (user key) to entity id. Teams whose own read
// failed are freed and left out, with a log line.
class CGameCmdGetSharedTeamArray : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        std::map<std::string, std::string> requests;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::map<std::string, const CSharedTeamData*> teams;
    };

    ~CGameCmdGetSharedTeamArray() override;

    bool Init(const TInitInfoBase& info) override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

private:
    void OnCommitted(CKeloLatentResult* pCommit);
    void OnTeamLoaded(CKeloLatentResult* pLoad);

    struct TRead
    {
        std::string owner;
        CSharedTeamData* team = nullptr;
        // The read's own request while it runs; null once answered.
        CKeloLatentResult* load = nullptr;
        bool loaded = false;
    };

    TCmdResult m_result;
    std::map<std::string, std::string> m_requests;
    std::vector<TRead> m_reads;
};
