// Other players' records as any client may have written them (rankings, events, profiles, published teams and
// blackboards): the first byte picks the record, the rest is its JSON body. Nothing may reach the framework's data
// exception.
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/event/CRankingData.h"
#include "classes/common/data/event/CRankingEntity.h"
#include "classes/common/data/event/CRankingEventData.h"
#include "classes/common/data/event/CRankingEventEntityData.h"
#include "classes/common/data/event/CServerActiveEventData.h"

#include <cjson/cJSON.h>

#include <cstdlib>
#include <memory>

#include "tests/fuzz/FuzzSupport.h"

namespace
{
struct SDataFault
{
    void On(const CKeloException&) { std::abort(); }
};

CGameDataMgr* g_pData = nullptr;
SDataFault g_fault;
TEventListener<const CKeloException&> g_listener;

template <typename T> void Load(cJSON* pJson)
{
    auto pRecord = std::make_unique<T>();
    CDataSnapshot::CObjectItemHandler item(pJson);
    (void)pRecord->LoadFromSnapshot(CGameDataMgr::kTransientUniverse, item);
    CDataSnapshot::CObjectItemHandler saved(*pRecord);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    g_pData = new CGameDataMgr();
    (void)g_pData->Init();
    g_listener.Connect(CKeloException::GetExceptionSignal(),
                       TDelegate<const CKeloException&>(&g_fault, &SDataFault::On));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    if (uSize == 0)
        return 0;
    CJson::Ptr json = CJson::Parse(FuzzSupport::Text(pData + 1, uSize - 1));
    if (!cJSON_IsObject(json.get()))
        return 0;
    switch (pData[0] % 7)
    {
    case 0:
        Load<CRankingData>(json.get());
        break;
    case 1:
        Load<CRankingEventData>(json.get());
        break;
    case 2:
        Load<CSharedProfileData>(json.get());
        break;
    case 3:
        Load<CRankingEventEntityData>(json.get());
        Load<CRankingEntity>(json.get());
        break;
    case 4:
        Load<CServerActiveEventData>(json.get());
        break;
    case 5:
        Load<CSharedTeamData>(json.get());
        break;
    default:
        Load<CMPBlackBoardData>(json.get());
        break;
    }
    return 0;
}
