/*
 * Fills one page of the duel screen by switching a single set of widgets between its modes. Init
 * only stores the settings and connects the listener; onEnter then runs BuildMode, which cancels a
 * running search and hands over to the Show method of the mode. Both rival searches run through
 * m_search, and their answers end in OnOpponentsFound or OnNickSearchDone, which add their rows
 * through AddRival. A finished duel only sets m_bDirty, and the owning layer's call to Refresh
 * does the rebuild later.
 */
#include "classes/client/view/gui/duel/CDuelMainContainer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/duel/CDuelReportSlot.h"
#include "classes/client/view/gui/duel/CDuelRivalSlot.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstring>

// Needed only as a template argument for ScreenOpeners::Ask below.
class CListPopUp;

using MatchScreens::Localize;
using WidgetBinding::Slot;

// No page obtained and a page refusing its Init end the same way: a log line and null.
// CDuelMainLayer stores the result as it comes, so its methods test the page pointers before use.
CDuelMainContainer* CDuelMainContainer::Make(int nMode, CDuelMainLayer* pOwner, bool bTutorial)
{
    auto* pPage = GetOrCreateLayer<CDuelMainContainer>(CGameViewDirector::Get(), nullptr);
    TDMCInitInfo info;
    info.mode = nMode;
    info.owner = pOwner;
    info.tutorial = bTutorial;
    if (pPage == nullptr || !pPage->Init(info))
    {
        g_pLogFunc("WARN", "CDuelMainContainer::Make(): the duel page (mode %d) cannot be made", nMode);
        // The caller gets only null and could not give the page back itself, so a page that failed
        // Init is returned here.
        if (pPage != nullptr)
            CBaseSGBLayer::ReturnUnheld(pPage);
        return nullptr;
    }
    return pPage;
}

// The class is named because virtual dispatch in a destructor does not go below this class.
// Release returns at once on a page that is not initialised.
CDuelMainContainer::~CDuelMainContainer()
{
    CDuelMainContainer::Release();
}

bool CDuelMainContainer::Init(const TDMCInitInfo& info)
{
    // The state is asked as well as the result, so a base Init that answers true without leaving
    // the page initialised still counts as a failure.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    m_nMode = info.mode;
    m_pOwner = info.owner;
    m_bTutorial = info.tutorial;
    // A pooled page may carry the flag from its last use. The first build comes with onEnter, so
    // nothing is out of date yet.
    m_bDirty = false;
    // Stays connected until Release, so a page that is covered or behind the other tab also notes
    // a finished duel.
    m_finishedListener.Connect(CDuelMgrData::OnDuelFinished, this, &CDuelMainContainer::OnDuelFinished);
    if (m_pInfoButton != nullptr)
        (void)m_pInfoButton->Init(CCustomButton::TCustomButtonInitInfo(
            "", false, sgcontrol_selector(CDuelMainContainer::OnInfoPressed), this, nullptr));
    return true;
}

void CDuelMainContainer::Release()
{
    if (!IsInitialised())
        return;
    // The search goes first: its callback captures this page and would otherwise add rows to lists
    // that are being emptied.
    m_search.Cancel();
    m_finishedListener.Disconnect();
    for (CGenericScrollList* pList : {m_pRivalList, m_pReportList})
        if (pList != nullptr)
            pList->RemoveAllSlots();
    // The owner is a plain pointer that the page does not own. Cleared here, it cannot point to an
    // old layer when the page is used again.
    m_pOwner = nullptr;
    CBaseSGBLayer::Release();
}

// Building at each entry means that returning to a page in competition mode sends a new rival
// search.
void CDuelMainContainer::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (IsInitialised())
        BuildMode();
}

// A member whose name is not delivered keeps its null default, which is why the other methods test
// these pointers. Two names are easy to confuse: buscarRival1 is the group shown in competition
// mode, buscarRival the one shown in nick mode.
bool CDuelMainContainer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"containerList", Slot(m_pRivalList)},
                                {"containerListInforme", Slot(m_pReportList)},
                                {"tituloLbl", Slot(m_pBanner)},
                                {"textInput", Slot(m_pTextInput)},
                                {"buscarBtn", Slot(m_pSearchButton)},
                                {"btn_info", Slot(m_pInfoButton)},
                                {"buscarBtn1", Slot(m_pSearchRivalButton)},
                                {"buscarRival1", Slot(m_pSearchRivalGroup)},
                                {"buscarRival", Slot(m_pSearchGroup)},
                                {"botonera", Slot(m_pButtonBar)},
                                {"noDuelosLbl", Slot(m_pEmptyLabel)}});
}

