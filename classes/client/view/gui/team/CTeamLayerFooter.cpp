/*
 * Serves as either page of the squad screen's strip, tactics or bench, as the init info says. Init
 * keeps the team pointer, builds the chosen page and then listens to the team's change event,
 * which redraws that page's parts. The formation and strategy buttons only open a popup with the
 * page's event key. The buttons are set up when the slot joins its list, because they need that
 * list.
 */
#include "classes/client/view/gui/team/CTeamLayerFooter.h"

#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/components/GameUtilsDrawPasses.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>

using namespace sg2d;

CTeamLayerFooter::~CTeamLayerFooter()
{
    CTeamLayerFooter::Release();
    // Release skips its own disconnect on a page that is not initialised, so the listener is cut
    // here in any case.
    m_teamListener.Disconnect();
}

bool CTeamLayerFooter::Init(const CSceneLayer::TInitInfo& info)
{
    const TTLFInfo& page = WidgetBinding::InfoAs<TTLFInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pTeam = page.pTeam;
    m_strEventKey = page.strEventKey;
    const CTeamData* pRecord = m_pTeam != nullptr ? m_pTeam->GetTeamData() : nullptr;
    // Filled on both pages, before the page kind is known; a team without a record gives a null
    // formation.
    if (m_pMiniField != nullptr)
    {
        CMiniFieldComp::TMFCInitInfo field;
        field.pFormation = pRecord != nullptr ? pRecord->GetFormation() : nullptr;
        (void)m_pMiniField->Init(field);
    }
    // Fixed from here on: OnTeamChanged uses it to refresh only the parts this page has
    // initialised.
    m_bTacticsPage = page.bTacticsPage;
    if (m_bTacticsPage)
        ShowTacticsPage();
    else
        ShowBenchPage();
    // Connected last, so a change of the team cannot reach widgets that are still being built.
    if (m_pTeam != nullptr && m_pTeam->GetEvents() != nullptr)
        m_teamListener.Connect(m_pTeam->GetEvents()->OnChanged, this, &CTeamLayerFooter::OnTeamChanged);
    return true;
}

void CTeamLayerFooter::Release()
{
    if (!IsInitialised())
        return;
    m_teamListener.Disconnect();
    // All three are released whatever the page, though the graph is initialised only for tactics
    // and the bench list only for the bench.
    for (CBaseSGBLayer* pPart : {static_cast<CBaseSGBLayer*>(m_pMiniField), static_cast<CBaseSGBLayer*>(m_pGraph),
                                 static_cast<CBaseSGBLayer*>(m_pBenchList)})
        if (pPart != nullptr)
            pPart->Release();
    // The team is not owned by the page; clearing the pointer also makes OnTeamChanged and
    // BenchPlayer do nothing.
    m_pTeam = nullptr;
    CBaseSGBSlot::Release();
}

void CTeamLayerFooter::ShowNames()
{
    const CTeamData* pRecord = m_pTeam != nullptr ? m_pTeam->GetTeamData() : nullptr;
    IGameLocalization& texts = IGameLocalization::Get();
    const CFormationDef* pFormation = pRecord != nullptr ? pRecord->GetFormation() : nullptr;
    const CStrategyDef* pStrategy = pRecord != nullptr ? pRecord->GetStrategy() : nullptr;
    // A missing formation or strategy writes an empty text, so the name shown before does not
    // linger.
    if (m_pFormationName != nullptr)
        m_pFormationName->setString(pFormation != nullptr ? texts.Localize(pFormation->GetName()).c_str() : "");
    if (m_pStrategyName != nullptr)
        m_pStrategyName->setString(pStrategy != nullptr ? texts.Localize(pStrategy->GetName()).c_str() : "");
}

void CTeamLayerFooter::ScaleGraph(bool bAnimated)
{
    if (m_pGraph == nullptr || m_pTeam == nullptr)
        return;
    // Comes first because the scale depends on its result. With a largest value of 82 and a
    // quality of 76 the bars stand against 82; with a quality of 90, against 90.
    const int nLargest = m_pGraph->SetStats(*m_pTeam, bAnimated);
    const CTeamData* pRecord = m_pTeam->GetTeamData();
    // Without a record the quality is 0, and the largest value alone sets the scale.
    const int nQuality = pRecord != nullptr ? pRecord->GetTeamQuality() : 0;
    // The bars stand against the squad's quality, or against its strongest line when that is larger.
    m_pGraph->SetMaxValue(std::max(nLargest, nQuality), bAnimated);
}

