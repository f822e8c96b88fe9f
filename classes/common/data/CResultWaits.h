#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <functional>
#include <list>
#include <memory>

// Continuations of latent results owned by one object: each runs once, when its result completes (at once when it
// already has). Those still waiting are detached when the owner drops them or goes, so a late answer never reaches
// an object that is gone.
class CResultWaits
{
public:
    using Handler = std::function<void(CKeloLatentResult*)>;

    CResultWaits() = default;
    ~CResultWaits() { DropAll(); }
    CResultWaits(const CResultWaits&) = delete;
    CResultWaits& operator=(const CResultWaits&) = delete;

    // A null result runs the handler at once with null.
    void Wait(CKeloLatentResult* pResult, Handler fnHandler);
    // Detaches every continuation still waiting; none of them runs.
    void DropAll();
    size_t GetWaitingCount() const { return m_waits.size(); }

private:
    struct SWait
    {
        CResultWaits* pOwner = nullptr;
        CKeloLatentResult* pResult = nullptr;
        Handler fnHandler;
        void OnComplete(CKeloLatentResult* pResult);
    };

    std::list<std::unique_ptr<SWait>> m_waits;
};
