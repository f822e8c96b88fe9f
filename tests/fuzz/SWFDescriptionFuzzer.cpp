// Animation descriptions into the animation player, each parsed one rendered at a few frames.
#include "classes/client/system/core/SWFLoader.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"

#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::SilenceLogs();
    sg2d::SGDirector::sharedDirector();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    SWFLoader loader;
    if (loader.Parse(FuzzSupport::Text(pData, uSize), "fuzz"))
    {
        for (int nFrame : {0, 1, -1, loader.GetFrameCount()})
        {
            sg2d::SGNode* pParent = sg2d::SGNode::create();
            loader.RenderMainFrame(pParent, nFrame, "");
            (void)loader.FindLabel("a");
        }
    }
    sg2d::SGPoolManager::sharedPoolManager()->pop();
    return 0;
}