// Knows only the six nodes of this table. An unknown name and a known node that was not bound both
// give null, and the name itself must not be null because strcmp reads it.
sg2d::SGNode* CDuelMainContainer::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"buscarRival1", m_pSearchRivalGroup},
                                                           {"buscarRival", m_pSearchGroup},
                                                           {"botonera", m_pButtonBar},
                                                           {"noDuelosLbl", m_pEmptyLabel},
                                                           {"containerList", m_pRivalList},
                                                           {"containerListInforme", m_pReportList}};
    for (const auto& [szKey, pNode] : nodes)
        if (std::strcmp(szKey, szName) == 0)
            return pNode;
    return nullptr;
}

void CDuelMainContainer::SetMode(int nMode)
{
    // Without this return, asking for the current mode would empty the list and send its search
    // again. A wanted rebuild of the same mode goes through Refresh instead.
    if (nMode == m_nMode)
        return;
    m_nMode = nMode;
    BuildMode();
}

void CDuelMainContainer::BuildMode()
{
    // A search still answering belongs to the mode left: its popup goes with it.
    m_search.Cancel();
    // A value outside the three modes matches no branch: the old search is cancelled all the same,
    // but the widgets stay as the previous mode left them.
    if (m_nMode == kModeCompetition)
        ShowCompetition();
    else if (m_nMode == kModeNick)
        ShowSearchByNick();
    else if (m_nMode == kModeReports)
        ShowReports();
}

void CDuelMainContainer::Refresh()
{
    // The rows are refreshed even when no duel has finished, and the inner list is tested too
    // because the widget may not have one.
    if (m_pRivalList != nullptr && m_pRivalList->GetList() != nullptr)
        m_pRivalList->GetList()->RefreshSlots();
    if (m_bDirty)
    {
        // Cleared before the build, so a duel that finishes while the page is being built marks it
        // again instead of being lost.
        m_bDirty = false;
        BuildMode();
    }
}

// Only marks the page, so its rows are not replaced at the moment the duel ends. In nick mode the
// later rebuild drops the users found but keeps the typed nick.
void CDuelMainContainer::OnDuelFinished(CDuelData*)
{
    m_bDirty = true;
}

void CDuelMainContainer::OnInfoPressed(sg2d::SGObject*, unsigned int)
{
    (void)ScreenOpeners::Ask<CListPopUp, TInfoListArgs>(
        {Localize("##IDS_DUELS_COMPETITION_TITLE##"), Localize("##IDS_DUELS_INFO_BTN##")});
}

// Serves the button and also CDuelMainLayer::ShowSearchByNick, which calls it without a sender.
void CDuelMainContainer::OnSearchRivalPressed(sg2d::SGObject*, unsigned int)
{
    if (m_nMode != kModeNick)
    {
        m_nMode = kModeNick;
        BuildMode();
    }
    // Asked for even when the page was already in nick mode, so the way back to the rival list is
    // shown in both cases.
    if (m_pOwner != nullptr)
        m_pOwner->ShowBackHeader();
}

// Runs at every build of a mode on a list that is used again, so rows from the build before are
// removed explicitly after Init. A null list is accepted.
void CDuelMainContainer::ResetList(CGenericScrollList* pList)
{
    if (pList == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = 3;
    (void)pList->Init(list);
    pList->RemoveAllSlots();
}

// Takes a localization key, not finished text. Both searches share this label, so each hides it
// before it starts.
void CDuelMainContainer::ShowEmpty(const char* szKey)
{
    WidgetBinding::SetText(m_pEmptyLabel, Localize(szKey));
    GameUtils::SetVisible(m_pEmptyLabel, true);
}

void CDuelMainContainer::ShowCompetition()
{
    if (m_pBanner != nullptr)
        m_pBanner->setString(Localize("##IDS_DUELS_BANER_TEXT##").c_str());
    // The modes share these widgets, so each one sets the visible groups as well as the hidden
    // ones; otherwise the result would depend on the mode shown before.
    GameUtils::SetVisible(m_pButtonBar, true);
    GameUtils::SetVisible(m_pSearchRivalGroup, true);
    GameUtils::SetVisible(m_pEmptyLabel, false);
    GameUtils::SetVisible(m_pSearchGroup, false);
    GameUtils::SetVisible(m_pReportList, false);
    GameUtils::SetVisible(m_pRivalList, true);
    if (m_pSearchRivalButton != nullptr)
    {
        CNormalButton::SBTInitInfo button;
        button.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_DUELS_SEARCH_RIVAL_BTN##", true, sgcontrol_selector(CDuelMainContainer::OnSearchRivalPressed), this,
            nullptr);
        (void)m_pSearchRivalButton->Init(button);
    }
    // Emptied before the search is sent: old rows are not shown during the wait, and the answer
    // adds to an empty list.
    ResetList(m_pRivalList);
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    const bool bWaiting =
        pDuels != nullptr && m_search.Follow(
                                 pDuels->SearchDuelOpponents(),
                                 [this](bool bDone, CKeloLatentResult* pResult)
                                 {
                                     // The cast is unchecked, so its type must stay the one
                                     // SearchDuelOpponents produces. A missing result is passed on
                                     // as null.
                                     auto* pFound = static_cast<TKeloLatentResult<CDuelMgr::TOpponentList>*>(pResult);
                                     OnOpponentsFound(bDone, pFound != nullptr ? pFound->GetResult() : nullptr);
                                 },
                                 SearchOptions());
    // Without a duel manager, or when Follow does not take the search up, the page acts as if the
    // search had failed and shows the empty text.
    if (!bWaiting)
        OnOpponentsFound(false, nullptr);
}

