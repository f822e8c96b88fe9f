/*
 * Builds the squad screen around the player's active team and hands that one team pointer to the
 * pitch and to both pages of the strip. Init picks the team, fills the parts, then wires the
 * buttons and listeners; Release undoes this, listeners first. Page events from the strip's list
 * swap the two page buttons, while a press on either is passed to the current page, which turns
 * the strip. An event, when given, adds its key to the pages, changes the header and may show the
 * part that registers the squad.
 */
#include "classes/client/view/gui/team/CTeamLayer.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#if GAME_DEVELOPER
#include "classes/client/view/gui/team/CDebugTeamEdition.h"
#include "classes/common/game/CDebugTeamEditorMgr.h"
#endif
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/team/CTeamLayerFooter.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CSGBScroll.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdSaveEventTeam.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"

class CBuildingPowerUps;
class CTeamCardsLayer;
class CMainChallenge;

using namespace sg2d;

CTeamLayer* CTeamLayer::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CTeamLayer>(pDirector, pParent);
}

CTeamLayer* CTeamLayer::Show(CEventData* pEventData)
{
    return Screens::Open<CTeamLayer>(pEventData);
}

std::string CTeamLayer::OpenFromScript(const std::vector<std::string>& args)
{
    if (!args.empty())
        return "CTeamLayer takes no argument";
    // Opened as the squad building's tab opens it: under the building screen's reduced header, which this screen
    // keeps.
    CCityScene* pCity = CCityScene::GetCurrent();
    if (CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr)
    {
        THeaderConfig building;
        building.mode = CHeaderCompMain::kModeReduced;
        pHeader->Configure(building);
    }
    // A null event opens the player's own squad, for which GetHeaderConfig asks to keep the
    // header's mode, so the reduced mode has to be set before this call.
    return Screens::Open<CTeamLayer>(nullptr) != nullptr ? std::string() : "the team screen cannot be opened now";
}

std::map<int, CCard*> CTeamLayer::CardsByPlace(const CTeam& team)
{
    std::map<int, CCard*> places;
    // The range test keeps the two groups apart: a line-up index of 11 would otherwise take the
    // key of the first bench place.
    for (const auto& [nSlot, pPlayer] : team.GetLineup())
        if (pPlayer != nullptr && nSlot >= 0 && nSlot < kLineupPlaces)
            places[nSlot] = pPlayer;
    // Bench keys follow the line-up's: bench index 2 becomes 11 + 2 = 13.
    for (const auto& [nIndex, pPlayer] : team.GetBench())
        if (pPlayer != nullptr && nIndex >= 0 && nIndex < CTeamLayerFooter::kBenchPlaces)
            places[kLineupPlaces + nIndex] = pPlayer;
    return places;
}

CTeamLayer::~CTeamLayer()
{
    // The qualified name calls this class's own version, which is also the one a virtual call
    // would reach once a derived part is gone.
    CTeamLayer::Release();
    // Repeated here because Release returns early on a layer that is not initialised, and no
    // listener may outlive the object it calls.
    m_nextPageListener.Disconnect();
    m_prevPageListener.Disconnect();
    m_teamReplacedListener.Disconnect();
}

bool CTeamLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TTLInitInfo& screen = WidgetBinding::InfoAs<TTLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Set before the helpers below, which read it for the pitch, the pages and the event parts.
    m_pEventData = screen.pEventData;
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeader->Init(header);
        m_pHeader->setVisible(true);
    }
    // Has to come before InitPageButtons: it chooses m_pTeam and initialises the strip whose list
    // the page listeners connect to.
    InitFieldAndPages();
    InitPageButtons();
    AddDebugEditor();
    // The player's own squad counts as saved. The flag is read once here and GetHeaderConfig
    // relies on it later, so a squad registered while the screen is open does not change it.
    m_bTeamSaved = m_pEventData == nullptr || m_pEventData->IsTeamSaved();
    ShowEventParts();
    if (m_pCreateBtn != nullptr)
    {
        CNormalButton::SBTInitInfo create;
        create.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_EV_CREATE_TEAM##", true, sgcontrol_selector(CTeamLayer::OnCreateEventTeamPressed), this, nullptr);
        (void)m_pCreateBtn->Init(create);
    }
    return true;
}

