/*
 * Fills the loader registry with defaults, first for four engine classes named here and then for
 * the framework's own list. Each entry pairs a layout class name with a function that ignores its
 * argument and asks the matching loader class for a loader when it is called.
 */
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"

#include "classes/client/view/gui/CCustomSoundEvent.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/shell/FrameworkLoaderList.h"
#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGLayerLoader.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

#include <string>
#include <utility>

// SGLayer and SGBFile pass their engine loader as a second template argument, SGNode relies on the
// template's default, and CCustomSoundEvent brings a nested loader of its own.
void CFrameworkLoaders::Register()
{
    // The engine's own classes the layouts hold, read by the game's loaders.
    const std::pair<const std::string, CLoaderFactories::TFactory> entries[] = {
        {"sg2d::SGNode",
         [](const char*) -> sg2d::extension::SGNodeLoader* { return CGenericSGLoader<sg2d::SGNode>::loader(); }},
        {"sg2d::SGLayer",
         [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CGenericSGLoader<sg2d::SGLayer, sg2d::extension::SGLayerLoader>::loader(); }},
        {"sg2d::extension::SGBFile",
         [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CGenericSGLoader<sg2d::extension::SGBFile, sg2d::extension::SGBFileLoader>::loader(); }},
        {"sg2d::extension::CCustomSoundEvent",
         [](const char*) -> sg2d::extension::SGNodeLoader*
         { return sg2d::extension::CCustomSoundEvent::CLoader::loader(); }},
    };
    for (const auto& [strClass, factory] : entries)
        CLoaderFactories::AddDefault(strClass, factory);
    // The game's classes of the framework's folders, from the layout class table.
    FrameworkLoaderList::Add();
}
