/*
 * Loads the layout of one class after another and asks the resulting object, name by name, whether
 * it takes a member. A row of a case array gives the class's registered name and possibly a member
 * it must claim; Loaded turns the first into a live object, ExpectRefused offers it stray names,
 * and KnownName picks the name that must be accepted. Claims makes the call for all of them and
 * depends on m_pNode, which has to be set first. Two further tests cover a class that binds
 * nothing and one that is constructed directly.
 */
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "extensions/SGBReader/SGBMemberVariableAssigner.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGString.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

// Every screen, row and panel claims the member names of its own table and answers false for any other, so the
// layout reader hands a stray member to its own defaults instead of a class swallowing it unseen.
namespace
{
struct SMemberNameCase
{
    // Ends up as the last part of the test's name through CaseName, so it may hold only letters,
    // digits and underscores and must be unique within its array.
    const char* name;
    // The class's name in the layout class table, and one member name its table gives (null: the first its table
    // does not mark optional, if any).
    const char* szRegistered;
    // When given, it is used as it stands, without a look at the table, so it can also be a member
    // the table marks optional.
    const char* szKnown;
};

// The fixture serves both kinds of test: those written with TEST_P have a parameter, while the
// TEST_F ones run without one and must not call GetParam.
class ScreenMemberNamesGLTest : public widgets_test::WidgetsGLTest,
                                public ::testing::WithParamInterface<SMemberNameCase>
{
protected:
    // Finds the layout registered for the class, loads it and returns the root node seen through
    // its binding interface. The same object is left in m_pNode for Claims. The result is null
    // when the table gives no layout, when the load gives no node, or when the node's class does
    // not implement the interface; callers assert on it before going on.
    sg2d::extension::SGBMemberVariableAssigner* Loaded(const char* szRegistered)
    {
        const char* szLayout = CLayoutClassTable::LayoutOf(szRegistered);
        if (szLayout == nullptr)
            return nullptr;
        m_pNode = m_pDirector->LoadSGB(szLayout, nullptr);
        return dynamic_cast<sg2d::extension::SGBMemberVariableAssigner*>(m_pNode);
    }

    // Names no table gives, and the next slot, day or list past those some classes bind.
    void ExpectRefused(sg2d::extension::SGBMemberVariableAssigner* pAssigner)
    {
        // A real node is offered, so a refusal cannot be put down to a null member. One node
        // serves all the names, as none of them should be taken.
        sg2d::SGNode* pStray = sg2d::SGNode::create();
        // A class that starts to bind one of these names fails here: if it grew to a slotPlayer12,
        // say, the list would have to move on to the next number. The checks are EXPECTs, so one
        // run reports every stray name that was swallowed.
        for (const char* szName :
             {"noSuchMember", "", "strayMember", "SGNodeNothing", "slotPlayer12", "tDay6", "list2"})
            EXPECT_FALSE(Claims(pAssigner, szName, pStray)) << szName;
    }

    // Picks the name the class must claim. For LeagueRow the case itself gives "playLeagueButton"
    // and the table is not consulted; for GiftShop the case gives null, so the row of "giftShop"
    // is searched in order for its first member not marked optional.
    static const char* KnownName(const SMemberNameCase& c)
    {
        if (c.szKnown != nullptr)
            return c.szKnown;
        // The pointer returned below points into the row's own string, which is why the loop goes
        // over the members by reference: a copy would be gone by the time the caller reads the
        // name.
        const TLayoutClassRow* pRow = CLayoutClassTable::Find(c.szRegistered);
        if (pRow != nullptr)
            for (const TLayoutMember& member : pRow->members)
                if (!member.bOptional)
                    return member.strName.c_str();
        // Reached when the class has no row or its row has no required member. The caller then
        // leaves out the positive check, so such a case passes on its refusals alone.
        return nullptr;
    }

    // Offers one member as the layout reader would and returns the class's answer. The target
    // passed is m_pNode, the same object as pAssigner, so the two must be set together: Loaded
    // does this, and a test that builds its object by hand has to do it itself.
    bool Claims(sg2d::extension::SGBMemberVariableAssigner* pAssigner, const char* szName, sg2d::SGNode* pMember)
    {
        return pAssigner->onAssignSGBMemberVariable(m_pNode, sg2d::SGString::create(szName), pMember);
    }

    // A plain pointer with no reference taken, meant for use within the test body that set it.
    // Googletest makes a new fixture for each test, so it starts out null every time.
    sg2d::SGNode* m_pNode = nullptr;
};

// Runs once for each row of the five case arrays below. A class that answered true to everything
// would pass the known name but fail the strays, and one that answered false to everything would
// do the reverse, so both halves are needed.
TEST_P(ScreenMemberNamesGLTest, AKnownNameIsClaimedAndAnyOtherRefused)
{
    const SMemberNameCase& c = GetParam();
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded(c.szRegistered);
    // An ASSERT, because the calls below go through this pointer.
    ASSERT_NE(pAssigner, nullptr) << c.szRegistered;
    ExpectRefused(pAssigner);
    // A page without behaviour of its own binds nothing.
    if (const char* szKnown = KnownName(c))
    {
        // The member is null here, so the claim has to follow from the name alone. This comes
        // last, after which the test no longer uses the object.
        EXPECT_TRUE(Claims(pAssigner, szKnown, nullptr)) << szKnown;
    }
}

// The slide hint binds nothing at all.
TEST_F(ScreenMemberNamesGLTest, TheSlideHintRefusesEveryName)
{
    sg2d::extension::SGBMemberVariableAssigner* pAssigner = Loaded("slideHandUp");
    ASSERT_NE(pAssigner, nullptr);
    // Plausible member names are tried here beside a made-up one. The parameterised test could not
    // state this, since it just skips the positive check for a class with nothing to claim.
    for (const char* szName : {"anim", "rootNode", "noSuchMember"})
        EXPECT_FALSE(Claims(pAssigner, szName, nullptr)) << szName;
}

// The building picture is laid out inside other layouts: it has no file of its own to load.
TEST_F(ScreenMemberNamesGLTest, TheBuildingPictureRefusesANameItDoesNotKnow)
{
    auto* pImage = new CBuildingImageContainer();
    // Gives the reference held since the constructor to the autorelease pool, so the test need not
    // release the picture itself.
    pImage->autorelease();
    // Loaded is not used here, so the target that Claims passes on has to be set by hand before
    // the first call.
    m_pNode = pImage;
    ExpectRefused(pImage);
    EXPECT_TRUE(Claims(pImage, "marco", nullptr));
}

// Without this generator googletest would number the cases 0, 1, 2 and so on, and a failure would
// not tell which class it concerns.
std::string CaseName(const ::testing::TestParamInfo<SMemberNameCase>& info)
{
    return info.param.name;
}

// As an example, the StreakIndicator row loads the layout registered for "streak", expects it to
// refuse "tDay6" along with the other strays, and then expects it to claim "tDay1". PreMatchScreen
// does the same with "slotPlayer12" and "slotPlayer01".
const SMemberNameCase kMatchCases[] = {
    {"PreMatchScreen", "previous", "slotPlayer01"},
    {"StatisticsScreen", "statistics", "vs_lbl"},
    {"StreakIndicator", "streak", "tDay1"},
    {"ClashScoreboard", "cardClashBoard", "score"},
    {"SkillIcon", "iconSkill", "icon_ataque"},
    {"SubstitutionScreen", "matchTeamLayer", "changeBtn"},
    {"LineUpRowLeft", "playerSlotL", "nombre_lbl"},
    {"LineUpRowRight", "playerSlotR", "datos_lbl"},
    {"LiveMatchScreen", "MatchMainLayer", "eventList"},
    {"ClashComponent", "cardClashComp", "rayo"},
};
INSTANTIATE_TEST_SUITE_P(Match, ScreenMemberNamesGLTest, ::testing::ValuesIn(kMatchCases), CaseName);

// A class can be added as one line as long as the table names a layout for it; with none, Loaded
// returns null and the case fails. That is why the building picture has a test of its own instead
// of a row.
const SMemberNameCase kCardTeamCases[] = {
    {"CardComponent", "cardflowcard", "shadow"},
    {"CardLevelBadge", "cardLevel", "numNivel"},
    {"LevelTooltip", "cardComponentInfoLevels", "textLbl"},
    {"PerkTooltip", "cardComponentInfoPerks", "perk"},
    {"CardStatusPanel", "cardStatus", "nodeenergia"},
    {"SliderBar", "slider", "colorListenerNode"},
    {"CardSlot", "cardSlot", "cardContainer"},
    {"CardGroupSlot", "cardGroupSlot", "proxy"},
    {"TeamBrowseLayer", "teamBrowseLayer", "cambiarNombreBtn"},
    {"LevelUpPopup", "cardsLevelUpPopup", "btn"},
    {"TrainingLayer", "CardsTrainingLayer", "skillSelected"},
    {"TeamLayer", "teamLayer", "crearBtn"},
    {"Pitch", "field", "eventoCompeticionNode"},
    {"PitchPlayerSlot", "player01Slot", "warningIcon"},
    {"TeamLayerFooter", "teamLayerFooter", "slideBtn"},
    {"TeamPlayerIcon", "teamPlayerIcon", "iconBorder"},
    {"StrategyFormationPopup", "popupformacionestrategia", "closeButton"},
    {"StrategyRow", "strategySlot", "nombre_v4"},
    {"FormationRow", "teamFormationSlot", "fieldPlayerComp"},
    {"PlayerBaseCard", "playerbaseCard", "SGScale9Verde"},
    {"CategorySelection", "playerBase", "btn_mejoraInmediata"},
    // The progress bar's parts are claimed although the code leaves them as the layout sets them.
    {"FindingPlayers", "findingPlayers", "graficoAvion"},
    {"HirePlayer", "selectCards", "btn_cancelar"},
};
INSTANTIATE_TEST_SUITE_P(CardTeam, ScreenMemberNamesGLTest, ::testing::ValuesIn(kCardTeamCases), CaseName);

// The second and third columns are lookup keys, not labels. Spellings such as
// "chanllengeSlotTitle" and "tilteLbl" have to agree with the class table and the binding code, so
// tidying them here alone would ask for a different name.
const SMemberNameCase kCompetitionCases[] = {
    {"StadiumPage", "stadium", "DefinicionCompeticion"},
    {"LeagueRow", "ligaSlot", "playLeagueButton"},
    {"DuelRow", "duelosSlot", "tiempoSGB"},
    {"ChallengeRow", "desafioSlot", "playbtn"},
    {"LeagueBadge", "ligaIconTime", "iconDiamon"},
    {"DuelScreen", "duelosLayer", "cabeceraBack"},
    {"DuelPage", "duelos", "noDuelosLbl"},
    {"DuelRivalRow", "duelosRivalSlot", "escudoLbl"},
    {"DuelReportRow", "duelosInforme", "SGSpritePlus"},
    {"DuelReportDetail", "duelosInformeCompleto", "revanchaBtn"},
    {"DuelRewardsPanel", "duelosPremios", "SGBPremio04"},
    {"DuelPrize", "duelosPremioSlot", "rarezaLbl"},
    {"EventList", "eventosList", "tilteLbl"},
    {"EventRow", "eventosSlot", "pressedEffect"},
    {"EventInfo", "eventosInfo", "verRankingBtn"},
    {"EventRewardRow", "eventosRecompensaSlot", "posicionLblEstrellas"},
    {"EventCollectPopup", "popupRecompensa", "nodeIconRecompensa"},
    {"EventRanking", "rankingEventos", "nodeescudoplayer"},
    {"ChallengeScreen", "challengeMain", "timerSGB"},
    {"ChallengeTitle", "chanllengeSlotTitle", "barraColor"},
    {"ChallengeMatchRow", "challengeSlot", "shieldContainer"},
    {"ChallengeEpisodeRow", "challengeEpslot", "pressedEffect"},
    {"ChallengeResult", "challengeResult", "SGBFileBonifEstrellas3"},
    {"ChallengeBanner", "desafioCompleted", "SGLabelGanaste"},
    {"EpisodePopup", "desafioSuperado", "SGNodeCard"},
};
INSTANTIATE_TEST_SUITE_P(Competition, ScreenMemberNamesGLTest, ::testing::ValuesIn(kCompetitionCases), CaseName);

// A class may appear in more than one row to have several of its names checked: "editShirt" stands
// here twice, once for "centerEquip" and once for "choose_lbl". Each row then needs its own test
// name.
const SMemberNameCase kAccountProfileCases[] = {
    {"SettingsPopup", "settingsPopup", "nodeAtrasButton"},
    {"SettingsRow", "configurationSlot", "pressedEffect"},
    {"SettingsInfoRow", "settingsInfoSlot", "terminosbtn"},
    {"SettingsSwitchRow", "settingsSwitchSlot", "selectpoint"},
    {"SettingsToggleRow", "settingsToggleSlot", "btn_toggle"},
    {"ServerRow", "serverslot", "ocupacion"},
    {"LoginBasicPopup", "loginBasicPopup", "btn_simple"},
    {"AvatarSlot", "AvatarSlot", "levelNumber"},
    {"ClubNamePopup", "changeNamePopup", "itembtn"},
    {"ProfileLayer", "profile", "trophy3"},
    {"ProfileTabs", "profileTabs", "cabeceraTabs"},
    {"KitEditor", "editShirt", "centerEquip"},
    {"KitEditorBaseMember", "editShirt", "choose_lbl"},
    {"CrestOverview", "editShield", "element4"},
    {"KitLayer", "kitlayer", "tabsContainer"},
    {"CrestLayerEditor", "editShieldItem", "headerBack"},
    {"ColourMatrix", "colorMatrix", "selector24"},
    {"ColourCell", "colorMatrixElement", "candadoIcon"},
    {"ColourPicker", "colorPicker", "arrow"},
    {"ItemIcon", "profileItemSlot", "frameSelected"},
    {"ItemRow", "profileRowSlot", "itemSlot4"},
    {"CrestLayerButton", "profileShieldItemButton", "btn_slot"},
    {"CrestTabs", "profileEditTabs", "btn4"},
    {"InfoPage", "profileInfoLayer", "btn_estadisticas"},
    {"GeneralPanel", "profileInfoSlotGeneral", "XPInfoBar"},
    {"ExperienceBar", "profileInfoSlotGeneralBar", "info_lbl"},
    {"ProductionPanel", "profileInfoSlotProduction", "PSociosporcentajeNum"},
    {"ResourcesPanel", "profileInfoSlotResources", "NCartasNum"},
    {"AccountPanel", "profileInfoSlotNickServer", "buttonCambiar"},
    {"TrophyRoom", "trophiesLayer", "headerCompBack"},
    {"TrophyShelf", "trophieSlot", "SGSpriteGlow3"},
    {"ProfileTrophy", "ProfileTrophy", "selecciona"},
    {"TrophyTooltip", "trophylTooltip", "barratext"},
};
INSTANTIATE_TEST_SUITE_P(AccountProfile, ScreenMemberNamesGLTest, ::testing::ValuesIn(kAccountProfileCases), CaseName);

// A row vouches for a single name of its class, not for its whole table. RegistryBindingsTest is
// the one that goes through every member of a registry row, on bare instances instead of loaded
// layouts.
const SMemberNameCase kSocialQuestCases[] = {
    {"AchievementScreen", "AchievementLayer", "tabsContainer"},
    {"PendingAchievements", "AchievementPendingList", "listLogros"},
    {"ObtainedAchievements", "AchievementGottenList", "SGScale9BarMedio"},
    {"AchievementCategory", "AchievementCatSlot", "SGSpritePlus"},
    {"AchievementRow", "AchievementSlot", "topJoin"},
    {"ObtainedAchievementRow", "AchievementCompletedSlot", "SGNodeIcono"},
    {"MailScreen", "mailMainLayer", "cabeceraBack"},
    {"Inbox", "mailInOutLayer", "SGSpriteBox"},
    {"InboxRow", "mailInboxSlot", "checkboxNode"},
    {"MailReader", "mailOpenLayer", "SGNodeVlistContenido"},
    {"MailText", "mailTextSlot", "SGLabelMailRecibido"},
    {"MailGifts", "mailRecompensaSlot", "icon02"},
    {"MailCompose", "mailNuevo", "SGBFileTextimputContenido"},
    {"ChatScreen", "ChatMainLayer", "cabeceraTabs"},
    {"ChatRoom", "chatLayer", "nodeEditando"},
    {"ChatRow", "chatSlot", "iconPrivado"},
    {"PrivateChatRow", "chatPrivadoSlot", "fechaLbl"},
    {"PublicProfile", "perfilPublico", "nodeEscudo"},
    {"QuestScreen", "questLayer", "cabeceraTabs"},
    {"QuestList", "questList", "lbl_draw"},
    {"QuestRow", "questSlot", "porcentajeText"},
    {"RecommendedQuestRow", "questSlotRecom", "nodeiconMissionRecomendada"},
    {"RecommendedQuestTitle", "questSlotRecomTitulo", "titleText_v2"},
    {"QuestGroupHeader", "questAmbitSlot", "redBar"},
    {"ShowMoreRow", "questSlotVerMas", "backBlueSelect"},
    {"DailyQuestRow", "DailySlot", "circle02Node04"},
    {"RecommendedMissionIcon", "recommendedMision", "popup"},
    {"RecommendedMissionPanel", "questRecomPopupIcon", "circleProgress"},
    {"QuestInfo", "questInfo", "requisites"},
    {"Ranking", "ranking", "SGControlButtonDerFin"},
    {"RankingRow", "rankingslot", "escudo"},
};
INSTANTIATE_TEST_SUITE_P(SocialQuest, ScreenMemberNamesGLTest, ::testing::ValuesIn(kSocialQuestCases), CaseName);

// None of these rows gives a name, so KnownName takes the first required member from the class
// table. Reordering a class's members there, or marking one optional, changes which name is
// checked; if all of them became optional, the case would still pass but test only the refusals.
const SMemberNameCase kCityShopCases[] = {
    {"MainHeader", "headerCompMain", nullptr},
    {"CityHeader", "headerCompCity", nullptr},
    {"CityHeaderPage", "cityHeaderSlot", nullptr},
    {"TicketCounter", "headerCityFxTicket", nullptr},
    {"BulletinTicker", "bulletinTicker", nullptr},
    {"BulletinRow", "bulletinSlot", nullptr},
    {"CityFooter", "footerShell", nullptr},
    {"CityFooterPage", "cityShellSlot", nullptr},
    {"FooterHandle", "footerHeader", nullptr},
    {"BuildingScreen", "buildingLayer", nullptr},
    {"BuildingPanel", "buildingGeneral", nullptr},
    {"CollectedIncome", "mainBuildingRecompensa", nullptr},
    {"GiftShop", "giftShop", nullptr},
    {"MemberOffice", "memberOffice", nullptr},
    {"Exchanger", "exchanger", nullptr},
    {"RequirementList", "requisitesList", nullptr},
    {"RequirementRow", "resourceSlot", nullptr},
    {"TrainingFieldList", "camposEntrena", nullptr},
    {"ShopList", "tiendasList", nullptr},
    {"BuildingListRow", "camposEntrenaSlot", nullptr},
    {"TaskList", "taskList", nullptr},
    {"ShopTaskList", "taskListShops", nullptr},
    {"CityTaskBar", "tareasList", nullptr},
    {"PowerUpRow", "powerupDisplaySlot", nullptr},
    {"PowerUpsPopup", "powerupsPopup", nullptr},
    {"ItemListPopup", "shopPopUp", nullptr},
    {"MissingResourcesPopup", "faltarecursospopup", nullptr},
    {"MissingResourceRow", "faltarecursosslot", nullptr},
    {"ProcessRow", "procesosSlot", nullptr},
    {"LevelIcon", "levelIcon", nullptr},
    {"TaskRow", "taskSlot", nullptr},
    {"PopupItemRow", "popupItemSlot", nullptr},
    {"PowerUpSelectionRow", "powerupSelectionSlot", nullptr},
    {"BuildingPowerUps", "buildingPowerUps", nullptr},
    {"FanClub", "fansClub", nullptr},
    {"FanClubRow", "clubFansSlot", nullptr},
};
INSTANTIATE_TEST_SUITE_P(CityShop, ScreenMemberNamesGLTest, ::testing::ValuesIn(kCityShopCases), CaseName);
} // namespace
