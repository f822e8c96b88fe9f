#include "classes/client/view/gui/shell/CFrameworkLoaders.h"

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
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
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

#include <string>
#include <utility>

void CFrameworkLoaders::Register()
{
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
        GenericLoaderEntry<CScissorNode>(),
        GenericLoaderEntry<CShadowLabel>(),
        GenericLoaderEntry<CCustomBMFontLabel>(),
        GenericLoaderEntry<CTimerComponent>(),
        GenericLoaderEntry<CBarGraph>(),
        GenericLoaderEntry<CPowerupSpark>(),
        GenericLoaderEntry<CMiniFieldComp>(),
        GenericLoaderEntry<CTiableSpriteContainer>(),
        GenericLoaderEntry<CDisplayBoard>(),
        GenericLoaderEntry<CFoilNode>(),
        GenericLoaderEntry<CAnimableNode>(),
        GenericLoaderEntry<CNormalButton>(),
        GenericLoaderEntry<CPremiumButton>(),
        GenericLoaderEntry<CItemsButton>(),
        GenericLoaderEntry<CSGBTextInput>(),
        GenericLoaderEntry<CBasicInputPopup>(),
        GenericLoaderEntry<CCustomButton>(),
        GenericLoaderEntry<CCounterNotifier>(),
        GenericLoaderEntry<CCheckBox>(),
        GenericLoaderEntry<CTabsContainer>(),
        GenericLoaderEntry<CHeaderCompTabs>(),
        GenericLoaderEntry<CHeaderCompBackTabs>(),
        GenericLoaderEntry<CHeaderCompThreeTabs>(),
        GenericLoaderEntry<CHeaderCompBack>(),
        GenericLoaderEntry<CHeaderCompMain>(),
        GenericLoaderEntry<CHeaderCompFilter>(),
        GenericLoaderEntry<CHeaderSubtitle>(),
        GenericLoaderEntry<CHeaderRed>(),
        GenericLoaderEntry<CHeaderCityFxIcon>(),
        GenericLoaderEntry<CBasicPopup>(),
        GenericLoaderEntry<CAttentionPopup>(),
        GenericLoaderEntry<CConfirmationPopup>(),
        GenericLoaderEntry<CBasicPopupImage>(),
        GenericLoaderEntry<CErrorPopup>(),
        GenericLoaderEntry<CWaitPopup>(),
        GenericLoaderEntry<CSaveGameNotify>(),
        GenericLoaderEntry<CVList>(),
        GenericLoaderEntry<CHList>(),
        GenericLoaderEntry<CTextSlot>(),
        GenericLoaderEntry<CLineSlot>(),
        GenericLoaderEntry<CSGBScroll>(),
        GenericLoaderEntry<CScrollableNode>(),
        GenericLoaderEntry<CRewardSlot>(),
        GenericLoaderEntry<CCollectRewardSlot>(),
        GenericLoaderEntry<CTooltipResources>(),
        GenericLoaderEntry<CSplashScreen>(),
        GenericLoaderEntry<CSplashScreenKelo>(),
        GenericLoaderEntry<CTearableNode>(),
        {TLayoutClassName<CCustomLabelTTF>::kClass,
         [](const char*) -> sg2d::extension::SGNodeLoader* { return CCustomLabelTTF::CLoader::loader(); }},
        {TLayoutClassName<CCustomParticleSystem>::kClass,
         [](const char*) -> sg2d::extension::SGNodeLoader* { return CCustomParticleSystem::CLoader::loader(); }},
        GenericLoaderEntry<CTestLayer>(),
        GenericLoaderEntry<CTestConvertSprite>(),
    };
    for (const auto& [strClass, factory] : entries)
        CLoaderFactories::AddDefault(strClass, factory);
}
