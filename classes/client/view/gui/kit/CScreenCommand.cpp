#include "classes/client/view/gui/kit/CScreenCommand.h"

bool CScreenCommand::Run(TChain chain, TOptions options)
{
    Cancel();
    m_options = std::move(options);
    m_steps = std::move(chain.steps);
    m_nStep = 0;
    if (m_options.holdBeforeIssue)
        Take();
    TIssue issue = !m_steps.empty() ? std::move(m_steps.front().issue) : TIssue();
    CKeloLatentResult* pResult = issue ? issue(nullptr) : nullptr;
    if (pResult == nullptr)
    {
        m_steps.clear();
        Give();
        if (m_options.showError)
            ScreenCommands::ShowError();
        return false;
    }
    if (!m_options.holdBeforeIssue)
        Take();
    Await(pResult);
    return true;
}

bool CScreenCommand::Follow(CKeloLatentResult* pResult, THandler handler, TOptions options)
{
    return Run(TChain().ThenFollow([pResult](CKeloLatentResult*) { return pResult; }, std::move(handler)),
               std::move(options));
}

void CScreenCommand::Cancel()
{
    ++m_nRun;
    m_awaited.Cancel();
    m_steps.clear();
    Give();
}

void CScreenCommand::Take()
{
    if (m_options.waitPopup)
        m_wait.Show(m_options.waitText, m_options.waitBlocksInput);
    if (m_options.blockCity)
        m_block.Take(m_options.savingIndicator);
    if (m_options.blockScene)
        m_sceneBlock.Take();
    m_pKeepAlive.reset(m_options.keepAlive);
}

void CScreenCommand::Give()
{
    m_wait.Hide();
    m_block.Give();
    m_sceneBlock.Give();
    // Given up at the end of the frame: the holder may be the object kept alive, still in one of its own calls.
    m_pKeepAlive.releaseLater();
}

void CScreenCommand::Await(CKeloLatentResult* pResult)
{
    // A result already complete ends its step before the wait returns.
    (void)m_awaited.Wait(pResult, [this](bool bDone, CKeloLatentResult* pDone) { OnStepEnded(bDone, pDone); });
}

void CScreenCommand::OnStepEnded(bool bDone, CKeloLatentResult* pResult)
{
    // The handler is taken out first, so that it may start the next run or end the holder.
    const THandler handler = std::move(m_steps[m_nStep].handler);
    if (!bDone || m_nStep + 1 >= m_steps.size())
    {
        m_steps.clear();
        Give();
        if (!bDone && m_options.showError)
            ScreenCommands::ShowError();
        if (handler)
            handler(bDone, pResult);
        return;
    }
    const std::weak_ptr<char> life = m_pLife;
    const uint32_t nRun = m_nRun;
    if (handler)
        handler(true, pResult);
    if (life.expired() || nRun != m_nRun)
        return;
    const TIssue issue = std::move(m_steps[++m_nStep].issue);
    CKeloLatentResult* pNext = issue ? issue(pResult) : nullptr;
    if (life.expired() || nRun != m_nRun)
        return;
    if (pNext == nullptr)
        return Refused();
    Await(pNext);
}

void CScreenCommand::Refused()
{
    m_steps.clear();
    Give();
    if (m_options.showError)
        ScreenCommands::ShowError();
}
