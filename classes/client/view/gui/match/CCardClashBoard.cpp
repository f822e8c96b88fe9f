/*
 * Shows one side of a card clash: skill icons, halos and a running score. Init() reads the event
 * and builds the icons, then the owner calls ShowNextStep() once per comparison, which raises the
 * total, lights the halo and reveals the icon. The total jumps at once, while update() moves the
 * shown number after it at the speed set by RecomputeSpeed(). ShowWin() and ShowLose() leave the
 * score label scaled and tinted, and Release() puts that back.
 */
#include "classes/client/view/gui/match/CCardClashBoard.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/match/CCardSkillIcon.h"
#include "classes/common/game/CMatchEvent.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGEaseBackOut.h"
#include "sg2d/actions/SGEaseSineIn.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGTintTo.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>
#include <string>

using WidgetBinding::Slot;

namespace
{
// The side's record of the clash; an event that is not one holds empty lists.
const CMatchEvent::TClashSide* SideOf(const CMatchEvent* pEvent, bool bLocal)
{
    if (pEvent == nullptr)
        return nullptr;
    return bLocal ? &pEvent->GetHomeClash() : &pEvent->GetAwayClash();
}

int ValueAt(const CMatchEvent::TClashSide* pSide, int nIndex)
{
    // A missing side or an index past the end counts as 0. Only the upper end is checked, so the
    // index must not be negative.
    return pSide != nullptr && nIndex < static_cast<int>(pSide->skillValues.size())
               ? pSide->skillValues[static_cast<size_t>(nIndex)]
               : 0;
}
} // namespace

CCardClashBoard::~CCardClashBoard() = default;

bool CCardClashBoard::Init(const TCompInitInfo& board)
{
    if (!CBaseSGBLayer::Init(board))
        return false;
    // Icons and counters of an earlier clash go first, as the same board can be set up again.
    ClearIcons();
    m_nTotal = 0;
    m_fSpeed = 0.0f;
    m_nStep = 0;
    m_fShown = 0.0f;
    if (m_pScore != nullptr)
    {
        m_pScore->stopAllActions();
        m_pScore->setString("0");
    }
    // The event is borrowed: no reference is taken here, and Release() only drops the pointer.
    m_pEvent = board.event;
    m_bLocal = board.isLocal;
    if (m_pPlayerBase != nullptr)
        m_pPlayerBase->setVisible(m_bLocal);
    if (m_pOponentBase != nullptr)
        m_pOponentBase->setVisible(!m_bLocal);
    BuildIcons();
    for (sg2d::extension::SGScale9Sprite* pHalo : m_halos)
        if (pHalo != nullptr)
        {
            pHalo->stopAllActions();
            // Halos start transparent; ShowNextStep() fades in the one of its comparison.
            pHalo->setOpacity(0);
        }
    scheduleUpdate();
    return IsInitialised();
}

int CCardClashBoard::GetComparisons() const
{
    if (m_pEvent == nullptr)
        return 0;
    const CMatchEvent::TClashSide& home = m_pEvent->GetHomeClash();
    const CMatchEvent::TClashSide& away = m_pEvent->GetAwayClash();
    // The shortest of the four lists decides, capped at kComparisons: with three skills at home
    // and two away, 2 comparisons are held. Every index below the result is therefore valid in all
    // four lists and in the container and halo arrays.
    const size_t nHeld = std::min({home.skillIds.size(), home.skillValues.size(), away.skillIds.size(),
                                   away.skillValues.size(), static_cast<size_t>(kComparisons)});
    return static_cast<int>(nHeld);
}

void CCardClashBoard::BuildIcons()
{
    // The side is null without an event, but then GetComparisons() gives 0 and the loop never
    // reads it.
    const CMatchEvent::TClashSide* pSide = SideOf(m_pEvent, m_bLocal);
    const int nHeld = GetComparisons();
    // One icon per comparison held; the last of three stays hidden until its turn. Containers of comparisons
    // the clash does not hold stay empty.
    for (int i = 0; i < nHeld; ++i)
        (void)CCardSkillIcon::AddTo(m_containers[static_cast<size_t>(i)],
                                    i == kComparisons - 1 ? CCardSkillIcon::kHidden
                                                          : pSide->skillIds[static_cast<size_t>(i)]);
}

void CCardClashBoard::ClearIcons()
{
    for (sg2d::SGNode* pContainer : m_containers)
        CCardSkillIcon::ClearFrom(pContainer);
}

CCardSkillIcon* CCardClashBoard::GetIcon(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kComparisons || m_containers[static_cast<size_t>(nIndex)] == nullptr)
        return nullptr;
    sg2d::SGNode* pContainer = m_containers[static_cast<size_t>(nIndex)];
    if (pContainer->getChildrenCount() == 0)
        return nullptr;
    // BuildIcons() adds at most one icon to a container, so the first child is the one wanted; a
    // child of another type gives null.
    return dynamic_cast<CCardSkillIcon*>(pContainer->getChildren()->objectAtIndex(0));
}