// Shared by both searches. With the error popup off, the two answer methods have to deal with a
// failure themselves.
CScreenCommand::TOptions CDuelMainContainer::SearchOptions()
{
    CScreenCommand::TOptions options;
    options.waitText = Localize("##IDS_DUELS_SEARCHING_RIVALS##");
    options.showError = false;
    return options;
}

// A failed search, a missing result and an empty list look the same to the player: all three show
// the empty text.
void CDuelMainContainer::OnOpponentsFound(bool bDone, const CDuelMgr::TOpponentList* pFound)
{
    if (!bDone || pFound == nullptr || pFound->empty())
    {
        ShowEmpty("##IDS_DUEL_LIST_EMPTY##");
        return;
    }
    GameUtils::SetVisible(m_pEmptyLabel, false);
    int nAdded = 0;
    for (const CDuelMgr::TDuelOpponent& rival : *pFound)
        nAdded += AddRival(rival) ? 1 : 0;
    // Counts rows, not rivals found. If three rivals arrive and all lack a blackboard, nAdded
    // stays 0 and the empty text appears; with one usable rival it is 1. The tutorial starts only
    // in the second case, so it has a row to work with.
    if (nAdded == 0)
        ShowEmpty("##IDS_DUEL_LIST_EMPTY##");
    else if (m_bTutorial)
        if (CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr())
            (void)pTutorial->StartAction(CDuelMainLayer::kTutorialAction, true);
}

// The common end of both searches. True means that the list really made a row, which is what
// OnOpponentsFound counts.
bool CDuelMainContainer::AddRival(const CDuelMgr::TDuelOpponent& rival)
{
    if (m_pRivalList == nullptr)
        return false;
    if (rival.profile == nullptr || rival.blackboard == nullptr)
    {
        g_pLogFunc("WARN", "CDuelMainContainer: a rival without profile or blackboard is not listed");
        return false;
    }
    CDuelRivalSlot::TDRSInitInfo row;
    row.opponent = rival;
    row.showClashCaptions = true;
    return m_pRivalList->AddSlot(row, false) != nullptr;
}

// Prepares the field and an empty list but sends nothing; the search waits for OnSearchPressed.
void CDuelMainContainer::ShowSearchByNick()
{
    if (m_pBanner != nullptr)
        m_pBanner->setString(Localize("##IDS_DUELS_BANER_SEARCH_TEXT##").c_str());
    GameUtils::SetVisible(m_pButtonBar, true);
    GameUtils::SetVisible(m_pSearchRivalGroup, false);
    GameUtils::SetVisible(m_pEmptyLabel, false);
    GameUtils::SetVisible(m_pSearchGroup, true);
    GameUtils::SetVisible(m_pReportList, false);
    GameUtils::SetVisible(m_pRivalList, true);
    if (m_pSearchButton != nullptr)
        (void)m_pSearchButton->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_DUELS_SEARCH_BTN##", true, sgcontrol_selector(CDuelMainContainer::OnSearchPressed), this, nullptr));
    if (m_pTextInput != nullptr)
    {
        // The text stays as the player left it: an earlier search can be sent again.
        const std::string strKept = m_pTextInput->GetText();
        CSGBTextInput::STIInitInfo input;
        input.placeholder = Localize("##IDS_DUELS_SEARCH_LABEL##");
        input.clearOnBegin = false;
        input.spare = false;
        input.maxLength = kNickMaxLength;
        (void)m_pTextInput->Init(input);
        if (!strKept.empty())
            m_pTextInput->SetText(strKept);
    }
    ResetList(m_pRivalList);
}

// The nick travels through the text field, because OnSearchPressed reads it from there. Without a
// field nothing is searched, and an empty nick searches whatever the field already holds.
void CDuelMainContainer::SearchNick(const std::string& strNick)
{
    if (m_pTextInput != nullptr && !strNick.empty())
        m_pTextInput->SetText(strNick);
    OnSearchPressed();
}

