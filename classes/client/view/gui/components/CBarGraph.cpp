/*
 * Turns three values into bar fills and a counting total. The layout hands over sprites by name,
 * and SetSGBName() then swaps them for progress timers, so the sprites must be assigned before it
 * runs. Init() sets the first values without animation; later changes, including those of
 * SetMaxValue() and SetStats(), pass through SetValues(). That starts the fills and sets the
 * counting speed, and update() moves the shown total toward the real one frame by frame.
 */
#include "classes/client/view/gui/components/CBarGraph.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/game/CTeam.h"
#include "sg2d/actions/SGProgressTo.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/misc_nodes/SGProgressTimer.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

using namespace sg2d;

namespace
{
// The order in all three tables is that of ELine, which also indexes the values and bars. The
// strings are matched letter by letter against the layout's names, so their spelling must stay as
// it is.
const char* const kBarNames[CBarGraph::kLineCount] = {"defense", "control", "atack"};
const char* const kBackBarNames[CBarGraph::kLineCount] = {"defenseBck", "controlBck", "atackBck"};
const char* const kPositionLabelNames[CBarGraph::kLineCount] = {"defense_lbl", "control_lbl", "attackFW_lbl"};

std::string Number(int nValue)
{
    return std::to_string(nValue);
}
} // namespace

CBarGraph::~CBarGraph()
{
    if (IsInitialised())
        CBarGraph::Release();
}

float CBarGraph::Percentage(int nValue, int nMaxValue)
{
    // 30 of 80 gives 37.5, while 80 of 80 gives 99.9 because of the cap. Multiplying as float
    // keeps large values from overflowing an int.
    return std::min(static_cast<float>(nValue) * 100.0f / static_cast<float>(std::max(nMaxValue, 1)),
                    kFullestPercentage);
}

SGProgressTimer* CBarGraph::MakeBar(SGSprite* pSprite, SGNode* pParent)
{
    SGProgressTimer* pBar = SGProgressTimer::create(pSprite);
    pBar->setType(kSGProgressTimerTypeBar);
    pBar->setMidpoint(SGPoint(0, 0));
    // Change on the y axis only, from a midpoint at the bottom: the bar grows upward at full
    // width.
    pBar->setBarChangeRate(SGPoint(0, 1));
    pBar->setAnchorPoint(SGPoint(0, 0));
    pBar->setPosition(pSprite->getPosition());
    pParent->addChild(pBar);
    // The timer draws the sprite from now on, so the sprite itself leaves the tree; otherwise it
    // would still show at full height.
    GameUtils::ReparentNode(pSprite, nullptr, 0, false);
    return pBar;
}

void CBarGraph::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    for (int i = 0; i < kLineCount; ++i)
    {
        // The back bar is made before the front bar of its line, so it is added first and drawn
        // beneath.
        for (auto [pSprite, ppBar, szMember] : {std::tuple{m_backSprites[i], &m_backBars[i], kBackBarNames[i]},
                                                std::tuple{m_sprites[i], &m_bars[i], kBarNames[i]}})
        {
            // A bar that exists is kept, so a second call adds no duplicates.
            if (*ppBar != nullptr)
                continue;
            if (pSprite == nullptr)
            {
                g_pLogFunc("ERROR", "CBarGraph::SetSGBName(): the layout has no sprite \"%s\": its bar is left out",
                           szMember);
                continue;
            }
            *ppBar = MakeBar(pSprite, this);
        }
    }
}

