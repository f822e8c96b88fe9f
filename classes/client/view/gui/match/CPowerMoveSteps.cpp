/*
 * Lays a power move's steps out on three fixed places and follows the move through its events.
 * Init places all the steps and connects the listeners; a chosen card marks its step current, a
 * result restyles the icon and shows the connector after it, and the finish redraws just the steps
 * played, without connectors. m_places keeps the icons by place and m_ordered by step, so that a
 * rival's move can run the other way. LayOut links the two, and GetStepIcon finds nothing until it
 * has run.
 */
#include "classes/client/view/gui/match/CPowerMoveSteps.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/match/CPowerMoveStepIcon.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CMatchTeam.h"
#include "extensions/GUI/SGScale9Sprite.h"

using WidgetBinding::Slot;

CPowerMoveSteps::~CPowerMoveSteps()
{
    CPowerMoveSteps::Release();
    // Release does its own disconnecting only on an initialised strip, so the listeners are cut
    // here in either case.
    Disconnect();
}

bool CPowerMoveSteps::Init(const TStepsInitInfo& steps)
{
    if (!CBaseSGBLayer::Init(steps))
        return false;
    // A second Init may bring another move; cutting the old listeners first keeps the previous
    // move's events off the new layout.
    Disconnect();
    m_pPowerMove = steps.powerMove;
    // A white tint leaves the line's own colour unchanged; the rival's won steps are joined in red
    // instead.
    const sg2d::sgColor3B success = IsLocalMove() ? sg2d::sgColor3B{255, 255, 255} : sg2d::sgColor3B{255, 0, 0};
    for (sg2d::extension::SGScale9Sprite* pLine : {m_pGreenA, m_pGreenB})
        if (pLine != nullptr)
            pLine->setColor(success);
    // Cleared here too, because LayOut is skipped without a move and the old steps would still be
    // found.
    m_ordered = {};
    if (m_pPowerMove != nullptr)
    {
        const int nSteps = static_cast<int>(m_pPowerMove->GetSteps().size());
        LayOut(nSteps);
        // The same range LayOut accepts. The success lines start hidden, and OnStepResolved shows
        // them one by one as steps are won.
        if (nSteps >= 1 && nSteps <= kMaxSteps)
            for (sg2d::extension::SGScale9Sprite* pLine : {m_pGreenA, m_pGreenB})
                if (pLine != nullptr)
                    pLine->setVisible(false);
        // Connected after the layout, so the handlers find m_ordered filled.
        m_cardSet.Connect(m_pPowerMove->OnCardChosen, this, &CPowerMoveSteps::OnStepCardSet);
        m_resolved.Connect(m_pPowerMove->OnStepResolved, this, &CPowerMoveSteps::OnStepResolved);
        m_finished.Connect(m_pPowerMove->OnPowerMoveFinished, this, &CPowerMoveSteps::OnFinished);
    }
    setTouchEnabled(false);
    return IsInitialised();
}

void CPowerMoveSteps::Release()
{
    if (IsInitialised())
    {
        // The move may outlive the bar: nothing of it reaches a strip let go.
        Disconnect();
        for (CPowerMoveStepIcon* pIcon : m_places)
            if (pIcon != nullptr)
                pIcon->Release();
        m_ordered = {};
        m_pPowerMove = nullptr;
    }
    CBaseSGBLayer::Release();
}

void CPowerMoveSteps::Disconnect()
{
    m_cardSet.Disconnect();
    m_resolved.Disconnect();
    m_finished.Disconnect();
}

bool CPowerMoveSteps::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"blueLineA", Slot(m_pBlueA)},
                                {"blueLineB", Slot(m_pBlueB)},
                                {"greenLineA", Slot(m_pGreenA)},
                                {"greenLineB", Slot(m_pGreenB)},
                                {"iconEventoSJ1SGB", Slot(m_places[0])},
                                {"iconEventoSJ2SGB", Slot(m_places[1])},
                                {"iconEventoSJ3SGB", Slot(m_places[2])}});
}

bool CPowerMoveSteps::IsLocalMove() const
{
    // A missing move or side counts as the rival's.
    return m_pPowerMove != nullptr && m_pPowerMove->GetSide() != nullptr && m_pPowerMove->GetSide()->IsHome();
}

CPowerMoveStepIcon* CPowerMoveSteps::GetStepIcon(int nStep) const
{
    return nStep >= 0 && nStep < kMaxSteps ? m_ordered[static_cast<size_t>(nStep)] : nullptr;
}

CPowerMoveStepIcon* CPowerMoveSteps::GetPlace(int nPlace) const
{
    // Places count from 1, while steps in GetStepIcon count from 0.
    return nPlace >= 1 && nPlace <= kMaxSteps ? m_places[static_cast<size_t>(nPlace - 1)] : nullptr;
}

sg2d::extension::SGScale9Sprite* CPowerMoveSteps::GetLine(bool bGreen, bool bA) const
{
    if (bGreen)
        return bA ? m_pGreenA : m_pGreenB;
    return bA ? m_pBlueA : m_pBlueB;
}

