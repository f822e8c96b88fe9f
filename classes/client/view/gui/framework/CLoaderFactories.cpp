#include "classes/client/view/gui/framework/CLoaderFactories.h"

#include "classes/client/view/gui/CCustomSoundEvent.h"
#include "classes/client/view/gui/boardanimation/CDisplayBoard.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CCustomParticleSystem.h"
#include "classes/client/view/gui/components/CFoilNode.h"
#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/client/view/gui/components/CTestConvertSprite.h"
#include "classes/client/view/gui/components/CTestLayer.h"
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/headers/CHeaderCityFxIcon.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/headers/CHeaderCompFilter.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/headers/CHeaderCompThreeTabs.h"
#include "classes/client/view/gui/headers/CHeaderRed.h"
#include "classes/client/view/gui/headers/CHeaderSubtitle.h"
#include "classes/client/view/gui/scenes/CSplashScreen.h"
#include "classes/client/view/gui/scenes/CSplashScreenKelo.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CBasicInputPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CCollectRewardSlot.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CLineSlot.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CSGBScroll.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/client/view/gui/widgets/CScrollableNode.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CTooltipResources.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "extensions/SGBReader/SGBFileLoader.h"
#include "extensions/SGBReader/SGLayerLoader.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

std::map<std::string, CLoaderFactories::TFactory>& CLoaderFactories::Factories()
{
    static std::map<std::string, TFactory> factories = {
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
        {"CScissorNode",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CScissorNode>::loader(szName); }},
        {"CShadowLabel",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CShadowLabel>::loader(szName); }},
        {"CCustomBMFontLabel",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CCustomBMFontLabel>::loader(szName); }},
        {"CTimerComponent",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTimerComponent>::loader(szName); }},
        {"CBarGraph",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CBarGraph>::loader(szName); }},
        {"CPowerupSpark",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CPowerupSpark>::loader(szName); }},
        {"CMiniFieldComp",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CMiniFieldComp>::loader(szName); }},
        {"CTiableSpriteContainer",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTiableSpriteContainer>::loader(szName); }},
        {"CDisplayBoard",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CDisplayBoard>::loader(szName); }},
        {"CFoilNode",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CFoilNode>::loader(szName); }},
        {"CAnimableNode",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CAnimableNode>::loader(szName); }},
        {"CNormalButton",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CNormalButton>::loader(szName); }},
        {"CPremiumButton",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CPremiumButton>::loader(szName); }},
        {"CItemsButton",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CItemsButton>::loader(szName); }},
        {"CSGBTextInput",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CSGBTextInput>::loader(szName); }},
        {"CBasicInputPopup",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CBasicInputPopup>::loader(szName); }},
        {"CCustomButton",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CCustomButton>::loader(szName); }},
        {"CCounterNotifier",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CCounterNotifier>::loader(szName); }},
        {"CCheckBox",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CCheckBox>::loader(szName); }},
        {"CTabsContainer",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTabsContainer>::loader(szName); }},
        {"CHeaderCompTabs",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCompTabs>::loader(szName); }},
        {"CHeaderCompBackTabs",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCompBackTabs>::loader(szName); }},
        {"CHeaderCompThreeTabs",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCompThreeTabs>::loader(szName); }},
        {"CHeaderCompBack",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCompBack>::loader(szName); }},
        {"CHeaderCompMain",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCompMain>::loader(szName); }},
        {"CHeaderCompFilter",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCompFilter>::loader(szName); }},
        {"CHeaderSubtitle",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderSubtitle>::loader(szName); }},
        {"CHeaderRed",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderRed>::loader(szName); }},
        {"CHeaderCityFxIcon",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CHeaderCityFxIcon>::loader(szName); }},
        {"CBasicPopup",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CBasicPopup>::loader(szName); }},
        {"CAttentionPopup",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CAttentionPopup>::loader(szName); }},
        {"CConfirmationPopup",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CConfirmationPopup>::loader(szName); }},
        {"CBasicPopupImage",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CBasicPopupImage>::loader(szName); }},
        {"CErrorPopup",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CErrorPopup>::loader(szName); }},
        {"CWaitPopup",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CWaitPopup>::loader(szName); }},
        {"CSaveGameNotify",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CSaveGameNotify>::loader(szName); }},
        {"CVList",
         [](const char* szName) -> sg2d::extension::SGNodeLoader* { return CGenericLoader<CVList>::loader(szName); }},
        {"CHList",
         [](const char* szName) -> sg2d::extension::SGNodeLoader* { return CGenericLoader<CHList>::loader(szName); }},
        {"CTextSlot",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTextSlot>::loader(szName); }},
        {"CLineSlot",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CLineSlot>::loader(szName); }},
        {"CSGBScroll",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CSGBScroll>::loader(szName); }},
        {"CScrollableNode",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CScrollableNode>::loader(szName); }},
        {"CRewardSlot",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CRewardSlot>::loader(szName); }},
        {"CCollectRewardSlot",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CCollectRewardSlot>::loader(szName); }},
        {"CTooltipResources",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTooltipResources>::loader(szName); }},
        {"CSplashScreen",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CSplashScreen>::loader(szName); }},
        {"CSplashScreenKelo",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CSplashScreenKelo>::loader(szName); }},
        {"CTearableNode",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTearableNode>::loader(szName); }},
        {"CCustomLabelTTF",
         [](const char*) -> sg2d::extension::SGNodeLoader* { return CCustomLabelTTF::CLoader::loader(); }},
        {"CCustomParticleSystem",
         [](const char*) -> sg2d::extension::SGNodeLoader* { return CCustomParticleSystem::CLoader::loader(); }},
        {"CTestLayer",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
         { return CGenericLoader<CTestLayer>::loader(szName); }},
        {"CTestConvertSprite",
         [](const char* szName) -> sg2d::extension::SGNodeLoader*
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