// Outside developer builds this only clears the pointer, so GetDebugEditor gives null there.
void CTeamLayer::AddDebugEditor()
{
    m_pDebugEditor = nullptr;
#if GAME_DEVELOPER
    // Developer builds only, and only while a debug team is loaded through its manager.
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    const CDebugTeamEditorMgr* pEditor = pWorld != nullptr ? pWorld->GetDebugTeamEditorMgr() : nullptr;
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // All three are needed: the manager, a team loaded in it, and the player whose change event is
    // listened to below.
    if (pEditor == nullptr || !pEditor->IsTeamLoaded() || pPlayer == nullptr)
        return;
    m_pDebugEditor = CDebugTeamEdition::Create();
    if (m_pDebugEditor != nullptr)
        addChild(m_pDebugEditor, 10);
    // The only place this listener is connected, so the event reaches OnTeamRecordReplaced only
    // when a debug team was loaded at Init. It is connected even if the editor node could not be
    // created.
    m_teamReplacedListener.Connect(pPlayer->OnTeamChanged, this, &CTeamLayer::OnTeamRecordReplaced);
#endif
}

void CTeamLayer::InitFieldAndPages()
{
    if (m_pFieldScroll != nullptr)
    {
        CSGBScroll::TSGBScrollInitInfo scroll;
        scroll.inertia = false;
        scroll.bounce = true;
        scroll.exactBounds = false;
        scroll.bounceMargin = SGPoint(30, 30);
        (void)m_pFieldScroll->Init(scroll);
        // The pitch opens on its attacking end; the goalkeeper is a scroll away.
        if (CBaseScrollLayer* pScroll = m_pFieldScroll->GetScrollLayer())
            pScroll->setContentOffset(pScroll->minContainerOffset());
    }
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // The active team is used for an event as well; the event data travels beside it. Without a
    // player the team is null, and the pages and OnShowCardsPressed allow for that.
    m_pTeam = pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
    if (CField* pField = GetField())
    {
        CField::TFieldInitInfo field;
        field.pTeam = m_pTeam;
        field.pEventData = m_pEventData;
        (void)pField->Init(field);
    }
    else
        g_pLogFunc("WARN", "CTeamLayer::Init(): the scroll holds no pitch: no places shown");
    if (m_pStrip != nullptr)
        (void)m_pStrip->Init(CHList::TGLInitInfo());
    AddPages(m_pEventData != nullptr ? m_pEventData->GetKey() : std::string());
}

// Adds the two pages, both of class CTeamLayerFooter and told apart by bTacticsPage. Init and
// OnTeamRecordReplaced share it; it does not empty the strip, so a caller that rebuilds has to do
// that first.
void CTeamLayer::AddPages(const std::string& strEventKey)
{
    if (m_pStrip != nullptr)
        for (const bool bTactics : {true, false})
        {
            CTeamLayerFooter::TTLFInfo page;
            page.bTacticsPage = bTactics;
            page.pTeam = m_pTeam;
            page.strEventKey = strEventKey;
            (void)m_pStrip->AddSlot(page, false);
        }
    // Stands outside the strip test, so the footer is hidden even when there is no strip to fill.
    SetVisible(m_pFooter, false);
}

void CTeamLayer::InitPageButtons()
{
    // Both buttons share one handler, since the current page decides which way to turn; only one
    // of them is visible at a time.
    for (CCustomButton* pButton : {m_pTacticBtn, m_pBenchBtn})
        if (pButton != nullptr)
            (void)pButton->Init(CCustomButton::TCustomButtonInitInfo(
                "", false, sgcontrol_selector(CTeamLayer::OnTogglePagePressed), this, nullptr));
    if (m_pShowCardsBtn != nullptr)
        (void)m_pShowCardsBtn->Init(CCustomButton::TCustomButtonInitInfo(
            "", false, sgcontrol_selector(CTeamLayer::OnShowCardsPressed), this, nullptr));
    // The starting state is the one OnPreviousPage restores.
    SetVisible(m_pTacticBtn, false);
    SetVisible(m_pBenchBtn, true);
    // The swap follows the list's page events and not the press itself, so the visible button
    // stays in step with the strip however the page was turned.
    if (CScrollList* pList = m_pStrip != nullptr ? m_pStrip->GetList() : nullptr)
    {
        m_nextPageListener.Connect(pList->OnPageNext, this, &CTeamLayer::OnNextPage);
        m_prevPageListener.Connect(pList->OnPagePrev, this, &CTeamLayer::OnPreviousPage);
    }
}

