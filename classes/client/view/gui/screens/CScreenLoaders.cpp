#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CAccountManagePopup.h"
#include "classes/client/view/gui/account/CChangePasswordPopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/account/CMyAccountPopup.h"
#include "classes/client/view/gui/account/CTermsPopup.h"
#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingImageContainer.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingList.h"
#include "classes/client/view/gui/building/CBuildingListSlot.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CBuildingReward.h"
#include "classes/client/view/gui/building/CCityTaskList.h"
#include "classes/client/view/gui/building/CExchanger.h"
#include "classes/client/view/gui/building/CFanClub.h"
#include "classes/client/view/gui/building/CFanClubSlot.h"
#include "classes/client/view/gui/building/CGiftShop.h"
#include "classes/client/view/gui/building/CLevelIcon.h"
#include "classes/client/view/gui/building/CMemberOffice.h"
#include "classes/client/view/gui/building/CPowerupDisplaySlot.h"
#include "classes/client/view/gui/building/CPowerupSelectionSlot.h"
#include "classes/client/view/gui/building/CPowerupSpark.h"
#include "classes/client/view/gui/building/CPowerupsPopup.h"
#include "classes/client/view/gui/building/CProcessSlot.h"
#include "classes/client/view/gui/building/CRequisitesList.h"
#include "classes/client/view/gui/building/CResourceSlot.h"
#include "classes/client/view/gui/building/CShopList.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/building/CTaskSlot.h"
#include "classes/client/view/gui/cards/CCardFlow.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CCardsTrainingLayer.h"
#include "classes/client/view/gui/cards/CAlbumPrizeTooltip.h"
#include "classes/client/view/gui/cards/CBuyCardEffect.h"
#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/cards/CCardAlbumPrizeSlot.h"
#include "classes/client/view/gui/cards/CCardAlbumTab.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/COpenCardPackLayer.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/cards/CCardFlowCard.h"
#include "classes/client/view/gui/cards/CCardFlowSlotCard.h"
#include "classes/client/view/gui/cards/CCardFlowSlotGroup.h"
#include "classes/client/view/gui/cards/CCardLevel.h"
#include "classes/client/view/gui/cards/CCardSliderBar.h"
#include "classes/client/view/gui/cards/CCardSlideHint.h"
#include "classes/client/view/gui/cards/CCardStatus.h"
#include "classes/client/view/gui/cards/CLevelTooltip.h"
#include "classes/client/view/gui/cards/CPerkTooltip.h"
#include "classes/client/view/gui/city/CBulletinSlot.h"
#include "classes/client/view/gui/city/CBulletinTicker.h"
#include "classes/client/view/gui/city/CBuyResourceSlot.h"
#include "classes/client/view/gui/city/CBuyResourcesPopUp.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CFooterHeader.h"
#include "classes/client/view/gui/city/CFooterNode.h"
#include "classes/client/view/gui/city/CHeaderCityFxTickets.h"
#include "classes/client/view/gui/city/CHeaderCitySlot.h"
#include "classes/client/view/gui/city/CHeaderCompCity.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/city/CPremiumBoxSlot.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CProfileInfoLayer.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileEditShirt.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"
#include "classes/client/view/gui/profile/CProfileItemSlot.h"
#include "classes/client/view/gui/profile/CProfileRowSlot.h"
#include "classes/client/view/gui/profile/CProfileShieldItemButton.h"
#include "classes/client/view/gui/profile/CProfileTabsComponent.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneral.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneralBar.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotNickServer.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotProduction.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotResources.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/profile/CTrophySlot.h"
#include "classes/client/view/gui/profile/CTrophyTooltip.h"
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/rewards/CPremiumBoxMain.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopup.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupSlot.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupTitleSlot.h"
#include "classes/client/view/gui/rewards/CSafetyBoxSlot.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/scenes/ICityPendingPopups.h"
#include "classes/client/view/gui/settings/CSettingsInfoSlot.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"
#include "classes/client/view/gui/settings/CSettingsSwitchSlot.h"
#include "classes/client/view/gui/settings/CSettingsToggleSlot.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/client/view/gui/team/CField.h"
#include "classes/client/view/gui/team/CFieldButton.h"
#include "classes/client/view/gui/team/CFieldPlayerSlot.h"
#include "classes/client/view/gui/team/CTeamPlayerIcon.h"
#include "classes/client/view/gui/tutorial/CTutorialNode.h"
#include "classes/client/view/gui/shop/CCounterNotifierOffers.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/shop/COfferPopupPrize.h"
#include "classes/client/view/gui/shop/CPopupItemSlot.h"
#include "classes/client/view/gui/shop/CPremiumShopButton.h"
#include "classes/client/view/gui/shop/CShopBackList.h"
#include "classes/client/view/gui/shop/CShopCardPackSlot.h"
#include "classes/client/view/gui/shop/CShopCardPacksList.h"
#include "classes/client/view/gui/shop/CShopCategorySlot.h"
#include "classes/client/view/gui/shop/CShopLockerItemList.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/shop/CShopLockerTab.h"
#include "classes/client/view/gui/shop/CShopLockerTabsheader.h"
#include "classes/client/view/gui/shop/CShopPackSlot.h"

