/*
 * Drives one command through its states and keeps its latent result and input block in step with
 * them. Run starts the result, blocks input if asked and executes; a command that needs an answer
 * gives WaitFor a handler, which OnRequestDone calls later. Both paths go through Guard, which
 * turns an exception into kFailed. A failure or Finish completes the result and lifts the block.
 */
#include "classes/common/control/commands/CGameCommand.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServiceLink.h"

#include <exception>
#include <utility>

CGameCommand::~CGameCommand()
{
    if (m_pRequest != nullptr)
        m_pRequest->RemoveListenersOf(this);
    UnblockInput();
    if (m_bInitialised)
        CGameCommand::Release();
}

bool CGameCommand::Init(const TInitInfoBase& info)
{
    Release();
    m_bInitialised = true;
    m_nMode = info.mode;
    m_bBlockInput = info.blockInput;
    m_nStatus = kInitialised;
    return true;
}

void CGameCommand::Release()
{
    m_bInitialised = false;
}

CGameCommand::TResult* CGameCommand::Run()
{
    if (m_result.GetState() == CKeloLatentObject::STATE_PENDING)
        return TResult::FailShared();
    (void)m_result.Start();
    // The flag pairs one BlockInput with one UnblockInput, however many paths end the command.
    if (m_bBlockInput && !m_bInputBlocked)
    {
        m_bInputBlocked = true;
        IGameServiceLink::Get().BlockInput();
    }
    Guard("CGameCommand::Run(): Execute", [this]() { Execute(); });
    return &m_result;
}

void CGameCommand::Guard(const char* szWhat, std::function<void()> fnStep)
{
    try
    {
        fnStep();
    }
    catch (const std::exception& e)
    {
        g_pLogFunc("ERROR", "%s threw: %s", szWhat, e.what());
        SetStatus(kFailed, -1);
    }
    catch (...)
    {
        g_pLogFunc("ERROR", "%s threw", szWhat);
        SetStatus(kFailed, -1);
    }
}

void CGameCommand::SetStatus(int32_t nStatus, int32_t nError)
{
    m_nStatus = nStatus;
    // Before Init or after Release a failure is only stored; the result stays as it is.
    if (nStatus != kFailed || !m_bInitialised)
        return;
    UnblockInput();
    CompleteResult(false, nError);
}

void CGameCommand::MarkSent()
{
    OnSendToServer();
    m_nStatus = kSent;
}

void CGameCommand::Finish(bool bOk)
{
    // OnFinish comes first so that the record GetResult hands out already holds what it changed;
    // the status follows only after the result is complete.
    OnFinish();
    CompleteResult(bOk, -1);
    m_nStatus = bOk ? kDone : kFailed;
    UnblockInput();
}

void CGameCommand::CompleteResult(bool bOk, int32_t nError)
{
    // The first outcome stands: a result that is already complete is not completed again.
    if (m_result.IsReady())
        return;
    m_result.Complete(bOk, GetResult(), nError);
}

void CGameCommand::UnblockInput()
{
    if (!m_bInputBlocked)
        return;
    m_bInputBlocked = false;
    IGameServiceLink::Get().UnblockInput();
}

void CGameCommand::WaitFor(CKeloLatentResult* pRequest, std::function<void(CKeloLatentResult*)> fnHandler)
{
    if (pRequest == nullptr || pRequest->IsReady())
    {
        Guard("CGameCommand: the answer of a request", [&fnHandler, pRequest]() { fnHandler(pRequest); });
        return;
    }
    m_pRequest = pRequest;
    m_fnOnRequest = std::move(fnHandler);
    pRequest->AddListener(SDelegate(this, &CGameCommand::OnRequestDone));
}

void CGameCommand::OnRequestDone(CKeloLatentResult* pRequest)
{
    // Both members are cleared before the handler runs, because it may call WaitFor again;
    // clearing them afterwards would wipe out the new request and handler.
    m_pRequest = nullptr;
    auto fnHandler = std::move(m_fnOnRequest);
    m_fnOnRequest = nullptr;
    Guard("CGameCommand: the answer of a request", [&fnHandler, pRequest]() { fnHandler(pRequest); });
}
