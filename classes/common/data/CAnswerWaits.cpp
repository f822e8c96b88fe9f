/*
 * Pairs each pending server result with the function to run once it answers. Await records the
 * pair before it subscribes, OnAnswer looks the pair up by its result and removes it, and Drop
 * ends the subscriptions before it forgets them.
 */
#include "classes/common/data/CAnswerWaits.h"

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/data/CGameDataMgr.h"

void CAnswerWaits::Await(CKeloLatentResult* pResult, Answer fnAnswer)
{
    if (pResult == nullptr)
    {
        fnAnswer(nullptr);
        return;
    }
    m_waits.push_back({pResult, std::move(fnAnswer)});
    pResult->AddListener(SDelegate(this, &CAnswerWaits::OnAnswer));
}

void CAnswerWaits::Drop()
{
    for (const SWait& wait : m_waits)
        wait.pResult->RemoveListenersOf(this);
    m_waits.clear();
}

void CAnswerWaits::OnAnswer(CKeloLatentResult* pResult)
{
    for (auto it = m_waits.begin(); it != m_waits.end(); ++it)
    {
        if (it->pResult != pResult)
            continue;
        // The answer is moved out and its entry erased before it runs, because it may itself call
        // Await or Drop, which change m_waits.
        Answer fnAnswer = std::move(it->fnAnswer);
        m_waits.erase(it);
        fnAnswer(pResult);
        return;
    }
}

bool CAnswerWaits::IsDone(const CKeloLatentResult* pResult)
{
    return CKeloLatentResult::IsDone(pResult);
}

int CAnswerWaits::ErrorOf(const CKeloLatentResult* pResult)
{
    return pResult ? pResult->GetError() : -1;
}

CKeloStorageMgr* CAnswerWaits::Storage()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetStorageMgr() : nullptr;
}
