#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <set>

// The results an object listens to, so that it stops listening when it goes away before they complete.
class CAwaitedResults
{
public:
    explicit CAwaitedResults(const void* pOwner) : m_pOwner(pOwner) {}
    ~CAwaitedResults() { Clear(); }
    CAwaitedResults(const CAwaitedResults&) = delete;
    CAwaitedResults& operator=(const CAwaitedResults&) = delete;

    // The method runs at once when the result is complete, else on its completion; it calls Answered first.
    template <typename Object, typename Method> void Listen(CKeloLatentResult* pResult, Object* pObject, Method method)
    {
        m_results.insert(pResult);
        ::AddListener(pResult, pObject, method);
    }
    void Answered(CKeloLatentResult* pResult) { m_results.erase(pResult); }
    // Stops listening to every result still awaited.
    void Clear()
    {
        for (CKeloLatentResult* pResult : m_results)
            pResult->RemoveListenersOf(m_pOwner);
        m_results.clear();
    }

private:
    const void* m_pOwner;
    std::set<CKeloLatentResult*> m_results;
};
