#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/TGameServiceSlot.h"

#include <string>

// The data manager's storage manager as the content update uses it: a file fetched by URL, its bytes handed
// over in a latent result that completes on the main thread. The fetcher owns its results. The default fetches
// through the storage manager of the current data manager, and fails at once without one; tests register others.
class IFileFetcher
{
public:
    virtual ~IFileFetcher() = default;

    virtual TKeloLatentResult<std::string>* GetFile(const std::string& strUrl) = 0;

    class CDefault;
    static IFileFetcher& Get();
    static void Register(IFileFetcher* pFetcher);
};

class IFileFetcher::CDefault final : public IFileFetcher
{
public:
    TKeloLatentResult<std::string>* GetFile(const std::string& strUrl) override;
};

inline IFileFetcher& IFileFetcher::Get()
{
    return TGameServiceSlot<IFileFetcher, CDefault>::Get();
}

inline void IFileFetcher::Register(IFileFetcher* pFetcher)
{
    TGameServiceSlot<IFileFetcher, CDefault>::Register(pFetcher);
}
