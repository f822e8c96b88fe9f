/*
 * Serves default fetches by looking up the storage manager anew on each call, keeping no pointer
 * to it.
 */
#include "classes/common/IFileFetcher.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameDataMgr.h"

TKeloLatentResult<std::string>* IFileFetcher::CDefault::GetFile(const std::string& strUrl)
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    // A missing data manager and a missing storage manager both end in the failure below.
    if (CKeloStorageMgr* pStorage = pData ? pData->GetStorageMgr() : nullptr)
        return pStorage->GetFile(strUrl.c_str());
    g_pLogFunc("ERROR", "IFileFetcher::GetFile(): no storage manager to fetch %s", strUrl.c_str());
    return TKeloLatentResult<std::string>::FailShared();
}
