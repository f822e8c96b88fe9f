/*
 * Waits for one latent result at a time and passes its outcome to a handler, whether the result
 * answers or its command is dropped. A new Wait cancels the previous one, and Cancel ends the
 * waiting without calling the handler.
 */
#include "classes/client/view/gui/framework/CAwaitedCommand.h"

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/control/commands/CGameCmdMgr.h"

#include <utility>

bool CAwaitedCommand::Wait(CKeloLatentResult* pResult, THandler handler)
{
    Cancel();
    if (pResult == nullptr)
        return false;
    m_pResult = pResult;
    m_handler = std::move(handler);
    m_dropped.Connect(CGameCmdMgr::OnCommandDropped, this, &CAwaitedCommand::OnDropped);
    ::AddListener(pResult, this, &CAwaitedCommand::OnResult);
    return true;
}

void CAwaitedCommand::Cancel()
{
    m_dropped.Disconnect();
    if (m_pResult != nullptr)
        m_pResult->RemoveListenersOf(this);
    m_pResult = nullptr;
    m_handler = nullptr;
}

void CAwaitedCommand::OnResult(CKeloLatentResult* pResult)
{
    if (pResult != m_pResult)
        return;
    Finish(pResult->GetState() == CKeloLatentObject::STATE_DONE, pResult);
}

void CAwaitedCommand::OnDropped(CGameCommand* pCommand)
{
    if (pCommand == nullptr || m_pResult != &pCommand->GetLatentResult())
        return;
    Finish(false, nullptr);
}

void CAwaitedCommand::Finish(bool bDone, CKeloLatentResult* pResult)
{
    m_dropped.Disconnect();
    // Only a dropped command arrives here without a result, so its listener is still attached.
    if (m_pResult != nullptr && pResult == nullptr)
        m_pResult->RemoveListenersOf(this);
    m_pResult = nullptr;
    // The handler is moved out and the members cleared first, so it can call Wait again without
    // losing the new state.
    THandler handler = std::move(m_handler);
    m_handler = nullptr;
    if (handler)
        handler(bDone, pResult);
}