bool CBarGraph::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    const BGInitInfo defaults;
    // Info of another type is accepted and treated as all defaults: zero values and no side.
    const auto* pInfo = dynamic_cast<const BGInitInfo*>(&info);
    if (pInfo == nullptr)
        pInfo = &defaults;
    // Hidden here, yet the back bars still get the same percentages as the front ones below.
    for (SGProgressTimer* pBack : m_backBars)
        if (pBack)
            pBack->setVisible(false);
    for (int i = 0; i < kLineCount; ++i)
        if (m_positionLabels[i])
            m_positionLabels[i]->SetText(CCardDef::GetPositionCode(i + 1));
    // A max value of 0 or less would divide by zero: it counts as 1, as SetMaxValue has it.
    m_nMaxValue = std::max(pInfo->nMaxValue, 1);
    m_values = {pInfo->nDefense, pInfo->nControl, pInfo->nAttack};
    m_nTotal = m_values[0] + m_values[1] + m_values[2];
    // The shown total starts at its goal, so nothing counts up on first display.
    m_fShownTotal = static_cast<float>(m_nTotal);
    m_fCountSpeed = 0.0f;
    for (int i = 0; i < kLineCount; ++i)
        for (SGProgressTimer* pBar : {m_backBars[i], m_bars[i]})
            if (pBar)
                pBar->setPercentage(Percentage(m_values[i], m_nMaxValue));
    // Without a given side, both labels and both effect nodes stay as the layout left them.
    if (pInfo->bSideGiven)
    {
        m_nSide = pInfo->nSide;
        CCustomBMFontLabel* pShown = m_nSide == 1 ? m_pLeftTotalLabel : m_pRightTotalLabel;
        CCustomBMFontLabel* pHidden = m_nSide == 1 ? m_pRightTotalLabel : m_pLeftTotalLabel;
        SGNode* pHiddenEffect = m_nSide == 1 ? m_pRightEffectNode : m_pLeftEffectNode;
        if (pShown)
        {
            pShown->SetText(Number(m_nTotal));
            pShown->setVisible(true);
        }
        if (pHidden)
            pHidden->setVisible(false);
        if (pHiddenEffect)
            pHiddenEffect->setVisible(false);
    }
    return IsInitialised();
}

void CBarGraph::Release()
{
    // Ahead of the check, so that a spark shown on a graph that was not initialised is detached
    // too.
    CPowerupSpark::Detach(m_pSpark);
    if (!IsInitialised())
        return;
    // A running fill holds its bar: stopped here so a graph that never entered the stage dies whole.
    StopBars();
    CBaseSGBLayer::Release();
}

void CBarGraph::onEnter()
{
    CBaseSGBLayer::onEnter();
    scheduleUpdate();
}

void CBarGraph::onExit()
{
    CBaseSGBLayer::onExit();
    unscheduleUpdate();
}

void CBarGraph::SetValues(int nDefense, int nControl, int nAttack, bool bAnimated, bool bSpark)
{
    m_values = {nDefense, nControl, nAttack};
    m_nTotal = nDefense + nControl + nAttack;
    // The maximum only grows here. With 100 before, the values 120, 60 and 30 raise it to 120 and
    // fill the bars to 99.9, 50 and 25.
    m_nMaxValue = std::max({m_nMaxValue, nDefense, nControl, nAttack});
    // A fill still running would go on driving its bar against the new percentage.
    StopBars();
    // One spark at most; later calls without the flag leave it in place.
    if (bSpark && m_pSpark == nullptr)
        ShowSpark();
    for (int i = 0; i < kLineCount; ++i)
    {
        const float fPercentage = Percentage(m_values[i], m_nMaxValue);
        for (SGProgressTimer* pBar : {m_backBars[i], m_bars[i]})
        {
            if (pBar == nullptr)
                continue;
            if (bAnimated)
                pBar->runAction(SGProgressTo::create(1.0f, fPercentage));
            else
                pBar->setPercentage(fPercentage);
        }
    }
    // The count starts from the total now on display, so a change in the middle of a count goes on
    // without a jump.
    if (bAnimated)
        m_fCountSpeed = (static_cast<float>(m_nTotal) - m_fShownTotal) * 2.0f;
    else
        m_fShownTotal = static_cast<float>(m_nTotal);
    ShowTotal();
}

