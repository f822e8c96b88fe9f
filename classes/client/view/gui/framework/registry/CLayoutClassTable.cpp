#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include "extensions/SGBReader/SGBFormat.h"

#include <string>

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

// The palette popup's panel, grid and its 24 cells.
std::vector<TLayoutMember> ColorMatrixMembers()
{
    std::vector<TLayoutMember> members = {{"inputLayer", "SGNode"}, {"matrixContainer", "SGNode"}};
    for (int i = 1; i <= 24; ++i)
        members.push_back({"selector" + std::to_string(i), "SGNode"});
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

// The building panel's members: its buttons and button frames, picture, labels and requirement list.
std::vector<TLayoutMember> BuildingGeneralMembers()
{
    std::vector<TLayoutMember> members = {
        {"btn_info", "customButton"},       {"btn_accelerar", "customButton"}, {"btn_derribar", "customButton"},
        {"botoneraMejora", "SGNode"},       {"botoneraDemoler", "SGNode"},     {"estadioNode", "SGNode"},
        {"headerBack", "SGNode"},   {"imageContainer", "SGNode"},
        {"requisitesList", "SGNode"}, {"nodeReward", "SGNode"},        {"nodeRewardShop", "SGNode"},
        {"premiumBtn", "SGNode"},    {"upgradeBtn", "SGNode"},    {"demolishBtn", "SGNode"},
        {"produccionTiendas", "SGNode"}};
    for (const char* szName : {"mainLabel_v2", "estadioLabel_v2", "taskTitle", "taskReward", "taskReward2",
                               "taskRewardShopA", "taskRewardShopA2", "taskRewardShopB", "taskRewardShopB2",
                               "capacityLbl", "capacityValue", "ticketValueLbl", "ticketValueValue", "produccion",
                               "monedasNum"})
        members.push_back({szName, "shadowLabel"});
    return members;
}

// The card component's members: its groups, frames, labels, marks, overlays and the embedded level badge.
std::vector<TLayoutMember> CardComponentMembers()
{
    return {{"shadow", "SGScale9Sprite"}, {"rootNode", "SGNode"}, {"bgContainer", "SGNode"}, {"characterNode", "SGNode"}, {"shirtContainer", "SGNode"}, {"faceContainer", "SGNode"}, {"flagNode", "SGNode"}, {"standardBase", "SGSprite"}, {"standardBaseSp", "SGSprite"}, {"standardBasePerk", "SGSprite"}, {"bronzeBase", "SGSprite"}, {"bronzeBaseSp", "SGSprite"}, {"bronzeBasePerk", "SGSprite"}, {"silverBase", "SGSprite"}, {"silverBaseSp", "SGSprite"}, {"silverBasePerk", "SGSprite"}, {"goldBase", "SGSprite"}, {"goldBaseSp", "SGSprite"}, {"goldBasePerk", "SGSprite"}, {"diamondBase", "SGSprite"}, {"diamondBaseSp", "SGSprite"}, {"diamondBasePerk", "SGSprite"}, {"glowbordeBlueSP", "SGNode"}, {"glowbordePerk", "SGNode"}, {"corner_generic", "SGSprite"}, {"name", "shadowLabel"}, {"fondoPos", "SGNode"}, {"position", "shadowLabel"}, {"potential", "shadowLabel"}, {"potencialBig", "shadowLabel"}, {"statsNode", "SGNode"}, {"DefIcon", "SGSprite"}, {"deflbl", "shadowLabel"}, {"defValue", "shadowLabel"}, {"defMaxValue", "shadowLabel"}, {"ctrlIcon", "SGSprite"}, {"ctrlLbl", "shadowLabel"}, {"ctrlValue", "shadowLabel"}, {"ctrlMaxValue", "shadowLabel"}, {"atkIcon", "SGSprite"}, {"atkLbl", "shadowLabel"}, {"atkValue", "shadowLabel"}, {"atkMaxValue", "shadowLabel"}, {"albumNode", "SGNode"}, {"AlbumName", "shadowLabel"}, {"specialCardNode", "SGNode"}, {"powerupPositive", "shadowLabel"}, {"SGSpritePowerupNegative", "SGSprite"}, {"SGSpritePowerupNeutral", "SGSprite"}, {"powerupNegative", "shadowLabel"}, {"iconPowerTeamPosit", "SGSprite"}, {"iconPowerTeamNegat", "SGSprite"}, {"iconPowerDefensivePosit", "SGSprite"}, {"iconPowerDefensiveNegat", "SGSprite"}, {"iconPowerMiddlePosit", "SGSprite"}, {"iconPowerMiddleNegat", "SGSprite"}, {"iconPowerAttackPosit", "SGSprite"}, {"iconPowerAttackNegat", "SGSprite"}, {"perkCardNode", "SGNode"}, {"containerIconPerk", "SGNode"}, {"numPerk", "shadowLabel"}, {"defValueTop", "shadowLabel"}, {"ctrlValueTop", "shadowLabel"}, {"atkValueTop", "shadowLabel"}, {"potentialTop", "shadowLabel"}, {"injuredEffect", "SGLayerGradient"}, {"shineScissor", "scissorNode"}, {"shineImage", "SGSprite"}, {"unSelectionEffect", "SGScale9Sprite"}, {"cardNewMark", "SGNode"}, {"markImage", "SGSprite"}, {"cardNewLabel", "shadowLabel"}, {"newCard", "SGNode"}, {"textNewCard", "SGNode"}, {"cardLevelSGB", "SGBFile"}};
}

// A player place's members: its card holders and touch area, name, bars and labels, markers and groups.
std::vector<TLayoutMember> PlayerSlotMembers()
{
    std::vector<TLayoutMember> members = {
        {"cardContainer", "SGNode"},        {"backCardContainer", "SGNode"}, {"slotButton", "SGControlButton"},
        {"playerApellido", "SGLabelTTF"},   {"barraroja", "SGSprite"},        {"barraverde", "SGSprite"},
        {"porcentaje", "shadowLabel"},      {"tiempoinjured", "shadowLabel"}, {"status", "SGNode"},
        {"nodeenergia", "SGNode"},          {"nodeinjured", "SGNode"},        {"warningIcon", "SGNode"}};
    for (const char* szName : {"PositionGK", "PositionDF", "PositionMF", "PositionFW", "PositionNone",
                               "PositionInjured", "yellowcard", "redcard", "cambioJugador"})
        members.push_back({szName, "SGSprite"});
    return members;
}

// The card status panel's members: name, booking, position, the energy group and the injury group.
std::vector<TLayoutMember> CardStatusMembers()
{
    std::vector<TLayoutMember> members = {{"nodeenergia", "SGNode"}, {"barraverde", "SGLayerGradient"},
                                          {"energyDownNode", "SGNode"}, {"recoverBtn", "customButton"},
                                          {"coinSprite", "SGSprite"}, {"premiumNode", "SGNode"},
                                          {"nodeinjured", "SGNode"}, {"healNode", "SGNode"},
                                          {"healButton", "customButton"}};
    for (const char* szName : {"yellowcard", "redcard", "PositionGK", "PositionDF", "PositionMF", "PositionFW",
                               "PositionNone"})
        members.push_back({szName, "SGSprite"});
    for (const char* szName : {"estadoJugador", "porcentaje", "recoverLbl", "priceLbl", "cantidad_v2",
                               "tiempoinjured", "healLbl", "price"})
        members.push_back({szName, "shadowLabel"});
    return members;
}

std::vector<TLayoutClassRow> CardComponentRows()
{
    const char* const kCards = "common/resources/layout/components/cardComps/";
    auto path = [kCards](const char* szFile) { return std::string(kCards) + szFile; };
    std::vector<TLayoutMember> slider = {{"base", "SGScale9Sprite"}, {"colorListenerNode", "SGNode"},
                                         {"colorNode", "SGNode"}, {"baseColor", "SGSprite"}};
    for (const char* szName : {"diamond_base", "gold_base", "silver_base", "bronze_base", "standard_base"})
        slider.push_back({szName, "SGScale9Sprite"});
    for (const char* szName : {"divisordg", "divisorgs", "divisorsb", "divisorbs"})
        slider.push_back({szName, "SGSprite"});
    std::vector<TLayoutMember> level = {{"progresoNivel", "SGSprite"}, {"numNivel", "SGLabelTTF"},
                                        {"xpLbl", "shadowLabel"}};
    for (const char* szName : {"standardCardNivel", "bronzeCardNivel", "silverCardNivel", "goldCardNivel",
                               "diamondCardNivel", "nivel01", "nivel02", "nivel03", "nivel04"})
        level.push_back({szName, "SGSprite"});
    return {{"cardflowcard", "CCardFlowCard", "", "SGLayer", path("cardComponent.sgbi"), CardComponentMembers(), {},
             {}, {"NormalCards", "SpecialCards", "normalComp", "specialComp", "perksAnim"}},
            {"cardLevel", "CCardLevel", "", "SGLayer", path("cardLevel.sgbi"), level, {}, {}, {"anim"}},
            {"cardComponentInfoLevels", "CLevelTooltip", "", "SGLayer", path("cardComponentInfoLevels.sgbi"),
             {{"textLbl", "shadowLabel"}}, {}, {}, {"show", "hide"}},
            {"cardComponentInfoPerks", "CPerkTooltip", "", "SGLayer", path("cardComponentInfoPerks.sgbi"),
             {{"perk", "shadowLabel"}}, {}, {}, {"show", "hide"}},
            {"slideHandUp", "CCardSlideHint", "", "SGLayer", path("slideHandUp.sgbi"), {}, {}, {}, {"anim"}},
            {"slider", "CCardSliderBar", "", "SGLayer", path("cardFlowSliderComp.sgbi"), slider},
            {"cardFlow", "CCardFlow"}};
}

// The carousel's status panel and its two kinds of slot, registered where the registry first names them.
TLayoutClassRow CardCarouselRow(int nIndex)
{
    const std::string strCards = "common/resources/layout/components/cardComps/";
    const TLayoutClassRow rows[] = {
        {"cardStatus", "CCardStatus", "", "SGLayer", strCards + "cardCansancio.sgbi", CardStatusMembers()},
        {"cardSlot", "CCardFlowSlotCard", "", "SGLayer", strCards + "cardSlot.sgbi",
         {{"rootNode", "SGNode"}, {"cardContainer", "SGNode"}}},
        {"cardGroupSlot", "CCardFlowSlotGroup", "", "SGLayer", strCards + "cardGroupSlot.sgbi", {{"proxy", "SGNode"}}}};
    return rows[nIndex];
}

// The card album: its nine card places, six tabs and twelve prize places, page controls and opened-card layer.
TLayoutClassRow CardAlbumRow()
{
    std::vector<TLayoutMember> members;
    auto numbered = [&members](const char* szPrefix, int nCount, const char* szClass)
    {
        for (int i = 1; i <= nCount; ++i)
            members.push_back({szPrefix + std::string(i < 10 ? "0" : "") + std::to_string(i), szClass});
    };
    numbered("cardSlot", 9, "SGNode");
    numbered("SGNodeCard", 9, "SGNode");
    numbered("SGBPremio", 12, "SGNode");
    for (const char* szName : {"SGBFileTabBasica", "SGBFileTabBronce", "SGBFileTabPlata", "SGBFileTabOro",
                               "SGBFileTabDiamante", "SGBFileTabPremios", "popupNode", "cardFlow", "albumNode",
                               "premiumNode", "pullUpNode", "botonera", "cambiarNombreBtn", "nodeCartas",
                               "nodePremios"})
        members.push_back({szName, "SGNode"});
    for (const char* szName : {"SGLabeCardNum", "SGLabePagNum", "SGLabePag", "premiumLbl", "priceLbl"})
        members.push_back({szName, "shadowLabel"});
    for (const char* szName : {"SGButtonPrev", "SGButtonNext", "premiumBtn", "venderBtn", "fusionCartasBtn"})
        members.push_back({szName, "customButton"});
    members.insert(members.end(), {{"prevPageIcon", "SGSprite"}, {"nextPageIcon", "SGSprite"},
                                   {"popupLabel", "SGLabelTTF"}, {"shadowLayer", "SGLayerColor"}});
    return {"cardAlbum", "CCardAlbum", "", "SGLayer", "common/resources/layout/Album.sgbi", members};
}

// Card fusion: three input places (buttons with card holders), the result's holder, the average, and the fusion
// button's group with the price and the coins held.
TLayoutClassRow CardsFusionRow()
{
    std::vector<TLayoutMember> members;
    for (const char* szName : {"txtLbl", "bocadilloLbl", "mediaLbl", "mediaNumLbl", "main_lbl", "price", "quantity"})
        members.push_back({szName, "shadowLabel"});
    for (const char* szName : {"nodeCard01", "nodeCard02", "nodeCard03", "nodeCardNew", "nodeItemButton",
                               "iconContainer", "canjearBtn"})
        members.push_back({szName, "SGNode"});
    for (const char* szName : {"button", "slotBtn01", "slotBtn02", "slotBtn03"})
        members.push_back({szName, "customButton"});
    return {"fusionCartas",
            "CCardsFussionLayer",
            "",
            "SGLayer",
            "common/resources/layout/fusionCartas.sgbi",
            members,
            {"OnSlotPressed01", "OnSlotPressed02", "OnSlotPressed03"},
            {},
            {"Default", "canjearCartas", "cartaFinal"}};
}

std::vector<TLayoutClassRow> Joined(std::vector<TLayoutClassRow> rows, const std::vector<TLayoutClassRow>& more)
{
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

TLayoutClassRow BuildingGeneralRow()
{
    return {"buildingGeneral", "CBuildingGeneral", "", "SGLayer",
            "common/resources/layout/building/generalBuilding.sgbi", BuildingGeneralMembers()};
}

// The academy's player search: the category choice and its cards, the running search and its arrow rows, the
// offered players.
std::vector<TLayoutClassRow> PlayerBaseRows()
{
    std::vector<TLayoutMember> categories = {{"promoteBtn", "customButton"}, {"btn_mejoraInmediata", "customButton"},
                                             {"requisiteList", "SGNode"}};
    for (const char* szName : {"estandar_txt_v2", "bronce_txt_v2", "plata_txt_v2", "oro_txt_v2", "diamante_txt_v2",
                               "lbl_premiumBtn_v2", "precioMejoraTxt_v2", "cat_subtitle_v2"})
        categories.push_back({szName, "shadowLabel"});
    for (const char* szName : {"simpleBtn", "bronzeBtn", "silverBtn", "goldBtn", "diamondBtn"})
        categories.push_back({szName, "customButton"});
    for (const char* szName : {"arrow_estandar", "arrow_bronce", "arrow_plata", "arrow_oro", "arrow_diamante"})
        categories.push_back({szName, "SGSprite"});
    for (const char* szName : {"SGBFileCartaEstandar", "SGBFileCartaBronce", "SGBFileCartaPlata", "SGBFileCartaOro",
                               "SGBFileCartaDiamante"})
        categories.push_back({szName, "SGNode"});
    std::vector<TLayoutMember> card = {{"SGScale9Verde", "SGScale9Sprite"}};
    for (const char* szName : {"SGSpriteStandar", "SGSpriteBronce", "SGSpritePlata", "SGSpriteOro", "SGSpriteDiamante"})
        card.push_back({szName, "SGSprite"});
    std::vector<TLayoutMember> finding = {{"buscandoTxt", "shadowLabel"}, {"viajandoTxt", "shadowLabel"},
                                          {"btn_accelerar", "customButton"}, {"reqList", "SGNode"}};
    for (const char* szName : {"SGBFileFlechas1", "SGBFileFlechas2", "SGBFileFlechas3", "SGBFileFlechas4"})
        finding.push_back({szName, "SGNode"});
    for (const char* szName : {"progressBarBG", "check0", "check1", "check2", "check3", "check4", "graficoAvion"})
        finding.push_back({szName, "SGLayerGradient"});
    return {{"playerBase", "CSelectCategoryLayer", "", "SGLayer", "common/resources/layout/building/cantera.sgbi",
             categories},
            {"playerbaseCard", "CPlayerBaseCard", "", "SGLayer", "common/resources/layout/building/cantera_carta.sgbi",
             card, {}, {}, {"Default Timeline", "sacar carta", "ocultar carta"}},
            {"findingPlayers", "CFindingPlayers", "", "SGLayer",
             "common/resources/layout/building/fichajesBusqueda.sgbi", finding},
            {"pbSearchArrow", "CPBSearchingArrows", "", "SGLayer",
             "common/resources/layout/building/fichajesFlechas.sgbi", {}, {}, {},
             {"Default Timeline", "todasApagadas", "Encendiendose", "1encendido", "2encendido", "todasEncendidas"}},
            {"selectCards", "CHirePlayerLayer", "", "SGLayer", "common/resources/layout/building/fichajesFichar.sgbi",
             {{"cardFlow", "cardFlow"}, {"reqListNode", "SGNode"}, {"btn_hire", "customButton"},
              {"upgradeNowBtn", "customButton"}, {"lbl_premiumBtn_v2", "SGLabelTTF"},
              {"precioMejoraTxt_v2", "SGLabelTTF"}, {"btn_cancelar", "customButton"}, {"text", "SGLabelTTF"}}}};
}

// The match statistics screen and the components of it and of the pre-match screen, each in its reserved place
// of the table.
TLayoutClassRow MatchComponentRow(const char* szName)
{
    const std::string strPartido = "common/resources/layout/components/partidoComps/";
    const std::string strSlots = "common/resources/layout/game/slots/";
    std::vector<TLayoutMember> streak = {{"equipo01", "shadowLabel"}, {"equipo02", "shadowLabel"},
                                         {"today", "SGLabelTTF"},     {"tDay0", "shadowLabel"},
                                         {"rDay0", "shadowLabel"}};
    for (int i = 1; i <= 5; ++i)
        for (const char* szPrefix : {"tDay", "rDay"})
            streak.push_back({szPrefix + std::to_string(i), "shadowLabel"});
    for (int i = 1; i <= 5; ++i)
        for (const char* szPrefix : {"td", "rd"})
            streak.push_back({szPrefix + std::to_string(i), "SGSprite"});
    std::vector<TLayoutMember> chart;
    for (const char* szLabel : {"historico_lbl", "wins_lbl", "draws_lbl", "lose_lbl", "tu_lbl", "rival_lbl",
                                "winsPlayer_lbl", "drawPlayer_lbl", "losePlayer_lbl", "winsOpponent_lbl",
                                "drawOpponent_lbl", "loseOpponent_lbl"})
        chart.push_back({szLabel, "shadowLabel"});
    std::vector<TLayoutMember> playerSlot = {{"nombre_lbl", "shadowLabel"}, {"datos_lbl", "shadowLabel"}};
    for (const char* szBadge : {"estandar", "bronce", "plata", "oro", "diamante"})
        playerSlot.push_back({szBadge, "SGSprite"});
    std::vector<TLayoutMember> statistics = {{"vs_lbl", "SGLabelTTF"}};
    for (const char* szLabel : {"teamName", "rivalName", "lbl_win", "lbl_draw", "lbl_lose", "winValue_lbl",
                                "drawValue_lbl", "loseValue_lbl", "statsDescriptor", "rivalStatsDescriptor",
                                "formationName", "rivalFormationName", "strategy", "rivalStrategy", "lbl_premiumBtn",
                                "lbl_precio", "SGLabelCondicionTitulo", "SGLabelCondicion", "SGLabelCondicion1",
                                "SGLabelCondicion2", "SGLabelCondicion3", "SGLabelTTFJugar", "SGLabelTTFTickets",
                                "cantidad_v2"})
        statistics.push_back({szLabel, "shadowLabel"});
    for (const char* szNode : {"barGraph", "rivalBarGraph", "rachas", "historico", "premiumNode", "escudo1",
                               "escudo2", "SGNodeCondiciones", "SGNodeEnfrentamientos", "nodebtnjugartickets",
                               "headerBack", "localStar", "rivalStar", "duelosPremiosLista"})
        statistics.push_back({szNode, "SGNode"});
    for (const char* szButton : {"playButton", "btn_mejoraInmediata", "editBtn"})
        statistics.push_back({szButton, "customButton"});
    std::vector<TLayoutMember> previous = {{"vs", "SGLabelTTF"}, {"skipBtn", "SGControlButton"},
                                           {"playbtn", "SGControlButton"}};
    for (const char* szLabel : {"teamName", "rivalName", "formationName", "rivalFormationName", "strategy",
                                "rivalStrategy"})
        previous.push_back({szLabel, "shadowLabel"});
    for (const char* szNode : {"barGraph", "rivalBarGraph", "fieldPlayerComp", "fieldOpponentComp", "localStar",
                               "rivalStar", "escudo1", "escudo2"})
        previous.push_back({szNode, "SGNode"});
    for (int i = 1; i <= 11; ++i)
        for (const char* szPrefix : {"slotPlayer", "slotOpponent"})
            previous.push_back({std::string(szPrefix) + (i < 10 ? "0" : "") + std::to_string(i), "SGNode"});
    const std::vector<TLayoutClassRow> rows = {
        {"previous", "CMatchPreviousInfo", "", "SGLayer", "common/resources/layout/game/previous/finalInfo2.sgbi",
         previous, {"onPlay", "onSkip", "onPremium"}},
        {"statistics", "CMatchStatistics", "", "SGLayer", "common/resources/layout/game/previous/statistics.sgbi",
         statistics},
        {"streak", "CStreakIndicator", "", "SGLayer", strPartido + "partidoRachaComp.sgbi", streak},
        {"historicChart", "CHistoricChart", "", "SGLayer", strPartido + "partidoTablaHistorico.sgbi", chart},
        {"playerSlotL", "CPlayerSlotL", "", "SGLayer", strSlots + "partidoAlineacionSlot.sgbi", playerSlot},
        {"playerSlotR", "CPlayerSlotR", "", "SGLayer", strSlots + "partidoAlineacionInvertidoSlot.sgbi", playerSlot}};
    for (const TLayoutClassRow& row : rows)
        if (row.strName == szName)
            return row;
    return R(szName);
}

// The academy's rows, each in its reserved place of the table.
TLayoutClassRow PlayerBaseRow(const char* szName)
{
    for (TLayoutClassRow& row : PlayerBaseRows())
        if (row.strName == szName)
            return row;
    return R(szName);
}

TLayoutClassRow CardsTrainingRow()
{
    std::vector<TLayoutMember> members = {{"reqList", "SGNode"},        {"cardSlot", "SGNode"},     {"headerBack", "SGNode"},
                                          {"skillSelected", "SGScale9Sprite"}, {"trainButtons", "SGNode"}};
    for (const char* szName : {"lbl_defense", "lbl_control", "lbl_attack", "lbl_defenseValue", "lbl_controlValue",
                               "lbl_attackValue", "lbl_defenseValueB", "lbl_controlValueB", "lbl_attackValueB",
                               "titleLabel", "lbl_trainNow", "lbl_trainNowPrice"})
        members.push_back({szName, "shadowLabel"});
    for (const char* szName : {"icon_defense", "icon_control", "icon_attack", "defenseLed", "controlLed", "attackLed",
                               "defenseLedOn", "controlLedOn", "attackLedOn"})
        members.push_back({szName, "SGSprite"});
    for (const char* szName : {"barDefensa", "barControl", "barAtaque"})
        members.push_back({szName, "SGScale9Sprite"});
    for (const char* szName : {"btn_defense", "btn_control", "btn_attack", "btn_accel", "btn_train", "btn_trainNow"})
        members.push_back({szName, "customButton"});
    return {"CardsTrainingLayer", "CCardsTrainingLayer", "", "SGLayer",
            "common/resources/layout/building/coleccionCartasOpcion.sgbi", members};
}

TLayoutClassRow RequisitesListRow()
{
    std::vector<TLayoutMember> members = {{"contenidoLista", "SGNode"}, {"list", "VList"},     {"infoNode", "SGNode"},
                                          {"header", "SGNode"},         {"icon_task", "SGNode"}, {"icon_duration", "SGNode"},
                                          {"node_warn", "SGNode"},      {"icon_warn", "SGSprite"},
                                          {"node_exclamacion", "SGNode"}, {"arrowSupNode", "SGNode"},
                                          {"arrowInfNode", "SGNode"}};
    for (const char* szName : {"lbl_info", "lbl_tipo_v2", "lbl_necesitas_v2", "lbl_tienes_v2", "lbl_desc",
                               "lbl_duration", "lbl_warn", "lbl_exclam"})
        members.push_back({szName, "shadowLabel"});
    return {"requisitesList", "CRequisitesList", "", "SGLayer", "common/resources/layout/building/requirementList.sgbi",
            members};
}

TLayoutClassRow TaskSlotRow()
{
    std::vector<TLayoutMember> members = {
        {"timer", "SGNode"},       {"buildingNode", "SGNode"}, {"edifDesbloqueado", "SGNode"},
        {"backtile", "SGScale9Sprite"},    {"pressedEffect", "SGLayerGradient"},      {"degradadoSup", "SGLayerGradient"},
        {"degradadoInf", "SGLayerGradient"}};
    for (const char* szName : {"titleText_v2", "descriptionText_v2", "lbl_info", "tasktime"})
        members.push_back({szName, "shadowLabel"});
    for (const char* szName : {"iconAlert", "iconCandado", "arrowbien", "arrownoesbien", "separacion", "topShadow"})
        members.push_back({szName, "SGSprite"});
    return {"taskSlot", "CTaskSlot", "", "SGLayer", "common/resources/layout/slots/taskSlot.sgbi", members};
}

TLayoutClassRow ListPopUpRow()
{
    return {"shopPopUp", "CListPopUp", "", "SGLayer", "common/resources/layout/popups/popupTienda.sgbi",
            {{"list", "VList"}, {"infoTarea_v2", "shadowLabel"}, {"cancelButton", "SGControlButton"},
             {"cancelButton2", "SGControlButton"}, {"premiumBtn", "SGNode"}, {"NodeAceleradores", "SGNode"},
             {"tituloAceleradores", "SGLabelTTF"}, {"nodeAcelerarYa", "SGNode"}, {"barraAzul", "SGScale9Sprite"},
             {"fxBarra", "SGScale9Sprite"}, {"tiempoBarra", "SGLabelTTF"}},
            {"onClose"}, {}, {"acelerar"}};
}

TLayoutClassRow PopupItemSlotRow()
{
    std::vector<TLayoutMember> members = {{"useButton", "SGControlButton"}, {"premiumBtn", "customButton"},
                                          {"nodePremiumBtn", "SGNode"},     {"coinButton", "customButton"},
                                          {"nodeCoinButton", "SGNode"},     {"videoBtn", "customButton"},
                                          {"nodeVideoBtn", "SGNode"},       {"iconContainer", "SGNode"}};
    for (const char* szName : {"cantidad", "precio_v2", "priceCoin", "descripcion_v2", "nombre_v2", "tiempo_v2",
                               "packCantidad"})
        members.push_back({szName, "shadowLabel"});
    return {"popupItemSlot", "CPopupItemSlot", "", "SGLayer", "common/resources/layout/slots/popupItemSlot.sgbi",
            members, {"onUseButton", "onVideo"}, {}, {"acelerar"}};
}

std::vector<TLayoutMember> LoadingMembers()
{
    return {{"lbl_status", "SGLabelTTF"}, {"lbl_tip", "SGLabelTTF"}, {"ball", "SGSprite"}, {"bar", "SGSprite"}};
}
} // namespace

const std::vector<TLayoutClassRow>& CLayoutClassTable::Rows()
{
    static const std::vector<TLayoutClassRow> rows = Joined({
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
        {"premiumShopButton", "CPremiumShopButton", "", "SGLayer", "common/resources/layout/botones/premiumtienda.sgbi",
         {{"button", "customButton"}, {"precio", "shadowLabel"}},
         {}, {}, {}},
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
        {"tutorialNode", "CTutorialNode"},
        {"animNode", "CAnimableNode"},
        {"customParticleSystem", "CCustomParticleSystem", "", "SGParticleSystemQuad"},
        {"SGLabelTTF", "CCustomLabelTTF", "", "SGNode"},
        {"customSoundEvent", "sg2d::extension::CCustomSoundEvent"},
        CardCarouselRow(0), CardCarouselRow(1), CardCarouselRow(2),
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
        {"welcomescreen", "CUniverseJoinPopup", "", "SGLayer", "common/resources/layout/welcomeServer/welcomeScreen.sgbi",
         {{"bienvenidos", "shadowLabel"}, {"bienvenidostexto", "shadowLabel"}, {"servidorActual", "shadowLabel"},
          {"servidorCambiar", "shadowLabel"}, {"login", "shadowLabel"}, {"loginBtn", "customButton"},
          {"playButton", "customButton"}, {"ButtonservidorCambiar", "customButton"}}},
        {"serverpopup", "CUniverseSelectPopup", "", "SGLayer", "common/resources/layout/welcomeServer/serverPopup.sgbi",
         {{"title", "shadowLabel"}, {"seleccionaTexto", "shadowLabel"}, {"nombre", "shadowLabel"},
          {"idioma", "shadowLabel"}, {"ocupacion", "shadowLabel"}, {"vlist", "VList"},
          {"closeButton", "customButton"}}},
        {"serverslot", "CServerSlot", "", "SGLayer", "common/resources/layout/welcomeServer/serverslot.sgbi",
         {{"nombre", "shadowLabel"}, {"idioma", "shadowLabel"}, {"ocupacion", "shadowLabel"}}},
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
        {"miniField", "CMiniFieldComp", "", "SGLayer", "common/resources/layout/components/partidoComps/fieldAlignComp.sgbi"},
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
        {"buildingPowerUps", "CBuildingPowerUps", "", "SGLayer", "common/resources/layout/building/powerups.sgbi",
         {{"list", "VList"}}},
        {"field", "CField", "", "SGLayer", "common/resources/layout/building/fieldTest.sgbi",
         {{"eventoCompeticionNode", "SGNode"}}},
        ListPopUpRow(),
        {"powerupsPopup", "CPowerupsPopup", "", "SGLayer", "common/resources/layout/popups/powerupsPopup.sgbi",
         {{"title", "SGLabelTTF"}, {"list", "VList"}, {"timerComp", "SGNode"}, {"cancelButton", "SGControlButton"}}, {"onClose"}},
        {"ofertaGemasPopup", "CNonBuyersOfferPopup", "", "SGLayer", "common/resources/layout/popups/ofertaGemasPopup.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}, {"gratisLbl", "shadowLabel"}, {"closeBtn", "customButton"}, {"btn", "SGNode"}},
         {}, {}, {}},
        {"starterPackPopup", "CStarterPackOfferPopup", "", "SGLayer", "common/resources/layout/popups/starterPackPopup.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"closeBtn", "customButton"}, {"textLbl", "shadowLabel"}, {"antes", "shadowLabel"}, {"antesnumero", "shadowLabel"}, {"ahoraLbl", "shadowLabel"}, {"ahoraNumLbl", "shadowLabel"}, {"btn", "SGNode"}},
         {}, {}, {}},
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
        {"ligaIconTime", "CLeagueIcon", "", "SGLayer", "common/resources/layout/components/ligaIconTime.sgbi",
         {{"iconStandard", "SGSprite"}, {"iconBronze", "SGSprite"}, {"iconSilver", "SGSprite"}, {"iconGold", "SGSprite"},
          {"iconDiamon", "SGSprite"}, {"glow", "SGSprite"}, {"cineticLines", "SGSprite"}, {"tiempoAtras", "shadowLabel"},
          {"fecha", "shadowLabel"}, {"tiempo", "shadowLabel"}, {"fin", "shadowLabel"}},
         {}, {}, {"azul", "verde", "rojo", "final"}},
        {"recommendedMision", "CRecommendedMissionIcon", "", "SGLayer",
         "common/resources/layout/components/misionRecomendadaIcon.sgbi",
         {{"popup", "SGNode"}, {"recomBtn", "customButton"}},
         {"btn"}},
        {"questRecomPopupIcon", "CRecommendedMissionIconDetail", "", "SGLayer",
         "common/resources/layout/components/questRecomPopupIcon.sgbi",
         {{"titleText", "shadowLabel"}, {"Text", "shadowLabel"}, {"nodeProgreso", "SGNode"},
          {"circleProgress", "SGSprite"}, {"porcentajeText", "SGLabelTTF"}},
         {}, {}, {"salir", "ocultarse"}},
        {"listResourcesTooltip", "CTooltipResources", "", "SGLayer",
         "common/resources/layout/components/listResourcesTooltip.sgbi",
         {{"base", "SGScale9Sprite"}, {"text", "SGLabelTTF"}, {"top", "SGSprite"}, {"down", "SGSprite"},
          {"left", "SGSprite"}, {"right", "SGSprite"}},
         {}, {}, {"anim"}},
        {"changeNamePopup", "CChangeNamePopup", "", "SGLayer", "common/resources/layout/popups/cityNamePopUp.sgbi",
         {{"title_v2", "shadowLabel"}, {"remainCharsLbl", "shadowLabel"}, {"cancelButton", "customButton"},
          {"cityName", "SGNode"}, {"itembtn", "SGNode"}},
         {}, {}, {"tuto", "default"}},
        {"levelupPopup", "CLevelUpPopup", "", "SGLayer", "common/resources/layout/popups/popupLevelUp.sgbi",
         {{"title", "customBMFontLabel"}, {"subtitle", "SGLabelTTF"}, {"levelLbl", "SGLabelTTF"},
          {"playbtn", "SGControlButton"}},
         {"onPlay"}},
        {"rewardsPopup", "CLevelRewardsPopup", "", "SGLayer", "common/resources/layout/popups/popupLevelUpRewards.sgbi",
         {{"title", "customBMFontLabel"}, {"list", "VList"}, {"closeBtn", "SGControlButton"}},
         {"onClose"}},
        CardsFusionRow(), {"settingsPopup", "CSettingsPopup", "", "SGLayer",
         "common/resources/layout/login/popups/loginPopupConfiguracion.sgbi",
         {{"title_lbl", "shadowLabel"}, {"reportarLbl", "shadowLabel"}, {"atrasButton", "customButton"},
          {"nodeAtrasButton", "SGNode"}, {"closeButton", "customButton"}, {"list", "VList"}},
         {"onClose", "onBack"}},
        {"ventaCartasRepPopup", "CSellCardsPopup", "", "SGLayer", "common/resources/layout/popups/ventaCartasRepPopup.sgbi",
         {{"title", "shadowLabel"}, {"text", "shadowLabel"}, {"title2", "shadowLabel"}, {"cartasNum", "shadowLabel"},
          {"aceptarBtn", "SGNode"}, {"closeBtn", "customButton"}, {"previousBtn", "customButton"},
          {"previousBtnSprite", "SGSprite"}, {"previousBtnSpritePressed", "SGSprite"}, {"laterBtn", "customButton"},
          {"laterBtnSprite", "SGSprite"}, {"laterBtnSpritePressed", "SGSprite"}, {"cobrarSGB", "SGNode"}}},
        {"loginCreateAccount01", "CAccountManagePopup", "", "SGLayer",
         "common/resources/layout/login/popups/loginPopupCrearCuenta01.sgbi",
         {{"title_lbl", "shadowLabel"}, {"header_lbl", "SGLabelTTF"}, {"benefits_header_lbl", "shadowLabel"},
          {"benefits_lbl", "SGLabelTTF"}, {"descuentoLbl", "shadowLabel"}, {"crearCuentaButton", "customButton"},
          {"yaTengoCuentaButton", "customButton"}, {"continuarButton", "customButton"},
          {"atrasButton", "customButton"}}},
        {"associateAccount", "CAccountAssociatePopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupAsociarCuenta.sgbi",
         {{"title_lbl", "shadowLabel"}, {"email_lbl", "SGLabelTTF"}, {"input01", "SGNode"}, {"pass_lbl", "SGLabelTTF"},
          {"input02", "SGNode"}, {"blabla_lbl", "SGControlButton"}, {"closeButton", "SGControlButton"},
          {"aceptarButton", "SGControlButton"}},
         {"onClose", "onAccept", "onRemember"}}, {"loginCreateAccount02", "CAccountCreatePopup", "", "SGLayer",
         "common/resources/layout/login/popups/loginPopupCrearCuenta.sgbi",
         {{"title_lbl", "shadowLabel"}, {"email_lbl", "SGLabelTTF"}, {"input01", "SGNode"},
          {"messageLbl", "shadowLabel"}, {"closeButton", "SGControlButton"}, {"aceptarButton", "SGControlButton"},
          {"advLbl", "SGLabelTTF"}},
         {"onClose", "onAccept"}}, {"loginPopupCrearCuentaLoginPassword", "CAccountCreateLoginPasswordPopup", "", "SGLayer",
         "common/resources/layout/login/popups/loginPopupCrearCuentaLoginPassword.sgbi",
         {{"title_lbl", "shadowLabel"}, {"email_lbl", "SGLabelTTF"}, {"input01", "SGNode"}, {"pass_lbl", "SGLabelTTF"},
          {"input02", "SGNode"}, {"Confirmarpass_lbl", "SGLabelTTF"}, {"input03", "SGNode"},
          {"blabla_lbl", "SGLabelTTF"}, {"closeButton", "SGControlButton"}, {"aceptarButton", "SGControlButton"}},
         {"onAccept", "onClose"}},
        {"loginPopupMailConfirm", "CAccountMailConfirmPopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupMailConfirm.sgbi",
         {{"title_lbl", "shadowLabel"}, {"vList", "VList"}, {"closeButton", "SGControlButton"},
          {"aceptarButton", "SGControlButton"}},
         {"onClose", "onAccept"}},
        {"debugLoginPopup", "CDebugLoginPopup", "", "SGLayer", "common/resources/layout/popups/debugLoginPopup.sgbi",
         {{"title", "shadowLabel"}, {"idLabel", "SGLabelTTF"}, {"idInput", "SGNode"}, {"internalLabel", "SGLabelTTF"},
          {"internalInput", "SGNode"}, {"loginBtn", "SGControlButton"}, {"emailLabel", "SGLabelTTF"},
          {"emailInput", "SGNode"}, {"passLabel", "SGLabelTTF"}, {"passInput", "SGNode"},
          {"loginBtnmail", "SGControlButton"}, {"internal2Label", "SGLabelTTF"}, {"internal2Input", "SGNode"},
          {"internal2Btn", "SGControlButton"}, {"resetButton", "SGControlButton"}},
         {"onLoginInternal", "onLoginInternal2", "onLoginEmail", "onReset"}},
        {"loginTerms", "CTermsPopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupterminosYcondiciones.sgbi",
         {{"title_lbl", "shadowLabel"}, {"infoLbl", "shadowLabel"}, {"termsLbl", "shadowLabel"}, {"list", "VList"},
          {"closeButton", "customButton"}, {"aceptarButton", "customButton"}, {"infoCheck", "SGNode"},
          {"termsCheck", "SGNode"}}},
        {"loginErrorPopup", "CErrorPopup", "", "SGLayer", "common/resources/layout/popups/errorPopup.sgbi",
         {{"title", "shadowLabel"}, {"text", "shadowLabel"}, {"reportar", "shadowLabel"},
          {"reintentarBtn", "customButton"}}},
        {"ofertaPopupPrem", "COfferPopupPrize", "", "SGLayer", "common/resources/layout/components/ofertaPopupPrem.sgbi",
         {{"ofertaNum", "shadowLabel"}, {"ofertaLbl", "shadowLabel"}},
         {}, {}, {}}, {"counterNotifierOfertas", "CCounterNotifierOffers", "", "SGLayer", "common/resources/layout/components/counterNotifierOfertas.sgbi",
         {{"counter", "SGLabelTTF"}},
         {}, {}, {}}, {"loginBasicPopup", "CLoginBasicPopup", "", "SGLayer",
         "common/resources/layout/login/popups/loginPopupBasic01.sgbi",
         {{"descripcionTxt_v2", "shadowLabel"}, {"btn_simple", "SGControlButton"}}, {"onAccept"}},
        {"confirmRegisterPopup", "CConfirmRegisterPopup", "", "SGLayer",
         "common/resources/layout/login/popups/loginPopupConfirmarRegistro01.sgbi",
         {{"title_lbl", "shadowLabel"}, {"label01_lbl", "shadowLabel"}, {"input", "SGNode"},
          {"label02_lbl", "shadowLabel"}, {"label03_lbl", "shadowLabel"}, {"pass_lbl", "SGLabelTTF"},
          {"input02", "SGNode"}, {"Confirmarpass_lbl", "SGLabelTTF"}, {"input03", "SGNode"},
          {"blabla_lbl", "SGLabelTTF"}, {"usarOtroButton", "SGControlButton"},
          {"reenviarButton", "SGControlButton"}, {"closeButton", "SGControlButton"},
          {"aceptarButton", "SGControlButton"}},
         {"onClose", "onAccept", "onAnotherEmail", "onResendCode"}}, {"myAccountPopup", "CMyAccountPopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupMiCuenta.sgbi",
         {{"title_lbl", "shadowLabel"}, {"label01_lbl", "shadowLabel"}, {"nick_lbl", "shadowLabel"},
          {"cambiarNickButton", "SGControlButton"}, {"label02_lbl", "shadowLabel"}, {"label03_lbl", "shadowLabel"},
          {"cambiarCorreoButton", "SGControlButton"}, {"cambiarPasswordButton", "SGControlButton"},
          {"closeButton", "SGControlButton"}, {"atrasButton", "SGControlButton"}},
         {"onClose", "onBack", "onChangeNick", "onChangeEmail", "onChangePassword"}}, {"change", "CChangePopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupCambiar.sgbi",
         {{"title_lbl", "shadowLabel"}, {"label01_lbl", "shadowLabel"}, {"input01", "SGNode"},
          {"label02_lbl", "shadowLabel"}, {"closeButton", "SGControlButton"}, {"atrasButton", "SGControlButton"},
          {"aceptarButton", "SGControlButton"}, {"cambiarButton", "SGNode"}, {"advLbl", "SGLabelTTF"}},
         {"onAccept", "onClose", "onBack"}}, {"changePassword", "CChangePasswordWithCodePopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupCambiarPassword.sgbi",
         {{"title_lbl", "shadowLabel"}, {"codigo_lbl", "shadowLabel"}, {"input01", "SGNode"}, {"pass_lbl", "SGLabelTTF"},
          {"input02", "SGNode"}, {"Confirmarpass_lbl", "SGLabelTTF"}, {"input03", "SGNode"},
          {"blabla_lbl", "SGLabelTTF"}, {"closeButton", "SGControlButton"}, {"aceptarButton", "SGControlButton"},
          {"cancelButton", "customButton"}},
         {"onAcept", "onClose"}}, {"changePassword2", "CChangePasswordPopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupCambiarPassword2.sgbi",
         {{"title_lbl", "shadowLabel"}, {"mailLbl", "SGLabelTTF"}, {"input00", "SGNode"},
          {"passActual_lbl", "SGLabelTTF"}, {"input01", "SGNode"}, {"pass_lbl", "SGLabelTTF"}, {"input02", "SGNode"},
          {"Confirmarpass_lbl", "SGLabelTTF"}, {"input03", "SGNode"}, {"blabla_lbl", "SGLabelTTF"},
          {"closeButton", "SGControlButton"}, {"aceptarButton", "SGControlButton"},
          {"atrasButton", "SGControlButton"}},
         {"onAcept", "onClose", "onBack"}},
        {"forgotPassword", "CForgotPasswordPopup", "", "SGLayer", "common/resources/layout/login/popups/loginPopupOlvidastePassword.sgbi",
         {{"title_lbl", "shadowLabel"}, {"label01_lbl", "SGLabelTTF"}, {"email_lbl", "SGLabelTTF"},
          {"input01", "SGNode"}, {"aceptarButton", "SGControlButton"}, {"atrasButton", "SGControlButton"}},
         {"onAccept", "onBack"}},
        {"scrollNode", "CScrollableNode", "", "SGLayer", "common/resources/layout/components/scrollNode.sgbi",
         {{"scrollNode", "SGNode"}}},
        CardAlbumRow(), {"cardAlbumTab", "CCardAlbumTab", "", "SGLayer", "common/resources/layout/AlbumTabs.sgbi",
         {{"LabelTab", "shadowLabel"}, {"rootNode", "SGNode"}, {"SGSpriteTabBasica", "SGSprite"},
          {"SGSpriteTabBronce", "SGSprite"}, {"SGSpriteTabPlata", "SGSprite"}, {"SGSpriteTabOro", "SGSprite"},
          {"SGSpriteTabDiamante", "SGSprite"}, {"SGSpriteTabPremios", "SGSprite"}}},
        {"cardCompra", "CBuyCardEffect", "", "SGLayer", "common/resources/layout/components/cardComps/cardCompra.sgbi",
         {{"nodeCard", "SGNode"}, {"flashes", "SGNode"}, {"lineas", "SGNode"}, {"partFondo", "customParticleSystem"},
          {"partFondoGrande", "customParticleSystem"}, {"partRayo", "customParticleSystem"},
          {"partIcons1", "customParticleSystem"}, {"partIcons2", "customParticleSystem"}},
         {}, {}, {"anim1", "anim2", "ciclo"}},
        {"AlbumPremiosSlot", "CCardAlbumPrizeSlot", "", "SGLayer",
         "common/resources/layout/AlbumPremiosSlot.sgbi", {{"text", "shadowLabel"}, {"iconLoader", "SGNode"}}},
        {"AlbumPremiosTooltip", "CAlbumPrizeTooltip", "", "SGLayer", "common/resources/layout/AlbumPremiosTooltip.sgbi",
         {{"text", "shadowLabel"}, {"textBarra", "shadowLabel"}, {"barra", "SGScale9Sprite"}}},
        {"partidoPausePopUp", "CMatchPausePopup", "", "SGLayer", "common/resources/layout/popups/partidoPausePopUp.sgbi",
         {{"titulo", "shadowLabel"}, {"descripcion", "shadowLabel"}, {"descripcionV2", "shadowLabel"},
          {"tiempo", "shadowLabel"}, {"simulando", "shadowLabel"}, {"resumirBtn", "customButton"},
          {"simularBtn", "customButton"}, {"balonPausa", "SGLayer"}, {"balonRotation", "SGLayer"},
          {"timeBackground", "SGSprite"}, {"shine", "SGSprite"}},
         {}, {}, {"simular"}},
        {"boxMain", "CPremiumBoxMain", "", "SGLayer", "common/resources/layout/quest/maletinesMain.sgbi",
         {{"SGLabelBocadillo", "shadowLabel"}, {"grupo", "SGNode"}},
         {}, {}, {}},
        {"PremiumBoxGroup", "CPremiumBoxGroup", "", "SGLayer", "common/resources/layout/CPremiumBoxGroup.sgbi",
         {{"nodeBackNormal", "SGNode"}, {"nodeBackPremium", "SGNode"}, {"marcoNormal", "SGScale9Sprite"}, {"marcoPremium", "SGScale9Sprite"}, {"shadowLayer", "SGLayerColor"}, {"SGNodeMaletines", "SGNode"}, {"SGBFileMaletin1", "SGNode"}, {"SGBFileMaletin2", "SGNode"}, {"SGBFileMaletin3", "SGNode"}, {"SGBFileMaletin4", "SGNode"}, {"SGBFileMaletin5", "SGNode"}, {"SGBFileMaletin6", "SGNode"}, {"SGBFileMaletin7", "SGNode"}, {"SGBFileMaletin8", "SGNode"}, {"SGBFileMaletin9", "SGNode"}, {"SGNodeKeys", "SGNode"}, {"SGSpriteNormalKey", "SGSprite"}, {"SGSpritePremiumKey", "SGSprite"}, {"SGLabelKey", "shadowLabel"}, {"SGNodeJugarKey", "SGNode"}, {"SGButtonJugarKey", "SGControlButton"}, {"SGLabelJugarKey", "shadowLabel"}, {"SGSpriteNormalKeyBtn", "SGSprite"}, {"SGSpritePremiumKeyBtn", "SGSprite"}, {"SGLabelNumKey", "shadowLabel"}, {"SGNodeJugarDiamantes", "SGNode"}, {"SGButtonJugarDiamantes", "SGControlButton"}, {"SGLabelJugarDiamantes", "shadowLabel"}, {"SGLabelNumDiamantes", "shadowLabel"}, {"recordatorioLbl", "shadowLabel"}, {"SGNodePremio", "SGNode"}, {"SGBFileMaletinPremio", "SGNode"}, {"SGLabelPremio", "shadowLabel"}, {"SGLabelPremio2", "shadowLabel"}, {"SGControlButtonAceptar", "SGControlButton"}},
         {"OnPlay", "OnPremiumPlay", "OnPriceAccept"}, {}, {}},
        {"PremiumBoxSlot", "CPremiumBoxSlot", "", "SGLayer", "common/resources/layout/quest/maletinesSlot.sgbi",
         {{"spriteCinetic1", "SGSprite"}, {"spriteCinetic2", "SGSprite"}, {"particles", "customParticleSystem"}, {"SGSpriteMaletinNormal", "SGSprite"}, {"SGSpriteMaletinPremium", "SGSprite"}, {"SGSpriteMaletinDaily", "SGSprite"}, {"SGSpriteBox", "SGSprite"}, {"SGNodeRegalo", "SGNode"}, {"SGLabelRegalo", "shadowLabel"}},
         {}, {}, {}},
        {"PremiumBoxLayer", "CPremiumBoxLayer", "", "SGLayer", "common/resources/layout/quest/maletinesLayer.sgbi",
         {{"cabeceraTabs", "SGNode"}, {"tabsContainer", "tabsContainer"}},
         {}, {}, {}},
        {"DailyBoxNotifPopup", "CDailyBoxNotifPopup", "", "SGLayer", "common/resources/layout/quest/questPopupMaletin.sgbi",
         {{"SGLabelEnhorabuena", "shadowLabel"}, {"SGLabelJuega", "shadowLabel"}, {"SGControlButtonAceptar", "SGControlButton"}},
         {"onPlay"}, {}, {}},
        {"DailyBoxPopup", "CDailyBoxPopup", "", "SGLayer", "common/resources/layout/quest/maletinesGrupoPopup.sgbi",
         {{"grupo", "SGNode"}},
         {}, {}, {}},
        {"powerupFXB", "CPowerupSpark", "", "SGLayer", "common/resources/layout/components/powerupFXB.sgbi",
         {}, {}, {}, {"Default Timeline"}},
        {"AchievementSlot", "CAchievementSlot", "", "SGLayer", "common/resources/layout/logros/logrosSlot.sgbi",
         {{"SGNodeIcono", "SGNode"}, {"topJoin", "SGNode"}, {"botJoin", "SGScale9Sprite"},
          {"SGLabelNombre", "shadowLabel"}, {"SGLabelDescripcion", "shadowLabel"}, {"SGSpriteVCheck", "SGSprite"},
          {"SGScale9BackPending", "SGScale9Sprite"}}},
        {"AchievementCatSlot", "CAchievementCatSlot", "", "SGLayer",
         "common/resources/layout/logros/logrosSlotCategoria.sgbi",
         {{"SGNodeIcono", "SGNode"}, {"SGLabelNombre", "shadowLabel"}, {"SGLabelDescripcion", "shadowLabel"},
          {"SGLabelBarNumero", "shadowLabel"}, {"SGSpritePlus", "SGSprite"}, {"SGSpriteBarInicio", "SGScale9Sprite"},
          {"SGScale9BarMedio", "SGScale9Sprite"}, {"SGSpriteBarFin", "SGScale9Sprite"},
          {"SGScale9BackSelect", "SGScale9Sprite"}, {"SGScale9BackNoSelect", "SGScale9Sprite"}}},
        {"AchievementCompletedSlot", "CAchievementCompletedSlot", "", "SGLayer",
         "common/resources/layout/logros/logrosSlotCompleted.sgbi",
         {{"SGNodeIcono", "SGNode"}, {"SGLabelNombre", "shadowLabel"}, {"SGLabelDescripcion", "shadowLabel"}}},
        {"AchievementPendingList", "CAchievementPendingList", "", "SGLayer",
         "common/resources/layout/logros/logrosPendientes.sgbi", {{"listLogros", "VList"}}},
        {"AchievementGottenList", "CAchievementGottenList", "", "SGLayer",
         "common/resources/layout/logros/logrosConseguidos.sgbi",
         {{"SGLabelDescripcion", "shadowLabel"}, {"SGLabelBarNumero", "shadowLabel"},
          {"SGScale9BarMedio", "SGScale9Sprite"}, {"listLogros", "VList"}}},
        {"AchievementLayer", "CAchievementLayer", "", "SGLayer", "common/resources/layout/logros/logrosLayer.sgbi",
         {{"tabsContainer", "tabsContainer"}, {"cabeceraTabs", "SGNode"}}},
        {"AchievementNotify", "CAchievementNotify", "", "SGLayer", "common/resources/layout/logros/logrosNotif.sgbi",
         {{"SGNodeIcono", "SGNode"}, {"SGLabelNombre", "shadowLabel"}},
         {}, {}, {"Default Timeline"}},
        BuildingGeneralRow(), {"teamLayer", "CTeamLayer", "", "SGLayer", "common/resources/layout/building/gestionEquipoLayer.sgbi",
         {{"fieldScroll", "scroll"}, {"listSelector", "HList"}, {"header", "SGNode"}, {"footer", "footerNode"},
          {"tacticBtn", "customButton"}, {"benchBtn", "customButton"}, {"showCardsBtn", "customButton"},
          {"eventoCompeticionNode", "SGNode"}, {"crearBtnNode", "SGNode"}, {"crearBtn", "SGNode"}}},
        {"teamLayerFooter", "CTeamLayerFooter", "", "SGLayer",
         "common/resources/layout/components/gestion_equipo/gestionEquipoSelectorSlot.sgbi",
         {{"tactica_nodo", "SGNode"}, {"banquillo_nodo", "SGNode"}, {"listBanquillo", "HList"}, {"graphBar", "SGNode"},
          {"formationName", "SGLabelTTF"}, {"strategyLbl", "SGLabelTTF"}, {"fieldPlayerComp", "SGNode"},
          {"alineacion_btn", "SGControlButton"}, {"strategy_btn", "SGControlButton"}, {"slideBtn", "SGControlButton"}},
         {"onChangeFormation", "onChangeStrategy", "OnSlider"}},
       
        {"taskList", "CTaskList", "", "SGLayer", "common/resources/layout/building/taskList.sgbi", {{"list", "VList"}}},
        {"stadium", "CStadiumLayer", "", "SGLayer", "common/resources/layout/building/stadium/estadioMain.sgbi",
         {{"DefinicionCompeticion", "shadowLabel"}, {"list", "VList"}}},
        {"finishInfoShields", "CFinishInfoShields", "", "SGLayer", "common/resources/layout/components/estadio_resultado/resultadoEscudos.sgbi",
         {{"playerTeamName", "shadowLabel"}, {"potencial1_lbl", "shadowLabel"}, {"playerName", "shadowLabel"}, {"rivalTeamName", "shadowLabel"}, {"potencial2_lbl", "shadowLabel"}, {"rivalName", "shadowLabel"}, {"ganaste_lbl", "shadowLabel"}, {"equipoPower1A", "customBMFontLabel"}, {"equipoPower2A", "customBMFontLabel"}, {"vs_lbl", "SGLabelTTF"}, {"escudo1", "profileNode"}, {"escudo2", "profileNode"}, {"green_glow", "SGSprite"}, {"orange_glow", "SGSprite"}, {"red_glow", "SGSprite"}}}, {"duelosLayer", "CDuelMainLayer", "", "SGLayer", "common/resources/layout/building/stadium/duelosLayer.sgbi",
         {{"tabsContainer", "tabsContainer"}, {"cabeceraTabs", "SGNode"}, {"cabeceraBack", "SGNode"}}},
        {"duelos", "CDuelMainContainer", "", "SGLayer", "common/resources/layout/building/stadium/duelos.sgbi",
         {{"containerList", "VList"}, {"containerListInforme", "VList"}, {"tituloLbl", "SGLabelTTF"},
          {"textInput", "SGNode"}, {"buscarBtn", "customButton"}, {"btn_info", "customButton"},
          {"buscarBtn1", "SGNode"}, {"buscarRival1", "SGNode"}, {"buscarRival", "SGNode"}, {"botonera", "SGNode"},
          {"noDuelosLbl", "shadowLabel"}}},
        {"popupDuelos", "CDuelReportPopup", "", "SGLayer", "common/resources/layout/popups/popupDuelos.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}, {"list", "VList"},
          {"recompensaLbl", "shadowLabel"}, {"list2", "VList"}, {"aceptarBtn", "customButton"}}},
        {"duelosRivalSlot", "CDuelRivalSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/duelosRivalSlot.sgbi",
         {{"nodeTitulo", "SGNode"}, {"iconShield", "profileNode"}, {"nodeResultados", "SGNode"},
          {"spriteFlecha", "SGSprite"}, {"dificultadLbl", "shadowLabel"}, {"nickLbl", "shadowLabel"},
          {"equipoLbl", "shadowLabel"}, {"lbl_win", "shadowLabel"}, {"lbl_draw", "shadowLabel"},
          {"lbl_lose", "shadowLabel"}, {"winValue_lbl", "shadowLabel"}, {"drawValue_lbl", "shadowLabel"},
          {"loseValue_lbl", "shadowLabel"}, {"escudo", "SGSprite"}, {"nodeEscudo", "SGNode"},
          {"escudoLbl", "shadowLabel"}}},
        {"duelosInforme", "CDuelReportSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/duelosInforme.sgbi",
         {{"iconShieldLocal", "profileNode"}, {"iconShieldRival", "profileNode"}, {"equipoRivalLbl", "shadowLabel"},
          {"nickRival", "shadowLabel"}, {"resultadoRivalLbl", "shadowLabel"}, {"equipoLocalLbl", "shadowLabel"},
          {"nickLocal", "shadowLabel"}, {"resultadoLocalLbl", "shadowLabel"}, {"vsLbl", "shadowLabel"},
          {"fechaLbl", "shadowLabel"}, {"horaLbl", "shadowLabel"}, {"SGSpritePlus", "SGSprite"},
          {"backSelect", "SGScale9Sprite"}, {"backNoSelect", "SGScale9Sprite"}}}, {"popupDuelosResultado", "CDuelReportPopupSlot", "", "SGLayer",
         "common/resources/layout/slots/popupDuelosResultado.sgbi",
         {{"SGLabelEquipoA", "shadowLabel"}, {"SGLabelEquipoB", "shadowLabel"}, {"SGLabelResultadoA", "shadowLabel"},
          {"SGLabelResultadoB", "shadowLabel"}, {"labelGuion", "shadowLabel"}, {"nickEquipoA", "shadowLabel"},
          {"nickEquipoB", "shadowLabel"}, {"SGNodeEscudoEquipoAmitad", "profileNode"},
          {"SGNodeEscudoEquipoBmitad", "profileNode"}}}, {"duelosInformeCompleto", "CDuelReportSlotInfo", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/duelosInformeCompleto.sgbi",
         {{"lbl_win", "shadowLabel"}, {"lbl_draw", "shadowLabel"}, {"lbl_lose", "shadowLabel"},
          {"winValue_lbl", "shadowLabel"}, {"drawValue_lbl", "shadowLabel"}, {"loseValue_lbl", "shadowLabel"},
          {"vsLbl", "SGLabelTTF"}, {"rivalStatsDescriptor", "shadowLabel"}, {"rivalFormationName", "shadowLabel"},
          {"rivalStrategy", "shadowLabel"}, {"rivalStar", "SGSprite"}, {"rivalBarGraph", "SGNode"},
          {"statsDescriptor", "shadowLabel"}, {"formationName", "shadowLabel"}, {"strategy", "shadowLabel"},
          {"localStar", "SGSprite"}, {"barGraph", "SGNode"}, {"recompensaLbl", "shadowLabel"},
          {"iconContainer01", "SGNode"}, {"iconContainer02", "SGNode"}, {"recompensaLbl01", "shadowLabel"},
          {"recompensaLbl02", "shadowLabel"}, {"nodeEscudo", "SGNode"}, {"escudoLbl", "shadowLabel"},
          {"revanchaBtn", "customButton"}}}, {"duelosPremioSlot", "CDuelRewardSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/duelosPremioSlot.sgbi",
         {{"nodeIcon", "SGNode"}, {"numLbl", "shadowLabel"}, {"rarezaLbl", "shadowLabel"}}},
        {"duelosResultado", "CDuelFinishLayer", "", "SGLayer", "common/resources/layout/building/stadium/duelosResultado.sgbi",
         {{"SGBresultadoTop", "SGNode"}, {"resultadoTituloLbl", "shadowLabel"}, {"resultadoLocalLbl", "shadowLabel"},
          {"resultadoRivalLbl", "shadowLabel"}, {"recompensaLbl", "shadowLabel"}, {"premioLbl", "shadowLabel"},
          {"finishBtn", "customButton"}, {"SGBrecompensa01", "SGNode"}, {"SGBrecompensa02", "SGNode"},
          {"SGBrecompensa03", "SGNode"}, {"SGBpremio", "SGNode"}}},
        {"challengeMain", "CMainChallenge", "", "SGLayer", "common/resources/layout/building/stadium/desafios.sgbi",
         {{"headerBack", "SGNode"}, {"containerList", "VList"}, {"SGNodeDesafios", "SGNode"},
          {"SGLabelDefinicionDesafios", "SGLabelTTF"}, {"SGNodeDesafiosOficiales", "SGNode"},
          {"SGLabelBMFontPais", "customBMFontLabel"}, {"SGLabelDefinicionDesafioOficial", "SGLabelTTF"},
          {"SGNodeBandera", "SGNode"}, {"NodeEstrellas", "SGNode"}, {"SGLabelNumeroEstrellas", "SGLabelTTF"},
          {"eventoCompeticionNode", "SGNode"}, {"estrellasNumLbl", "shadowLabel"}, {"timerSGB", "SGNode"}}},
        CardsTrainingRow(), {"camposEntrena", "CBuildingList", "", "SGLayer", "common/resources/layout/building/camposEntrena.sgbi",
         {{"list", "VList"}, {"SGLabelCampo", "shadowLabel"}, {"produccion", "shadowLabel"}, {"monedasNum", "shadowLabel"}}}, {"tiendasList", "CShopList", "", "SGLayer", "common/resources/layout/building/tiendasList.sgbi",
         {{"list", "VList"}, {"SGLabelCampo", "shadowLabel"}, {"produccion", "shadowLabel"}, {"monedasNum", "shadowLabel"}}}, {"camposEntrenaSlot", "CBuildingListSlot", "", "SGLayer", "common/resources/layout/building/camposEntrenaSlot.sgbi",
         {{"SGLabelEstado", "shadowLabel"}, {"SGLabelEstadoNombre", "shadowLabel"}, {"SGLabelJugador", "shadowLabel"}, {"SGLabelJugadorNombre", "shadowLabel"}, {"SGLabelHabilidad", "shadowLabel"}, {"SGLabelHabilidadNombre", "shadowLabel"}, {"SGLabelNivel", "shadowLabel"}, {"SGBtimerComponent", "SGNode"}, {"SGBBuildingImage", "SGNode"}, {"pressedEffect", "SGLayerGradient"}, {"df", "SGSprite"}, {"fw", "SGSprite"}, {"mf", "SGSprite"}, {"gk", "SGSprite"}}},
        {"taskListShops", "CTaskListShop", "", "SGLayer", "common/resources/layout/building/taskListShops.sgbi",
         {{"list", "VList"}}},
        {"ChatMainLayer", "CChatMainLayer", "", "SGLayer", "common/resources/layout/chatLayer.sgbi",
         {{"cabeceraTabs", "SGNode"}, {"tabsContainer", "tabsContainer"}}},
        {"chatLayer", "CChatLayer", "", "SGLayer", "common/resources/layout/chat.sgbi",
         {{"listChat", "VList"}, {"ServidorTitulo", "shadowLabel"}, {"Servidor", "shadowLabel"},
          {"horaTituloLbl", "shadowLabel"}, {"horaLbl", "shadowLabel"}, {"nodeSend", "SGNode"}, {"input", "SGNode"},
          {"SGButtonEditar", "SGControlButton"}, {"nodeEditar", "SGNode"}, {"editarBtn", "customButton"},
          {"nodeEditando", "SGNode"}, {"eliminarBtn", "customButton"}, {"vaciarBtn", "customButton"},
          {"fondoCheckbox", "SGSprite"}, {"spriteCheckbox", "SGSprite"}, {"todosLbl", "shadowLabel"}},
         {"onEdit"}},
        {"chatSlot", "CChatSlot", "", "SGLayer", "common/resources/layout/slots/chatSlot.sgbi",
         {{"SGLabelNombre", "shadowLabel"}, {"SGLabelHora", "shadowLabel"}, {"SGLabelMensaje", "shadowLabel"},
          {"nodeSlot", "SGNode"}, {"iconGlobal", "SGSprite"}, {"iconPrivado", "SGSprite"}}},
        {"chatPrivadoSlot", "CChatPrivateSlot", "", "SGLayer", "common/resources/layout/slots/chatPrivadoSlot.sgbi",
         {{"nodeCheckbox", "SGNode"}, {"spriteCheckbox", "SGSprite"}, {"iconShield", "SGNode"},
          {"nickLbl", "shadowLabel"}, {"mensajeLbl", "shadowLabel"}, {"fechaLbl", "shadowLabel"}}},
        {"exchanger", "CExchanger", "", "SGLayer", "common/resources/layout/building/intercambiador.sgbi"},
        {"giftShop", "CGiftShop", "", "SGLayer", "common/resources/layout/building/tiendaregalos.sgbi"},
        {"memberOffice", "CMemberOffice", "", "SGLayer", "common/resources/layout/building/asociacion.sgbi"},
        PlayerBaseRow("playerBase"),
        R("playerBaseNode"),
        PlayerBaseRow("playerbaseCard"),
        PlayerBaseRow("pbSearchArrow"),
        {"fansClub", "CFanClub", "", "SGLayer", "common/resources/layout/building/clubFans.sgbi",
         {{"SGLabelTituloSocios", "shadowLabel"}, {"SGLabelTituloSociosNum", "shadowLabel"}, {"SGLabelTituloFans", "shadowLabel"}, {"SGLabelTituloFansNum", "shadowLabel"}, {"SGLabelFansTotales", "shadowLabel"}, {"SGLabelFansTotalesNum", "shadowLabel"}, {"SGLabelFansConvertidos", "shadowLabel"}, {"SGLabelFansConvertidosNum", "shadowLabel"}, {"SGLabelClubs", "shadowLabel"}, {"estadoTituloLbl", "shadowLabel"}, {"estadoLbl", "shadowLabel"}, {"list", "VList"}}},
        PlayerBaseRow("findingPlayers"),
        PlayerBaseRow("selectCards"),
        {"fichajesofertacarta", "CCardOfferPopup", "", "SGLayer", "common/resources/layout/popups/fichajesOfertaCarta.sgbi",
         {{"title_lbl", "shadowLabel"}, {"subtitulo", "shadowLabel"}, {"cardflowcard", "SGNode"}, {"SGNodeCard", "SGNode"}, {"descuentoNumero", "shadowLabel"}, {"descuentoTexto", "shadowLabel"}, {"antes", "shadowLabel"}, {"antesnumero", "shadowLabel"}, {"descripcion_v2", "shadowLabel"}, {"closeButton", "customButton"}, {"premiumbtn", "SGNode"}},
         {}, {}, {"inicio"}},
        {"atencionPopup", "CAttentionPopup", "", "SGLayer", "common/resources/layout/popups/atencionPopup.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"aceptarBtn", "customButton"}, {"textLbl", "shadowLabel"}},
         {"onPlay"}},
        {"desafioSuperado", "CEpisodeCompletedPopup", "", "SGLayer", "common/resources/layout/popups/desafioSuperado.sgbi",
         {{"enhorabuena_lbl", "shadowLabel"}, {"superado_lbl", "shadowLabel"}, {"desafio_lbl", "customBMFontLabel"},
          {"recompensa_lbl", "shadowLabel"}, {"aceptbtn", "SGNode"}, {"SGNodeCard", "SGNode"},
          {"cardflowcard", "SGNode"}},
         {}, {}, {"inicio", "ciclo"}},
        {"perdidaSociosPopUp", "CMembersLostPopup", "", "SGLayer", "common/resources/layout/popups/perdidaSociosPopUp.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}, {"perdidoLbl", "shadowLabel"}, {"sociosNumLbl", "shadowLabel"}, {"aceptarBtn", "customButton"}}}, {"popupInfoNewsWeb", "CNewsPopup", "", "SGLayer", "common/resources/layout/popups/popupInfoNewsWeb.sgbi",
         {{"nodeWebView", "SGNode"}, {"aceptarBtn", "SGNode"}}}, {"cardsLevelUpPopup", "CCardsLevelUpPopup", "", "SGLayer",
         "common/resources/layout/popups/cardsLevelUpPopup.sgbi",
         {{"cardFlow", "cardFlow"}, {"tituloLbl", "customBMFontLabel"}, {"subidaLbl", "customBMFontLabel"},
          {"btn", "SGNode"}},
         {}, {}, {"salir", "ocultarse"}},
         {"popupInfoSlotDuelos", "CNewsDuelosSlot", "", "SGLayer", "common/resources/layout/slots/popupInfoSlotDuelos.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}}},
        {"popupInfoSlotFusion", "CNewsFussionSlot", "", "SGLayer", "common/resources/layout/slots/popupInfoSlotFusion.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}}},
        {"popupInfoSlotPerfil", "CNewsProfileSlot", "", "SGLayer", "common/resources/layout/slots/popupInfoSlotPerfil.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}}},
        {"popupInfoSlotRetosDiarios", "CNewsQuestsSlot", "", "SGLayer", "common/resources/layout/slots/popupInfoSlotRetosDiarios.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}}},
        {"videoAdsPopup", "COpportunityPopup", "", "SGLayer", "common/resources/layout/popups/videoAdsPopup.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textLbl", "shadowLabel"}, {"premio1Lbl", "shadowLabel"}, {"premio2Lbl", "shadowLabel"}, {"nodeIcon", "SGNode"}, {"videoBtn", "customButton"}, {"videoLbl", "shadowLabel"}, {"premiumBtn", "customButton"}, {"precioLbl", "shadowLabel"}, {"closeBtn", "customButton"}},
         {}, {}, {"video", "novideo"}},
        {"shopBackList", "CShopBackList", "", "SGLayer", "common/resources/layout/shop/backList.sgbi",
         {{"list", "VList"}, {"header", "SGNode"}},
         {}, {}, {}},
        {"shopItemList", "CShopLockerItemList", "", "SGLayer", "common/resources/layout/shop/shopLockerItemList.sgbi",
         {{"list", "VList"}, {"fondosNode", "SGNode"}, {"fondos", "shadowLabel"}, {"monedasNum", "shadowLabel"}},
         {}, {}, {}},
        {"shopCategoryTabsHeader", "CShopLockerTabsheader", "", "SGLayer", "common/resources/layout/shop/shopLockerTabsheader.sgbi",
         {{"btn0", "customButton"}, {"btn1", "customButton"}, {"btn2", "customButton"}, {"btn3", "customButton"}, {"btn4", "customButton"}, {"lbl0", "shadowLabel"}, {"lbl1", "shadowLabel"}, {"lbl2", "shadowLabel"}, {"lbl3", "shadowLabel"}, {"lbl4", "shadowLabel"}, {"Notifier0", "SGNode"}, {"Notifier1", "SGNode"}, {"Notifier2", "SGNode"}, {"Notifier3", "SGNode"}, {"Notifier4", "SGNode"}, {"notifierOferta0", "SGNode"}, {"notifierOferta1", "SGNode"}, {"notifierOferta2", "SGNode"}, {"notifierOferta3", "SGNode"}, {"notifierOferta4", "SGNode"}, {"BackRed", "SGNode"}, {"BackBlue", "SGNode"}},
         {}, {}, {}},
        {"shopCardPacksLayer", "CShopCardPacksList", "", "SGLayer", "common/resources/layout/shop/shopCardPacksList.sgbi",
         {{"packList", "HList"}},
         {}, {}, {}},
        {"shopLockerTab", "CShopLockerTab", "", "SGLayer", "common/resources/layout/shop/shopLockerTab.sgbi",
         {{"cabeceraTabs", "SGNode"}, {"tabsContainer", "tabsContainer"}},
         {}, {}, {}},
        RequisitesListRow(),
        {"faltarecursosslot", "CBuyResourceSlot", "", "SGLayer", "common/resources/layout/slots/faltaRecursosSlot.sgbi",
         {{"nodeicon", "SGNode"}, {"descripcion", "shadowLabel"}, {"numero", "shadowLabel"}}},
        {"faltarecursospopup", "CBuyResourcesPopUp", "", "SGLayer", "common/resources/layout/popups/faltaRecursosPopup.sgbi",
         {{"title_lbl", "shadowLabel"}, {"descripcion_v1", "shadowLabel"}, {"descripcion_v2", "shadowLabel"}, {"list", "VList"}, {"premiumbtn", "SGNode"}, {"closeButton", "customButton"}}},
        {"mailMainLayer", "CMailMainLayer", "", "SGLayer", "common/resources/layout/mailLayer.sgbi",
         {{"cabeceraTabs", "SGNode"}, {"tabsContainer", "tabsContainer"}, {"cabeceraBack", "SGNode"}}},
        {"mailNuevo", "CMailNewPopup", "", "SGLayer", "common/resources/layout/mailNuevo.sgbi",
         {{"SGLabelA", "shadowLabel"}, {"SGBFileTextimputA", "SGNode"}, {"SGLabelAsunto", "shadowLabel"},
          {"SGBFileTextimputAsunto", "SGNode"}, {"SGBFileTextimputContenido", "SGNode"},
          {"enviarBtn2", "customButton"}}},
        {"mailInOutLayer", "CMailInboxLayer", "", "SGLayer", "common/resources/layout/mail.sgbi",
         {{"SGButtonVaciar", "SGControlButton"}, {"SGButtonEditar", "SGControlButton"},
          {"SGButtonNuevo", "SGControlButton"}, {"SGControlButtonIzqFin", "SGControlButton"},
          {"SGControlButtonIzq", "SGControlButton"}, {"SGControlButtonDer", "SGControlButton"},
          {"SGControlButtonDerFin", "SGControlButton"}, {"SGLabelNumMails", "shadowLabel"},
          {"SGLabelPagina", "shadowLabel"}, {"SGLabelCheckboxTodos", "shadowLabel"}, {"SGSpriteBox", "SGSprite"},
          {"SGSpriteCheckbox", "SGSprite"}, {"SGSpriteIzqFinPressed", "SGSprite"},
          {"SGSpriteIzqPressed", "SGSprite"}, {"SGSpriteDerPressed", "SGSprite"},
          {"SGSpriteDerFinPressed", "SGSprite"}, {"containerList", "VList"}},
         {"onClear", "onEdit", "onNew", "onFirst", "onPrevious", "onNext", "onLast"}},
        {"mailInboxSlot", "CMailInboxSlot", "", "SGLayer", "common/resources/layout/slots/mailSlot.sgbi",
         {{"SGLabelAsunto", "shadowLabel"}, {"SGLabelDe", "shadowLabel"}, {"SGLabelFecha", "shadowLabel"},
          {"SGSpriteMailOpen", "SGSprite"}, {"SGSpriteMailClose", "SGSprite"}, {"spriteArrow", "SGSprite"},
          {"SGSpriteCheckbox", "SGSprite"}, {"regalo", "SGSprite"}, {"regaloOpen", "SGSprite"}, {"TBX", "SGSprite"},
          {"TBXOpen", "SGSprite"}, {"checkboxNode", "SGNode"}}},
        {"mailOpenLayer", "CMailOpenLayer", "", "SGLayer", "common/resources/layout/mailRecibido.sgbi",
         {{"SGButtonBorrar", "SGControlButton"}, {"SGButtonReenviar", "SGControlButton"},
          {"SGButtonResponder", "SGControlButton"}, {"m_backBtn", "SGControlButton"},
          {"SGControlButtonUp", "SGControlButton"}, {"SGControlButtonDown", "SGControlButton"},
          {"SGNodeVlistContenido", "VList"}, {"SGLabelEnviadoPor", "shadowLabel"}, {"SGLabelDe", "shadowLabel"},
          {"SGLabelAsunto", "shadowLabel"}, {"SGLabelFecha", "shadowLabel"}, {"SGSpriteUpPressed", "SGSprite"},
          {"SGSpriteDownPressed", "SGSprite"}, {"regalo", "SGSprite"}, {"regaloOpen", "SGSprite"},
          {"TBXOpen", "SGSprite"}},
         {"BackCb", "onUpPressed", "oDownPressed", "onDelete", "onForward", "onReply"}},
        {"mailTextSlot", "CMailTextSlot", "", "SGLayer", "common/resources/layout/mailTextoSlot.sgbi",
         {{"SGLabelMailRecibido", "shadowLabel"}, {"SGLabelMailNuevo", "SGLabelTTF"}}},
        {"mailRecompensaSlot", "CMailGiftSlot", "", "SGLayer", "common/resources/layout/mailRecompensaSlot.sgbi",
         {{"recompensaLbl", "shadowLabel"}, {"icon01", "SGNode"}, {"icon02", "SGNode"}, {"icon03", "SGNode"},
          {"regalo01Lbl", "shadowLabel"}, {"regalo02Lbl", "shadowLabel"}, {"regalo03Lbl", "shadowLabel"}}},
        {"popupDailyBonus", "CDailyBonusPopup", "", "SGLayer", "common/resources/layout/popups/popupDailyBonus.sgbi",
         {{"list", "VList"}, {"bocadilloLbl", "shadowLabel"}, {"titulo", "shadowLabel"}, {"tituloV2", "shadowLabel"}, {"premio", "shadowLabel"}, {"dia1", "shadowLabel"}, {"dia2", "shadowLabel"}, {"dia3", "shadowLabel"}, {"dia4", "shadowLabel"}, {"dia5", "shadowLabel"}, {"dia1Node", "SGNode"}, {"dia2Node", "SGNode"}, {"dia3Node", "SGNode"}, {"dia4Node", "SGNode"}, {"dia5Node", "SGNode"}, {"iconContainer", "SGNode"}, {"glow", "SGSprite"}, {"cineticLine", "SGSprite"}, {"aceptarBtn", "customButton"}},
         {}, {}, {"dia5"}},
        {"questLayer", "CQuestEventTab", "", "SGLayer", "common/resources/layout/quest/questLayer.sgbi",
         {{"cabeceraTabs", "SGNode"}, {"tabsContainer", "tabsContainer"}}}, {"leagueMainLayer", "CLeagueMainLayer", "", "SGLayer", "common/resources/layout/building/stadium/ligaOficialLayer.sgbi",
         {{"tabsContainer", "tabsContainer"}, {"cabeceraTabs", "SGNode"}}}, {"leagueMainContainer", "CLeagueMainContainer", "", "SGLayer", "common/resources/layout/building/stadium/ligaOficial.sgbi",
         {{"containerList", "VList"}, {"SGBligaOficialTituloJornada", "SGNode"}, {"NombreLiga", "customBMFontLabel"}, {"DefinicionLiga", "SGLabelTTF"}, {"IconStandard", "SGSprite"}, {"IconBronce", "SGSprite"}, {"IconPlata", "SGSprite"}, {"IconOro", "SGSprite"}, {"IconDiamante", "SGSprite"}}}, {"leagueBoardSlot", "CLeagueBoardSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTablaClasificacion.sgbi",
         {{"list", "VList"}, {"backlist", "SGScale9Sprite"}}}, {"leagueBoardSlotRow", "CLeagueBoardSlotRow", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTablaClasificacionPos.sgbi",
         {{"SGLabelPOS", "shadowLabel"}, {"SGLabelEQUIPO", "shadowLabel"}, {"SGLabelPJ", "shadowLabel"}, {"SGLabelV", "shadowLabel"}, {"SGLabelE", "shadowLabel"}, {"SGLabelD", "shadowLabel"}, {"SGLabelGF", "shadowLabel"}, {"SGLabelGC", "shadowLabel"}, {"SGLabelPTS", "shadowLabel"}, {"posIgual", "shadowLabel"}, {"blueline", "SGScale9Sprite"}, {"SGNodeBluelineEnd", "SGNode"}, {"cabecera", "SGNode"}, {"fondo", "SGScale9Sprite"}, {"fondoEnd", "SGScale9Sprite"}, {"fondoPts", "SGScale9Sprite"}, {"fondoPtsEnd", "SGScale9Sprite"}, {"posUp", "SGSprite"}, {"posDown", "SGSprite"}}},
        {"leagueTitleSlot", "CLeagueTitleSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTituloClasificacion.sgbi",
         {{"Titulo", "shadowLabel"}}}, {"leaguePrizesSlot", "CLeaguePrizesSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTablaPremios.sgbi",
         {{"list", "VList"}, {"backlist", "SGScale9Sprite"}}}, {"ligaPremiosSlotA", "CLeaguePrizesSlotA", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTablaPremiosSlotA.sgbi",
         {{"nodePrimero", "SGNode"}, {"nodeSegundo", "SGNode"}, {"premio2Node", "SGNode"}, {"nodeIcon", "SGNode"}, {"position1Lbl", "shadowLabel"}, {"position2Lbl", "shadowLabel"}, {"position2ThLbl", "shadowLabel"}, {"premio2Lbl", "shadowLabel"}, {"premio1Lbl", "shadowLabel"}}}, {"ligaPremiosSlotB", "CLeaguePrizesSlotB", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTablaPremiosSlotB.sgbi",
         {{"positionLbl", "shadowLabel"}, {"positionThLbl", "shadowLabel"}, {"premioLbl", "shadowLabel"}, {"slotGray", "SGScale9Sprite"}, {"slotRed", "SGScale9Sprite"}}},
        {"leagueDayPlaySlot", "CLeagueDayPlaySlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/leagueDayPlaySlot.sgbi",
         {{"FinalizacionJornada", "shadowLabel"}, {"SGButtonJugar", "customButton"},
          {"SGButtonCambiar", "customButton"}, {"tiempo", "shadowLabel"}, {"tiempoAtras", "shadowLabel"},
          {"fecha", "shadowLabel"}, {"shine", "SGSprite"}, {"timeBackground", "SGSprite"},
          {"SGLabelEQUIPOA", "shadowLabel"}, {"SGLabelEQUIPOB", "shadowLabel"}, {"SGLabelEQUIPOA2", "shadowLabel"},
          {"SGLabelEQUIPOB2", "shadowLabel"}, {"posicionA", "shadowLabel"}, {"posicionAth", "shadowLabel"},
          {"posicionB", "shadowLabel"}, {"posicionBth", "shadowLabel"}, {"nickEquipoA", "shadowLabel"},
          {"nickEquipoB", "shadowLabel"}, {"nickEquipoA2", "shadowLabel"}, {"nickEquipoB2", "shadowLabel"},
          {"SGNodeEscudoEquipoA", "profileNode"}, {"SGNodeEscudoEquipoB", "profileNode"},
          {"SGNodeEscudoEquipoA2", "profileNode"}, {"SGNodeEscudoEquipoB2", "profileNode"},
          {"labelGuionResult", "shadowLabel"}, {"labelGuionResultBack", "shadowLabel"},
          {"SGLabelResultadoAIda", "shadowLabel"}, {"SGLabelResultadoBIda", "shadowLabel"},
          {"SGLabelResultadoAVuelta", "shadowLabel"}, {"SGLabelResultadoBVuelta", "shadowLabel"},
          {"horaPartidoLabel", "shadowLabel"}, {"fechaPartidoLabel", "shadowLabel"}, {"horaPartido", "SGNode"},
          {"resultado", "SGNode"}}},
        {"leagueDayResultSlot", "CLeagueDayResultSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialResultados.sgbi",
         {{"SGLabelEquipoA", "shadowLabel"}, {"SGLabelEquipoB", "shadowLabel"}, {"SGLabelResultadoA", "shadowLabel"}, {"SGLabelResultadoB", "shadowLabel"}, {"labelGuion", "shadowLabel"}, {"horaPartidoLabel", "shadowLabel"}, {"fechaPartidoLabel", "shadowLabel"}, {"nickEquipoA", "shadowLabel"}, {"nickEquipoB", "shadowLabel"}, {"SGNodeEscudoEquipoAmitad", "profileNode"}, {"SGNodeEscudoEquipoBmitad", "profileNode"}, {"horaPartido", "SGNode"}, {"blueshape", "SGLayerGradient"}}}, {"leagueDayResultSeparatorSlot", "CLeagueDayResultSeparatorSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialResultadosNone.sgbi",
         {}}, {"leagueDayTitleSlot", "CLeagueDayTitleSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTituloJornada.sgbi",
         {{"SGLabelJornada", "shadowLabel"}, {"SGButtonPrevious", "SGControlButton"}, {"SGButtonLater", "SGControlButton"}, {"SGSpriteBtnIzqPressed", "SGSprite"}, {"SGSpriteBtnDerPressed", "SGSprite"}},
         {"OnPreviousDay", "OnNextDay"}, {}, {}},
        {"ligaOficialPuntosLiga", "CLeaguePointsSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialPuntosLiga.sgbi",
         {{"SGSpriteMarcador", "SGSprite"}, {"SGSpriteRedGreen", "SGSprite"}, {"SGSpriteRed0", "SGSprite"}, {"SGSpriteGreen0B", "SGSprite"}, {"SGSpriteGreenScale", "SGScale9Sprite"}, {"SGSpriteRedScale", "SGScale9Sprite"}, {"SGScale9SpriteBackBarra", "SGScale9Sprite"}, {"SGLabelPuntosTit", "shadowLabel"}, {"SGLabelCopaIzq", "shadowLabel"}, {"SGLabelCopaDer", "shadowLabel"}, {"SGLabelPuntosMin", "shadowLabel"}, {"SGLabelPuntosMax", "shadowLabel"}, {"SGLabelPuntos", "shadowLabel"}}},
        {"ligaTerminada", "CFinishLeaguePopup", "", "SGLayer", "common/resources/layout/popups/ligaTerminadaPopUp.sgbi",
         {{"SGLabelTitulo", "customBMFontLabel"}, {"SGLabelEnhorabuena", "shadowLabel"}, {"SGLabelPuesto", "shadowLabel"}, {"SGLabelPuestoth", "shadowLabel"}, {"SGLabelRecompensa", "shadowLabel"}, {"SGLabelRecompensa1", "shadowLabel"}, {"SGLabelRecompensa2", "shadowLabel"}, {"SGNodeIconReco2", "SGNode"}, {"SGNodePrimeros", "SGNode"}, {"SGNodeMedio", "SGNode"}, {"SGNodeUltimos", "SGNode"}, {"nodeTop", "SGNode"}, {"shinePosit", "SGSprite"}, {"cineticLinePost", "SGSprite"}, {"shineRec", "SGSprite"}, {"playbtn", "SGControlButton"}},
         {"onPlay"}, {}, {"primeros", "medios", "ultimo"}}, {"puntosLiga", "CFinishLeaguePointsPopup", "", "SGLayer", "common/resources/layout/popups/ligaPuntosLigaPopUp.sgbi",
         {{"SGNodePrimeros", "SGNode"}, {"SGNodeMedio", "SGNode"}, {"SGNodeUltimos", "SGNode"}, {"nodeIzqNueva", "SGNode"}, {"nodeIzq", "SGNode"}, {"nodeTop", "SGNode"}, {"nodeDer", "SGNode"}, {"nodeDerNueva", "SGNode"}, {"SGSpriteMarcador", "SGSprite"}, {"SGSpriteRedGreen", "SGSprite"}, {"SGSpriteRed0", "SGSprite"}, {"SGSpriteGreen0B", "SGSprite"}, {"SGSpriteGreenScale", "SGScale9Sprite"}, {"SGSpriteRedScale", "SGScale9Sprite"}, {"SGScale9SpriteBackBarra", "SGScale9Sprite"}, {"SGLabelTitulo", "customBMFontLabel"}, {"SGLabelCopaIzq", "shadowLabel"}, {"SGLabelCopaDer", "shadowLabel"}, {"SGLabelCopaIzq2", "shadowLabel"}, {"SGLabelCopaDer2", "shadowLabel"}, {"SGLabelPuntosMin", "shadowLabel"}, {"SGLabelPuntosMax", "shadowLabel"}, {"SGLabelPuntos", "shadowLabel"}, {"SGLabelRecompensa", "shadowLabel"}, {"SGLabelEnhorabuena", "shadowLabel"}, {"SGLabeLigaActual", "shadowLabel"}, {"aceptarbtn", "SGControlButton"}},
         {"onPlay"}, {}, {"ligaSubir", "ligaBajar"}}, {"leagueResult", "CFinishLeagueLayer", "", "SGLayer", "common/resources/layout/building/stadium/ligaOficialResultadoPartido.sgbi",
         {{"SGLabelJornada", "shadowLabel"}, {"SGBResultadoTop", "SGNode"}, {"SGBFileResultadoDoble", "SGNode"}, {"rewards", "SGNode"}, {"btn_finish", "SGControlButton"}},
         {"OnFinish"}}, {"changeMatchHour", "CSelectMatchHour", "", "SGLayer", "common/resources/layout/popups/ligaCambioHoraPopup.sgbi",
         {{"ItemButton", "SGNode"}, {"closeButton", "customButton"}, {"title", "shadowLabel"}, {"text", "shadowLabel"}}, {}, {}, {"salir", "ocultarse"}}, {"resultsDouble", "CFinishLeagueResults", "", "SGLayer", "common/resources/layout/components/estadio_resultado/resultadoDoble.sgbi",
         {{"ganaste_lbl", "SGLabelTTF"}, {"resultRow1", "SGNode"}, {"resultRow2", "SGNode"}}},
        {"resultsSimple", "CFinishLeagueResultRow", "", "SGLayer", "common/resources/layout/components/estadio_resultado/resultadoSimpleLiga.sgbi",
         {{"ganaste_lbl", "SGLabelTTF"}, {"resultado1_lbl", "SGLabelTTF"}, {"resultado2_lbl", "SGLabelTTF"}}},
        {"premiumshop", "CPremiumShopPopUp", "", "SGLayer", "common/resources/layout/popups/popupPremium.sgbi",
         {{"precio1", "SGLabelTTF"}, {"precio2", "SGLabelTTF"}, {"precio3", "SGLabelTTF"}, {"precio4", "SGLabelTTF"}, {"precio5", "SGLabelTTF"}, {"precio6", "SGLabelTTF"}, {"cantidad1", "shadowLabel"}, {"cantidad2", "shadowLabel"}, {"cantidad3", "shadowLabel"}, {"cantidad4", "shadowLabel"}, {"cantidad5", "shadowLabel"}, {"cantidad6", "shadowLabel"}, {"btn_01", "customButton"}, {"btn_02", "customButton"}, {"btn_03", "customButton"}, {"btn_04", "customButton"}, {"btn_05", "customButton"}, {"btn_06", "customButton"}, {"title", "customBMFontLabel"}, {"preferido", "shadowLabel"}, {"compraMaestra", "shadowLabel"}, {"closeBtn", "customButton"}, {"texto3", "shadowLabel"}, {"texto6", "shadowLabel"}, {"numero3", "shadowLabel"}, {"numero6", "shadowLabel"}, {"numDiamantes", "shadowLabel"}, {"nodeGemasGratis", "SGNode"}, {"gratisLbl", "shadowLabel"}, {"oferta1", "SGNode"}, {"oferta2", "SGNode"}, {"oferta3", "SGNode"}, {"oferta4", "SGNode"}, {"oferta5", "SGNode"}, {"oferta6", "SGNode"}, {"nodeDescuento3", "SGNode"}, {"nodeDescuento6", "SGNode"}},
         {"onClose"}, {}, {"timeline1", "timeline2", "timeline3", "timeline4", "timeline5", "timeline6", "final"}}, {"ligaOficialTusResTabla", "CLeagueLastResultsSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTusResTabla.sgbi",
         {{"titulo", "shadowLabel"}, {"SGBTitulo", "SGNode"}, {"SGBEnCasa", "SGNode"}, {"SGBFuera", "SGNode"}}}, {"ligaOficialTusRes", "CLeagueLastResultsSlotRow", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaOficialTusRes.sgbi",
         {{"tituloLbl", "shadowLabel"}, {"j1", "shadowLabel"}, {"j2", "shadowLabel"}, {"j3", "shadowLabel"}, {"j4", "shadowLabel"}, {"j5", "shadowLabel"}, {"j6", "shadowLabel"}, {"j7", "shadowLabel"}, {"blueSelect3", "SGScale9Sprite"}, {"blueSelect5", "SGScale9Sprite"}, {"blueSelect7", "SGScale9Sprite"}, {"blueSelect3B", "SGScale9Sprite"}, {"blueSelect5B", "SGScale9Sprite"}, {"blueSelect7B", "SGScale9Sprite"}},
         {}, {}, {"3jornadas", "5jornadas", "7jornadas"}}, {"questList", "CQuestList", "", "SGLayer", "common/resources/layout/quest/questList.sgbi",
         {{"list", "VList"}, {"lbl_draw", "shadowLabel"}}}, {"questSlot", "CQuestSlot", "", "SGLayer", "common/resources/layout/quest/questSlot.sgbi",
         {{"titleText_v2", "SGLabelTTF"}, {"titleText_v3", "SGLabelTTF"}, {"pressedEffect", "SGLayerGradient"},
          {"completedShape", "SGLayerGradient"}, {"iconMissionComplete", "SGSprite"}, {"arrowbien", "SGSprite"},
          {"blueShape", "SGLayerGradient"}, {"iconMissionRecomendada", "SGSprite"}, {"nodeProgreso", "SGNode"},
          {"circleProgress", "SGSprite"}, {"porcentajeText", "SGLabelTTF"}}},
        {"questInfo", "CQuestInfo", "", "SGLayer", "common/resources/layout/quest/questInfo.sgbi",
         {{"lbl_title", "shadowLabel"}, {"mainLabel_v2", "shadowLabel"}, {"rewards", "SGNode"},
          {"SGNodeIconMision", "SGNode"}, {"btn_cobrar", "SGControlButton"}, {"requisites", "SGNode"},
          {"headerBack", "SGNode"}},
         {"OnFinish"}}, R("questDayTitleSlot"), {"DailySlot", "CDailyQuestSlot", "", "SGLayer", "common/resources/layout/quest/questSlotMaletin.sgbi",
         {{"SGLabelConsigue", "shadowLabel"}, {"SGLabelNumeroMisiones", "shadowLabel"}, {"SGNode00", "SGNode"},
          {"SGNode01", "SGNode"}, {"SGNode02", "SGNode"}, {"SGNode03", "SGNode"}, {"SGNode04", "SGNode"},
          {"timer", "SGNode"}, {"SGSpritePlus", "SGSprite"}, {"cineticLine", "SGSprite"}, {"glow", "SGSprite"},
          {"lineNode04", "SGScale9Sprite"}, {"circle01Node04", "SGSprite"}, {"circle02Node04", "SGSprite"},
          {"circle03Node04", "SGSprite"}, {"diaBack", "SGSprite"}, {"black", "SGLayerGradient"}},
         {}, {}, {"anim"}}, {"questSlotVerMas", "CCompactQuestSlot", "", "SGLayer", "common/resources/layout/quest/questSlotVerMas.sgbi",
         {{"txt", "shadowLabel"}, {"backBlueNoSelect", "SGSprite"}, {"backBlueSelect", "SGSprite"}}}, {"questAmbitSlot", "CQuestAmbitSlot", "", "SGLayer", "common/resources/layout/quest/questAmbitSlot.sgbi",
         {{"titleText_v2", "shadowLabel"}, {"blueBar", "SGScale9Sprite"}, {"greenBar", "SGScale9Sprite"},
          {"redBar", "SGScale9Sprite"}}},
        {"questSlotRecom", "CRecomendedQuestSlot", "", "SGLayer", "common/resources/layout/quest/questSlotRecom.sgbi",
         {{"titleText", "shadowLabel"}, {"Text", "shadowLabel"}, {"nodeiconMissionRecomendada", "SGNode"}}},
        {"questSlotRecomTitulo", "CRecomendedQuestSlotTitle", "", "SGLayer", "common/resources/layout/quest/questSlotRecomTitulo.sgbi",
         {{"titleText_v2", "shadowLabel"}}}, {"tutorialPopup", "CTutorialPopup", "", "SGLayer", "common/resources/layout/quest/tutorialPopup.sgbi",
         {{"titulo", "customBMFontLabel"}, {"text", "shadowLabel"}, {"continuar", "shadowLabel"}}},
        {"tutorialPopupEdit", "CTutorialEditPopup", "", "SGLayer", "common/resources/layout/quest/tutorialPopupEdit.sgbi",
         {{"title", "customBMFontLabel"}, {"title2", "shadowLabel"}, {"text", "shadowLabel"}, {"title3", "shadowLabel"},
          {"text2", "shadowLabel"}, {"cityName", "SGNode"}, {"iconShield", "SGNode"}, {"iconShirt", "SGNode"},
          {"btnContinuar", "SGNode"}}},
        {"tutorialTooltip", "CTooltipLayer", "", "SGLayer", "common/resources/layout/quest/tutorialTooltip.sgbi",
         {{"text", "SGLabelTTF"}, {"base", "SGScale9Sprite"}, {"top", "SGSprite"}, {"down", "SGSprite"},
          {"left", "SGSprite"}, {"right", "SGSprite"}},
         {}, {}, {"anim"}},
        {"perfilPublico", "CPublicProfileLayer", "", "SGLayer", "common/resources/layout/building/perfilPublico.sgbi",
         {{"teamNameLbl", "shadowLabel"}, {"ligaLbl", "customBMFontLabel"}, {"ptsLigaLbl", "shadowLabel"},
          {"trofeosLbl", "shadowLabel"}, {"nivelLbl", "shadowLabel"}, {"nivelNumLbl", "shadowLabel"},
          {"nodeShield", "SGNode"}, {"nodeShirt", "SGNode"}, {"trophy1", "SGNode"}, {"trophy2", "SGNode"},
          {"trophy3", "SGNode"}, {"camisetaBase", "SGSprite"}, {"camisetaMotivo", "SGNode"},
          {"dueloBtn", "customButton"}, {"bloquearBtn", "customButton"}, {"enviarBtn", "SGNode"},
          {"chatBtn", "SGNode"}, {"nodeEscudo", "SGNode"}, {"escudoLbl", "shadowLabel"}}},
        {"profileNode", "CProfileNode"}, 
        // The events page, its rows, the event screen and its reward rows.
        {"eventosList", "CEventList", "", "SGLayer", "common/resources/layout/quest/eventosList.sgbi",
         {{"list", "VList"}, {"lbl", "shadowLabel"}, {"tilteLbl", "customBMFontLabel"}}},
        {"eventosSlot", "CEventSlot", "", "SGLayer", "common/resources/layout/quest/eventosSlot.sgbi",
         {{"fondo", "SGScale9Sprite"}, {"lbl1", "shadowLabel"}, {"lbl2", "shadowLabel"}, {"iconEventos", "SGNode"},
          {"nodeIconEventos", "SGNode"}, {"ranked", "SGSprite"}, {"time", "SGNode"},
          {"pressedEffect", "SGLayerGradient"}}},
        {"eventosInfo", "CEventInfo", "", "SGLayer", "common/resources/layout/quest/eventosInfo.sgbi",
         {{"titleLbl", "shadowLabel"}, {"textLbl", "shadowLabel"}, {"reglasLbl", "shadowLabel"},
          {"recompensaLbl", "shadowLabel"}, {"estrellasNumLbl", "shadowLabel"}, {"numLbl", "shadowLabel"},
          {"rankingLbl", "shadowLabel"}, {"posicionLbl", "shadowLabel"}, {"contadorLbl", "shadowLabel"},
          {"playerPositionLbl", "shadowLabel"}, {"nickLbl", "shadowLabel"}, {"teamLbl", "shadowLabel"},
          {"contadorNumLbl", "shadowLabel"}, {"nodeIcon", "SGNode"}, {"nodeBtn", "SGNode"}, {"node2Btn", "SGNode"},
          {"nodeEventoRanked", "SGNode"}, {"nodeEventoCompeticion", "SGNode"}, {"azulCompeticionNode", "SGNode"},
          {"nodeEstrellas", "SGNode"}, {"nodeEscudo", "profileNode"}, {"headerBackSGB", "SGNode"},
          {"cabeceraFondo", "SGScale9Sprite"}, {"timerSGB", "SGNode"}, {"vlistReglas", "VList"},
          {"vlistRecompensa", "VList"}, {"vlist", "VList"}, {"cobrarBtn", "customButton"},
          {"cobrarRankedBtn", "customButton"}, {"verRankingBtn", "customButton"}}},
        {"eventosRecompensaSlot", "CEventRewardSlot", "", "SGLayer",
         "common/resources/layout/quest/eventosRecompensaSlot.sgbi",
         {{"premioPlayer", "SGNode"}, {"nodeIconRecompensa", "SGNode"}, {"nodeEstrellas", "SGNode"},
          {"recompensaLbl", "shadowLabel"}, {"posicionLbl", "shadowLabel"}, {"posicionLblEstrellas", "shadowLabel"}}},
        {"popupRecompensa", "CCollectEventPopup", "", "SGLayer", "common/resources/layout/popups/popupRecompensa.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"textoLbl", "shadowLabel"}, {"recompensaLbl", "shadowLabel"},
          {"nodeIconRecompensa", "SGNode"}, {"btn", "SGNode"}}},
        {"rankingEventos", "CRankingEventLayer", "", "SGLayer", "common/resources/layout/ranking/rankingEventos.sgbi",
         {{"descripcionRanking", "shadowLabel"}, {"playerposition", "shadowLabel"}, {"playername", "shadowLabel"},
          {"playerclub", "shadowLabel"}, {"playerContadorLbl", "shadowLabel"}, {"ranking", "shadowLabel"},
          {"usuarioclub", "shadowLabel"}, {"contadorLbl", "shadowLabel"}, {"actualizacionLbl", "shadowLabel"},
          {"vlist", "VList"}, {"nodeescudoplayer", "profileNode"}}},
        {"challengeEpslot", "CChallengeEpSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/desafiosDesafiosOficiales.sgbi",
         {{"pressedEffect", "SGLayerGradient"}, {"SGLabelTTFPais", "shadowLabel"},
          {"SGLabelTTFPaisDefinicion", "shadowLabel"}, {"SGLabelTTFCompletaDesafios", "shadowLabel"},
          {"SGLabelNumeroEstrellas", "shadowLabel"}, {"SGLabelNumeroDesafios", "shadowLabel"},
          {"desafioNum", "shadowLabel"}, {"desafiosExtra", "shadowLabel"}, {"completadoLbl", "SGLabelTTF"},
          {"SGSpriteFlecha", "SGSprite"}, {"SGSpriteFlechaApagada", "SGSprite"}, {"SGSpriteIconoCandado", "SGSprite"},
          {"SGSpriteEstrella", "SGSprite"}, {"SGNodeBandera", "SGNode"}, {"SGNodeEstrellas", "SGNode"},
          {"barraColor", "SGScale9Sprite"}, {"slotCompleted", "SGScale9Sprite"}}},
        {"challengeSlot", "CChallengeSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/desafiosOficialesResultado.sgbi",
         {{"SGLabelTTFEquipo", "shadowLabel"}, {"SGLabelTTFSoloCartasBasicas", "shadowLabel"},
          {"SGSpriteEstrella1", "SGSprite"}, {"SGSpriteEstrella2", "SGSprite"}, {"SGSpriteEstrella3", "SGSprite"},
          {"SGSpriteCompleted", "SGSprite"}, {"shieldContainer", "SGNode"}, {"playbtn", "customButton"}}},
        {"chanllengeSlotTitle", "CChallengeSlotTitle", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/desafiosOficialesTitulo.sgbi",
         {{"SGLabelNumero", "shadowLabel"}, {"SGLabelEquipoA", "shadowLabel"}, {"SGLabelEquipoB", "shadowLabel"},
          {"SGLabelTTFvs", "shadowLabel"}, {"barraColor", "SGScale9Sprite"}}},
        TaskSlotRow(), {"resourceSlot", "CResourceSlot", "", "SGLayer", "common/resources/layout/slots/resourceSlot.sgbi",
         {{"iconContainer", "SGNode"}, {"itemTipo_v2", "shadowLabel"}, {"itemNecesitas_v2", "shadowLabel"}, {"itemTienes_v2", "shadowLabel"}, {"particulas", "SGParticleSystemQuad"}, {"select", "SGScale9Sprite"}, {"noSelect", "SGScale9Sprite"}, {"infoUnread", "SGSprite"}}, {}, {}, {"cobrar"}}, {"player01Slot", "CFieldPlayerSlot", "", "SGLayer", "common/resources/layout/slots/player01Slot.sgbi",
         PlayerSlotMembers(), {"OnSlotPressed"}},
        {"cityShellSlot", "CCityFooterSlot", "", "SGLayer", "common/resources/layout/slots/footerShellMenuItem.sgbi",
         FooterPageMembers()},
       
        {"procesosSlot", "CProcessSlot", "", "SGLayer", "common/resources/layout/slots/headerMainProcesosSlot.sgbi",
         {{"textSlot", "SGLabelTTF"}, {"accelButton", "SGControlButton"}, {"progressBarContainer", "SGNode"},
          {"progessBar", "SGScale9Sprite"}},
         {"OnAccelPressed"}},
        {"shopSlot", "CShopPackSlot", "", "SGLayer", "common/resources/layout/shop/slots/shopPackSlot.sgbi",
         {{"nombreObjeto_v2", "shadowLabel"}, {"descripcion_v2", "shadowLabel"}, {"cantidad_v2", "shadowLabel"}, {"tiempo_v2", "shadowLabel"}, {"iconContainer", "SGNode"}, {"cantidadpack", "shadowLabel"}, {"notifier", "SGNode"}, {"SGNodeComprarButton", "SGNode"}, {"boton", "customButton"}, {"precio_v2", "shadowLabel"}, {"nodeCoinButton", "SGNode"}, {"coinButton", "customButton"}, {"priceCoin", "shadowLabel"}, {"coinSprite", "SGSprite"}, {"useButton", "customButton"}, {"nodeOfertasBg", "SGNode"}, {"nodeOfertas", "SGNode"}, {"ofertaLbl", "shadowLabel"}, {"antes", "shadowLabel"}, {"antesnumero", "shadowLabel"}, {"timer", "SGNode"}},
         {}, {}, {}},
        {"shopCategorySlot", "CShopCategorySlot", "", "SGLayer", "common/resources/layout/shop/slots/shopCategorySlot.sgbi",
         {{"name_v2", "shadowLabel"}, {"notifier", "SGNode"}, {"pressedEffect", "SGLayerGradient"}, {"imageContainer", "SGNode"}, {"nodeOfertas", "SGNode"}, {"ofertaLbl", "shadowLabel"}},
         {}, {}, {}},
        {"shopCardPackSlot", "CShopCardPackSlot", "", "SGLayer", "common/resources/layout/shop/slots/shopCardPackSlot.sgbi",
         {{"name_v2", "shadowLabel"}, {"packDesc_v2", "shadowLabel"}, {"packContainer", "SGNode"}, {"nodeBuyButton", "SGNode"}, {"buyButton", "customButton"}, {"precio_v2", "shadowLabel"}, {"nodeCoinButton", "SGNode"}, {"coinButton", "customButton"}, {"priceCoin", "shadowLabel"}, {"quantity", "shadowLabel"}, {"coin", "SGSprite"}},
         {}, {}, {}},
        PopupItemSlotRow(),
        {"AvatarSlot", "CAvatarSlot", "", "SGLayer", "common/resources/layout/slots/avatarSlot.sgbi",
         {{"avatarPhoto", "SGNode"}, {"levelLabel", "SGLabelTTF"}, {"levelNumber", "SGLabelTTF"}}},
        {"MatchEventSlot", "CMatchEventSlot", "", "SGLayer", "common/resources/layout/game/slots/partidoEventoSlot.sgbi",
         {{"eventBar", "SGScale9Sprite"}, {"eventBarArrow", "SGNode"}, {"rightIcon", "SGNode"}, {"centerIcon", "SGNode"},
          {"leftIcon", "SGNode"}, {"minutoDisplay", "SGLabelTTF"}, {"overtime", "SGLabelTTF"},
          {"accionDisplay", "SGLabelTTF"}, {"tacticalNode", "SGNode"}, {"tacticalLabel", "SGLabelTTF"},
          {"tacticalBG", "SGScale9Sprite"}, {"compEventoSJSGB", "SGNode"}, {"superJugadaLbl", "shadowLabel"}},
         {}, {}, {"anim", "superJugadaInicio"}},
        {"goalEventSlot", "CGoalEventSlot", "", "SGLayer", "common/resources/layout/game/slots/partidoEventoGol.sgbi",
         {{"bar", "SGNode"}, {"node_right", "SGNode"}, {"node_left", "SGNode"}, {"gol", "SGLabelTTF"}, {"shineDer", "SGSprite"}, {"shineIzq", "SGSprite"}}, {}, {}, {"local", "rival"}}, {"teamFormationSlot", "CTeamFormationSlot", "", "SGLayer", "common/resources/layout/slots/teamFormationSlot.sgbi",
         {{"nombre_v2", "shadowLabel"}, {"checkbox_light", "SGSprite"}, {"gradienteAzul", "SGLayerGradient"}, {"fieldPlayerComp", "SGNode"}}},
        {"strategySlot", "CStrategySlot", "", "SGLayer", "common/resources/layout/slots/strategySlot.sgbi",
         {{"nombre_v2", "shadowLabel"}, {"checkbox_light", "SGSprite"}, {"gradienteAzul", "SGLayerGradient"}, {"nombre_v3", "shadowLabel"}, {"nombre_v4", "shadowLabel"},
          {"graph", "SGNode"}}},
        {"desafioSlot", "CChallengeStadiumSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/desafioSlot.sgbi",
         {{"title", "customBMFontLabel"}, {"txt01", "shadowLabel"}, {"playbtn", "customButton"}}},
        {"ligaSlot", "CLeagueSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/ligaSlot.sgbi",
         {{"title", "customBMFontLabel"}, {"textoSobres", "shadowLabel"}, {"inscrito_node", "SGNode"},
          {"playLeagueButton", "customButton"}, {"jornada_lbl", "shadowLabel"}, {"jornada_num", "shadowLabel"},
          {"jugado_lbl", "shadowLabel"}, {"timeBackground", "SGSprite"}, {"shine", "SGSprite"},
          {"tiempo", "shadowLabel"}, {"tiempoAtras", "shadowLabel"}, {"fecha", "shadowLabel"},
          {"noinscrito_node", "SGNode"}, {"joinLeagueButton", "customButton"}, {"inscribirse_lbl", "shadowLabel"},
          {"tickets_num", "shadowLabel"}, {"txt01", "shadowLabel"}, {"ticketIcon", "SGSprite"},
          {"cantidad_v2", "shadowLabel"}}},
        {"duelosSlot", "CDuelSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/duelosSlot.sgbi",
         {{"tituloLbl", "customBMFontLabel"}, {"playBtn", "customButton"}, {"nodeBloqueado", "SGNode"},
          {"textInfoLbl", "shadowLabel"}, {"textBloqueoLbl", "shadowLabel"}, {"nodeEscudo", "SGNode"},
          {"textEscudoLbl", "shadowLabel"}, {"escudoLbl", "shadowLabel"}, {"tiempoSGB", "SGNode"},
          {"nodeNoEscudo", "SGNode"}, {"textLbl", "shadowLabel"}}},
        {"powerupDisplaySlot", "CPowerupDisplaySlot", "", "SGLayer", "common/resources/layout/slots/powerupDisplaySlot.sgbi",
         {{"nombre_v2", "shadowLabel"}, {"descripcion_v2", "shadowLabel"}, {"cantidad_v2", "shadowLabel"}, {"icon", "SGNode"}, {"tiempo_v2", "SGNode"}, {"notifier", "SGNode"}, {"activofx", "SGNode"}, {"SGScale9BackNoSelect", "SGScale9Sprite"}, {"SGScale9BackSelect", "SGScale9Sprite"}, {"SGSpritePlus", "SGSprite"}}},
        {"lineSlot", "CLineSlot", "", "SGLayer", "common/resources/layout/slots/separacionGenericaSlot.sgbi"},
        {"rewardSlot", "CRewardSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/resultadoRecompensaSlotAnim.sgbi",
         {{"iconContainer", "SGNode"}, {"recompensa_lbl", "shadowLabel"}}, {}, {}, {"Default Timeline"}},
        {"cobrarGenerico", "CCollectRewardSlot", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/cobrarGenerico.sgbi",
         {{"iconContainer", "SGNode"}, {"text", "shadowLabel"}}, {}, {}, {"cobrar"}},
        {"rewardStarsSlot", "CRewardStarsSlot", "", "SGLayer", "common/resources/layout/building/stadium/slots/resultadoRecompensaEstrellasSlotAnim.sgbi",
         {{"recompensa_lbl", "shadowLabel"}, {"iconContainer", "SGNode"}, {"SGSpriteBoni1Estrella1", "SGSprite"}, {"SGSpriteBoni1Estrella2", "SGSprite"}, {"SGSpriteBoni1Estrella3", "SGSprite"}},
         {}, {}, {"Default Timeline"}},
        {"finishEventSlot", "CFinishEventSlot", "", "SGLayer", "common/resources/layout/game/slots/partidoGolesIncidenciasSlot.sgbi",
         {{"izquierdo", "SGNode"}, {"derecho", "SGNode"}, {"leftLbl", "shadowLabel"}, {"rightLbl", "shadowLabel"}, {"leftInjure", "SGSprite"}, {"leftRedC", "SGSprite"}, {"leftYellowC", "SGSprite"}, {"rightInjure", "SGSprite"}, {"rightRedC", "SGSprite"}, {"rightYellowC", "SGSprite"}}}, {"finishSlotTitle", "CFinishEventSlotTitle", "", "SGLayer", "common/resources/layout/game/slots/partidoGolesIncidenciasTituloSlot.sgbi",
         {{"title", "shadowLabel"}}}, {"finishSlotAttendance", "CFinishEventSlotAttendance", "", "SGLayer", "common/resources/layout/game/slots/partidoAsistenciaSlot.sgbi",
         {{"label", "shadowLabel"}, {"nodeEstadoSocios", "SGNode"}, {"estadoTituloLbl", "shadowLabel"}, {"estadoLbl", "shadowLabel"}}}, {"partidoEstadoSocios", "CFinishMembersSlot", "", "SGLayer", "common/resources/layout/game/slots/partidoEstadoSocios.sgbi",
         {{"SGSpriteMarcador", "SGSprite"}, {"bar01", "SGScale9Sprite"}, {"bar01A", "SGSprite"}, {"marca01", "SGSprite"}, {"bar02", "SGScale9Sprite"}, {"marca02", "SGSprite"}, {"bar03", "SGScale9Sprite"}, {"marca03", "SGSprite"}, {"bar04", "SGScale9Sprite"}, {"bar04A", "SGSprite"}, {"estadoTituloLbl", "shadowLabel"}, {"estadoLbl", "shadowLabel"}}},
        {"partidoXpSlot", "CFinishCardXpSlot", "", "SGLayer", "common/resources/layout/game/slots/partidoXpSlot.sgbi",
         {{"nameLbl", "shadowLabel"}, {"levelLbl", "shadowLabel"}, {"xpLbl", "shadowLabel"}}},
        {"configurationSlot", "CSettingsSlot", "", "SGLayer",
         "common/resources/layout/login/popups/slots/configurationSlot.sgbi",
         {{"name_v2", "shadowLabel"}, {"iconContainer", "SGNode"}, {"iconIdioma", "SGSprite"},
          {"pressedEffect", "SGLayerGradient"}}},
        {"settingsInfoSlot", "CSettingsInfoSlot", "", "SGLayer",
         "common/resources/layout/login/popups/slots/settingsInfoSlot.sgbi",
         {{"descripcion", "shadowLabel"}, {"descripcioninf", "shadowLabel"}, {"eulabtn", "customButton"},
          {"privacybtn", "customButton"}, {"terminosbtn", "customButton"}}},
        {"settingsSwitchSlot", "CSettingsSwitchSlot", "", "SGLayer",
         "common/resources/layout/login/popups/slots/settingsSwitchSlot.sgbi",
         {{"name_v2", "shadowLabel"}, {"selectpoint", "SGSprite"}}},
        {"settingsToggleSlot", "CSettingsToggleSlot", "", "SGLayer",
         "common/resources/layout/login/popups/slots/settingsToggleSlot.sgbi",
         {{"name_v2", "shadowLabel"}, {"onoff", "shadowLabel"}, {"highlight", "SGScale9Sprite"},
          {"btn_toggle", "customButton"}},
         {"onToggle"}, {}, {"On", "Off"}},
        {"cityHeaderSlot", "CHeaderCitySlot", "", "SGLayer",
         "common/resources/layout/components/headerComps/headerCitySlot.sgbi", CityHeaderPageMembers(), {"onDragger"},
         {}, {"coin"}},
       
        {"clubFansSlot", "CFanClubSlot", "", "SGLayer", "common/resources/layout/building/clubFansSlot.sgbi",
         {{"SGLabelFansGenerados", "shadowLabel"}, {"SGLabelFansNum", "shadowLabel"}, {"SGLabelNivel", "shadowLabel"}, {"SGBBuildingContainer", "SGNode"}}},
        {"shopLockerLayer", "CShopLockerLayer", "", "SGLayer", "common/resources/layout/shopLockerLayer.sgbi",
         {{"cabeceraTabs", "SGNode"}, {"tabsContainer", "tabsContainer"}},
         {}, {}, {}},
        {"buildingLayer", "CBuildingLayer", "", "SGLayer", "common/resources/layout/buildingLayer.sgbi",
         {{"tabsContainer", "tabsContainer"}, {"cabeceraTabs", "SGNode"}}},
        {"cardsNamePopup", "CChangeCardNamePopup", "", "SGLayer", "common/resources/layout/popups/cardsNamePopup.sgbi",
         {{"title_v2", "shadowLabel"}, {"title_v3", "shadowLabel"}, {"remainCharsLbl", "shadowLabel"},
          {"cancelButton", "customButton"}, {"cityName", "SGNode"}, {"apellido", "SGNode"}, {"itembtn", "SGNode"}},
         {}, {}, {"default"}},
        {"teamCardsLayer", "CPlayerCardsLayer", "", "SGLayer", "common/resources/layout/TeamCardsLayer.sgbi",
         {{"cardFlow", "cardFlow"}, {"header", "SGNode"}, {"pickupHint", "SGNode"}, {"lbl_tip", "shadowLabel"},
          {"text", "shadowLabel"}, {"bargraphA", "SGNode"}, {"bargraphB", "SGNode"}, {"panelinferior", "SGNode"},
          {"campoEntrenamiento", "SGNode"}, {"titleLabel", "shadowLabel"}, {"lblDefense", "shadowLabel"},
          {"lblControl", "shadowLabel"}, {"lblAttack", "shadowLabel"}, {"eventoCompeticionNode", "SGNode"}}},
        {"matchCardsLayer", "CMatchCardsLayer", "", "SGLayer", "common/resources/layout/MatchCardsLayer.sgbi",
         {{"cardFlow", "cardFlow"}, {"pickupHint", "SGNode"}, {"bottomLabel", "SGLabelTTF"},
          {"lbl_tip", "shadowLabel"}, {"headerBack", "SGNode"}}},
        {"teamBrowseLayer", "CTeamCardsLayer", "", "SGLayer", "common/resources/layout/TeamBrowseLayer.sgbi",
         {{"cardFlow", "cardFlow"}, {"headerBack", "SGNode"}, {"cambiarNombreBtn", "SGNode"},
          {"eventoCompeticionNode", "SGNode"}}},
         {"openCardPackLayer", "COpenCardPackLayer", "", "SGLayer", "common/resources/layout/openCardPackLayer.sgbi",
         {{"headerback", "SGNode"}, {"btn", "SGNode"}, {"cardFlow", "cardFlow"}, {"packContainer", "tearableNode"},
          {"hintLabel", "SGLabelTTF"}, {"packImage", "SGSprite"}, {"openHint", "SGNode"}, {"swipeHint", "SGNode"}},
         {}, {}, {"salir", "reposo", "abrir", "Default Timeline"}},
        {"cardsPopup", "CPlayerCardsPopup", "", "SGLayer", "common/resources/layout/CardsPopup.sgbi",
         {{"cardFlow", "cardFlow"}, {"hintLabel", "SGLabelTTF"}, {"titleLabel", "customBMFontLabel"},
          {"container1", "SGNode"}, {"container2", "SGNode"}, {"container3", "SGNode"}, {"pickupHint", "SGNode"},
          {"relojCampoSGB", "SGNode"}, {"nodeBORRAR", "SGNode"}},
         {}, {}, {"Default Timeline", "skills"}},
        {"profile", "CProfileLayer", "", "SGLayer",
         "common/resources/layout/building/personalizacion/personalizacion.sgbi",
         {{"nombreEquipo", "shadowLabel"}, {"nombreEquipo_lbl", "shadowLabel"}, {"escudo", "shadowLabel"},
          {"equipacion", "shadowLabel"}, {"trofeos", "shadowLabel"}, {"titleequipacion", "shadowLabel"},
          {"price", "shadowLabel"}, {"main_lbl", "shadowLabel"}, {"quantity", "shadowLabel"},
          {"btn_cnombre", "customButton"}, {"escudoBtn", "customButton"}, {"camisetaBtn", "customButton"},
          {"button", "customButton"}, {"input", "SGNode"}, {"iconShield", "SGNode"}, {"iconEquipo", "SGNode"},
          {"camisetaBase", "SGSprite"}, {"camisetaMotivo", "SGNode"}, {"trophy1", "SGNode"}, {"trophy2", "SGNode"},
          {"trophy3", "SGNode"}}},
        {"profileTabs", "CProfileTabs", "", "SGLayer", "common/resources/layout/profileLayer.sgbi",
         {{"tabsContainer", "tabsContainer"}, {"cabeceraTabs", "SGNode"}}},
        {"editShirt", "CProfileEditShirt", "", "SGLayer",
         "common/resources/layout/building/personalizacion/personalizacionCamiseta.sgbi",
         {{"list", "VList"}, {"picker1", "SGNode"}, {"picker2", "SGNode"}, {"primario_lbl", "shadowLabel"},
          {"secundario_lbl", "shadowLabel"}, {"choose_lbl", "shadowLabel"}, {"btn_random", "customButton"},
          {"SGLabelEquip", "shadowLabel"}, {"camisetaBase", "SGSprite"}, {"iconEquipo", "SGNode"},
          {"camisetaMotivo", "SGNode"}, {"centerEquip", "SGNode"}}},
        {"editShield", "CProfileEditShield", "", "SGLayer",
         "common/resources/layout/building/personalizacion/personalizacionEscudo.sgbi",
         {{"iconShield", "SGNode"}, {"equipo_lbl", "shadowLabel"}, {"escudo_lbl", "shadowLabel"},
          {"title_lbl", "shadowLabel"}, {"SGLabelBase", "shadowLabel"}, {"SGLabelComponente1", "shadowLabel"},
          {"SGLabelComponente2", "shadowLabel"}, {"SGLabelComponente3", "shadowLabel"}, {"btn_random", "customButton"},
          {"element1", "SGNode"}, {"element2", "SGNode"}, {"element3", "SGNode"}, {"element4", "SGNode"}}},
        {"kitlayer", "CProfileKitLayer", "", "SGLayer", "common/resources/layout/editkitlayer.sgbi",
         {{"tabsContainer", "tabsContainer"}, {"header", "SGNode"}}},
        {"editShieldItem", "CProfileEditShieldItem", "", "SGLayer",
         "common/resources/layout/building/personalizacion/personalizacionEscudoParte.sgbi",
         {{"picker1", "SGNode"}, {"picker2", "SGNode"}, {"listShield", "VList"}, {"menuShield", "SGNode"},
          {"containerShield", "SGNode"}, {"primario_lbl", "shadowLabel"}, {"secundario_lbl", "shadowLabel"},
          {"choose_lbl", "shadowLabel"}, {"SGLabelShield", "shadowLabel"}, {"centerShield", "SGNode"},
          {"headerBack", "SGNode"}}},
        {"colorMatrix", "CProfileColorMatrix", "", "SGLayer",
         "common/resources/layout/components/personalizacion/personalizacionColorPickerTooltip.sgbi",
         ColorMatrixMembers()},
        {"colorMatrixElement", "CProfileColorMatrixElement", "", "SGLayer",
         "common/resources/layout/components/personalizacion/personalizacionColorSelectorElement.sgbi",
         {{"baseColor", "SGSprite"}, {"candadoIcon", "SGSprite"}, {"frameBtn", "SGControlButton"}},
         {"OnChangeColor"}},
        {"colorPicker", "CProfileColorPicker", "", "SGLayer",
         "common/resources/layout/components/personalizacion/personalizacionColorPicker.sgbi",
         {{"base", "SGSprite"}, {"frameBtn", "SGControlButton"}, {"arrow", "SGSprite"}},
         {"OnShowMatrix"}},
        {"profileItemSlot", "CProfileItemSlot", "", "SGLayer",
         "common/resources/layout/components/personalizacion/personalizacionIconLoaderSmart.sgbi",
         {{"frameBtn", "SGControlButton"}, {"frameSelected", "SGScale9Sprite"}, {"iconLoader", "SGNode"}},
         {"onPressed"}},
        {"profileRowSlot", "CProfileRowSlot", "", "SGLayer",
         "common/resources/layout/components/personalizacion/personalizacionIconLoaderSmartRow.sgbi",
         {{"itemSlot1", "SGNode"}, {"itemSlot2", "SGNode"}, {"itemSlot3", "SGNode"}, {"itemSlot4", "SGNode"}}},
        {"profileShieldItemButton", "CProfileShieldItemButton", "", "SGLayer",
         "common/resources/layout/components/personalizacion/personalizacionIconLoader.sgbi",
         {{"iconLoader", "SGNode"}, {"btn_slot", "SGControlButton"}},
         {"OnShieldElementPressed"}},
        {"profileEditTabs", "CProfileTabsComponent", "", "SGLayer", "common/resources/layout/CProfileTabsComponent.sgbi",
         {{"btn1", "SGControlButton"}, {"btn2", "SGControlButton"}, {"btn3", "SGControlButton"},
          {"btn4", "SGControlButton"}},
         {"OnBasePressed", "OnOrnamentPressed", "OnBlazonPressed", "OnAllPressed"}},
        {"profileInfoLayer", "CProfileInfoLayer", "", "SGLayer", "common/resources/layout/building/personalizacion/personalizacionInfo.sgbi",
         {{"list", "VList"}, {"btn_potenciadores", "SGControlButton"}, {"btn_estadisticas", "SGControlButton"}},
         {"onShowStats", "onShowPowerups"}},
        {"profileInfoSlotGeneral", "CProfileInfoSlotGeneral", "", "SGLayer", "common/resources/layout/building/personalizacion/profileInfoSlotGeneral.sgbi",
         {{"EstadoGeneral", "shadowLabel"}, {"XPSiguiente", "shadowLabel"}, {"NivelActual", "shadowLabel"}, {"XPTotal", "shadowLabel"}, {"Ranking", "shadowLabel"}, {"NCartas", "shadowLabel"}, {"NivelActualNum", "shadowLabel"}, {"XPTotalNum", "shadowLabel"}, {"RankingNum", "shadowLabel"}, {"NCartasNum", "shadowLabel"}, {"recuperacion", "shadowLabel"}, {"recuperacionNum", "shadowLabel"},
          {"XPInfoBar", "SGNode"}}},
        {"profileInfoSlotGeneralBar", "CProfileInfoSlotGeneralBar", "", "SGLayer", "common/resources/layout/building/personalizacion/profileInfoSlotGeneralBar.sgbi",
         {{"trozoInicial", "SGSprite"}, {"trozoFinal", "SGSprite"}, {"barGreen", "SGScale9Sprite"}, {"info_lbl", "shadowLabel"}}},
        {"profileInfoSlotProduction", "CProfileInfoSlotProduction", "", "SGLayer", "common/resources/layout/building/personalizacion/profileInfoSlotProduction.sgbi",
         {{"Produccion", "shadowLabel"}, {"PTiendas", "shadowLabel"}, {"PTiendasNum", "shadowLabel"}, {"PTiendasporcentajeNum", "shadowLabel"}, {"PSocios", "shadowLabel"}, {"PSociosNum", "shadowLabel"}, {"PSociosporcentajeNum", "shadowLabel"}}},
        {"profileInfoSlotResources", "CProfileInfoSlotResources", "", "SGLayer", "common/resources/layout/building/personalizacion/profileInfoSlotResources.sgbi",
         {{"Recursos", "shadowLabel"}, {"PuntosPrestigio", "shadowLabel"}, {"Monedas", "shadowLabel"}, {"Tickets", "shadowLabel"}, {"SociosFans", "shadowLabel"}, {"PuntosPrestigioNum", "shadowLabel"}, {"MonedasNum", "shadowLabel"}, {"TicketsNum", "shadowLabel"}, {"NCartasNum", "shadowLabel"}}},
        {"profileInfoSlotNickServer", "CProfileInfoSlotNickServer", "", "SGLayer", "common/resources/layout/building/personalizacion/profileInfoSlotNickServer.sgbi",
         {{"buttonCambiar", "customButton"}, {"cuenta", "shadowLabel"}, {"NickTitulo", "shadowLabel"}, {"Nick", "shadowLabel"}, {"serverTitulo", "shadowLabel"}, {"server", "shadowLabel"}}}, {"trophiesLayer", "CTrophiesLayer", "", "SGLayer", "common/resources/layout/trofeos/trofeos.sgbi",
         {{"SGBFileBalda0", "SGNode"}, {"SGBFileBalda1", "SGNode"}, {"SGBFileBalda2", "SGNode"},
          {"SGBFileBalda3", "SGNode"}, {"escudo", "SGNode"}, {"headerCompBack", "SGNode"}}},
        {"trophieSlot", "CTrophySlot", "", "SGLayer", "common/resources/layout/trofeos/trofeosSlot.sgbi",
         {{"SGNTrofeoReflejo01", "SGNode"}, {"SGNTrofeo01", "SGNode"}, {"SGSpriteGlow1", "SGSprite"}, {"SGNTrofeoReflejo02", "SGNode"}, {"SGNTrofeo02", "SGNode"}, {"SGSpriteGlow2", "SGSprite"}, {"SGNTrofeoReflejo03", "SGNode"}, {"SGNTrofeo03", "SGNode"}, {"SGSpriteGlow3", "SGSprite"}},
         {"OnTrophy1", "OnTrophy2", "OnTrophy3"}},
        {"ProfileTrophy", "CProfileTrophy", "", "SGLayer", "common/resources/layout/trofeos/trofeosPersonalizacion.sgbi",
         {{"SGNTrofeo01", "SGNode"}, {"SGNTrofeoReflejo01", "SGNode"}, {"notrofeo", "SGNode"},
          {"selecciona", "shadowLabel"}}},
        {"trophylTooltip", "CTrophyTooltip", "", "SGLayer", "common/resources/layout/trofeos/tooltip.sgbi",
         {{"tooltip", "SGNode"}, {"base", "SGScale9Sprite"}, {"title", "shadowLabel"}, {"text", "shadowLabel"},
          {"barra", "SGScale9Sprite"}, {"barratext", "SGLabelTTF"}}}, {"bulletinPopup", "CBulletinPopup", "", "SGLayer", "common/resources/layout/notificaciones.sgbi",
         {{"lbl_title", "shadowLabel"}, {"closeBtn", "SGControlButton"}, {"list", "VList"}, {"btn_clean", "SGControlButton"}},
         {"onClose", "onClean"}},
        {"bulletinTicker", "CBulletinTicker", "", "SGLayer",
         "common/resources/layout/components/notificacionesFooterHeader.sgbi",
         {{"slotA", "SGNode"}, {"slotB", "SGNode"}, {"slotA_label", "SGLabelTTF"}, {"slotB_label", "SGLabelTTF"},
          {"nodeIconA", "SGNode"}, {"nodeIconB", "SGNode"}, {"nodeIconOfertasA", "SGNode"},
          {"nodeIconOfertasB", "SGNode"}, {"nodeIconEventosA", "SGNode"}, {"nodeIconEventosB", "SGNode"},
          {"btn_ticker", "SGControlButton"}},
         {"onInfo"}},
        {"bulletinSlot", "CBulletinSlot", "", "SGLayer", "common/resources/layout/notificacionesSlot.sgbi",
         {{"lbl_desc", "shadowLabel"}, {"nodeIcon", "SGNode"}}}, MatchComponentRow("statistics"), MatchComponentRow("previous"),
        {"MatchMainLayer", "CMatchMainLayer", "", "SGLayer", "common/resources/layout/game/previous/partido.sgbi",
         {{"fieldMini_comp", "SGNode"}, {"localTeamBars", "SGNode"}, {"visitorTeamBars", "SGNode"},
          {"matchTime", "SGLabelTTF"}, {"localScore", "SGLabelTTF"}, {"visitorScore", "SGLabelTTF"},
          {"localStrategy", "shadowLabel"}, {"visitorStrategy", "shadowLabel"}, {"time_lbl", "SGLabelTTF"},
          {"vs_lbl", "SGLabelTTF"}, {"eventList", "VList"}, {"skipBtn", "SGControlButton"},
          {"changeCounter", "SGLabelTTF"}, {"changeBtnNode", "SGNode"}, {"changeBtn", "SGControlButton"},
          {"circleClock", "SGSprite"}, {"bottomPanel", "SGNode"}, {"nodo1", "SGNode"}, {"nodo2", "SGNode"},
          {"btn_continue", "SGControlButton"}, {"escudo1", "SGNode"}, {"escudo2", "SGNode"},
          {"teamName", "shadowLabel"}, {"rivalName", "shadowLabel"}, {"localStar", "SGNode"},
          {"rivalStar", "SGNode"}, {"you", "shadowLabel"}, {"rival", "shadowLabel"}, {"controlEsfuerzo", "SGNode"},
          {"controlEsfuerzoNode", "SGNode"}, {"gameWarning", "SGNode"}, {"nodeField", "SGNode"},
          {"superJugadaSGB", "SGNode"}},
         {"onChangePlayer", "onSkip", "onContinue"}, {}, {"intro", "posesionYou", "posesionRival", "Default Timeline"}},
        {"matchTeamLayer", "CMatchTeamLayer", "", "SGLayer", "common/resources/layout/building/cambioJugador.sgbi",
         {{"fieldScroll", "scroll"}, {"title_lbl", "SGLabelTTF"}, {"strategy_lbl", "SGLabelTTF"},
          {"changeBtn", "customButton"}, {"graphBar", "SGNode"}, {"playerOut", "SGNode"}, {"playerIn", "SGNode"},
          {"changesCounter", "SGLabelTTF"}, {"headerBack", "SGNode"}}},
        {"teamPlayerIcon", "CTeamPlayerIcon", "", "SGLayer",
         "common/resources/layout/game/components/gamePlayerIcon.sgbi",
         {{"playerImage", "SGNode"}, {"shirtContainer", "SGNode"}, {"iconBG", "SGSprite"},
          {"iconBorder", "SGSprite"}}},
        {"iconSkill", "CCardSkillIcon", "", "SGLayer", "common/resources/layout/components/partidoComps/partidoIconComp.sgbi",
         {{"icon_defensa", "SGSprite"}, {"icon_jugada", "SGSprite"}, {"icon_ataque", "SGSprite"},
          {"icon_incognita", "SGLabelTTF"}},
         {}, {}, {"animWin"}},
        {"matchFieldMini", "CMatchFieldComp", "", "SGLayer",
         "common/resources/layout/components/partidoComps/fieldMiniPartido.sgbi",
         {{"ball", "SGSprite"}, {"ballShadow", "SGSprite"}, {"ballParticles", "SGParticleSystemQuad"},
          {"shotParticles", "SGParticleSystemQuad"}, {"eventIcon", "SGNode"}, {"panel", "SGNode"},
          {"flecha1", "SGSprite"}, {"flechaGlow1", "SGSprite"}}},
        {"cardClashComp", "CCardClashComp", "", "SGLayer",
         "common/resources/layout/components/partidoComps/partidoAnimacionCartas.sgbi",
         {{"cardLocal", "SGNode"}, {"cardVisitor", "SGNode"}, {"boardLocal", "SGNode"}, {"boardVisitor", "SGNode"},
          {"winLabelBM", "customBMFontLabel"}, {"loseLabelBM", "customBMFontLabel"}, {"backHalo", "SGScale9Sprite"},
          {"movingLines", "SGNode"}, {"cardHalos", "SGNode"}, {"iconContainer", "SGNode"}, {"rayo", "SGNode"},
          {"perksEnfrentLocal", "SGNode"}, {"perksEnfrentVisitor", "SGNode"},
          {"particlesVS", "customParticleSystem"}, {"particlesGrandes", "customParticleSystem"},
          {"particlesPeque", "customParticleSystem"}},
         {}, {}, {"choque cartas", "perks", "player win", "player win especial", "opponent win",
                  "opponent win especial"}},
        {"noTiempoFX", "CCardClashTimer", "", "SGLayer",
         "common/resources/layout/components/partidoComps/noTiempoFX.sgbi", {}, {}, {}, {"escalado", "noAnim"}}, {"cardClashBoard", "CCardClashBoard", "", "SGLayer", "common/resources/layout/components/partidoComps/partidoMarcador.sgbi",
         {{"container1", "SGNode"}, {"container2", "SGNode"}, {"container3", "SGNode"},
          {"halo1", "SGScale9Sprite"}, {"halo2", "SGScale9Sprite"}, {"halo3", "SGScale9Sprite"},
          {"score", "SGLabelTTF"}, {"playerBase", "SGNode"}, {"oponentBase", "SGNode"}}}, {"controlEsfuerzo", "CMatchEffortSlider", "", "SGLayer",
         "common/resources/layout/components/game/previous/controlEsfuerzo.sgbi",
         {{"controlEsfLabel", "shadowLabel"}, {"controlEsfBarra", "SGNode"}, {"ataqueBar", "SGLayerGradient"},
          {"defenseBar", "SGNode"}, {"controlEsfMarca", "SGNode"}, {"ataqueGlow", "SGSprite"},
          {"defensaGlow", "SGSprite"}, {"ataqueLbl", "shadowLabel"}, {"defensaLbl", "shadowLabel"}}}, {"tarjetas", "CSanctionCardComp", "", "SGLayer", "common/resources/layout/game/components/tarjetas.sgbi",
         {{"tarjetaSprite", "SGScale9Sprite"}}, {}, {}, {"local", "rival"}}, {"superJugada", "CPowerMoveButton", "", "SGLayer", "common/resources/layout/game/previous/superJugada.sgbi",
         {{"balonGlow", "SGNode"}, {"balonParticles", "SGParticleSystemQuad"}, {"balonBtn", "customButton"},
          {"flechaGlow1", "SGNode"}, {"flechaGlow2", "SGNode"}, {"barraRelleno", "SGSprite"}},
         {}, {}, {"anim", "Default Timeline"}},
        {"relojCardsPopup", "CMatchEventTimer", "", "SGLayer",
         "common/resources/layout/components/partidoComps/relojCardsPopup.sgbi",
         {{"noTiempo", "SGNode"}, {"haloBack", "SGSprite"}, {"circleClock", "SGSprite"}, {"iconContainer", "SGNode"}},
         {}, {}, {"interrogante", "interroganteADefault", "jugador", "perks"}},
        {"relojCampoCardsPopup", "CMatchEventTimers", "", "SGLayer",
         "common/resources/layout/components/partidoComps/relojCampoCardsPopup.sgbi",
         {{"nodeCampo", "SGNode"}, {"campo", "SGSprite"}, {"relojCardsPopup1SGB", "SGNode"},
          {"relojCardsPopup2SGB", "SGNode"}, {"relojCardsPopup3SGB", "SGNode"}},
         {}, {}, {"superJugada1", "superJugada2", "superJugada3"}}, {"compEventoSuperjugada", "CPowerMoveSteps", "", "SGLayer",
         "common/resources/layout/components/game/slots/compEventoSuperjugada.sgbi",
         {{"blueLineA", "SGScale9Sprite"}, {"blueLineB", "SGScale9Sprite"}, {"greenLineA", "SGScale9Sprite"},
          {"greenLineB", "SGScale9Sprite"}, {"iconEventoSJ1SGB", "SGNode"}, {"iconEventoSJ2SGB", "SGNode"},
          {"iconEventoSJ3SGB", "SGNode"}},
         {}, {}, {"superJugada1Evento", "superJugada2Evento", "superJugada3Evento"}},
        {"iconEventoSuperjugada", "CPowerMoveStepIcon", "", "SGLayer",
         "common/resources/layout/components/game/slots/iconEventoSuperjugada.sgbi",
         {{"iconEvento", "SGNode"}, {"nodeFail", "SGNode"}, {"check", "SGNode"}, {"glow", "SGSprite"},
          {"interrogante", "SGLabelTTF"}},
         {}, {}, {"interrogante", "evento", "ok", "fail"}}, MatchComponentRow("streak"),
        MatchComponentRow("historicChart"),
        {"duelosPremios", "CDuelRewards", "", "SGLayer",
         "common/resources/layout/building/stadium/slots/duelosPremios.sgbi",
         {{"prestigioLbl", "shadowLabel"}, {"wLbl", "shadowLabel"}, {"wNumLbl", "shadowLabel"},
          {"dLbl", "shadowLabel"}, {"dNumLbl", "shadowLabel"}, {"lLbl", "shadowLabel"}, {"lNumLbl", "shadowLabel"},
          {"nodeTitulo", "SGNode"}, {"dificultadLbl", "shadowLabel"}, {"warnNode", "SGNode"},
          {"warnLbl", "shadowLabel"}, {"nodePremios", "SGNode"}, {"premiosTituloLbl", "shadowLabel"},
          {"SGBPremio01", "SGNode"}, {"SGBPremio02", "SGNode"}, {"SGBPremio03", "SGNode"}, {"SGBPremio04", "SGNode"},
          {"nodeRevancha", "SGNode"}, {"titleRevanchaLbl", "shadowLabel"}, {"puntosRevanchaLbl", "shadowLabel"},
          {"noRegalosLbl", "shadowLabel"}}}, MatchComponentRow("playerSlotR"), MatchComponentRow("playerSlotL"),
        {"planelDisplay", "CDisplayBoard", "", "SGLayer", "common/resources/layout/game/components/panelDisplay.sgbi",
         {{"panel", "tileableSprite"}, {"borderTop", "SGScale9Sprite"}, {"borderBottom", "SGScale9Sprite"}}},
        {"matchFinish", "CMatchFinish", "", "SGLayer", "common/resources/layout/game/previous/partidoPost.sgbi",
         {{"teamName", "shadowLabel"}, {"rivalName", "shadowLabel"}, {"escudo1", "SGNode"}, {"escudo2", "SGNode"}, {"resultado1_lbl", "SGLabelTTF"}, {"resultado2_lbl", "SGLabelTTF"}, {"nodeMejorPeorJugador", "SGNode"}, {"mejorPartido_lbl", "shadowLabel"}, {"peorPartido_lbl", "shadowLabel"}, {"avatar1", "SGNode"}, {"avatar2", "SGNode"}, {"escudoElMejor", "SGNode"}, {"escudoElPeor", "SGNode"}, {"listSelector", "HList"}, {"xpTituloLbl", "shadowLabel"}, {"playbtn", "SGControlButton"}, {"list", "VList"}, {"headerRed", "SGNode"}}, {"onPlay"}},
        {"desafioCompleted", "CChallengeCompletedEffect", "", "SGLayer",
         "common/resources/layout/building/estadium/slots/desafioCompleted.sgbi",
         {{"green_glow", "SGSprite"}, {"red_glow", "SGSprite"}, {"SGLabelGanaste", "shadowLabel"}},
         {}, {}, {"completed", "no completed"}},
        {"challengeResult", "CChallengeFinsihInfo", "", "SGLayer",
         "common/resources/layout/building/stadium/desafiosResultado.sgbi",
         {{"vs_lbl", "SGLabelTTF"}, {"SGLabelRecompensa", "shadowLabel"}, {"SGLabelResultado", "shadowLabel"},
          {"dospuntos", "shadowLabel"}, {"teamName", "shadowLabel"}, {"rivalName", "shadowLabel"},
          {"resultado1_lbl", "shadowLabel"}, {"resultado2_lbl", "shadowLabel"}, {"SGLabelEstrellas", "shadowLabel"},
          {"SGLabelBonificacion", "shadowLabel"}, {"escudo1", "SGNode"}, {"escudo2", "SGNode"},
          {"btn_finish", "SGControlButton"}, {"desafioCompletedV", "SGNode"}, {"SGBFileRecompensa1", "SGNode"},
          {"SGBFileRecompensa2", "SGNode"}, {"SGBFileRecompensa3", "SGNode"}, {"SGBFileBonifEstrellas1", "SGNode"},
          {"SGBFileBonifEstrellas2", "SGNode"}, {"SGBFileBonifEstrellas3", "SGNode"},
          {"SGSpriteEstrella1", "SGSprite"}, {"SGSpriteEstrella2", "SGSprite"}, {"SGSpriteEstrella3", "SGSprite"}},
         {"OnFinish"}, {}, {"estrella1", "estrella2", "estrella3"}},
        {"finishInfoReward", "CFinishInfoReward", "", "SGLayer", "common/resources/layout/components/estadio_resultado/resultadoDatos.sgbi",
         {{"list", "VList"}, {"lbl_draw", "shadowLabel"}}}, {"finishInfoSimpleResult", "CFinishInfoSimple", "", "SGLayer", "common/resources/layout/components/estadio_resultado/resultadoSimple.sgbi",
         {{"resultado1_lbl", "shadowLabel"}, {"resultado2_lbl", "shadowLabel"}, {"ganaste_lbl", "shadowLabel"}}}, {"mainBuildingRecompensa", "CBuildingReward", "", "SGLayer",
         "common/resources/layout/slots/mainBuildingRecompensa.sgbi",
         {{"labelRecompensa", "SGLabelTTF"}, {"coin", "SGSprite"}}, {}, {}, {"anim"}},
        {"levelIcon", "CLevelIcon", "", "SGLayer", "common/resources/layout/slots/mainShieldLevel.sgbi",
         {{"shiledBase", "SGSprite"}, {"levelTxt_v2", "shadowLabel"}, {"SGNodeName", "SGNode"},
          {"SGLabelEdificioName", "shadowLabel"}, {"nodeRecompensa", "SGNode"}},
         {}, {}, {"requirementList", "proceso", "reposo", "reposoMercado", "inicio", "final"}},
        {"BuildingImageContainer", "CBuildingImageContainer", "", "SGLayer", "",
         {{"stadiumContainer", "SGNode"}, {"buildingContainer", "SGNode"}, {"pavillionContainer", "SGNode"},
          {"taskiconContainer", "SGNode"}, {"buildingNode", "SGNode"}, {"marco", "SGSprite"}, {"bg", "SGSprite"}}}, {"FieldButton", "CFieldButton", "", "SGLayer", "common/resources/layout/building/field/FieldButton.sgbi"}, {"ranking", "CRankingMainLayer", "", "SGLayer", "common/resources/layout/ranking/ranking.sgbi",
         {{"SGControlButtonIzqFin", "SGControlButton"}, {"SGControlButtonIzq", "SGControlButton"},
          {"SGControlButtonDer", "SGControlButton"}, {"SGControlButtonDerFin", "SGControlButton"},
          {"SGSpriteIzqFinPressed", "SGSprite"}, {"SGSpriteIzqPressed", "SGSprite"},
          {"SGSpriteDerPressed", "SGSprite"}, {"SGSpriteDerFinPressed", "SGSprite"},
          {"descripcionRanking", "shadowLabel"}, {"ranking", "shadowLabel"}, {"usuarioclub", "shadowLabel"},
          {"ptsliga", "shadowLabel"}, {"playerposition", "shadowLabel"}, {"playername", "shadowLabel"},
          {"playerclub", "shadowLabel"}, {"playerptsliga", "shadowLabel"}, {"nodeescudoplayer", "profileNode"},
          {"SGLabelPagina", "shadowLabel"}, {"actualizacionLbl", "shadowLabel"}, {"vlist", "VList"}},
         {"onFirst", "onPrevious", "onNext", "onLast"}},
        {"rankingslot", "CRankingSlot", "", "SGLayer", "common/resources/layout/ranking/rankingSlot.sgbi",
         {{"posicion", "shadowLabel"}, {"usuario", "shadowLabel"}, {"club", "shadowLabel"},
          {"puntuacion", "shadowLabel"}, {"escudo", "profileNode"}}},
        {"checkbox", "CCheckBox", "", "SGLayer", "common/resources/layout/components/checkbox.sgbi",
         {{"check", "SGSprite"}}},
        {"hintpopup", "CHintPopup", "", "SGLayer", "common/resources/layout/popups/popupHints.sgbi",
         {{"titulo", "customBMFontLabel"}, {"text", "shadowLabel"}, {"closeButton", "customButton"},
          {"textirtuto", "shadowLabel"}, {"nodeirtuto", "SGNode"}, {"nodeCheck", "SGNode"}, {"checkShow", "SGNode"},
          {"checkLbl", "shadowLabel"}}},
        {"ofertasslot", "CSafetyBoxSlot", "", "SGLayer", "common/resources/layout/shop/slots/shopOfertasSlot.sgbi",
         {{"nombreObjeto_v2", "shadowLabel"}, {"descripcion_v2", "shadowLabel"}, {"cantidad_v2", "shadowLabel"}, {"iconContainer", "SGNode"}, {"notifier", "SGNode"}, {"SGNodeComprarButton", "SGNode"}, {"boton", "customButton"}, {"precio_v2", "shadowLabel"}, {"useButton", "customButton"}, {"btn_info", "customButton"}, {"btn_info_imagen", "SGSprite"}, {"nodeOfertasBg", "SGNode"}, {"nodeOfertas", "SGNode"}, {"ofertaLbl", "shadowLabel"}, {"antes", "shadowLabel"}, {"antesnumero", "shadowLabel"}, {"timer", "SGNode"}},
         {}, {}, {}},
        {"powerupSelectionSlot", "CPowerupSelectionSlot", "", "SGLayer", "common/resources/layout/slots/powerupActiveSlot.sgbi",
         {{"useButton", "SGControlButton"}, {"premiumBtn", "customButton"}, {"nodePremiumBtn", "SGNode"}, {"precio_v2", "shadowLabel"}, {"notifier", "SGNode"}, {"descripcion_v2", "shadowLabel"}, {"nombre_v2", "shadowLabel"}, {"tiempo_v2", "shadowLabel"}, {"cantidad", "shadowLabel"}, {"packCantidad", "shadowLabel"}, {"iconContainer", "SGNode"}}, {"onUseButton"}},
        {"ofertaspopup", "CSafetyBoxInfoPopup", "", "SGLayer", "common/resources/layout/shop/shopOfertasPopup.sgbi",
         {{"nombreObjeto_v2", "shadowLabel"}, {"descripcion_v2", "shadowLabel"}, {"iconContainer", "SGNode"}, {"btn", "SGNode"}, {"list", "VList"}},
         {}, {}, {}},
        {"ofertaspopupslot", "CSafetyBoxInfoPopupSlot", "", "SGLayer", "common/resources/layout/shop/shopOfertasPopupSlot.sgbi",
         {{"descripcion", "shadowLabel"}, {"numero", "shadowLabel"}, {"nodeicon", "SGNode"}},
         {}, {}, {"OfertasAnim"}},
        {"ofertaspopupslottitulo", "CSafetyBoxInfoPopupTitleSlot", "", "SGLayer", "common/resources/layout/shop/shopOfertasPopupSlotTitulo.sgbi",
         {{"titulo", "shadowLabel"}},
         {}, {}, {"RegalosSegurosAnim", "RegalosSorteoAnim"}},
        {"TextSlot", "CTextSlot", "", "SGLayer", "common/resources/layout/slots/scrolltextSlot.sgbi",
         {{"text", "shadowLabel"}}},
        {"popupformacionestrategia", "CStrategyFormationPopup", "", "SGLayer",
         "common/resources/layout/popups/popupFormacionEstrategia.sgbi",
         {{"titulo", "shadowLabel"}, {"descripcion", "shadowLabel"}, {"list", "VList"}, {"closeButton", "customButton"}}},
    }, CardComponentRows());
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
