/*
 * Holds the duel screen together: Init creates the play and reports pages and hands them to the
 * tabs, while the two page pointers here serve as shortcuts. The play page calls ShowBackHeader on
 * this layer when it turns to the nick search, and that header's back event returns through
 * OnBackFromSearch to the rival list. When a covering screen leaves, the pages are told to
 * refresh. Entering and leaving the scene also switch the music.
 */
#include "classes/client/view/gui/duel/CDuelMainLayer.h"

#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/duel/CDuelMainContainer.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"

using WidgetBinding::Slot;

CDuelMainLayer* CDuelMainLayer::Show()
{
    return Screens::Open<CDuelMainLayer>({});
}

CDuelMainLayer::TLayerInitInfo CDuelMainLayer::OpeningInfo()
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pData = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    TLayerInitInfo info;
    // A missing tutorial record counts as not done, so the flag is true then too. The page still
    // checks that there is a tutorial manager before it starts the action.
    info.tutorial = pData == nullptr || !pData->IsActionDone(kTutorialAction);
    return info;
}

CDuelMainLayer* CDuelMainLayer::ShowSearchByNick(const std::string& strNick)
{
    CDuelMainLayer* pScreen = Show();
    // The page is null when the tabs could not be initialised; the screen is then returned without
    // a search.
    if (pScreen != nullptr && pScreen->m_pPlayPage != nullptr)
    {
        // This has to come first: the change to nick mode cancels the running search. In the
        // reverse order it would cancel the nick search just sent.
        pScreen->m_pPlayPage->OnSearchRivalPressed();
        pScreen->m_pPlayPage->SearchNick(strNick);
    }
    return pScreen;
}

// An empty string means success; otherwise the string is the error message.
std::string CDuelMainLayer::OpenFromScript(const std::vector<std::string>& args)
{
    if (!args.empty())
        return "open takes no argument";
    return Show() != nullptr ? std::string() : "the duel screen cannot be opened now";
}

// GetTabHeader asks for the header by this same class, so the two must be changed together.
CDuelMainLayer::CDuelMainLayer() : m_tabs(CScreenTabs::Of<CHeaderCompBackTabs>("cabeceraTabs"))
{
}

CDuelMainLayer::~CDuelMainLayer()
{
    CDuelMainLayer::Release();
}

bool CDuelMainLayer::Init(const TLayerInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // A failure here does not fail Init: the screen opens without pages, and both page pointers
    // stay null.
    const bool bTabs = m_tabs.Init();
    if (m_pBackHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        // Back on this header means leaving the nick search, not the screen, so OnBackFromSearch
        // handles it instead.
        back.popOnBack = false;
        (void)m_pBackHeader->Init(back);
        m_pBackHeader->setVisible(false);
        m_backListener.Connect(m_pBackHeader->OnBack, this, &CDuelMainLayer::OnBackFromSearch);
    }
    m_pPlayPage = m_pReportsPage = nullptr;
    if (bTabs)
    {
        const bool bTutorial = info.tutorial;
        m_pPlayPage = CDuelMainContainer::Make(CDuelMainContainer::kModeCompetition, this, bTutorial);
        // The reports page never gets the tutorial flag, since the tutorial starts from a list of
        // rivals.
        m_pReportsPage = CDuelMainContainer::Make(CDuelMainContainer::kModeReports, this, false);
        m_tabs.AddPage(m_pPlayPage, "##IDS_GEN_PLAY##");
        m_tabs.AddPage(m_pReportsPage, "##IDS_DUELS_REPORT##");
        // Selects the play page because it was added first; the order of the two AddPage calls
        // decides the opening tab.
        m_tabs.SelectFirst();
    }
    return true;
}

void CDuelMainLayer::Release()
{
    if (!IsInitialised())
        return;
    // Disconnected before the header that raises the event is released.
    m_backListener.Disconnect();
    m_tabs.Release();
    if (m_pBackHeader != nullptr)
        m_pBackHeader->Release();
    // Cleared without a release of their own, since the pages were handed to the tabs, which have
    // just been released.
    m_pPlayPage = m_pReportsPage = nullptr;
    CBaseSGBLayer::Release();
}

void CDuelMainLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_002", true, false);
}

// Starts MUS_001 whatever was playing before the screen was entered; the earlier track is not
// remembered.
void CDuelMainLayer::onExit()
{
    CBaseSGBLayer::onExit();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_001", true, false);
}

void CDuelMainLayer::OnUncoverBegin()
{
    CBaseSGBLayer::OnUncoverBegin();
    // Both pages are asked, including the one behind the other tab, because a finished duel marks
    // each of them.
    for (CDuelMainContainer* pPage : {m_pPlayPage, m_pReportsPage})
        if (pPage != nullptr)
            pPage->Refresh();
}

THeaderConfig CDuelMainLayer::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(IGameLocalization::Get().Localize("##IDS_DUELS_WIN_TITLE##"));
}

bool CDuelMainLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The tabs see each name first; only a name they do not take is compared with the back
    // header's.
    return m_tabs.Bind(pName, pNode) || WidgetBinding::Bind(pName, pNode, {{"cabeceraBack", Slot(m_pBackHeader)}});
}

CHeaderCompBackTabs* CDuelMainLayer::GetTabHeader() const
{
    return m_tabs.GetHeaderAs<CHeaderCompBackTabs>();
}

void CDuelMainLayer::ShowBackHeader()
{
    if (m_pBackHeader != nullptr)
        m_pBackHeader->setVisible(true);
}

void CDuelMainLayer::OnBackFromSearch(CHeaderCompBack*)
{
    if (m_pBackHeader != nullptr)
        m_pBackHeader->setVisible(false);
    // The mode change also cancels a nick search that is still running and sends a new rival
    // search.
    if (m_pPlayPage != nullptr)
        m_pPlayPage->SetMode(CDuelMainContainer::kModeCompetition);
}
