/*
 * Fills one row of the strategy list from a strategy definition. Init sets the name and the mark
 * through the base slot, turns the weights into bar heights and then lists the opposing
 * strategies. When the row's choice is to be carried out, IssueChange hands the strategy to the
 * popup's ChangeSquad along with the event key kept by the base.
 */
#include "classes/client/view/gui/team/CStrategySlot.h"

#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"

// Weights of 0.125, 0.125, 0.125 and 0 add up to 0.375, and 37.5 is cut to 37. The array holds
// three entries, so the line count must not exceed three.
CStrategySlot::TBars CStrategySlot::BarValues(const CStrategyDef& strategy)
{
    TBars bars{};
    for (int nLine = 0; nLine < CStrategyDef::kLineCount; ++nLine)
    {
        float fSum = 0.0f;
        for (int nPosition = 0; nPosition < CStrategyDef::kPositionCount; ++nPosition)
            fSum += strategy.GetFactor(nLine, nPosition);
        bars[nLine] = static_cast<int>(fSum * 100.0f);
    }
    return bars;
}

CStrategySlot::~CStrategySlot()
{
    CStrategySlot::Release();
}

bool CStrategySlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSSInitInfo& row = WidgetBinding::InfoAs<TSSInitInfo>(info);
    if (!CTeamChoiceSlot::Init(info))
        return false;
    m_pStrategy = row.pStrategy;
    const std::string strName =
        m_pStrategy != nullptr ? IGameLocalization::Get().Localize(m_pStrategy->GetName()) : std::string();
    // The null test is needed because ActiveStrategy can be null too; without it, a row without a
    // strategy would match and be marked.
    SetUp(strName, row.strEventKey, m_pStrategy != nullptr && m_pStrategy == CStrategyFormationPopup::ActiveStrategy());
    if (m_pGraph != nullptr && m_pStrategy != nullptr)
    {
        const TBars bars = BarValues(*m_pStrategy);
        CBarGraph::BGInitInfo graph;
        // The order of the lines is fixed here: 0 is defence, 1 is control and 2 is attack.
        graph.nDefense = bars[0];
        graph.nControl = bars[1];
        graph.nAttack = bars[2];
        graph.nMaxValue = kBarMaximum;
        (void)m_pGraph->Init(graph);
    }
    ShowVersus();
    return true;
}

// Needs m_pStrategy to be set already. Without content or a strategy the labels are left as they
// are.
void CStrategySlot::ShowVersus()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr || m_pStrategy == nullptr)
        return;
    bool bFirst = true;
    for (const CStrategyDef* pOther : pContent->GetStrategyDefs())
    {
        // A matchup of -1, seen from this row's strategy, means that it loses to the other; all
        // other results are skipped.
        if (pOther == nullptr || CStrategyDef::GetMatchup(m_pStrategy->GetType(), pOther->GetType()) != -1)
            continue;
        const std::string strText = "Vs  " + IGameLocalization::Get().Localize(pOther->GetName());
        // The first match goes to the first label and any later one to the second, where the last
        // match found stays. With a single match the second label is not touched.
        WidgetBinding::SetText(bFirst ? m_pVersus1 : m_pVersus2, strText);
        bFirst = false;
    }
}

void CStrategySlot::Release()
{
    // The graph is released before the base, while the row still counts as initialised.
    if (IsInitialised() && m_pGraph != nullptr)
        m_pGraph->Release();
    CTeamChoiceSlot::Release();
}

CKeloLatentResult* CStrategySlot::IssueChange()
{
    // The null formation makes ChangeSquad keep the one the squad has. A row without a strategy
    // issues nothing.
    return m_pStrategy != nullptr ? CStrategyFormationPopup::ChangeSquad(nullptr, m_pStrategy, GetEventKey()) : nullptr;
}

bool CStrategySlot::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The row's own names are tried first; any other name goes on to the base slot.
    if (WidgetBinding::Bind(
            pName, pNode,
            {{"graph", Slot(m_pGraph)}, {"nombre_v3", Slot(m_pVersus1)}, {"nombre_v4", Slot(m_pVersus2)}}))
        return true;
    return CTeamChoiceSlot::onAssignSGBMemberVariable(pTarget, pName, pNode);
}
