#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include "extensions/SGBReader/SGBFormat.h"

namespace
{
namespace P = sg2d::extension;

// A name whose class is not built yet.
TLayoutClassRow R(const char* szName)
{
    TLayoutClassRow row;
    row.strName = szName;
    return row;
}
const char* const kLoadingLayout = "common/resources/layout/loadingScreen.sgbi";
const char* const kSplashLayout = "common/resources/layout/splashScreen.sgbi";

// Both pages' members: the first page's set, captions, buttons, badges and glows, then the second's.
std::vector<TLayoutMember> FooterPageMembers()
{
    std::vector<TLayoutMember> members = {{"set1", "SGNode"}, {"set2", "SGNode"}, {"nodeIconEventos", "SGNode"},
                                          {"draggerBar", "customButton"}, {"shopNotifierOfertas", "SGNode"}};
    for (const char* szName : {"shopLbl_v2", "bonusLbl_v2", "misionLbl_v2", "ligueLbl_v2", "albumLabel_v2",
                               "mesagesLbl_v2", "logrosLabel_v2", "asociacionLbl_v2", "settingsLbl_v2", "shareLbl_v2"})
        members.push_back({szName, "shadowLabel"});
    for (const char* szName : {"shop_btn", "bonus_btn", "mission_btn", "ligue_btn", "album_btn", "message_btn",
                               "logros_btn", "asociacion_btn", "config_btn", "share_btn"})
        members.push_back({szName, "customButton"});
    for (const char* szName : {"lockerNotifier", "albumNotifier", "questNotifier", "maletinesNotifier",
                               "bulletinNotif", "messageNotifier", "shop_brillo", "album_brillo", "mission_brillo",
                               "maletines_brillo", "share_brillo", "message_brillo"})
        members.push_back({szName, "SGNode"});
    return members;
}

// A page of the city header: its two sets, six icon holders, names and values, effects and handle.
std::vector<TLayoutMember> CityHeaderPageMembers()
{
    std::vector<TLayoutMember> members = {{"fxcoin", "SGNode"}, {"fxTickets", "SGNode"},
                                          {"draggerBar", "SGControlButton"}};
    for (const char* szName : {"SGNodeSlotA", "SGNodeSlotB", "SGNodeIconCoins", "SGNodeIconTicket", "SGNodeIconSocios",
                               "SGNodeIconPrestigio", "SGNodeIconLiga", "SGNodeIconXP"})
        members.push_back({szName, "SGNode"});
    for (const char* szName : {"coinsTxt", "sociosTxt", "prestigioTxt", "ligaTxt", "XPTxt", "playerCoins",
                               "playerSocios", "playerPrestigio", "playerLiga", "playerXP"})
        members.push_back({szName, "shadowLabel"});
    return members;
}

std::vector<TLayoutMember> LoadingMembers()
{
    return {{"lbl_status", "SGLabelTTF"}, {"lbl_tip", "SGLabelTTF"}, {"ball", "SGSprite"}, {"bar", "SGSprite"}};
}
} // namespace

