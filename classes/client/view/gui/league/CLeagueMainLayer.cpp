/*
 * Runs the league screen: two tabbed pages, and an update cycle that keeps the player's league
 * record current. Entering the screen or a tick calls StartUpdate when matches are due, and the
 * answer arrives in OnLeagueUpdated, which either tells the player of late matches and keeps
 * ticking or opens the finished popup. Notices from the championship and the league manager mostly
 * just set flags that the next tick or update reads. m_bUpdating keeps a second refresh from
 * starting while one is running.
 */
#include "classes/client/view/gui/league/CLeagueMainLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/LayoutBindings.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/common/control/commands/GameCmdUpdateNextDayLeague.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CTutorialMgr.h"

namespace
{
void ShowAttention(const char* szTextKey)
{
    CAttentionPopup::TBPInitInfo popup;
    popup.title = LeagueScreens::Localize("##IDS_STARTUP_ENV_MISMATCH_TITLE##");
    popup.text = LeagueScreens::Localize(szTextKey);
    (void)CAttentionPopup::Show(popup);
}
} // namespace

CLeagueMainLayer* CLeagueMainLayer::Show(const TLayerInitInfo& info)
{
    return Screens::Open<CLeagueMainLayer>(info);
}

std::string CLeagueMainLayer::OpenFromScript(const std::vector<std::string>& args)
{
    // The returned text is the error, and an empty string means success. Arguments are checked
    // before anything opens, so "2" or two arguments leave the screens untouched.
    if (args.size() > 1 || (args.size() == 1 && args[0] != "0" && args[0] != "1"))
        return "open takes the tab to show: 0 the table, 1 the matchdays";
    if (LeagueScreens::League() == nullptr)
        return "the player is in no league";
    CLeagueMainLayer* pScreen = Show(TLayerInitInfo());
    if (pScreen == nullptr)
        return "the league screen cannot be opened now";
    // Init already selects the table, so only "1" needs a further step.
    if (args.size() == 1 && args[0] == "1")
        pScreen->SelectTab(1);
    return std::string();
}

CLeagueMainLayer::CLeagueMainLayer() : m_tabs(CScreenTabs::Of<CHeaderCompBackTabs>("cabeceraTabs"))
{
}

CLeagueMainLayer::~CLeagueMainLayer()
{
    CLeagueMainLayer::Release();
    // Release does nothing on a screen that is not initialised. The refresh callback captures
    // this, so it is cancelled here on that path too.
    m_update.Cancel();
}

bool CLeagueMainLayer::Init(const TLayerInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // If the tabs cannot be set up the screen still opens, only without pages; a missing header is
    // tested for below.
    const bool bTabs = m_tabs.Init();
    m_bUpdating = m_bLateWhilePlaying = m_bMatchDue = false;
    m_bStartTutorial = info.startTutorial;
    m_bVisible = true;
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_002", true, false);
    m_nSelectedTab = 0;
    if (bTabs)
    {
        const char* const kTitles[2] = {"##IDS_WTT_CLA##", "##IDS_WTT_JOR##"};
        for (int i = 0; i < 2; ++i)
        {
            CLeagueMainContainer::TInitInfo page;
            // Tab 0 is the table and tab 1 the matchdays, in the order of the titles;
            // OpenFromScript relies on the same numbers.
            page.tablePage = i == 0;
            CLeagueMainContainer* pPage = CLeagueMainContainer::GetOrCreate();
            // A page that fails its Init is not used: its tab is added with null, and GetPage then
            // has no page to return for it.
            if (pPage != nullptr && !pPage->Init(page))
                pPage = nullptr;
            m_tabs.AddPage(pPage, kTitles[i]);
        }
        m_tabs.SelectFirst();
    }
    // The listener is connected after SelectFirst, so that first selection is not reported here
    // and m_nSelectedTab relies on the 0 set above.
    if (CHeaderCompBackTabs* pHeader = GetHeader())
        m_tabSelected.Connect(pHeader->OnTabChanged, this, &CLeagueMainLayer::OnTabSelected);
    m_championshipNotice.Connect(CChampionship::ms_OnMatchClosed, this, &CLeagueMainLayer::OnChampionshipNotice);
    m_matchDue.Connect(CLeagueMgr::ms_OnLeagueMatchDue, this, &CLeagueMainLayer::OnMatchDue);
    return true;
}