// Three cases: with no event both nodes are hidden; with a saved event squad only the event node
// shows; with an unsaved one both show.
void CTeamLayer::ShowEventParts()
{
    SetVisible(m_pEventNode, m_pEventData != nullptr);
    SetVisible(m_pCreateNode, m_pEventData != nullptr && !m_pEventData->IsTeamSaved());
}

// Accepts a null node, so callers need not test widgets the layout may not have bound.
void CTeamLayer::SetVisible(SGNode* pNode, bool bVisible) const
{
    if (pNode != nullptr)
        pNode->setVisible(bVisible);
}

void CTeamLayer::Release()
{
    // Covers a layer destroyed before it was ever initialised, when there is nothing to undo.
    if (!IsInitialised())
        return;
    // Listeners go first, so that no page or team event reaches the parts while they are being
    // released.
    m_nextPageListener.Disconnect();
    m_prevPageListener.Disconnect();
    m_teamReplacedListener.Disconnect();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pDebugEditor != nullptr)
    {
        // Taking the node out of its parent may destroy it, so the pointer is cleared right after.
        m_pDebugEditor->removeFromParentAndCleanup(true);
        m_pDebugEditor = nullptr;
    }
    // The pitch is reached through the scroll, so it is released before the scroll is.
    if (CField* pField = GetField())
        pField->Release();
    for (CBaseSGBLayer* pPart : {static_cast<CBaseSGBLayer*>(m_pFieldScroll), static_cast<CBaseSGBLayer*>(m_pStrip)})
        if (pPart != nullptr)
            pPart->Release();
    for (CBaseSGBLayer* pButton :
         {static_cast<CBaseSGBLayer*>(m_pTacticBtn), static_cast<CBaseSGBLayer*>(m_pBenchBtn),
          static_cast<CBaseSGBLayer*>(m_pShowCardsBtn), static_cast<CBaseSGBLayer*>(m_pCreateBtn)})
        if (pButton != nullptr)
            pButton->Release();
    // The team and the event are not owned here: the pointers are dropped and nothing is deleted.
    m_pTeam = nullptr;
    m_pEventData = nullptr;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CTeamLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

THeaderConfig CTeamLayer::GetHeaderConfig()
{
    (void)Screens::Open<CBuildingPowerUps>({0});
    IGameLocalization& texts = IGameLocalization::Get();
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.boostFooterAnimated = true;
    // An event squad takes over the header with its own title, mode and badge; the player's own
    // squad changes the city name and leaves the badge setting at its default.
    if (m_pEventData != nullptr)
    {
        config.cityName = texts.Localize("##IDS_EV_TEAM_HEADER##");
        config.title = texts.Localize("##IDS_EV_TAB##");
        config.mode = THeaderConfig::kModeTitle;
        config.eventBadgeVisible = true;
    }
    else
    {
        // The main header keeps the look it has.
        config.mode = THeaderConfig::kModeKeep;
        config.cityName = texts.Localize("##IDS_GEN_LABEL_EDITION##");
    }
    // An event squad not registered yet slides the header's footer out.
    config.boostFooterShown = m_bTeamSaved;
    return config;
}

void CTeamLayer::OnTogglePagePressed(SGObject*, unsigned int)
{
    CScrollList* pList = m_pStrip != nullptr ? m_pStrip->GetList() : nullptr;
    // The cast gives null when the strip has no current slot or holds another kind of slot, and
    // the press then does nothing.
    if (auto* pPage = pList != nullptr ? dynamic_cast<CTeamLayerFooter*>(pList->GetCurrentSlot()) : nullptr)
        pPage->OnSliderPressed();
}

