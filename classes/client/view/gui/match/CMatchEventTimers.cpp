/*
 * Lays out the clocks of a card choice from a table of kinds. Binding fills the pitch nodes and
 * the clocks; Setup then starts the kind's timeline, returns the pitch to its rest, mirrors it if
 * asked and appends the clocks in running order. Restoring before mirroring keeps one use from
 * leaking into the next.
 */
#include "classes/client/view/gui/match/CMatchEventTimers.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/match/CMatchEventTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
struct SKind
{
    bool bPitch;
    bool bMirrored;
    const char* szTimeline;
    std::vector<int> clocks;
};

// Indexed by kind, so the order of the rows matters, and a new kind also needs kLastKind raised.
// The rival's rows list their clocks backwards: kind 3 runs clocks 0, 1, 2 and kind 6 runs 2, 1,
// 0.
const SKind kKinds[CMatchEventTimers::kLastKind + 1] = {
    {false, false, "superJugada1", {0}},      {true, false, "superJugada1", {0}}, {true, false, "superJugada2", {0, 1}},
    {true, false, "superJugada3", {0, 1, 2}}, {true, true, "superJugada1", {0}},  {true, true, "superJugada2", {1, 0}},
    {true, true, "superJugada3", {2, 1, 0}},
};
} // namespace

CMatchEventTimers::~CMatchEventTimers()
{
    CBaseSGBLayer::Release();
}

bool CMatchEventTimers::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodeCampo", Slot(m_pPitchGroup)},
                                {"campo", Slot(m_pPitch)},
                                {"relojCardsPopup1SGB", Slot(m_pClocks[0])},
                                {"relojCardsPopup2SGB", Slot(m_pClocks[1])},
                                {"relojCardsPopup3SGB", Slot(m_pClocks[2])}});
}

CMatchEventTimer* CMatchEventTimers::GetClock(int nIndex) const
{
    return nIndex >= 0 && nIndex < kClocks ? m_pClocks[nIndex] : nullptr;
}

void CMatchEventTimers::PutPitchBack()
{
    if (m_pPitchGroup == nullptr)
        return;
    // Recorded on the first call only, before Setup has mirrored anything; a later recording could
    // take a mirrored pitch for its rest.
    if (!m_bRestKnown)
    {
        m_restAnchor = m_pPitchGroup->getAnchorPoint();
        m_fRestX = m_pPitchGroup->getPositionX();
        m_fRestScaleX = m_pPitchGroup->getScaleX();
        m_bRestKnown = true;
    }
    m_pPitchGroup->setAnchorPoint(m_restAnchor);
    m_pPitchGroup->setPositionX(m_fRestX);
    m_pPitchGroup->setScaleX(m_fRestScaleX);
    m_bMirrored = false;
}

void CMatchEventTimers::Setup(int nKind, std::vector<CMatchEventTimer*>& clocks)
{
    if (nKind < 0 || nKind > kLastKind)
        return;
    const SKind& kind = kKinds[nKind];
    PlayTimeline(kind.szTimeline);
    PutPitchBack();
    if (m_pPitchGroup != nullptr)
    {
        m_pPitchGroup->setVisible(kind.bPitch);
        if (kind.bMirrored)
        {
            // Turned about its middle: the group keeps its place on screen.
            m_pPitchGroup->setAnchorPoint(sg2d::SGPoint(0.5f, 1.0f));
            // For a group of width 400 resting at x 100 on a left anchor, the middle goes to 300
            // and the group still spans 100 to 500. Without PutPitchBack, each further mirroring
            // would add another 200.
            m_pPitchGroup->setPositionX(m_pPitchGroup->getPositionX() + m_pPitchGroup->getContentSize().width * 0.5f);
            m_pPitchGroup->setScaleX(-1.0f);
            m_bMirrored = true;
        }
    }
    for (int nClock : kind.clocks)
        clocks.push_back(m_pClocks[nClock]);
}
