/*
 * Loads several published teams with one server batch. Execute queues a request for each owner
 * between BeginBatch and CommitBatch, OnTeamLoaded notes how each read ended, and OnCommitted
 * sorts the records into the result or drops them. The reads share m_reads, where a non-null load
 * means the answer is still to come.
 */
#include "classes/common/control/commands/GameCmdGetSharedTeamArray.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CSharedTeamData.h"

CGameCmdGetSharedTeamArray::~CGameCmdGetSharedTeamArray()
{
    // Requests still running would otherwise call back into a destroyed command.
    for (const TRead& read : m_reads)
        if (read.load != nullptr)
            read.load->RemoveListenersOf(this);
}

bool CGameCmdGetSharedTeamArray::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
        m_requests = pInfo->requests;
    return IsInitialised();
}

void CGameCmdGetSharedTeamArray::Execute()
{
    SetStatus(kExecuted, -1);
    SetStatus(kWaiting, -1);
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pServer == nullptr || pMgr == nullptr)
    {
        g_pLogFunc("WARN", "CGameCmdGetSharedTeamArray::Execute(): no back end");
        return SetStatus(kFailed, -1);
    }
    (void)pServer->BeginBatch();
    m_reads.reserve(m_requests.size());
    for (const auto& [strOwner, strID] : m_requests)
    {
        TRead& read = m_reads.emplace_back();
        read.owner = strOwner;
        read.team = new CSharedTeamData();
        read.load = pMgr->RequestEntity("sharedTeam", strOwner, strID, read.team);
        // A request that could not be made has no listener and stays not loaded, so OnCommitted
        // frees its record.
        if (read.load != nullptr)
            AddListener(read.load, this, &CGameCmdGetSharedTeamArray::OnTeamLoaded);
    }
    WaitFor(pServer->CommitBatch(), [this](CKeloLatentResult* pCommit) { OnCommitted(pCommit); });
}

void CGameCmdGetSharedTeamArray::OnTeamLoaded(CKeloLatentResult* pLoad)
{
    // Clearing load marks the read as answered: OnCommitted may then delete its record, and the
    // destructor no longer touches the request.
    for (TRead& read : m_reads)
        if (read.load == pLoad)
        {
            read.loaded = pLoad->GetState() == CKeloLatentObject::STATE_DONE;
            read.load = nullptr;
        }
}

void CGameCmdGetSharedTeamArray::OnCommitted(CKeloLatentResult* pCommit)
{
    const bool bOk = pCommit != nullptr && pCommit->GetState() == CKeloLatentObject::STATE_DONE;
    for (TRead& read : m_reads)
    {
        if (bOk && read.loaded && read.team->GetTeam() != nullptr)
        {
            m_result.teams[read.owner] = read.team;
            continue;
        }
        if (bOk)
            g_pLogFunc("WARN", "CGameCmdGetSharedTeamArray: the team of \"%s\" was not read; left out",
                       read.owner.c_str());
        // A read still running loads into its record later: that record is left to it.
        if (read.load == nullptr)
            delete read.team;
        read.team = nullptr;
    }
    // The commit alone decides the status: with three requests and one failed read the command is
    // executed with two teams, while a failed commit gives kFailed and no teams.
    SetStatus(bOk ? kExecuted : kFailed, -1);
}