void CTeamLayerFooter::ShowTacticsPage()
{
    for (auto [pNode, bVisible] : {std::pair<SGNode*, bool>{m_pBench, false}, {m_pTactics, true}, {m_pSlideBtn, false}})
        if (pNode != nullptr)
            pNode->setVisible(bVisible);
    ShowNames();
    if (m_pGraph != nullptr)
    {
        // Neutral starting values: each side is 1 against a maximum of 2 until ScaleGraph puts in
        // the squad's figures. Without a team ScaleGraph returns early and these stay.
        CBarGraph::BGInitInfo graph;
        graph.bSideGiven = true;
        graph.nDefense = graph.nControl = graph.nAttack = 1;
        graph.nMaxValue = 2;
        (void)m_pGraph->Init(graph);
    }
    // Needs the graph initialised above; the values then move from the neutral start to the real
    // ones with animation.
    ScaleGraph(true);
}

void CTeamLayerFooter::ShowBenchPage()
{
    // The formation and strategy buttons are hidden one by one here, besides the tactics node.
    for (auto [pNode, bVisible] : {std::pair<SGNode*, bool>{m_pBench, true},
                                   {m_pTactics, false},
                                   {m_pFormationBtn, false},
                                   {m_pStrategyBtn, false}})
        if (pNode != nullptr)
            pNode->setVisible(bVisible);
    if (m_pBenchList == nullptr)
        return;
    (void)m_pBenchList->Init(CHList::TGLInitInfo());
    // The places stand apart: their pictures, sprites and texts each go out together (CFieldPlayerSlot), within
    // the list's clip.
    if (CScrollList* pList = m_pBenchList->GetList(); pList != nullptr && pList->getContainer() != nullptr)
        pList->getContainer()->setCollectsDrawPasses(true);
    // Each place goes in front of the list: list position p shows bench place 4 - p.
    for (int i = 0; i < kBenchPlaces; ++i)
    {
        CFieldPlayerSlot::TSlotInitInfo place;
        // The tag and the bench index both carry the bench place, not the position in the list,
        // which runs the other way.
        place.nTag = kBenchTag + i;
        place.nBenchIndex = i;
        // Null for a vacant place. The slot is added all the same, so the list holds a slot for
        // each bench place and RefreshBench can count on it.
        place.pCardInit = BenchPlayer(i);
        (void)m_pBenchList->AddSlot(place, false);
    }
}

CCard* CTeamLayerFooter::BenchPlayer(int nPlace) const
{
    if (m_pTeam == nullptr)
        return nullptr;
    // find leaves the bench map as it is; a vacant place simply has no entry and gives null.
    const auto it = m_pTeam->GetBench().find(nPlace);
    return it != m_pTeam->GetBench().end() ? it->second : nullptr;
}

void CTeamLayerFooter::OnTeamChanged(CTeam* pTeam)
{
    // Ignores an event about another team, and any event once the page has dropped its own.
    if (pTeam != m_pTeam || m_pTeam == nullptr)
        return;
    if (m_bTacticsPage)
    {
        ShowNames();
        const CTeamData* pRecord = m_pTeam->GetTeamData();
        if (m_pMiniField != nullptr)
            m_pMiniField->SetFormation(pRecord != nullptr ? pRecord->GetFormation() : nullptr);
        ScaleGraph(true);
        // The bench list was never initialised on this page, so the refresh below is left to the
        // other one.
        return;
    }
    RefreshBench();
}

// Puts the current bench into the existing slots instead of rebuilding the list, so the slots
// themselves stay in place.
void CTeamLayerFooter::RefreshBench()
{
    CScrollList* pList = m_pBenchList != nullptr ? m_pBenchList->GetList() : nullptr;
    // No list counts as no slots, and the loop does not run.
    const int nCount = pList != nullptr ? pList->GetSlotCount() : 0;
    // Mirrors the order in which ShowBenchPage filled the list: with five slots, position 0 takes
    // place 4 and position 4 takes place 0. This holds only while the list contains bench slots
    // and nothing else.
    for (int i = 0; i < nCount; ++i)
        if (auto* pPlace = dynamic_cast<CFieldPlayerSlot*>(pList->GetSlot(i)))
            pPlace->SetPlayer(BenchPlayer(nCount - 1 - i), true, false, true);
}

