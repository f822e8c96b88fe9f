// Other players' public records (published team, shared profile, blackboard) as the back end hands them over: the
// first byte picks the record, the rest is its stored text. Nothing may reach the framework's data exception.
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"

#include <cstdlib>
#include <memory>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
CGameContentMgr* g_pContent = nullptr;
CGameDataMgr* g_pData = nullptr;

struct SRaiseGuard
{
    void On(const CKeloException&) { std::abort(); }
} g_guard;
TEventListener<const CKeloException&> g_raised;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    g_pContent = new CGameContentMgr();
    g_pData = new CGameDataMgr();
    (void)g_pData->Init();
    g_raised.Connect(CKeloException::GetExceptionSignal(), &g_guard, &SRaiseGuard::On);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize == 0)
        return 0;
    const CJson::Ptr json = CJson::Parse(FuzzSupport::Text(pData + 1, uSize - 1));
    CDataSnapshot::CObjectItemHandler handler(json.get());
    if (!handler.HasJSON())
        return 0;
    std::unique_ptr<CGameObjectData> pRecord;
    switch (pData[0] % 3)
    {
    case 0:
        pRecord = std::make_unique<CSharedTeamData>();
        break;
    case 1:
        pRecord = std::make_unique<CSharedProfileData>();
        break;
    default:
        pRecord = std::make_unique<CMPBlackBoardData>();
        break;
    }
    (void)pRecord->LoadFromSnapshot("fuzz-owner", handler);
    return 0;
}