void CBarGraph::ShowSpark()
{
    // The sparkle plays beside the total: on the left with the total on the left, else on the right.
    SGNode* pTarget = m_nSide != 0 ? m_pLeftEffectNode : m_pRightEffectNode;
    if (pTarget == nullptr)
    {
        g_pLogFunc("WARN", "CBarGraph::SetValues(): the layout has no \"%s\": no spark shown",
                   m_nSide != 0 ? "qualityLeftFx" : "qualityRightFx");
        return;
    }
    m_pSpark = CPowerupSpark::Attach(pTarget);
    if (m_pSpark == nullptr)
        g_pLogFunc("WARN", "CBarGraph::SetValues(): the spark cannot be had: none shown");
}

void CBarGraph::StopBars()
{
    for (int i = 0; i < kLineCount; ++i)
        for (SGProgressTimer* pBar : {m_backBars[i], m_bars[i]})
            if (pBar)
                pBar->stopAllActions();
}

void CBarGraph::SetMaxValue(int nMax, bool bAnimated)
{
    // Unlike SetValues(), this can lower the maximum, but not below the largest current value:
    // asking for 50 with a value of 70 ends at 70.
    m_nMaxValue = nMax <= 0 ? 1 : nMax;
    SetValues(m_values[0], m_values[1], m_values[2], bAnimated, false);
}

int CBarGraph::MaxOfStats(const CTeam& team)
{
    const CTeam::TStrength& strength = team.GetStrength();
    return std::max({strength[0], strength[1], strength[2]});
}

int CBarGraph::SetStats(const CTeam& team, bool bAnimated)
{
    // Raised, never lowered, so the returned maximum can be passed to a second graph to draw both
    // on one scale.
    m_nMaxValue = std::max(m_nMaxValue, MaxOfStats(team));
    const CTeam::TStrength& strength = team.GetStrength();
    SetValues(strength[0], strength[1], strength[2], bAnimated, team.HasBoost());
    return m_nMaxValue;
}

void CBarGraph::update(float fDt)
{
    const float fLeft = std::fabs(static_cast<float>(m_nTotal) - m_fShownTotal);
    // The clamp stops the count on its goal: with 3 left, a step of 6 is cut to 3. With nothing
    // left the step is zero, whatever speed an earlier count left behind.
    const float fStep = std::clamp(m_fCountSpeed * fDt, -fLeft, fLeft);
    if (fStep == 0.0f)
        return;
    m_fShownTotal += fStep;
    ShowTotal();
}

void CBarGraph::ShowTotal()
{
    // The fraction is cut off, so 159.7 still shows as 159 while counting up.
    const std::string strTotal = Number(static_cast<int>(m_fShownTotal));
    for (CCustomBMFontLabel* pLabel : {m_pLeftTotalLabel, m_pRightTotalLabel})
        if (pLabel)
            pLabel->SetText(strTotal);
}

bool CBarGraph::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    if (pName == nullptr)
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    const char* szName = pName->getCString();
    for (int i = 0; i < kLineCount; ++i)
    {
        // A node of another type becomes null through the cast but still counts as assigned; the
        // code that uses the member checks for null.
        if (std::strcmp(szName, kBarNames[i]) == 0)
            m_sprites[i] = dynamic_cast<SGSprite*>(pNode);
        else if (std::strcmp(szName, kBackBarNames[i]) == 0)
            m_backSprites[i] = dynamic_cast<SGSprite*>(pNode);
        else if (std::strcmp(szName, kPositionLabelNames[i]) == 0)
            m_positionLabels[i] = dynamic_cast<CShadowLabel*>(pNode);
        else
            continue;
        return true;
    }
    if (std::strcmp(szName, "maxValueLeft") == 0)
        m_pLeftTotalLabel = dynamic_cast<CCustomBMFontLabel*>(pNode);
    else if (std::strcmp(szName, "maxValue") == 0)
        m_pRightTotalLabel = dynamic_cast<CCustomBMFontLabel*>(pNode);
    else if (std::strcmp(szName, "qualityLeftFx") == 0)
        m_pLeftEffectNode = pNode;
    else if (std::strcmp(szName, "qualityRightFx") == 0)
        m_pRightEffectNode = pNode;
    else
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    return true;
}
