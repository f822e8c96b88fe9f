#include "sg2d/platform/SGAudioEngine.h"

#include "sg2d/platform/linux/SGMixerAudioEngine.h"

#include <memory>

namespace sg2d
{
namespace
{
// The engine the platform made (owned) and the engine in use (the made one or an installed one).
std::unique_ptr<SGAudioEngine>& madeEngine()
{
    static std::unique_ptr<SGAudioEngine> s_pMade;
    return s_pMade;
}

SGAudioEngine*& engineInUse()
{
    static SGAudioEngine* s_pEngine = nullptr;
    return s_pEngine;
}
} // namespace

SGAudioEngine* SGAudioEngine::sharedEngine()
{
    if (engineInUse() == nullptr)
    {
        madeEngine() = std::make_unique<SGMixerAudioEngine>();
        engineInUse() = madeEngine().get();
    }
    return engineInUse();
}

void SGAudioEngine::setSharedEngine(SGAudioEngine* pEngine)
{
    engineInUse() = pEngine;
}

void SGAudioEngine::end()
{
    if (engineInUse())
        engineInUse()->shutdown();
    if (engineInUse() == madeEngine().get())
        engineInUse() = nullptr;
    madeEngine().reset();
}
} // namespace sg2d
