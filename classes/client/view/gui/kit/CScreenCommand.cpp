#include "classes/client/view/gui/kit/CScreenCommand.h"

bool CScreenCommand::Follow(CKeloLatentResult* pResult, THandler handler, TOptions options)
{
    Cancel();
    m_options = std::move(options);
    if (pResult == nullptr)
    {
        if (m_options.showError)
            ScreenCommands::ShowError();
        return false;
    }
    Take();
    // A result already complete runs the handler before the wait returns.
    (void)m_awaited.Wait(pResult, [this, handler = std::move(handler)](bool bDone, CKeloLatentResult* pDone)
                         { OnFinished(bDone, pDone, handler); });
    return true;
}

void CScreenCommand::Cancel()
{
    m_awaited.Cancel();
    Give();
}

void CScreenCommand::Take()
{
    if (m_options.waitPopup)
        m_wait.Show(m_options.waitText);
    if (m_options.blockCity)
        m_block.Take(m_options.savingIndicator);
}

void CScreenCommand::Give()
{
    m_wait.Hide();
    m_block.Give();
}

void CScreenCommand::OnFinished(bool bDone, CKeloLatentResult* pResult, const THandler& handler)
{
    // The handler lives in the finished wait's own copy, so it may start the next run.
    Give();
    if (!bDone && m_options.showError)
        ScreenCommands::ShowError();
    if (handler)
        handler(bDone, pResult);
}
