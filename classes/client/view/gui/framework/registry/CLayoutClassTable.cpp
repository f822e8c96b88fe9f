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
        R("SGLabelBMFont"), R("ItemButton"), R("normalButton"), R("premiumButton"), R("premiumShopButton"), R("basicPopUp"),
        R("basicpopupimage"), R("basicInputPopUp"), R("waitPopUp"), R("textInput"), R("customButton"), R("VList"),
        R("HList"), R("scroll"), R("footerNode"), R("footerHeader"), 
        {"tileableSprite", "CTiableSpriteContainer", "", "SGLayer", "", {}, {},
         {{"spriteName", P::kSGBPropTypeString}}},
         R("tabsContainer"), 
        {"scissorNode", "CScissorNode"},
                
        {"FoilNode", "CFoilNode"},
         R("tutorialNode"), 
        {"animNode", "CAnimableNode"},
         R("customParticleSystem"), R("SGLabelTTF"),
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
         {{"chineseTranslation", P::kSGBPropTypeCheck}, {"fontName", P::kSGBPropTypeFontTTF}, {"fntFile", P::kSGBPropTypeFntFile}, {"scale", P::kSGBPropTypeFloatScale}, {"string", P::kSGBPropTypeText}, {"color", P::kSGBPropTypeColor3}, {"opacity", P::kSGBPropTypeByte}, {"blendFunc", P::kSGBPropTypeBlendFunc}}},
         
        {"timerComponent", "CTimerComponent", "", "SGLayer", "common/resources/layout/components/powerupTimerDuration.sgbi",
         {{"tiempo_lbl", "SGLabelTTF"}}},
         R("tearableNode"),
        {"loadingScreen", "CSplashScreen", "", "SGLayer", kLoadingLayout, LoadingMembers()},
        {"KeloSplash", "CSplashScreenKelo", "", "SGLayer", kSplashLayout, {}, {}, {}, {"anim"}},
        R("debugLoginPopup"),
        R("welcomescreen"), R("serverpopup"), R("serverslot"), R("testLayer"), R("testConvertSprite"), R("footerShell"),
        R("tareasList"), R("miniField"), R("headerCompBack"), R("headerCompCity"), R("headerCompMain"), R("headerCompTabs"),
        R("headerCityFxIcon"), R("headerCityFxTicket"), R("headerBackTabs"), R("headerThreeTabs"), R("headerCompRed"),
        R("headerSubtitle"), R("headerCompFilters"), R("buildingPowerUps"), R("field"), R("cardflowcard"), R("cardComponentInfoPerks"),
        R("cardComponentInfoLevels"), R("slideHandUp"), R("shopPopUp"), R("powerupsPopup"), R("ofertaGemasPopup"),
        R("starterPackPopup"), R("loadingPopup"), R("confirmationpopup"), R("counterNotifier"), R("ligaIconTime"),
        R("recommendedMision"), R("questRecomPopupIcon"), R("listResourcesTooltip"), R("changeNamePopup"), R("levelupPopup"),
        R("rewardsPopup"), R("fusionCartas"), R("settingsPopup"), R("ventaCartasRepPopup"), R("loginCreateAccount01"),
        R("associateAccount"), R("loginCreateAccount02"), R("loginPopupCrearCuentaLoginPassword"), R("loginPopupMailConfirm"),
        R("loginTerms"), R("loginErrorPopup"), R("ofertaPopupPrem"), R("counterNotifierOfertas"), R("loginBasicPopup"),
        R("confirmRegisterPopup"), R("myAccountPopup"), R("change"), R("changePassword"), R("changePassword2"),
        R("forgotPassword"), R("scrollNode"), R("cardAlbum"), R("cardAlbumTab"), R("cardCompra"), R("AlbumPremiosSlot"),
        R("AlbumPremiosTooltip"), R("partidoPausePopUp"), R("boxMain"), R("PremiumBoxGroup"), R("PremiumBoxSlot"),
        R("PremiumBoxLayer"), R("DailyBoxNotifPopup"), R("DailyBoxPopup"), R("powerupFXB"), R("AchievementSlot"),
        R("AchievementCatSlot"), R("AchievementCompletedSlot"), R("AchievementPendingList"), R("AchievementGottenList"),
        R("AchievementLayer"), R("AchievementNotify"), R("buildingGeneral"), R("teamLayer"), R("teamLayerFooter"),
        R("taskList"), R("stadium"), R("finishInfoShields"), R("duelosLayer"), R("duelos"), R("popupDuelos"), R("duelosRivalSlot"),
        R("duelosInforme"), R("popupDuelosResultado"), R("duelosInformeCompleto"), R("duelosPremioSlot"), R("duelosResultado"),
        R("challengeMain"), R("CardsTrainingLayer"), R("camposEntrena"), R("tiendasList"), R("camposEntrenaSlot"),
        R("taskListShops"), R("ChatMainLayer"), R("chatLayer"), R("chatSlot"), R("chatPrivadoSlot"), R("exchanger"),
        R("giftShop"), R("memberOffice"), R("playerBase"), R("playerBaseNode"), R("playerbaseCard"), R("pbSearchArrow"),
        R("fansClub"), R("findingPlayers"), R("selectCards"), R("fichajesofertacarta"), R("atencionPopup"), R("desafioSuperado"),
        R("perdidaSociosPopUp"), R("popupInfoNewsWeb"), R("cardsLevelUpPopup"), R("popupInfoSlotDuelos"), R("popupInfoSlotFusion"),
        R("popupInfoSlotPerfil"), R("popupRecompensa"), R("popupInfoSlotRetosDiarios"), R("videoAdsPopup"), R("shopBackList"),
        R("shopItemList"), R("shopCategoryTabsHeader"), R("shopCardPacksLayer"), R("shopLockerTab"), R("requisitesList"),
        R("faltarecursosslot"), R("faltarecursospopup"), R("mailMainLayer"), R("mailNuevo"), R("mailInOutLayer"),
        R("mailInboxSlot"), R("mailOpenLayer"), R("mailTextSlot"), R("mailRecompensaSlot"), R("popupDailyBonus"),
        R("questLayer"), R("leagueMainLayer"), R("leagueMainContainer"), R("leagueBoardSlot"), R("leagueBoardSlotRow"),
        R("leagueTitleSlot"), R("leaguePrizesSlot"), R("ligaPremiosSlotA"), R("ligaPremiosSlotB"), R("leagueDayPlaySlot"),
        R("leagueDayResultSlot"), R("leagueDayResultSeparatorSlot"), R("leagueDayTitleSlot"), R("ligaOficialPuntosLiga"),
        R("ligaTerminada"), R("puntosLiga"), R("leagueResult"), R("changeMatchHour"), R("resultsDouble"), R("resultsSimple"),
        R("premiumshop"), R("ligaOficialTusResTabla"), R("ligaOficialTusRes"), R("questList"), R("questSlot"),
        R("questInfo"), R("questDayTitleSlot"), R("DailySlot"), R("questSlotVerMas"), R("questAmbitSlot"), R("questSlotRecom"),
        R("questSlotRecomTitulo"), R("tutorialPopup"), R("tutorialPopupEdit"), R("tutorialTooltip"), R("perfilPublico"),
        R("profileNode"), R("eventosList"), R("eventosSlot"), R("eventosInfo"), R("eventosRecompensaSlot"), R("challengeEpslot"),
        R("challengeSlot"), R("chanllengeSlotTitle"), R("taskSlot"), R("resourceSlot"), R("player01Slot"), R("cityShellSlot"),
        R("procesosSlot"), R("shopSlot"), R("shopCategorySlot"), R("shopCardPackSlot"), R("popupItemSlot"), R("AvatarSlot"),
        R("MatchEventSlot"), R("goalEventSlot"), R("teamFormationSlot"), R("strategySlot"), R("desafioSlot"), R("ligaSlot"),
        R("duelosSlot"), R("powerupDisplaySlot"), R("lineSlot"), R("rewardSlot"), R("cobrarGenerico"), R("rewardStarsSlot"),
        R("finishEventSlot"), R("finishSlotTitle"), R("finishSlotAttendance"), R("partidoEstadoSocios"), R("partidoXpSlot"),
        R("configurationSlot"), R("settingsInfoSlot"), R("settingsSwitchSlot"), R("settingsToggleSlot"), R("cityHeaderSlot"),
        R("clubFansSlot"), R("shopLockerLayer"), R("buildingLayer"), R("cardsNamePopup"), R("teamCardsLayer"),
        R("matchCardsLayer"), R("teamBrowseLayer"), R("openCardPackLayer"), R("cardsPopup"), R("profile"), R("profileTabs"),
        R("editShirt"), R("editShield"), R("kitlayer"), R("editShieldItem"), R("colorMatrix"), R("colorMatrixElement"),
        R("colorPicker"), R("profileItemSlot"), R("profileRowSlot"), R("profileShieldItemButton"), R("profileEditTabs"),
        R("profileInfoLayer"), R("profileInfoSlotGeneral"), R("profileInfoSlotGeneralBar"), R("profileInfoSlotProduction"),
        R("profileInfoSlotResources"), R("profileInfoSlotNickServer"), R("trophiesLayer"), R("trophieSlot"), R("ProfileTrophy"),
        R("trophylTooltip"), R("bulletinPopup"), R("bulletinTicker"), R("bulletinSlot"), R("statistics"), R("previous"),
        R("MatchMainLayer"), R("matchTeamLayer"), R("teamPlayerIcon"), R("iconSkill"), R("matchFieldMini"), R("cardClashComp"),
        R("noTiempoFX"), R("cardClashBoard"), R("controlEsfuerzo"), R("tarjetas"), R("superJugada"), R("relojCardsPopup"),
        R("relojCampoCardsPopup"), R("compEventoSuperjugada"), R("iconEventoSuperjugada"), R("streak"), R("historicChart"),
        R("duelosPremios"), R("playerSlotR"), R("playerSlotL"), R("planelDisplay"), R("matchFinish"), R("desafioCompleted"),
        R("challengeResult"), R("finishInfoReward"), R("finishInfoSimpleResult"), R("mainBuildingRecompensa"),
        R("levelIcon"), R("BuildingImageContainer"), R("FieldButton"), R("ranking"), R("rankingEventos"), R("rankingslot"),
        R("checkbox"), R("hintpopup"), R("ofertasslot"), R("powerupSelectionSlot"), R("ofertaspopup"), R("ofertaspopupslot"),
        R("ofertaspopupslottitulo"), R("TextSlot"), R("popupformacionestrategia"), R("cardLevel"),
    };
    return rows;
}

const std::vector<TLayoutClassRow>& CLayoutClassTable::ExecutableRows()
{
    static const std::vector<TLayoutClassRow> rows = {
        // The engine demo's screen: a title, a button that closes it, and its slide-in flourish.
        {"demoScreen", "CDemoScreenLayer", "", "SGLayer", "common/resources/layout/demo/demoScreen.sgbi",
         {{"tituloLbl", "SGLabelBMFont"}, {"cerrarBtn", "SGControlButton"}, {"escaparate", "SGNode"}},
         {"onCerrar"},
         {{"soundEvent", sg2d::extension::kSGBPropTypeString}},
         {"entrada"}},
    };
    return rows;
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