void CDuelMainContainer::OnSearchPressed(sg2d::SGObject*, unsigned int)
{
    const std::string strNick = m_pTextInput != nullptr ? m_pTextInput->GetText() : std::string();
    // A second press during a search is ignored and does not restart it; only a rebuild or Release
    // cancels it.
    if (strNick.empty() || m_search.IsRunning())
        return;
    // Must stay ahead of DuelSearchByNick: the rows of the last search point to records the
    // manager owns and gives up with the next one.
    if (m_pRivalList != nullptr)
        m_pRivalList->RemoveAllSlots();
    GameUtils::SetVisible(m_pEmptyLabel, false);
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    // The nick goes as typed: the query escapes it.
    const bool bWaiting = pChampionships != nullptr &&
                          m_search.Follow(
                              pChampionships->DuelSearchByNick(strNick),
                              [this](bool bDone, CKeloLatentResult* pResult)
                              {
                                  auto* pFound =
                                      static_cast<TKeloLatentResult<CChampionshipMgr::TProfileBBMap>*>(pResult);
                                  OnNickSearchDone(bDone, pFound != nullptr ? pFound->GetResult() : nullptr);
                              },
                              SearchOptions());
    if (!bWaiting)
        OnNickSearchDone(false, nullptr);
}

// Failure and an empty answer are kept apart here: only a completed search that found nobody shows
// the text for no result.
void CDuelMainContainer::OnNickSearchDone(bool bDone, const CChampionshipMgr::TProfileBBMap* pFound)
{
    if (!bDone || pFound == nullptr)
    {
        g_pLogFunc("INFO", "CDuelMainContainer: the nick search failed");
        return;
    }
    if (pFound->empty())
    {
        ShowEmpty("##IDS_DUEL_SEARCH_EMPTY##");
        return;
    }
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CDuelDef* pDef = pContent != nullptr ? pContent->GetDuelDef() : nullptr;
    // Read once before the loop, since the player's own quality is the same for every user found.
    const int nOwn = CDuelData::OwnQuality();
    for (const auto& [strUser, found] : *pFound)
    {
        if (found.pProfile == nullptr || found.pBlackBoard == nullptr)
        {
            g_pLogFunc("WARN", "CDuelMainContainer: a found user without profile or blackboard is not listed");
            continue;
        }
        CDuelMgr::TDuelOpponent rival;
        rival.type = 1;
        // The index comes from comparing the player's quality with the rival's. Without the duel
        // definition it falls back to 0.
        rival.configIndex = pDef != nullptr ? pDef->FindQualityRange(nOwn, found.pBlackBoard->GetQuality()) : 0;
        // The championship manager keeps the records found until its next search, which empties this list
        // first: the rows hold them without owning them.
        rival.profile = std::shared_ptr<CSharedProfileData>(std::shared_ptr<void>(),
                                                            const_cast<CSharedProfileData*>(found.pProfile));
        // Aliasing an empty shared_ptr stores the pointer without a control block: use_count is 0
        // and dropping the row deletes nothing, yet the null tests in AddRival still see a set
        // pointer. The const_cast only fits the pointer to the non-const element type.
        rival.blackboard = std::shared_ptr<CMPBlackBoardData>(std::shared_ptr<void>(),
                                                              const_cast<CMPBlackBoardData*>(found.pBlackBoard));
        AddRival(rival);
    }
}

// Needs no search: the reports are read directly from the duel manager's data, so the rows are
// there when this returns.
void CDuelMainContainer::ShowReports()
{
    if (m_pBanner != nullptr)
        m_pBanner->setString(Localize("##IDS_DUELS_BANER_REPORT_TEXT##").c_str());
    GameUtils::SetVisible(m_pButtonBar, false);
    GameUtils::SetVisible(m_pSearchRivalGroup, false);
    GameUtils::SetVisible(m_pSearchGroup, false);
    GameUtils::SetVisible(m_pRivalList, false);
    GameUtils::SetVisible(m_pReportList, true);
    ResetList(m_pReportList);
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    const CDuelMgrData* pBook = pDuels != nullptr ? pDuels->GetDuelMgrData() : nullptr;
    // The list was already emptied above, so a missing book leaves a page without rows, not one
    // with old rows.
    if (pBook == nullptr || m_pReportList == nullptr)
        return;
    const auto& reports = pBook->GetReports();
    // Both limits count: 35 reports give rows 0 to 19, 7 reports give all seven.
    for (size_t i = 0; i < reports.size() && i < kMaxReportRows; ++i)
    {
        CDuelReportSlot::TDRSInitInfo row;
        row.report = reports[i];
        (void)m_pReportList->AddSlot(row, false);
    }
}
