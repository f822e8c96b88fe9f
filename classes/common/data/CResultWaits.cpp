#include "classes/common/data/CResultWaits.h"

void CResultWaits::Wait(CKeloLatentResult* pResult, Handler fnHandler)
{
    if (pResult == nullptr)
    {
        fnHandler(nullptr);
        return;
    }
    auto pWait = std::make_unique<SWait>();
    pWait->pOwner = this;
    pWait->pResult = pResult;
    pWait->fnHandler = std::move(fnHandler);
    SWait* pRaw = pWait.get();
    m_waits.push_back(std::move(pWait));
    // A result already complete calls the continuation inside this call, which removes it again.
    AddListener(pResult, pRaw, &SWait::OnComplete);
}

void CResultWaits::DropAll()
{
    // Taken out first: a result that detaches may not call back into a list being emptied.
    std::list<std::unique_ptr<SWait>> waits;
    waits.swap(m_waits);
    for (const std::unique_ptr<SWait>& pWait : waits)
        pWait->pResult->RemoveListenersOf(pWait.get());
}

void CResultWaits::SWait::OnComplete(CKeloLatentResult* pCompleted)
{
    Handler fnHandler = std::move(this->fnHandler);
    CResultWaits* pOwnerList = pOwner;
    // Frees this wait; only locals are used from here on.
    pOwnerList->m_waits.remove_if([this](const std::unique_ptr<SWait>& pWait) { return pWait.get() == this; });
    fnHandler(pCompleted);
}