const std::vector<TLayoutClassRow>& CLayoutClassTable::Rows()
{
    static const std::vector<TLayoutClassRow> rows = {
        {"SGNode", "sg2d::SGNode", "", ""},
        {"SGLayer", "sg2d::SGLayer", "", "SGNode"},
        {"SGBFile", "sg2d::extension::SGBFile", "", "SGNode"},
        R("SGLabelBMFont"),
        {"ItemButton", "CItemsButton", "", "SGLayer", "",
         {{"button", "customButton"}, {"main_lbl", "shadowLabel"}, {"price", "shadowLabel"},
          {"quantity", "shadowLabel"}, {"iconContainer", "SGNode"}}},
        {"normalButton", "CNormalButton", "", "SGLayer", "", {{"button", "customButton"}}},
        {"premiumButton", "CPremiumButton", "", "SGLayer", "",
         {{"button", "customButton"}, {"mainLbl", "shadowLabel"}, {"price", "shadowLabel"}}},
        R("premiumShopButton"),
        {"basicPopUp", "CBasicPopup", "", "SGLayer", "common/resources/layout/popups/basicPopUp.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"btn_simple", "SGControlButton"}, {"descripcionTxt_v2", "shadowLabel"},
          {"nodeToAnim", "SGNode"}},
         {"onAcept"}},
        {"basicpopupimage", "CBasicPopupImage", "", "SGLayer", "common/resources/layout/popups/basicPopUpImage.sgbi",
         {{"titulo", "customBMFontLabel"}, {"btn", "customButton"}, {"closeButton", "SGControlButton"},
          {"text", "shadowLabel"}, {"nodeToAnim", "SGNode"}, {"botonesNode", "SGNode"}, {"aceptarBtn", "customButton"},
          {"cancelBtn", "customButton"}},
         {"onClose", "onAcept", "onCancel"}},
        {"basicInputPopUp", "CBasicInputPopup", "", "SGLayer", "common/resources/layout/popups/basicInputPopUp.sgbi",
         {{"title", "shadowLabel"}, {"description", "shadowLabel"}, {"teamLabel", "shadowLabel"},
          {"acceptButton", "SGControlButton"}, {"nodeToAnim", "SGNode"}, {"teamname", "SGNode"}},
         {"onAccept"}},
        {"waitPopUp", "CWaitPopup", "", "SGLayer", "common/resources/layout/popups/waitPopUp.sgbi",
         {{"desc", "shadowLabel"}}},
        {"textInput", "CSGBTextInput", "", "SGLayer", "common/resources/layout/components/textInput.sgbi",
         {{"model", "SGLabelTTF"}, {"bg", "SGScale9Sprite"}}},
        {"customButton", "CCustomButton", "", "SGControlButton", "", {}, {},
         {{"soundRelease", P::kSGBPropTypeString}, {"shadowColor", P::kSGBPropTypeString},
          {"shadowColorDisabled", P::kSGBPropTypeString}, {"shadowOpacity", P::kSGBPropTypeInteger},
          {"cropWithEllypsis", P::kSGBPropTypeCheck}, {"string", P::kSGBPropTypeText},
          {"displayFrame", P::kSGBPropTypeSpriteFrame}, {"opacity", P::kSGBPropTypeByte}}},
        {"VList", "CVList", "", "SGLayer", "", {}, {},
         {{"slotType", P::kSGBPropTypeString}, {"bg", P::kSGBPropTypeString}, {"verticalAlign", P::kSGBPropTypeString},
          {"slotButton", P::kSGBPropTypeCheck}, {"discrete", P::kSGBPropTypeCheck}, {"inverse", P::kSGBPropTypeCheck},
          {"bottom", P::kSGBPropTypeCheck}, {"initialOffset", P::kSGBPropTypeInteger},
          {"slotOffset", P::kSGBPropTypeInteger}, {"verticalMargin", P::kSGBPropTypeInteger}}},
        {"HList", "CHList", "", "SGLayer", "", {}, {},
         {{"slotType", P::kSGBPropTypeString}, {"bg", P::kSGBPropTypeString}, {"verticalAlign", P::kSGBPropTypeString},
          {"slotButton", P::kSGBPropTypeCheck}, {"discrete", P::kSGBPropTypeCheck}, {"inverse", P::kSGBPropTypeCheck},
          {"bottom", P::kSGBPropTypeCheck}, {"initialOffset", P::kSGBPropTypeInteger},
          {"slotOffset", P::kSGBPropTypeInteger}, {"verticalMargin", P::kSGBPropTypeInteger}}},
        {"scroll", "CSGBScroll", "", "SGLayer", "", {}, {},
         {{"container", P::kSGBPropTypeString}, {"direction", P::kSGBPropTypeString}}},
        {"footerNode", "CFooterNode", "", "SGLayer", "", {}, {},
         {{"content", P::kSGBPropTypeString}, {"topPos", P::kSGBPropTypeInteger}}},
        {"footerHeader", "CFooterHeader", "", "SGLayer", "common/resources/layout/components/footerHeader.sgbi",
         {{"label_v2", "shadowLabel"}, {"numero", "shadowLabel"}, {"arrowDetail", "SGSprite"}, {"notifier", "SGNode"},
          {"highlight", "SGLayerColor"}}},
        {"tileableSprite", "CTiableSpriteContainer", "", "SGLayer", "", {}, {},
         {{"spriteName", P::kSGBPropTypeString}}},
        {"tabsContainer", "CTabsContainer"},
        {"scissorNode", "CScissorNode"},
        {"FoilNode", "CFoilNode"},
        R("tutorialNode"),
        {"animNode", "CAnimableNode"},
        {"customParticleSystem", "CCustomParticleSystem", "", "SGParticleSystemQuad"},
        {"SGLabelTTF", "CCustomLabelTTF", "", "SGNode"},
        {"customSoundEvent", "sg2d::extension::CCustomSoundEvent"},
        R("cardFlow"), R("slider"), R("cardStatus"), R("cardSlot"), R("cardGroupSlot"),
        {"bargraph", "CBarGraph", "", "SGLayer", "common/resources/layout/components/bargraph.sgbi",
         {{"defenseBck", "SGSprite"}, {"defense", "SGSprite"}, {"controlBck", "SGSprite"}, {"control", "SGSprite"},
          {"atackBck", "SGSprite"}, {"atack", "SGSprite"}, {"maxValueLeft", "customBMFontLabel"},
          {"maxValue", "customBMFontLabel"}, {"defense_lbl", "shadowLabel"}, {"control_lbl", "shadowLabel"},
          {"attackFW_lbl", "shadowLabel"}, {"qualityLeftFx", "SGNode"}, {"qualityRightFx", "SGNode"}}},
        {"shadowLabel", "CShadowLabel", "", "SGLayer", "", {}, {},
         {{"shadowColor", P::kSGBPropTypeString}, {"cropWithEllypsis", P::kSGBPropTypeCheck},
          {"link", P::kSGBPropTypeCheck}, {"nick", P::kSGBPropTypeCheck}, {"shadowOpacity", P::kSGBPropTypeInteger},
          {"fontName", P::kSGBPropTypeFontTTF}, {"fontSize", P::kSGBPropTypeFloatScale},
          {"dimensions", P::kSGBPropTypeSize}, {"horizontalAlignment", P::kSGBPropTypeIntegerLabeled},
          {"verticalAlignment", P::kSGBPropTypeIntegerLabeled}, {"string", P::kSGBPropTypeText},
          {"color", P::kSGBPropTypeColor3}, {"opacity", P::kSGBPropTypeByte}}},
        {"customBMFontLabel", "CCustomBMFontLabel", "", "SGLayer", "", {}, {},
         {{"chineseTranslation", P::kSGBPropTypeCheck}, {"fontName", P::kSGBPropTypeFontTTF},
          {"fntFile", P::kSGBPropTypeFntFile}, {"scale", P::kSGBPropTypeFloatScale}, {"string", P::kSGBPropTypeText},
          {"color", P::kSGBPropTypeColor3}, {"opacity", P::kSGBPropTypeByte}, {"blendFunc", P::kSGBPropTypeBlendFunc}}},
        {"timerComponent", "CTimerComponent", "", "SGLayer",
         "common/resources/layout/components/powerupTimerDuration.sgbi",
         {{"tiempo_lbl", "SGLabelTTF"}}},
        {"tearableNode", "CTearableNode"},
        {"loadingScreen", "CSplashScreen", "", "SGLayer", kLoadingLayout, LoadingMembers()},
        {"KeloSplash", "CSplashScreenKelo", "", "SGLayer", kSplashLayout, {}, {}, {}, {"anim"}},
        R("debugLoginPopup"),
        R("welcomescreen"), R("serverpopup"), R("serverslot"),
        {"testLayer", "CTestLayer", "", "SGLayer", "common/resources/layout/testLayer.sgbi"},
        {"testConvertSprite", "CTestConvertSprite", "", "SGLayer", "common/resources/layout/testRenderToSprite.sgbi",
         {{"node1", "SGNode"}, {"node2", "SGNode"}, {"node3", "SGNode"}, {"node4", "SGNode"}, {"node5", "SGNode"},
          {"node6", "SGNode"}, {"node7", "SGNode"}, {"node8", "SGNode"}, {"rnode1", "SGNode"}, {"rnode2", "SGNode"},
          {"rnode3", "SGNode"}, {"rnode4", "SGNode"}, {"rnode5", "SGNode"}, {"rnode6", "SGNode"},
          {"rnode7", "SGNode"}, {"rnode8", "SGNode"}}},
        {"footerShell", "CCityFooter", "", "SGLayer", "common/resources/layout/components/footerShell.sgbi",
         {{"iconsList", "HList"}, {"tareas", "SGNode"}, {"chatBtn", "SGSprite"}, {"chatMsg", "shadowLabel"},
          {"chatMsgTime", "shadowLabel"}, {"chatMsg2", "shadowLabel"}, {"chatMsg2Time", "shadowLabel"},
          {"chatIcon1", "SGSprite"}, {"chatIcon2", "SGSprite"}},
         {"OnChat"}},
        {"tareasList", "CCityTaskList", "", "SGLayer", "common/resources/layout/components/tareasList.sgbi",
         {{"desplegable", "SGNode"}, {"barra", "SGNode"}, {"listaTareas", "VList"}, {"ProcessBtn", "SGControlButton"},
          {"managementBtn", "customButton"}, {"teamBtn", "customButton"}, {"cityBtn", "customButton"},
          {"scissor", "scissorNode"}},
         {"OnProcess"}},
        R("miniField"),
        {"headerCompBack", "CHeaderCompBack", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerBack.sgbi",
         {{"m_backBtn", "customButton"}}},
        {"headerCompCity", "CHeaderCompCity", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerCity.sgbi",
         {{"listaRecursos", "HList"}, {"ticker", "SGNode"}}},
        {"headerCompMain", "CHeaderCompMain", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerMain.sgbi",
         {{"header", "SGNode"}, {"footer", "footerNode"}, {"escudo", "SGNode"}, {"premiumBtnNode", "SGNode"},
          {"profileNode", "SGNode"}, {"moreCoinsText_v2", "shadowLabel"}, {"playerPremiumCoins_v2", "shadowLabel"},
          {"cityName_v2", "shadowLabel"}, {"lvl_v2", "shadowLabel"}, {"contextLabel", "shadowLabel"},
          {"levellbl_v2", "shadowLabel"}, {"headerCityComp", "SGNode"}, {"xpBarGreenBg", "SGScale9Sprite"},
          {"homeBtn", "customButton"}, {"profileBtn", "SGControlButton"}, {"premiumBtn", "customButton"},
          {"iconHome", "SGSprite"}, {"nick", "shadowLabel"}, {"iconContainer", "SGNode"},
          {"partidoLiga", "shadowLabel"}, {"tiempoLiga", "shadowLabel"}, {"frameClockM", "SGNode"},
          {"cornerSupIzq", "SGSprite"}, {"cornerSupDer", "SGSprite"}, {"cornerInfIzq", "SGSprite"},
          {"cornerInfDer", "SGSprite"}, {"lineIzq", "SGScale9Sprite"}, {"lineDer", "SGScale9Sprite"},
          {"lineSup", "SGScale9Sprite"}, {"lineInf", "SGScale9Sprite"}, {"eventoCompeticion", "SGScale9Sprite"}},
         {"onProfilePressed", "OnPremiumPressed"}, {}, {"clock", "name"}},
        {"headerCompTabs", "CHeaderCompTabs", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerTabs.sgbi",
         {{"tab01Btn", "customButton"}, {"tab02Btn", "customButton"}, {"tab1Notifier", "SGNode"},
          {"tab2Notifier", "SGNode"}}},
        {"headerCityFxIcon", "CHeaderCityFxIcon", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerCityFxIcon.sgbi", {}, {}, {}, {"anim"}},
        {"headerCityFxTicket", "CHeaderCityFxTickets", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerCityFxTicket.sgbi",
         {{"ticketTxt", "shadowLabel"}, {"ticketTxt2", "shadowLabel"}, {"playerEnvelopes", "shadowLabel"},
          {"playerEnvelopes2", "shadowLabel"}},
         {}, {}, {"anim", "noAnim"}},
        {"headerBackTabs", "CHeaderCompBackTabs", "", "SGLayer", "",
         {{"backBtn", "customButton"}, {"tab1Btn", "customButton"}, {"tab2Btn", "customButton"}}},
        {"headerThreeTabs", "CHeaderCompThreeTabs", "", "SGLayer",
         "common/resources/layout/components/headerComps/header3Tabs.sgbi",
         {{"tab01Btn", "customButton"}, {"tab02Btn", "customButton"}, {"tab03Btn", "customButton"},
          {"leftLabel_v2", "shadowLabel"}, {"middleLabel_V2", "shadowLabel"}, {"rightLabel_V2", "shadowLabel"}}},
        {"headerCompRed", "CHeaderRed", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerRed.sgbi", {{"titulo", "shadowLabel"}}},
        {"headerSubtitle", "CHeaderSubtitle", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerSubtitle.sgbi",
         {{"title", "shadowLabel"}}},
        {"headerCompFilters", "CHeaderCompFilter", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerBackFilter.sgbi",
         {{"BackBtn", "customButton"}, {"GKBtn", "customButton"}, {"DFBtn", "customButton"},
          {"MCBtn", "customButton"}, {"FCBtn", "customButton"}, {"AllBtn", "customButton"}}},
        R("buildingPowerUps"), R("field"), R("cardflowcard"), R("cardComponentInfoPerks"),
        R("cardComponentInfoLevels"), R("slideHandUp"), R("shopPopUp"), R("powerupsPopup"), R("ofertaGemasPopup"),
        R("starterPackPopup"),
        {"loadingPopup", "CSaveGameNotify", "", "SGLayer", "common/resources/layout/popups/loadingPopUp.sgbi",
         {{"circle", "SGSprite"}}, {}, {}, {"animSalir", "animOcultarse"}},
        {"confirmationpopup", "CConfirmationPopup", "", "SGLayer",
         "common/resources/layout/popups/confirmationPopUp.sgbi",
         {{"title_v2", "shadowLabel"}, {"descripcionTxt", "shadowLabel"}, {"aceptarBtn", "customButton"},
          {"cancelBtn", "customButton"}}},
        {"counterNotifier", "CCounterNotifier", "", "SGLayer",
         "common/resources/layout/components/counterNotifier.sgbi",
         {{"counter", "SGLabelTTF"}, {"notifierGrayNum", "shadowLabel"}, {"notifier", "SGNode"},
          {"notifierGray", "SGNode"}}},
        R("ligaIconTime"),
        R("recommendedMision"), R("questRecomPopupIcon"),
        {"listResourcesTooltip", "CTooltipResources", "", "SGLayer",
         "common/resources/layout/components/listResourcesTooltip.sgbi",
         {{"base", "SGScale9Sprite"}, {"text", "SGLabelTTF"}, {"top", "SGSprite"}, {"down", "SGSprite"},
          {"left", "SGSprite"}, {"right", "SGSprite"}},
         {}, {}, {"anim"}},
        R("changeNamePopup"), R("levelupPopup"),
        R("rewardsPopup"), R("fusionCartas"), R("settingsPopup"), R("ventaCartasRepPopup"), R("loginCreateAccount01"),
        R("associateAccount"), R("loginCreateAccount02"), R("loginPopupCrearCuentaLoginPassword"),
        R("loginPopupMailConfirm"),
        R("loginTerms"),
        {"loginErrorPopup", "CErrorPopup", "", "SGLayer", "common/resources/layout/popups/errorPopup.sgbi",
         {{"title", "shadowLabel"}, {"text", "shadowLabel"}, {"reportar", "shadowLabel"},
          {"reintentarBtn", "customButton"}}},
        R("ofertaPopupPrem"), R("counterNotifierOfertas"), R("loginBasicPopup"),
        R("confirmRegisterPopup"), R("myAccountPopup"), R("change"), R("changePassword"), R("changePassword2"),
        R("forgotPassword"),
        {"scrollNode", "CScrollableNode", "", "SGLayer", "common/resources/layout/components/scrollNode.sgbi",
         {{"scrollNode", "SGNode"}}},
        R("cardAlbum"), R("cardAlbumTab"), R("cardCompra"), R("AlbumPremiosSlot"),
        R("AlbumPremiosTooltip"), R("partidoPausePopUp"), R("boxMain"), R("PremiumBoxGroup"), R("PremiumBoxSlot"),
        R("PremiumBoxLayer"), R("DailyBoxNotifPopup"), R("DailyBoxPopup"), R("powerupFXB"), R("AchievementSlot"),
        R("AchievementCatSlot"), R("AchievementCompletedSlot"), R("AchievementPendingList"), R("AchievementGottenList"),
        R("AchievementLayer"), R("AchievementNotify"), R("buildingGeneral"), R("teamLayer"), R("teamLayerFooter"),
        {"taskList", "CTaskList", "", "SGLayer", "common/resources/layout/building/taskList.sgbi", {{"list", "VList"}}},
        R("stadium"), R("finishInfoShields"), R("duelosLayer"), R("duelos"), R("popupDuelos"),
        R("duelosRivalSlot"),
        R("duelosInforme"), R("popupDuelosResultado"), R("duelosInformeCompleto"), R("duelosPremioSlot"),
        R("duelosResultado"),
        R("challengeMain"), R("CardsTrainingLayer"), R("camposEntrena"), R("tiendasList"), R("camposEntrenaSlot"),
        {"taskListShops", "CTaskListShop", "", "SGLayer", "common/resources/layout/building/taskListShops.sgbi",
         {{"list", "VList"}}},
        R("ChatMainLayer"), R("chatLayer"), R("chatSlot"), R("chatPrivadoSlot"), R("exchanger"),
        R("giftShop"), R("memberOffice"), R("playerBase"), R("playerBaseNode"), R("playerbaseCard"), R("pbSearchArrow"),
        R("fansClub"), R("findingPlayers"), R("selectCards"), R("fichajesofertacarta"),
        {"atencionPopup", "CAttentionPopup", "", "SGLayer", "common/resources/layout/popups/atencionPopup.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"aceptarBtn", "customButton"}, {"textLbl", "shadowLabel"}},
         {"onPlay"}},
        R("desafioSuperado"),
        R("perdidaSociosPopUp"), R("popupInfoNewsWeb"), R("cardsLevelUpPopup"), R("popupInfoSlotDuelos"),
        R("popupInfoSlotFusion"),
        R("popupInfoSlotPerfil"), R("popupRecompensa"), R("popupInfoSlotRetosDiarios"), R("videoAdsPopup"),
        R("shopBackList"),
        R("shopItemList"), R("shopCategoryTabsHeader"), R("shopCardPacksLayer"), R("shopLockerTab"),
        R("requisitesList"),
        R("faltarecursosslot"), R("faltarecursospopup"), R("mailMainLayer"), R("mailNuevo"), R("mailInOutLayer"),
        R("mailInboxSlot"), R("mailOpenLayer"), R("mailTextSlot"), R("mailRecompensaSlot"), R("popupDailyBonus"),
        R("questLayer"), R("leagueMainLayer"), R("leagueMainContainer"), R("leagueBoardSlot"), R("leagueBoardSlotRow"),
        R("leagueTitleSlot"), R("leaguePrizesSlot"), R("ligaPremiosSlotA"), R("ligaPremiosSlotB"),
        R("leagueDayPlaySlot"),
        R("leagueDayResultSlot"), R("leagueDayResultSeparatorSlot"), R("leagueDayTitleSlot"),
        R("ligaOficialPuntosLiga"),
        R("ligaTerminada"), R("puntosLiga"), R("leagueResult"), R("changeMatchHour"), R("resultsDouble"),
        R("resultsSimple"),
        R("premiumshop"), R("ligaOficialTusResTabla"), R("ligaOficialTusRes"), R("questList"), R("questSlot"),
        R("questInfo"), R("questDayTitleSlot"), R("DailySlot"), R("questSlotVerMas"), R("questAmbitSlot"),
        R("questSlotRecom"),
        R("questSlotRecomTitulo"), R("tutorialPopup"), R("tutorialPopupEdit"), R("tutorialTooltip"), R("perfilPublico"),
        R("profileNode"), R("eventosList"), R("eventosSlot"), R("eventosInfo"), R("eventosRecompensaSlot"),
        R("challengeEpslot"),
        R("challengeSlot"), R("chanllengeSlotTitle"), R("taskSlot"), R("resourceSlot"), R("player01Slot"),
        {"cityShellSlot", "CCityFooterSlot", "", "SGLayer", "common/resources/layout/slots/footerShellMenuItem.sgbi",
         FooterPageMembers()},
       
        {"procesosSlot", "CProcessSlot", "", "SGLayer", "common/resources/layout/slots/headerMainProcesosSlot.sgbi",
         {{"textSlot", "SGLabelTTF"}, {"accelButton", "SGControlButton"}, {"progressBarContainer", "SGNode"},
          {"progessBar", "SGScale9Sprite"}},
         {"OnAccelPressed"}},
        R("shopSlot"), R("shopCategorySlot"), R("shopCardPackSlot"), R("popupItemSlot"),
        R("AvatarSlot"),
        R("MatchEventSlot"), R("goalEventSlot"), R("teamFormationSlot"), R("strategySlot"), R("desafioSlot"),
        R("ligaSlot"),
        R("duelosSlot"), R("powerupDisplaySlot"),
        {"lineSlot", "CLineSlot", "", "SGLayer", "common/resources/layout/slots/separacionGenericaSlot.sgbi"},
        {"rewardSlot", "CRewardSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/resultadoRecompensaSlotAnim.sgbi",
         {{"iconContainer", "SGNode"}, {"recompensa_lbl", "shadowLabel"}}},
        {"cobrarGenerico", "CCollectRewardSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/cobrarGenerico.sgbi",
         {{"iconContainer", "SGNode"}, {"text", "shadowLabel"}}, {}, {}, {"cobrar"}},
        R("rewardStarsSlot"),
        R("finishEventSlot"), R("finishSlotTitle"), R("finishSlotAttendance"), R("partidoEstadoSocios"),
        R("partidoXpSlot"),
        R("configurationSlot"), R("settingsInfoSlot"), R("settingsSwitchSlot"), R("settingsToggleSlot"),
        {"cityHeaderSlot", "CHeaderCitySlot", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerCitySlot.sgbi", CityHeaderPageMembers(), {"onDragger"},
         {}, {"coin"}},
       
        R("clubFansSlot"), R("shopLockerLayer"), R("buildingLayer"), R("cardsNamePopup"), R("teamCardsLayer"),
        R("matchCardsLayer"), R("teamBrowseLayer"), R("openCardPackLayer"), R("cardsPopup"), R("profile"),
        R("profileTabs"),
        R("editShirt"), R("editShield"), R("kitlayer"), R("editShieldItem"), R("colorMatrix"), R("colorMatrixElement"),
        R("colorPicker"), R("profileItemSlot"), R("profileRowSlot"), R("profileShieldItemButton"), R("profileEditTabs"),
        R("profileInfoLayer"), R("profileInfoSlotGeneral"), R("profileInfoSlotGeneralBar"),
        R("profileInfoSlotProduction"),
        R("profileInfoSlotResources"), R("profileInfoSlotNickServer"), R("trophiesLayer"), R("trophieSlot"),
        R("ProfileTrophy"),
        R("trophylTooltip"), R("bulletinPopup"), {"bulletinTicker", "CBulletinTicker", "", "SGLayer",
         "common/resources/layout/components/notificacionesFooterHeader.sgbi",
         {{"slotA", "SGNode"}, {"slotB", "SGNode"}, {"slotA_label", "SGLabelTTF"}, {"slotB_label", "SGLabelTTF"},
          {"nodeIconA", "SGNode"}, {"nodeIconB", "SGNode"}, {"nodeIconOfertasA", "SGNode"},
          {"nodeIconOfertasB", "SGNode"}, {"nodeIconEventosA", "SGNode"}, {"nodeIconEventosB", "SGNode"},
          {"btn_ticker", "SGControlButton"}},
         {"onInfo"}},
        {"bulletinSlot", "CBulletinSlot", "", "SGLayer", "common/resources/layout/notificacionesSlot.sgbi",
         {{"lbl_desc", "shadowLabel"}, {"nodeIcon", "SGNode"}}}, R("statistics"), R("previous"),
        R("MatchMainLayer"), R("matchTeamLayer"), R("teamPlayerIcon"), R("iconSkill"), R("matchFieldMini"),
        R("cardClashComp"),
        R("noTiempoFX"), R("cardClashBoard"), R("controlEsfuerzo"), R("tarjetas"), R("superJugada"),
        R("relojCardsPopup"),
        R("relojCampoCardsPopup"), R("compEventoSuperjugada"), R("iconEventoSuperjugada"), R("streak"),
        R("historicChart"),
        R("duelosPremios"), R("playerSlotR"), R("playerSlotL"), R("planelDisplay"), R("matchFinish"),
        R("desafioCompleted"),
        R("challengeResult"), R("finishInfoReward"), R("finishInfoSimpleResult"), {"mainBuildingRecompensa", "CBuildingReward", "", "SGLayer",
         "common/resources/layout/slots/mainBuildingRecompensa.sgbi",
         {{"labelRecompensa", "SGLabelTTF"}, {"coin", "SGSprite"}}, {}, {}, {"anim"}},
        {"levelIcon", "CLevelIcon", "", "SGLayer", "common/resources/layout/slots/mainShieldLevel.sgbi",
         {{"shiledBase", "SGSprite"}, {"levelTxt_v2", "shadowLabel"}, {"SGNodeName", "SGNode"},
          {"SGLabelEdificioName", "shadowLabel"}, {"nodeRecompensa", "SGNode"}},
         {}, {}, {"requirementList", "proceso", "reposo", "reposoMercado", "inicio", "final"}},
        {"BuildingImageContainer", "CBuildingImageContainer", "", "SGLayer", "",
         {{"stadiumContainer", "SGNode"}, {"buildingContainer", "SGNode"}, {"pavillionContainer", "SGNode"},
          {"taskiconContainer", "SGNode"}, {"buildingNode", "SGNode"}, {"marco", "SGSprite"}, {"bg", "SGSprite"}}}, R("FieldButton"), R("ranking"), R("rankingEventos"),
        R("rankingslot"),
        {"checkbox", "CCheckBox", "", "SGLayer", "common/resources/layout/components/checkbox.sgbi",
         {{"check", "SGSprite"}}},
        R("hintpopup"), R("ofertasslot"), R("powerupSelectionSlot"), R("ofertaspopup"), R("ofertaspopupslot"),
        R("ofertaspopupslottitulo"),
        {"TextSlot", "CTextSlot", "", "SGLayer", "common/resources/layout/slots/scrolltextSlot.sgbi",
         {{"text", "shadowLabel"}}},
        R("popupformacionestrategia"), R("cardLevel"),
    };
    return rows;
}

std::vector<TLayoutClassRow>& CLayoutClassTable::ExecutableRowList()
{
    static std::vector<TLayoutClassRow> rows;
    return rows;
}

const std::vector<TLayoutClassRow>& CLayoutClassTable::ExecutableRows()
{
    return ExecutableRowList();
}

void CLayoutClassTable::AddExecutableRows(const std::vector<TLayoutClassRow>& rows)
{
    for (const TLayoutClassRow& row : rows)
        if (Find(row.strName) == nullptr)
            ExecutableRowList().push_back(row);
}

const TLayoutClassRow* CLayoutClassTable::Find(const std::string& strName)
{
    for (const std::vector<TLayoutClassRow>* pRows : {&Rows(), &ExecutableRows()})
        for (const TLayoutClassRow& row : *pRows)
            if (row.strName == strName)
                return &row;
    return nullptr;
}

const char* CLayoutClassTable::LayoutOf(const std::string& strName)
{
    const TLayoutClassRow* pRow = Find(strName);
    return pRow != nullptr && !pRow->strLayout.empty() ? pRow->strLayout.c_str() : nullptr;
}

void CLayoutClassTable::FeedClassTable()
{
    sg2d::extension::SGBClassTable& table = sg2d::extension::SGBClassTable::shared();
    for (const std::vector<TLayoutClassRow>* pRows : {&Rows(), &ExecutableRows()})
        for (const TLayoutClassRow& row : *pRows)
        {
            if (row.strClass.empty())
                continue;
            const sg2d::extension::SGBClassInfo* pKnown = table.findClass(row.strName);
            sg2d::extension::SGBClassInfo info = pKnown ? *pKnown : sg2d::extension::SGBClassInfo{};
            info.strName = row.strName;
            if (!pKnown)
                info.strBase = row.strBase;
            info.properties.insert(info.properties.end(), row.properties.begin(), row.properties.end());
            info.bGameLoader = pKnown == nullptr || pKnown->bGameLoader;
            info.strLayout = row.strLayout;
            for (const TLayoutMember& member : row.members)
                info.members.push_back({member.strName, member.strClass});
            info.callbacks = row.callbacks;
            info.timelines = row.timelines;
            table.addClass(info);
        }
}
