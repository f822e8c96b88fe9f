#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <memory>
#include <string>
#include <vector>

class CDuelMgrData;
class CDuelReportData;

// Fetches the reports of duels other players played against the player since a time and puts them, newest first,
// at the front of the duel book's report list (and its device cache). Only reports that name the player, are not
// dated ahead of the server and are not listed yet are taken, with their rewards kept within a duel's bounds.
class CGameCmdSearchDuelReports : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t timeStamp = 0;
    };
    struct TCmdResult : public CGameCommand::TCmdResultBase
    {
        std::vector<CDuelReportData*> reports;
    };

    bool Init(const TInitInfoBase& info) override;
    int CanExecute() override;
    void Execute() override;
    const TCmdResultBase* GetResult() const override { return &m_result; }

    // The reports of a reply text that count for the user at the server time, except those already listed;
    // false when the text is no list.
    static bool ReadReports(const std::string& strReply, const std::string& strUserID, int32_t nServerTime,
                            const CDuelMgrData& book, std::vector<std::unique_ptr<CDuelReportData>>& reports);
    // {"visitorID":"...","duelTS":{$gt:TS}}
    static std::string MakeFilter(const std::string& strUserID, int32_t nTimeStamp);

private:
    void OnFound(CKeloLatentResult* pResult);

    int32_t m_nTimeStamp = 0;
    TCmdResult m_result;
};