void CTeamLayerFooter::OnSliderPressed(SGObject*, unsigned int)
{
    // This is the list the page itself sits in, the strip, and not the bench list inside the page.
    CScrollList* pList = GetList();
    if (pList == nullptr)
        return;
    // With two pages this works as a toggle: from the first slot it goes on, from the other it
    // goes back. The count is tested first so that slot 0 is not asked of an empty list.
    if (pList->GetSlotCount() > 0 && pList->GetCurrentSlot() == pList->GetSlot(0))
        pList->OnNextPressed();
    else
        pList->OnPrevPressed();
}

// Nothing on the page changes here. The event key goes along so that the popup's rows can name the
// squad they change, and the page redraws when the team's event reaches OnTeamChanged.
void CTeamLayerFooter::OnChangeFormationPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CStrategyFormationPopup>(CStrategyFormationPopup::Formations(m_strEventKey));
}

void CTeamLayerFooter::OnChangeStrategyPressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CStrategyFormationPopup>(CStrategyFormationPopup::Strategies(m_strEventKey));
}

void CTeamLayerFooter::OnAddedToList()
{
    // The base runs first, then the buttons: GetList is what they are given, and in Init the page
    // may not be in a list yet.
    CBaseSGBSlot::OnAddedToList();
    IGameLocalization& texts = IGameLocalization::Get();
    (void)SetupButton(m_pSlideBtn, "", GetList());
    (void)SetupButton(m_pFormationBtn, texts.Localize("##IDS_TEAM_ALINEACIONES##").c_str(), GetList());
    (void)SetupButton(m_pStrategyBtn, texts.Localize("##IDS_TEAM_ESTRG##").c_str(), GetList());
    // The two buttons stand side by side: their backgrounds go out together, then their titles.
    setCollectsDrawPasses(true);
    for (SGNode* pButton : {static_cast<SGNode*>(m_pFormationBtn), static_cast<SGNode*>(m_pStrategyBtn)})
        GameUtils::SetDrawPasses(pButton, 0, 1);
}

// Both kinds of page bind the same names, so a tactics page also holds the bench widgets and the
// other way round; the Show methods hide what does not belong.
bool CTeamLayerFooter::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"tactica_nodo", Slot(m_pTactics)},
                                {"banquillo_nodo", Slot(m_pBench)},
                                {"listBanquillo", Slot(m_pBenchList)},
                                {"graphBar", Slot(m_pGraph)},
                                {"formationName", Slot(m_pFormationName)},
                                {"strategyLbl", Slot(m_pStrategyName)},
                                {"fieldPlayerComp", Slot(m_pMiniField)},
                                {"alineacion_btn", Slot(m_pFormationBtn)},
                                {"strategy_btn", Slot(m_pStrategyBtn)},
                                {"slideBtn", Slot(m_pSlideBtn)}});
}

// Turns the handler names written in the layout into methods, for control buttons; other names are
// left to the base slot.
extension::SEL_SGControlHandler CTeamLayerFooter::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onChangeFormation"))
        return sgcontrol_selector(CTeamLayerFooter::OnChangeFormationPressed);
    if (WidgetBinding::Is(pName, "onChangeStrategy"))
        return sgcontrol_selector(CTeamLayerFooter::OnChangeStrategyPressed);
    if (WidgetBinding::Is(pName, "OnSlider"))
        return sgcontrol_selector(CTeamLayerFooter::OnSliderPressed);
    return CBaseSGBSlot::onResolveSGBSGControlSelector(pTarget, pName);
}

// The same three names again for menu items, whose handler type differs, so each action has a
// second method for it. A new action used by both kinds of button needs an entry in both
// resolvers.
SEL_MenuHandler CTeamLayerFooter::onResolveSGBSGMenuItemSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onChangeFormation"))
        return SG_MENU_SELECTOR(CTeamLayerFooter::OnChangeFormationMenu);
    if (WidgetBinding::Is(pName, "onChangeStrategy"))
        return SG_MENU_SELECTOR(CTeamLayerFooter::OnChangeStrategyMenu);
    if (WidgetBinding::Is(pName, "OnSlider"))
        return SG_MENU_SELECTOR(CTeamLayerFooter::OnSliderMenu);
    return CBaseSGBSlot::onResolveSGBSGMenuItemSelector(pTarget, pName);
}