void CPowerMoveSteps::LayOut(int nSteps)
{
    if (nSteps < 1 || nSteps > kMaxSteps || m_pPowerMove == nullptr)
        return;
    const bool bLocal = IsLocalMove();
    static const char* const kTimelines[] = {"superJugada1Evento", "superJugada2Evento", "superJugada3Evento"};
    m_ordered = {};
    const auto& steps = m_pPowerMove->GetSteps();
    for (int i = 0; i < nSteps; ++i)
    {
        // The rival's move runs from right to left; a single step sits in the first place either way.
        const int nPlace = bLocal || nSteps == 1 ? i : nSteps - 1 - i;
        // For a rival's three steps, step 0 takes index 2, step 1 index 1 and step 2 index 0; with
        // two steps, step 0 takes index 1.
        CPowerMoveStepIcon* pIcon = m_places[static_cast<size_t>(nPlace)];
        m_ordered[static_cast<size_t>(i)] = pIcon;
        if (pIcon == nullptr)
            continue;
        CPowerMoveStepIcon::TIconInitInfo icon;
        // The caller passes the count, so a step beyond the move's list gets no definition rather
        // than an out-of-range read.
        icon.eventDef = static_cast<size_t>(i) < steps.size() ? steps[static_cast<size_t>(i)].def : nullptr;
        (void)pIcon->Init(icon);
    }
    // Hides places left over from a longer layout: a three-step move that ended on its second step
    // loses the third place.
    for (int nPlace = nSteps; nPlace < kMaxSteps; ++nPlace)
        if (CPowerMoveStepIcon* pIcon = m_places[static_cast<size_t>(nPlace)])
            pIcon->setVisible(false);
    for (int nPlace = 0; nPlace < nSteps; ++nPlace)
        if (CPowerMoveStepIcon* pIcon = m_places[static_cast<size_t>(nPlace)])
            pIcon->setVisible(true);
    // Connector A needs two steps and connector B three, as each joins a pair of neighbours.
    if (m_pBlueA != nullptr)
        m_pBlueA->setVisible(nSteps >= 2);
    if (m_pBlueB != nullptr)
        m_pBlueB->setVisible(nSteps >= 3);
    PlayTimeline(kTimelines[nSteps - 1]);
}

void CPowerMoveSteps::OnStepCardSet(CMatchPowerMove* pMove)
{
    // A step number outside the strip yields null, and the event is ignored.
    if (CPowerMoveStepIcon* pIcon = GetStepIcon(pMove->GetStep()))
        pIcon->SetState(CPowerMoveStepIcon::kCurrent);
}

void CPowerMoveSteps::OnStepResolved(CMatchPowerMove* pMove)
{
    const int nStep = pMove->GetStep();
    const auto& steps = pMove->GetSteps();
    if (nStep < 0 || nStep >= static_cast<int>(steps.size()))
        return;
    const bool bWon = steps[static_cast<size_t>(nStep)].won;
    const bool bLocal = IsLocalMove();
    // A step the rival wins shows the failure colour.
    int nState = CPowerMoveStepIcon::kPlain;
    // A won step gets a coloured disc, success for the local side and failure for the rival; a
    // lost one drops the disc on either side.
    if (bLocal)
        nState = bWon ? CPowerMoveStepIcon::kSucceeded : CPowerMoveStepIcon::kPlainLost;
    else
        nState = bWon ? CPowerMoveStepIcon::kFailed : CPowerMoveStepIcon::kPlain;
    if (CPowerMoveStepIcon* pIcon = GetStepIcon(nStep))
        pIcon->SetState(nState);
    // Only steps 0 and 1 have a connector after them; the third step ends the strip.
    if (nStep > 1)
        return;
    // The connector after the step: A then B on the local side, B then A for the rival.
    const bool bPairA = (nStep == 0) == bLocal;
    // For the local side step 0 gives pair A and step 1 pair B; for the rival step 0 gives (true
    // == false), so B, and step 1 gives A. A loss shows the blue line, a win the success line.
    if (sg2d::extension::SGScale9Sprite* pBlue = GetLine(false, bPairA); pBlue != nullptr && !bWon)
        pBlue->setVisible(true);
    if (sg2d::extension::SGScale9Sprite* pGreen = GetLine(true, bPairA); pGreen != nullptr && bWon)
        pGreen->setVisible(true);
}

void CPowerMoveSteps::OnFinished(CMatchPowerMove* pMove)
{
    // GetStep() is an index, so a move that ends on step 1 has played two steps.
    const int nPlayed = pMove->GetStep() + 1;
    // Must precede the states below: it initialises the icons again, which puts each back to
    // kToCome, and rebuilds the step order for the shorter strip.
    LayOut(nPlayed);
    const bool bLocal = IsLocalMove();
    const auto& steps = pMove->GetSteps();
    for (int i = 0; i < nPlayed && i < static_cast<int>(steps.size()); ++i)
        if (CPowerMoveStepIcon* pIcon = GetStepIcon(i))
        {
            const bool bWon = steps[static_cast<size_t>(i)].won;
            // Equal flags mean the step went the local side's way, won by it or lost by the rival.
            // Both states look alike in CPowerMoveStepIcon, but GetState() still tells them apart.
            pIcon->SetState(bWon == bLocal ? CPowerMoveStepIcon::kPlain : CPowerMoveStepIcon::kPlainLost);
        }
    // Comes after LayOut, which shows the blue lines again for two or more steps.
    for (sg2d::extension::SGScale9Sprite* pLine : {m_pBlueA, m_pBlueB, m_pGreenA, m_pGreenB})
        if (pLine != nullptr)
            pLine->setVisible(false);
}