void CTeamLayer::OnNextPage(void*)
{
    SetVisible(m_pBenchBtn, false);
    SetVisible(m_pTacticBtn, true);
}

void CTeamLayer::OnPreviousPage(void*)
{
    SetVisible(m_pTacticBtn, false);
    SetVisible(m_pBenchBtn, true);
}

void CTeamLayer::OnShowCardsPressed(SGObject*, unsigned int)
{
    if (m_pTeam == nullptr)
        return;
    TTeamCardsArgs cards;
    cards.cards = CardsByPlace(*m_pTeam);
    const CTeamData* pRecord = m_pTeam->GetTeamData();
    // Taken from the squad's own record and not from m_pEventData, so it describes the team whose
    // cards are shown. A team without a record counts as no event team.
    cards.eventTeam = pRecord != nullptr && pRecord->IsEvent();
    (void)Screens::Open<CTeamCardsLayer>(cards);
}

void CTeamLayer::OnCreateEventTeamPressed(SGObject*, unsigned int)
{
    // Both are tested up front, so when commands are not available neither the save is issued nor
    // the next screen opened.
    if (m_pEventData == nullptr || !ScreenCommands::Available())
        return;
    // The result of the save is not awaited: CMainChallenge opens right after the command is
    // issued, and input stays unblocked meanwhile.
    CGameCmdSaveEventTeam::TSTInitInfo save;
    save.blockInput = false;
    save.eventKey = m_pEventData->GetKey();
    (void)ScreenCommands::Issue<CGameCmdSaveEventTeam>(save);
    (void)Screens::Open<CMainChallenge>(m_pEventData);
}

// Moves the whole screen to the new team. The argument is ignored and the active team asked for
// again, as in InitFieldAndPages.
void CTeamLayer::OnTeamRecordReplaced(CGamePlayer*)
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    m_pTeam = pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
    // The pitch can switch teams in place; the pages take theirs only in Init, so they are built
    // anew.
    if (CField* pField = GetField())
        pField->SetTeam(m_pTeam, true);
    // Without this the strip would end up with four pages, two of them still pointing at the
    // former team and listening to it.
    if (m_pStrip != nullptr)
        m_pStrip->RemoveAllSlots();
    AddPages(std::string());
}

// Looked up through the scroll on each call and not kept in a member, so no stale pointer remains
// when the scroll's content changes.
CField* CTeamLayer::GetField() const
{
    return m_pFieldScroll != nullptr ? dynamic_cast<CField*>(m_pFieldScroll->GetContent()) : nullptr;
}

SGNode* CTeamLayer::Member(const char* szName) const
{
    // A null name is read as an empty one, since a string_view must not be built from a null
    // pointer.
    const std::string_view name = szName != nullptr ? szName : "";
    const std::pair<const char*, SGNode*> members[] = {
        {"tacticBtn", m_pTacticBtn},       {"benchBtn", m_pBenchBtn},
        {"showCardsBtn", m_pShowCardsBtn}, {"eventoCompeticionNode", m_pEventNode},
        {"crearBtnNode", m_pCreateNode},   {"footer", m_pFooter}};
    for (const auto& [szMember, pNode] : members)
        if (name == szMember)
            return pNode;
    // Null has two meanings for the caller: the name is not in the table, or it is but the layout
    // bound no such widget.
    return nullptr;
}

// Ties the layout's node names to the members. A name changed on one side only leaves its member
// null, and the null tests elsewhere then skip that part without a message.
bool CTeamLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"fieldScroll", Slot(m_pFieldScroll)},
                                {"listSelector", Slot(m_pStrip)},
                                {"header", Slot(m_pHeader)},
                                {"footer", Slot(m_pFooter)},
                                {"tacticBtn", Slot(m_pTacticBtn)},
                                {"benchBtn", Slot(m_pBenchBtn)},
                                {"showCardsBtn", Slot(m_pShowCardsBtn)},
                                {"eventoCompeticionNode", Slot(m_pEventNode)},
                                {"crearBtnNode", Slot(m_pCreateNode)},
                                {"crearBtn", Slot(m_pCreateBtn)}});
}
