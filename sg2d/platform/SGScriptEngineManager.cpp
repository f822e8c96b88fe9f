/*
 * Creates the shared manager on first request and keeps it until purged; a request after that
 * makes a new one.
 */
#include "sg2d/platform/SGScriptEngineManager.h"

namespace sg2d
{
namespace
{
SGScriptEngineManager* s_pSharedManager = nullptr;
}

SGScriptEngineManager* SGScriptEngineManager::sharedManager()
{
    if (s_pSharedManager == nullptr)
        s_pSharedManager = new SGScriptEngineManager();
    return s_pSharedManager;
}

void SGScriptEngineManager::purgeSharedManager()
{
    delete s_pSharedManager;
    s_pSharedManager = nullptr;
}
} // namespace sg2d