sg2d::extension::SGScale9Sprite* CCardClashBoard::GetHalo(int nIndex) const
{
    return nIndex >= 0 && nIndex < kComparisons ? m_halos[static_cast<size_t>(nIndex)] : nullptr;
}

bool CCardClashBoard::ShowNextStep()
{
    const int c = m_nStep;
    // This check also covers a missing event, which holds 0 comparisons, so the event and the side
    // can be read freely below.
    if (c >= GetComparisons())
        return false;
    const CMatchEvent::TClashSide* pSide = SideOf(m_pEvent, m_bLocal);
    m_nTotal += ValueAt(pSide, c);
    RecomputeSpeed();
    if (sg2d::extension::SGScale9Sprite* pHalo = m_halos[static_cast<size_t>(c)])
        pHalo->runAction(sg2d::SGEaseSineIn::create(sg2d::SGFadeTo::create(0.25f, 255)));
    // A tied comparison counts for the local side.
    const int nLocal = ValueAt(&m_pEvent->GetHomeClash(), c);
    const int nVisitor = ValueAt(&m_pEvent->GetAwayClash(), c);
    // The two boards judge the same pair in opposite ways, so exactly one shows a win: at 70
    // against 70 the local board gets true and the visitor's false.
    const bool bWon = m_bLocal ? nLocal >= nVisitor : nLocal < nVisitor;
    if (CCardSkillIcon* pIcon = GetIcon(c))
        pIcon->Reveal(pSide->skillIds[static_cast<size_t>(c)], bWon);
    ++m_nStep;
    return true;
}

void CCardClashBoard::AddToTotal(int nPoints)
{
    m_nTotal += nPoints;
    RecomputeSpeed();
}

void CCardClashBoard::RecomputeSpeed()
{
    const int nDistance = m_nTotal - static_cast<int>(m_fShown);
    // The speed is fixed when the total changes, so a gap of 80 runs at 160 points a second and
    // closes in half a second. Gaps below 3 use a flat 6 a second, which keeps the last points
    // from crawling: 2 points take a third of a second.
    m_fSpeed = nDistance < 3 ? 6.0f : 2.0f * static_cast<float>(nDistance);
}

void CCardClashBoard::update(float fDt)
{
    const float fTotal = static_cast<float>(m_nTotal);
    if (m_fShown >= fTotal)
        return;
    const float fBefore = m_fShown;
    // The step is cut to what is left, so a long frame cannot carry the number past the total.
    m_fShown += std::min(fTotal - m_fShown, fDt * m_fSpeed);
    if (m_fShown != fBefore && m_pScore != nullptr)
        m_pScore->setString(std::to_string(static_cast<int>(m_fShown)).c_str());
}

void CCardClashBoard::ShowWin()
{
    if (m_pScore == nullptr)
        return;
    // Scale and tint are separate actions that run side by side on the label.
    m_pScore->runAction(sg2d::SGEaseBackOut::create(sg2d::SGScaleTo::create(0.6f, 1.2f)));
    m_pScore->runAction(sg2d::SGTintTo::create(0.6f, 255, 255, 255));
}

void CCardClashBoard::ShowLose()
{
    if (m_pScore == nullptr)
        return;
    m_pScore->runAction(sg2d::SGEaseBackOut::create(sg2d::SGScaleTo::create(0.6f, 0.8f)));
    m_pScore->runAction(sg2d::SGTintTo::create(0.6f, 166, 166, 166));
}

void CCardClashBoard::Release()
{
    if (IsInitialised())
    {
        ClearIcons();
        unscheduleUpdate();
        if (m_pScore != nullptr)
        {
            // Actions are stopped before the reset, or a running scale or tint would overwrite it.
            // Without the reset a reused board would start with the look of the last result.
            m_pScore->stopAllActions();
            m_pScore->setScale(1.0f);
            m_pScore->setColor(sg2d::sgColor3B{255, 255, 255});
        }
        m_pEvent = nullptr;
    }
    CBaseSGBLayer::Release();
}

bool CCardClashBoard::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"container1", Slot(m_containers[0])},
                                {"container2", Slot(m_containers[1])},
                                {"container3", Slot(m_containers[2])},
                                {"halo1", Slot(m_halos[0])},
                                {"halo2", Slot(m_halos[1])},
                                {"halo3", Slot(m_halos[2])},
                                {"score", Slot(m_pScore)},
                                {"playerBase", Slot(m_pPlayerBase)},
                                {"oponentBase", Slot(m_pOponentBase)}});
}
