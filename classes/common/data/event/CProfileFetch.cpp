/*
 * Requests shared profiles batch by batch: each committed batch is awaited, and its answer starts
 * the next one or ends the run. Start drops an earlier run without calling its finish.
 */
#include "classes/common/data/event/CProfileFetch.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CSharedProfileData.h"

#include <algorithm>

using KeloServer::CKeloServer;

void CProfileFetch::Start(std::vector<std::string> ids, Target fnTarget, Finish fnFinish)
{
    Cancel();
    m_ids = std::move(ids);
    m_uNext = 0;
    m_fnTarget = std::move(fnTarget);
    m_fnFinish = std::move(fnFinish);
    FetchNext();
}

void CProfileFetch::Cancel()
{
    m_waits.Drop();
}

void CProfileFetch::FetchNext()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pServer == nullptr || pMgr == nullptr)
    {
        g_pLogFunc("ERROR", "CProfileFetch::FetchNext(): no server interface or data manager");
        // If this is the first batch, the finish runs with false before Start returns.
        return End(false);
    }
    (void)pServer->BeginBatch();
    // A batch size of zero or less counts as 1, or the position would never advance. With 5 ids
    // and a size of 2, the batches cover 2, 2 and 1.
    const size_t uBatch = static_cast<size_t>(std::max(1, pServer->GetMaxBatchSize()));
    for (size_t i = 0; i < uBatch && m_uNext < m_ids.size(); ++i, ++m_uNext)
        if (CSharedProfileData* pProfile = m_fnTarget(m_uNext))
            (void)pMgr->RequestEntity("sharedProfile", CGameDataMgr::kTransientUniverse, m_ids[m_uNext], pProfile);
    m_waits.Await(pServer->CommitBatch(), [this](CKeloLatentResult* pResult) { OnBatch(pResult); });
}

void CProfileFetch::OnBatch(CKeloLatentResult* pResult)
{
    if (!CAnswerWaits::IsDone(pResult))
        return End(false);
    if (m_uNext < m_ids.size())
        return FetchNext();
    End(true);
}

void CProfileFetch::End(bool bOk)
{
    // The finish leaves the member before it runs, so it can call Start without its new finish
    // being cleared.
    Finish fnFinish = std::move(m_fnFinish);
    m_fnFinish = nullptr;
    if (fnFinish)
        fnFinish(bOk);
}