namespace
{
struct SMaker
{
    const char* szClass;
    CLoaderFactories::TFactory factory;
};

// One row per class, by family; a layout-bound class takes MakeGenericLoader, a layer laid out in code
// MakeSceneLayerLoader.
const SMaker kMakers[] = {
    // building/
    {"CBuildingImageContainer", &MakeGenericLoader<CBuildingImageContainer>},
    {"CBuildingReward", &MakeGenericLoader<CBuildingReward>},
    {"CLevelIcon", &MakeGenericLoader<CLevelIcon>},
    {"CTaskList", &MakeGenericLoader<CTaskList>},
    {"CTaskListShop", &MakeGenericLoader<CTaskListShop>},
    {"CCityTaskList", &MakeGenericLoader<CCityTaskList>},
    {"CProcessSlot", &MakeGenericLoader<CProcessSlot>},
    // profile/
    {"CProfileTabs", &MakeGenericLoader<CProfileTabs>},
    {"CProfileLayer", &MakeGenericLoader<CProfileLayer>},
    {"CProfileTrophy", &MakeGenericLoader<CProfileTrophy>},
    {"CChangeNamePopup", &MakeGenericLoader<CChangeNamePopup>},
    {"CProfileInfoLayer", &MakeGenericLoader<CProfileInfoLayer>},
    {"CProfileKitLayer", &MakeGenericLoader<CProfileKitLayer>},
    {"CProfileEditShirt", &MakeGenericLoader<CProfileEditShirt>},
    {"CProfileEditShield", &MakeGenericLoader<CProfileEditShield>},
    {"CProfileEditShieldItem", &MakeGenericLoader<CProfileEditShieldItem>},
    {"CProfileColorPicker", &MakeGenericLoader<CProfileColorPicker>},
    {"CProfileColorMatrix", &MakeGenericLoader<CProfileColorMatrix>},
    {"CProfileColorMatrixElement", &MakeGenericLoader<CProfileColorMatrixElement>},
    {"CProfileItemSlot", &MakeGenericLoader<CProfileItemSlot>},
    {"CProfileRowSlot", &MakeGenericLoader<CProfileRowSlot>},
    {"CProfileShieldItemButton", &MakeGenericLoader<CProfileShieldItemButton>},
    {"CProfileTabsComponent", &MakeGenericLoader<CProfileTabsComponent>},
    {"CProfileInfoSlotGeneral", &MakeGenericLoader<CProfileInfoSlotGeneral>},
    {"CProfileInfoSlotGeneralBar", &MakeGenericLoader<CProfileInfoSlotGeneralBar>},
    {"CProfileInfoSlotNickServer", &MakeGenericLoader<CProfileInfoSlotNickServer>},
    {"CProfileInfoSlotProduction", &MakeGenericLoader<CProfileInfoSlotProduction>},
    {"CProfileInfoSlotResources", &MakeGenericLoader<CProfileInfoSlotResources>},
    {"CTrophiesLayer", &MakeGenericLoader<CTrophiesLayer>},
    {"CTrophySlot", &MakeGenericLoader<CTrophySlot>},
    {"CTrophyTooltip", &MakeGenericLoader<CTrophyTooltip>},
    // city/
    {"CCityLayer", &MakeSceneLayerLoader<CCityLayer>},
    {"CHeaderCompCity", &MakeGenericLoader<CHeaderCompCity>},
    {"CHeaderCitySlot", &MakeGenericLoader<CHeaderCitySlot>},
    {"CHeaderCityFxTickets", &MakeGenericLoader<CHeaderCityFxTickets>},
    {"CBulletinTicker", &MakeGenericLoader<CBulletinTicker>},
    {"CBulletinSlot", &MakeGenericLoader<CBulletinSlot>},
    {"CCityFooter", &MakeGenericLoader<CCityFooter>},
    {"CCityFooterSlot", &MakeGenericLoader<CCityFooterSlot>},
    {"CFooterNode", &MakeGenericLoader<CFooterNode>},
    {"CFooterHeader", &MakeGenericLoader<CFooterHeader>},
    // city/: the premium shop
    {"CNonBuyersOfferPopup", &MakeGenericLoader<CNonBuyersOfferPopup>},
    {"CPremiumBoxSlot", &MakeGenericLoader<CPremiumBoxSlot>},
    {"CPremiumShopPopUp", &MakeGenericLoader<CPremiumShopPopUp>},
    // rewards/
    {"CDailyBonusPopup", &MakeGenericLoader<CDailyBonusPopup>},
    {"CDailyBoxNotifPopup", &MakeGenericLoader<CDailyBoxNotifPopup>},
    {"CDailyBoxPopup", &MakeGenericLoader<CDailyBoxPopup>},
    {"COpportunityPopup", &MakeGenericLoader<COpportunityPopup>},
    {"CPremiumBoxGroup", &MakeGenericLoader<CPremiumBoxGroup>},
    {"CPremiumBoxLayer", &MakeGenericLoader<CPremiumBoxLayer>},
    {"CPremiumBoxMain", &MakeGenericLoader<CPremiumBoxMain>},
    {"CSafetyBoxInfoPopup", &MakeGenericLoader<CSafetyBoxInfoPopup>},
    {"CSafetyBoxInfoPopupSlot", &MakeGenericLoader<CSafetyBoxInfoPopupSlot>},
    {"CSafetyBoxInfoPopupTitleSlot", &MakeGenericLoader<CSafetyBoxInfoPopupTitleSlot>},
    {"CSafetyBoxSlot", &MakeGenericLoader<CSafetyBoxSlot>},
    {"CStarterPackOfferPopup", &MakeGenericLoader<CStarterPackOfferPopup>},
    // shop/
    {"CCardOfferPopup", &MakeGenericLoader<CCardOfferPopup>},
    {"CCounterNotifierOffers", &MakeGenericLoader<CCounterNotifierOffers>},
    {"COfferPopupPrize", &MakeGenericLoader<COfferPopupPrize>},
    {"CPremiumShopButton", &MakeGenericLoader<CPremiumShopButton>},
    {"CShopBackList", &MakeGenericLoader<CShopBackList>},
    {"CShopCardPackSlot", &MakeGenericLoader<CShopCardPackSlot>},
    {"CShopCardPacksList", &MakeGenericLoader<CShopCardPacksList>},
    {"CShopCategorySlot", &MakeGenericLoader<CShopCategorySlot>},
    {"CShopLockerItemList", &MakeGenericLoader<CShopLockerItemList>},
    {"CShopLockerLayer", &MakeGenericLoader<CShopLockerLayer>},
    {"CShopLockerTab", &MakeGenericLoader<CShopLockerTab>},
    {"CShopLockerTabsheader", &MakeGenericLoader<CShopLockerTabsheader>},
    {"CShopPackSlot", &MakeGenericLoader<CShopPackSlot>},
    // building/ (the building screens)
    {"CBuildingLayer", &MakeGenericLoader<CBuildingLayer>},
    {"CBuildingGeneral", &MakeGenericLoader<CBuildingGeneral>},
    {"CRequisitesList", &MakeGenericLoader<CRequisitesList>},
    {"CResourceSlot", &MakeGenericLoader<CResourceSlot>},
    {"CTaskSlot", &MakeGenericLoader<CTaskSlot>},
    {"CBuildingList", &MakeGenericLoader<CBuildingList>},
    {"CShopList", &MakeGenericLoader<CShopList>},
    {"CBuildingListSlot", &MakeGenericLoader<CBuildingListSlot>},
    {"CFanClub", &MakeGenericLoader<CFanClub>},
    {"CFanClubSlot", &MakeGenericLoader<CFanClubSlot>},
    {"CExchanger", &MakeGenericLoader<CExchanger>},
    {"CGiftShop", &MakeGenericLoader<CGiftShop>},
    {"CMemberOffice", &MakeGenericLoader<CMemberOffice>},
    {"CBuildingPowerUps", &MakeGenericLoader<CBuildingPowerUps>},
    {"CPowerupDisplaySlot", &MakeGenericLoader<CPowerupDisplaySlot>},
    {"CPowerupSelectionSlot", &MakeGenericLoader<CPowerupSelectionSlot>},
    {"CPowerupsPopup", &MakeGenericLoader<CPowerupsPopup>},
    {"CPowerupSpark", &MakeGenericLoader<CPowerupSpark>},
    // city/ (the missing resources)
    {"CBuyResourcesPopUp", &MakeGenericLoader<CBuyResourcesPopUp>},
    {"CBuyResourceSlot", &MakeGenericLoader<CBuyResourceSlot>},
    {"CLoginBasicPopup", &MakeGenericLoader<CLoginBasicPopup>},
    {"CTermsPopup", &MakeGenericLoader<CTermsPopup>},
    {"CAccountManagePopup", &MakeGenericLoader<CAccountManagePopup>},
    {"CAccountCreatePopup", &MakeGenericLoader<CAccountCreatePopup>},
    {"CConfirmRegisterPopup", &MakeGenericLoader<CConfirmRegisterPopup>},
    {"CChangePopup", &MakeGenericLoader<CChangePopup>},
    {"CMyAccountPopup", &MakeGenericLoader<CMyAccountPopup>},
    {"CChangePasswordPopup", &MakeGenericLoader<CChangePasswordPopup>},
    {"CSettingsPopup", &MakeGenericLoader<CSettingsPopup>},
    {"CSettingsSlot", &MakeGenericLoader<CSettingsSlot>},
    {"CSettingsToggleSlot", &MakeGenericLoader<CSettingsToggleSlot>},
    {"CSettingsSwitchSlot", &MakeGenericLoader<CSettingsSwitchSlot>},
    {"CSettingsInfoSlot", &MakeGenericLoader<CSettingsInfoSlot>},
    // shop/ (the item lists)
    {"CListPopUp", &MakeGenericLoader<CListPopUp>},
    {"CPopupItemSlot", &MakeGenericLoader<CPopupItemSlot>},
    // cards/ (the album and its popups)
    {"CAlbumPrizeTooltip", &MakeGenericLoader<CAlbumPrizeTooltip>},
    {"CBuyCardEffect", &MakeGenericLoader<CBuyCardEffect>},
    {"CCardAlbum", &MakeGenericLoader<CCardAlbum>},
    {"CCardAlbumPrizeSlot", &MakeGenericLoader<CCardAlbumPrizeSlot>},
    {"CCardAlbumTab", &MakeGenericLoader<CCardAlbumTab>},
    {"CCardsFussionLayer", &MakeGenericLoader<CCardsFussionLayer>},
    {"CCardsTrainingLayer", &MakeGenericLoader<CCardsTrainingLayer>},
    {"CChangeCardNamePopup", &MakeGenericLoader<CChangeCardNamePopup>},
    {"CPlayerCardsLayer", &MakeGenericLoader<CPlayerCardsLayer>},
    {"COpenCardPackLayer", &MakeGenericLoader<COpenCardPackLayer>},
    {"CSellCardsPopup", &MakeGenericLoader<CSellCardsPopup>},
    // cards/
    {"CCardFlow", &MakeGenericLoader<CCardFlow>},
    {"CCardFlowCard", &MakeGenericLoader<CCardFlowCard>},
    {"CCardFlowSlotCard", &MakeGenericLoader<CCardFlowSlotCard>},
    {"CCardFlowSlotGroup", &MakeGenericLoader<CCardFlowSlotGroup>},
    {"CCardLevel", &MakeGenericLoader<CCardLevel>},
    {"CCardSliderBar", &MakeGenericLoader<CCardSliderBar>},
    {"CCardSlideHint", &MakeGenericLoader<CCardSlideHint>},
    {"CCardStatus", &MakeGenericLoader<CCardStatus>},
    {"CLevelTooltip", &MakeGenericLoader<CLevelTooltip>},
    {"CPerkTooltip", &MakeGenericLoader<CPerkTooltip>},
    // team/
    {"CField", &MakeGenericLoader<CField>},
    {"CFieldButton", &MakeGenericLoader<CFieldButton>},
    {"CFieldPlayerSlot", &MakeGenericLoader<CFieldPlayerSlot>},
    {"CTeamPlayerIcon", &MakeGenericLoader<CTeamPlayerIcon>},
    // tutorial/
    {"CTutorialNode", &MakeGenericLoader<CTutorialNode>},
};

// The screens a script opens by class name until their openers in the game are built.
struct SOpener
{
    const char* szClass;
    std::string (*open)(const std::vector<std::string>& args);
};

const SOpener kOpeners[] = {
    {"CCardOfferPopup", &CCardOfferPopup::OpenFromScript},
    {"CDailyBonusPopup", &CDailyBonusPopup::OpenFromScript},
    {"CDailyBoxNotifPopup", &CDailyBoxNotifPopup::OpenFromScript},
    {"COpportunityPopup", &COpportunityPopup::OpenFromScript},
    {"CPowerupsPopup", &CPowerupsPopup::OpenFromScript},
};
} // namespace

void CScreenLoaders::Register()
{
    for (const SMaker& maker : kMakers)
        CLoaderFactories::Add(maker.szClass, maker.factory);
    for (const SOpener& opener : kOpeners)
        CScreenOpeners::Add(opener.szClass, opener.open);
    // Screens laid out in code have no row of the registry's: the name the city scene makes its layer by.
    CLayoutClassTable::AddExecutableRows({{ICityPendingPopups::kLayerName, "CCityLayer"}});
}
