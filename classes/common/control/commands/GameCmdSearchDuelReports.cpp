/*
 * Fetches received duel reports and merges them into the duel book. Init sets the start time,
 * Execute sends the query, and OnFound parses the reply through ReadReports, adds the accepted
 * reports to the book and saves the list locally. Reports are collected in a separate vector
 * first, so the book stays untouched when the reply cannot be read.
 */
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CDuelReportData.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <memory>

namespace
{
bool Listed(const CDuelMgrData& book, const std::string& strID)
{
    const auto& reports = book.GetReports();
    return std::any_of(reports.begin(), reports.end(),
                       [&](const CDuelReportData* pReport) { return pReport->id == strID; });
}
} // namespace

bool CGameCmdSearchDuelReports::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
    {
        m_nTimeStamp = dynamic_cast<const TInitInfo&>(info).timeStamp;
        m_result.reports.clear();
    }
    return IsInitialised();
}

// The book is needed for the duplicate check and for the merge, so the command is refused without
// it.
int CGameCmdSearchDuelReports::CanExecute()
{
    return DuelRecords::Book() ? kCanExecute : kCannotExecute;
}

std::string CGameCmdSearchDuelReports::MakeFilter(const std::string& strUserID, int32_t nTimeStamp)
{
    std::string strFilter = "{\"visitorID\":";
    CJsonPrinter::AppendString(strFilter, strUserID);
    // The bound is strict: with 1000, a report stamped 1000 is left out and one stamped 1001 is
    // found.
    return strFilter + ",\"duelTS\":{$gt:" + std::to_string(nTimeStamp) + "}}";
}

void CGameCmdSearchDuelReports::Execute()
{
    SetStatus(kWaiting, -1);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const std::string strFilter = MakeFilter(CGameDataMgr::GetLoggedUserId(), m_nTimeStamp);
    const int nPage = static_cast<int>(IGameSettings::Get().GetNumber("duelMaxReports", 20));
    WaitFor(pStorage ? pStorage->FindEntities("duelReport", strFilter.c_str(), 0, nPage, "duelTS", "DESC") : nullptr,
            [this](CKeloLatentResult* pResult) { OnFound(pResult); });
}

// An unusable element is skipped without failing the reply; only a text that is no array returns
// false. An empty array succeeds with no reports.
bool CGameCmdSearchDuelReports::ReadReports(const std::string& strReply, const std::string& strUserID,
                                            int32_t nServerTime, const CDuelMgrData& book,
                                            std::vector<std::unique_ptr<CDuelReportData>>& reports)
{
    const CJson::Ptr json = CJson::Parse(strReply);
    if (!cJSON_IsArray(json.get()))
        return false;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, json.get())
    {
        if (!cJSON_IsObject(pElement))
            continue;
        auto pReport = std::make_unique<CDuelReportData>();
        CDataSnapshot::CObjectItemHandler handler(const_cast<cJSON*>(pElement));
        if (!pReport->LoadReceived(handler))
            continue;
        // Duplicates are looked for within this reply as well as in the book, because the book
        // does not change until the whole reply is read.
        const bool bTwice =
            std::any_of(reports.begin(), reports.end(), [&](const auto& pFound) { return pFound->id == pReport->id; });
        if (pReport->id.empty() || bTwice || Listed(book, pReport->id))
            continue;
        if (pReport->CheckReceived(strUserID, nServerTime))
            reports.push_back(std::move(pReport));
    }
    return true;
}

void CGameCmdSearchDuelReports::OnFound(CKeloLatentResult* pResult)
{
    CDuelMgrData* pBook = DuelRecords::Book();
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pResult);
    std::vector<std::unique_ptr<CDuelReportData>> found;
    // The order of the tests matters: the book and the reply must exist and the request must be
    // done before the reply's text is read.
    const bool bRead = pBook != nullptr && pReply != nullptr && pReply->GetState() == CKeloLatentObject::STATE_DONE &&
                       ReadReports(*pReply->GetResult(), CGameDataMgr::GetLoggedUserId(),
                                   IGameServerInfo::Get().GetServerTime(), *pBook, found);
    if (!bRead)
    {
        g_pLogFunc("WARN", "CGameCmdSearchDuelReports: no reports read");
        return SetStatus(kFailed, -1);
    }
    // The query sorts by duelTS descending and the book takes new reports at the front, so the
    // reply is walked backwards: 30, 20, 10 is added as 10, 20, 30 and ends up as 30, 20, 10.
    // release() hands each report over to the book.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        pBook->AddReport(it->release());
    pBook->SaveReportsLocally();
    SetStatus(kExecuted, -1);
}