void CLeagueMainLayer::SelectTab(int nIndex)
{
    if (CHeaderCompBackTabs* pHeader = GetHeader())
        pHeader->SelectTab(nIndex);
}

CHeaderCompBackTabs* CLeagueMainLayer::GetHeader() const
{
    return m_tabs.GetHeaderAs<CHeaderCompBackTabs>();
}

CLeagueMainContainer* CLeagueMainLayer::GetPage(int nIndex) const
{
    const CTabsContainer* pContainer = GetContainer();
    // An index outside the pages gives null, as does a page of another type in the cast below.
    if (pContainer == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pContainer->GetPages().size()))
        return nullptr;
    return dynamic_cast<CLeagueMainContainer*>(pContainer->GetPages()[static_cast<size_t>(nIndex)]);
}

void CLeagueMainLayer::setVisible(bool bVisible)
{
    if (IsInitialised())
    {
        m_bVisible = bVisible;
        // The pages are brought up to date before the layer itself changes visibility.
        ShowSelectedPage();
    }
    CBaseSGBLayer::setVisible(bVisible);
}

void CLeagueMainLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    const CLeagueData* pLeague = LeagueScreens::League();
    if (pLeague == nullptr)
    {
        g_pLogFunc("WARN", "CLeagueMainLayer::onEnter(): the player has no league: nothing to keep current");
        return;
    }
    // An update comes first even if the season is over, because due matches may still change the
    // final table. Ticking is not turned on in that case: OnLeagueUpdated decides it once the
    // answer is in.
    if (pLeague->HasDueMatches() || !RefreshedSinceLoad())
        StartUpdate();
    else if (pLeague->IsOver())
        OpenFinishedPopup();
    else
        m_ticking.Set(true);
    if (m_bStartTutorial)
        if (CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr())
            (void)pTutorial->StartAction(kTutorialAction, true);
}

bool CLeagueMainLayer::RefreshedSinceLoad()
{
    const CLeagueData* pLeague = LeagueScreens::League();
    return pLeague != nullptr && pLeague->WasRefreshed();
}

void CLeagueMainLayer::onExit()
{
    CBaseSGBLayer::onExit();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_001", true, false);
}

void CLeagueMainLayer::Tick()
{
    const CLeagueData* pLeague = LeagueScreens::League();
    // While a refresh runs, its outcome will settle what to do, so the tick stays out of the way.
    if (!IsInitialised() || pLeague == nullptr || m_bUpdating)
        return;
    // A visible screen updates itself. A hidden one does not start a refresh; if the player's
    // match has fallen due it first comes back to the top, and a later tick can then start the
    // update.
    if (pLeague->GetState() != 2 && pLeague->HasDueMatches() && m_bVisible)
        StartUpdate();
    else if (m_bMatchDue && !m_bVisible)
        PopDownToThis();
}

void CLeagueMainLayer::StartUpdate()
{
    CLeague* pLeague = LeagueScreens::LeagueObject();
    if (pLeague == nullptr || m_bUpdating)
        return;
    // Set before the refresh is requested, since an answer may come at once and OnLeagueUpdated
    // clears the flag. Set afterwards, it would stay true and block each later update.
    m_bUpdating = true;
    // The wait popup alone: no other block, and whatever the refresh answers is handled as the league then stands.
    CScreenCommand::TOptions options;
    options.waitText = LeagueScreens::Localize("##IDS_LEAGUE_DATA_UPDATE##");
    options.waitBlocksInput = false;
    options.showError = false;
    // A refresh already running answers with the shared failed result at once: handled as any outcome.
    if (!m_update.Follow(
            pLeague->RefreshLeague(), [this](bool, CKeloLatentResult*) { OnLeagueUpdated(); }, options))
        OnLeagueUpdated();
}

