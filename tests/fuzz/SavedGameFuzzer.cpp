// The player's saved game as the device's store or the server may hold it: the main record's stored text, of any
// data version, through the save-data fixes and the load, then saved again. Nothing may reach the framework's data
// exception, and a text that cannot be read leaves no main record.
#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/data/CGameDataMgr.h"

#include <cstdlib>

#include "tests/KeloFramework/MemoryKeyValueStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace
{
struct SDataFault
{
    void On(const CKeloException&) { std::abort(); }
};

class CStoreSettings : public IContentSettings
{
public:
    int32_t GetBuildVersion() override { return 0; }
    int32_t GetBuildContentVersion() override { return 0; }
    int32_t GetNewestContentVersion() override { return -2; }
    std::string GetContentBaseUrl() override { return ""; }
    CKeloKeyValueStore* GetKeyValueStore() override { return &store; }

    SDisk disk;
    CMemoryStore store{disk};
};

CGameDataMgr* g_pData = nullptr;
CStoreSettings* g_pSettings = nullptr;
SDataFault g_fault;
TEventListener<const CKeloException&> g_listener;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    g_pSettings = new CStoreSettings();
    IContentSettings::Register(g_pSettings);
    g_pData = new CGameDataMgr();
    (void)g_pData->Init();
    g_listener.Connect(CKeloException::GetExceptionSignal(),
                       TDelegate<const CKeloException&>(&g_fault, &SDataFault::On));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    g_pSettings->store.SetString(CGameDataMgr::kLocalKey, FuzzSupport::Text(pData, uSize));
    const bool bRead = g_pData->ReadLocalCopy();
    if (bRead != (g_pData->GetMainData() != nullptr))
        std::abort();
    // The loaded game saves again (the store's file write is not what is tried here).
    if (bRead)
        (void)g_pData->SaveLocalCopy();
    g_pData->DeleteMainData();
    return 0;
}
