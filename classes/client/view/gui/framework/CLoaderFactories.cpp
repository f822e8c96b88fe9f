#include "classes/client/view/gui/framework/CLoaderFactories.h"

#include "classes/client/view/gui/CCustomSoundEvent.h"
#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"
#include "classes/client/view/gui/components/CFoilNode.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CCustomParticleSystem.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/client/view/gui/components/CTestConvertSprite.h"
#include "classes/client/view/gui/components/CTestLayer.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"

#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGLayerLoader.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

std::map<std::string, CLoaderFactories::TFactory>& CLoaderFactories::Factories()
{
    static std::map<std::string, TFactory> factories = {
        {"sg2d::SGNode", [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CGenericSGLoader<sg2d::SGNode>::loader(); }},
        {"sg2d::SGLayer", [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CGenericSGLoader<sg2d::SGLayer, sg2d::extension::SGLayerLoader>::loader(); }},
        {"sg2d::extension::SGBFile", [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CGenericSGLoader<sg2d::extension::SGBFile, sg2d::extension::SGBFileLoader>::loader(); }},
        {"sg2d::extension::CCustomSoundEvent", [](const char*) -> sg2d::extension::SGNodeLoader*
         { return sg2d::extension::CCustomSoundEvent::CLoader::loader(); }},
        {"CScissorNode", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CScissorNode>::loader(szName); }},
        {"CShadowLabel", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CShadowLabel>::loader(szName); }},
        {"CCustomBMFontLabel", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CCustomBMFontLabel>::loader(szName); }},
        {"CTimerComponent", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTimerComponent>::loader(szName); }},
        {"CBarGraph", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CBarGraph>::loader(szName); }},
        {"CTiableSpriteContainer", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTiableSpriteContainer>::loader(szName); }},
        {"CFoilNode", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CFoilNode>::loader(szName); }},
        {"CAnimableNode", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CAnimableNode>::loader(szName); }},
        {"CTearableNode", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTearableNode>::loader(szName); }},
        {"CCustomLabelTTF", [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CCustomLabelTTF::CLoader::loader(); }},
        {"CCustomParticleSystem", [](const char*) -> sg2d::extension::SGNodeLoader*
         { return CCustomParticleSystem::CLoader::loader(); }},
        {"CTestLayer", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTestLayer>::loader(szName); }},
        {"CTestConvertSprite", [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTestConvertSprite>::loader(szName); }},
    };
    return factories;
}

CLoaderFactories::TFactory CLoaderFactories::Find(const std::string& strClass)
{
    auto it = Factories().find(strClass);
    return it != Factories().end() ? it->second : nullptr;
}

void CLoaderFactories::Add(const std::string& strClass, TFactory factory)
{
    Factories()[strClass] = factory;
}