void CLeagueMainLayer::OnLeagueUpdated()
{
    // Cleared before the league is looked up, so a player who has left the league does not leave
    // the screen stuck in updating.
    m_bUpdating = false;
    const CLeagueData* pLeague = LeagueScreens::League();
    if (pLeague == nullptr)
        return;
    // A finished season that still has due matches is treated as running: ticking goes on so that
    // another update can settle them.
    if (!pLeague->IsOver() || pLeague->HasDueMatches())
    {
        const int nRow = LeagueScreens::OwnRow(pLeague);
        // One popup at a time: a match that went late while being played is told first, and the
        // check for a simulated match waits for a later update.
        if (m_bLateWhilePlaying)
        {
            m_bLateWhilePlaying = false;
            ShowAttention("##IDS_POPUP_MATCH_LATE_PLAYING##");
        }
        else if (const CGamePlayerData* pPlayer = LeagueScreens::Player())
        {
            const int d = pPlayer->GetNextLeagueDay();
            // The player's next day must lie within the season, 0 to 6 with 8 players. Outside
            // that range the schedule is not read and there is no result to report.
            const CLeagueData::TLeagueResult* pResult =
                d >= 0 && d < pLeague->GetNumPlayers() - 1
                    ? LeagueScreens::Result(pLeague, nRow, pLeague->GetScheduleEntry(nRow, d))
                    : nullptr;
            // Reported only if the match was simulated and its day has come or a due notice has
            // arrived. With next day 4 and current day 3, the notice is needed; from current day 4
            // on it is not.
            if (pResult != nullptr && pResult->simulated && (pLeague->GetCurrentDay() >= d || m_bMatchDue))
            {
                // Used up here, so that Tick does not keep pulling a hidden screen to the top for
                // a match already dealt with.
                m_bMatchDue = false;
                ShowAttention("##IDS_POPUP_MATCH_LATE##");
                CGameCmdUpdateNextDayLeague::TInitInfo next;
                next.mode = CGameCommand::kModeSaveSoon;
                next.blockInput = false;
                (void)ScreenCommands::IssueIfAllowed<CGameCmdUpdateNextDayLeague>(next);
            }
        }
        m_ticking.Set(true);
    }
    else
    {
        m_ticking.Set(false);
        OpenFinishedPopup();
    }
    // Selected again on both paths, so that the page follows the record just updated.
    ShowSelectedPage();
}

void CLeagueMainLayer::ShowSelectedPage()
{
    if (CTabsContainer* pContainer = GetContainer())
        pContainer->SelectTab(m_nSelectedTab);
}

void CLeagueMainLayer::OpenFinishedPopup()
{
    const CLeagueData* pLeague = LeagueScreens::League();
    if (CFinishLeaguePopup::Show(LeagueScreens::Position(pLeague, LeagueScreens::OwnRow(pLeague))) == nullptr)
        g_pLogFunc("WARN", "CLeagueMainLayer::OpenFinishedPopup(): the finished-league popup cannot be opened");
}

void CLeagueMainLayer::PopDownToThis()
{
    // Popping is tried only while this layer is in the stack of the current scene; under another
    // scene the request is dropped.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene(); pScene != nullptr && pScene->IsInStack(this))
        pScene->PopToLayer(this);
}

void CLeagueMainLayer::OnTabSelected(CTabsController* pHeader)
{
    if (pHeader != nullptr)
        m_nSelectedTab = pHeader->GetSelectedTab();
}

void CLeagueMainLayer::OnChampionshipNotice(CChampionship*)
{
    PopDownToThis();
    // Read and cleared by OnLeagueUpdated, so the message appears after the next refresh and not
    // at this moment.
    m_bLateWhilePlaying = true;
}

void CLeagueMainLayer::OnMatchDue(CLeagueMgr*)
{
    // Only noted here: Tick uses it to bring a hidden screen back, and OnLeagueUpdated to accept a
    // simulated result early.
    m_bMatchDue = true;
}

void CLeagueMainLayer::Release()
{
    if (!IsInitialised())
        return;
    // Listeners and the pending refresh are cut first, so that no notice reaches the screen while
    // its tabs are being released.
    m_tabSelected.Disconnect();
    m_championshipNotice.Disconnect();
    m_matchDue.Disconnect();
    m_update.Cancel();
    // A cancelled refresh is not counted on to reach OnLeagueUpdated, so the flag is reset here;
    // left set, it would block updates after a new start.
    m_bUpdating = false;
    m_tabs.Release();
    m_ticking.Set(false);
    CBaseSGBLayer::Release();
}

THeaderConfig CLeagueMainLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = LeagueScreens::Localize("##IDS_COMP_LIG##");
    config.title = "";
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

bool CLeagueMainLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return TLayoutBinding<CLeagueMainLayer>::Bind(
        pName, pNode, {.tabsContainer = m_tabs.ContainerSlot(), .cabeceraTabs = m_tabs.HeaderSlot()});
}

sg2d::extension::SEL_SGControlHandler CLeagueMainLayer::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    return TLayoutBinding<CLeagueMainLayer>::Resolve(pName);
}
