/*
 * Runs a short series of clash events for one side, ending at the first lost step or after the
 * last one. Init fixes the list of steps; the caller then alternates NextStep and ResolveStep,
 * with ChooseCard in between when a step offers more than one candidate. The cards played so far
 * are handed to each new event as it picks its candidates.
 */
#include "classes/common/game/CMatchPowerMove.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchTeam.h"

#include <cmath>

CMatchPowerMove* CMatchPowerMove::Create(const TInitInfo& info)
{
    auto* pMove = new CMatchPowerMove();
    (void)pMove->Init(info);
    return pMove;
}

CMatchPowerMove::~CMatchPowerMove()
{
    CMatchPowerMove::Release();
}

const CMatchPowerMoveDef* CMatchPowerMove::GetPowerMoveDef() const
{
    return dynamic_cast<const CMatchPowerMoveDef*>(GetDef());
}

bool CMatchPowerMove::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    const auto& moveInfo = dynamic_cast<const TInitInfo&>(info);
    m_pMatch = moveInfo.match;
    m_pSide = moveInfo.side;
    m_pOpponent = moveInfo.opponent;
    m_nHalf = moveInfo.half;
    m_nMinute = moveInfo.minute;
    m_steps.clear();
    m_usedCards.clear();
    m_nState = kCreated;
    m_nStep = -1;
    const CMatchPowerMoveDef* pDef = GetPowerMoveDef();
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without these the step list stays empty and NextStep returns null at once.
    if (pDef == nullptr || pRandom == nullptr || pContent == nullptr || m_pSide == nullptr)
        return IsInitialised();
    const int n = static_cast<int>(pDef->GetSteps().size());
    int nCount = n;
    const int nCharge = m_pSide->GetPowerMoveCharge();
    // A charge of 100 plays the whole list. Below that, the chance of the full run grows in a
    // straight line from fMin at charge 50 to fMax at 100: with the fallbacks 0 and 50, a charge
    // of 75 gives 25 percent.
    if (nCharge < 100)
    {
        const CMatchDef* pMatchDef = pContent->GetMatchDef();
        const float fMin = pMatchDef ? pMatchDef->GetPowerMoveShotProbMin() : 0.0f;
        const float fMax = pMatchDef ? pMatchDef->GetPowerMoveShotProbMax() : 50.0f;
        const int p = static_cast<int>(std::trunc(fMin + static_cast<float>(nCharge - 50) / 50.0f * (fMax - fMin)));
        // The roll comes first, so it is made even for a guaranteed move.
        if (!pRandom->CheckPercent(p) && !moveInfo.guaranteed)
        {
            // A failed roll cuts the last step, but leaves at least one step for a counter and two
            // otherwise: 4 steps become 3, while 2 become 1 only for a counter. The cap below
            // covers a definition shorter than that minimum.
            const int k = pDef->IsCounter() ? 1 : 2;
            nCount = k < n ? n - 1 : k;
        }
    }
    nCount = std::min(nCount, n);
    for (int i = 0; i < nCount; ++i)
    {
        const std::vector<int32_t>& types = pDef->GetSteps()[static_cast<size_t>(i)];
        if (types.empty())
        {
            g_pLogFunc("WARN", "CMatchPowerMove::Init(): power move %d: step %d has no event type: skipped",
                       pDef->GetID(), i);
            continue;
        }
        const int32_t nType = types[static_cast<size_t>(pRandom->GetRandomInt(0, static_cast<int>(types.size()) - 1))];
        const CMatchEventDef* pStepDef = pContent->FindMatchEventDefByType(nType);
        if (pStepDef == nullptr)
        {
            g_pLogFunc("WARN", "CMatchPowerMove::Init(): power move %d: no event of type %d: step skipped",
                       pDef->GetID(), nType);
            continue;
        }
        m_steps.push_back({pStepDef, nullptr, nullptr, false});
    }
    return IsInitialised();
}

CMatchEvent* CMatchPowerMove::NextStep()
{
    if (m_nState == kFinished || m_nStep + 1 >= static_cast<int32_t>(m_steps.size()))
        return nullptr;
    ++m_nStep;
    TStep& step = m_steps[static_cast<size_t>(m_nStep)];
    CMatchEvent::TInitInfo info;
    info.def = step.def;
    info.match = m_pMatch;
    info.attacker = m_pSide;
    info.defender = m_pOpponent;
    // Read from the match now; m_nHalf and m_nMinute keep the moment given to Init.
    info.half = m_pMatch->GetStats().half;
    info.minute = m_pMatch->GetStats().minute;
    info.clash = true;
    info.powerMoveStep = true;
    info.forcedClash = false;
    info.display = true;
    step.event = CMatchEvent::Create(info);
    m_nState = kStepStarted;
    step.event->ChooseClashCandidates(m_usedCards);
    OnStepStarted.Fire(this);
    // A single candidate leaves nothing to choose, so the card is taken here and the state is
    // already kCardChosen on return.
    if (step.event->GetClashCandidates().size() == 1)
        ChooseCard(step.event->GetClashCandidates().front());
    return step.event;
}

void CMatchPowerMove::ChooseCard(CTeamPlayer* pCard)
{
    if (m_nStep < 0)
        return;
    TStep& step = m_steps[static_cast<size_t>(m_nStep)];
    step.card = pCard;
    m_usedCards.push_back(pCard);
    // An event with a single candidate may already hold its card and is then left alone.
    if (!step.event->IsCardChosen() || step.event->GetClashCandidates().size() != 1)
        step.event->SetClashCard(pCard);
    m_nState = kCardChosen;
    OnCardChosen.Fire(this);
}

bool CMatchPowerMove::ResolveStep()
{
    if (m_nStep < 0)
        return false;
    TStep& step = m_steps[static_cast<size_t>(m_nStep)];
    CMatchEvent* pEvent = step.event;
    pEvent->Resolve();
    CMatchTeam* pWinner = pEvent->GetQuality() < 3 ? pEvent->GetAttacker() : pEvent->GetDefender();
    step.won = pWinner == m_pSide;
    // Fires before the state changes, so listeners can read step.won but not yet kStepWon or
    // kFinished.
    OnStepResolved.Fire(this);
    if (!step.won || m_nStep + 1 >= static_cast<int32_t>(m_steps.size()))
    {
        // The winner of the last played step is the attacker of the outcome, so a lost step hands
        // the attack to the opponent.
        m_pResultAttacker = pWinner;
        m_pResultDefender = pWinner == m_pSide ? m_pOpponent : m_pSide;
        m_nState = kFinished;
        OnPowerMoveFinished.Fire(this);
    }
    else
        m_nState = kStepWon;
    return step.won;
}
