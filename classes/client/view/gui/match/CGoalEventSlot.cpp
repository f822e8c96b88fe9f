/*
 * Dresses a goal row for the side that scored. Init first hides both side nodes, then compares the
 * event's attacker with the match's home team and picks one TGoalLook from the result; that look
 * supplies the tint for the shine and the bar, the label colour and the timeline to play. The home
 * team uses the right node and shine, the away team the left ones.
 */
#include "classes/client/view/gui/match/CGoalEventSlot.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
struct TGoalLook
{
    sg2d::sgColor3B tint;
    sg2d::sgColor3B text;
    const char* szTimeline;
};

constexpr TGoalLook kHomeGoal = {{125, 201, 46}, {155, 223, 57}, "local"};
constexpr TGoalLook kAwayGoal = {{229, 55, 2}, {235, 79, 2}, "rival"};
} // namespace

CGoalEventSlot::~CGoalEventSlot()
{
    CBaseSGBLayer::Release();
}

bool CGoalEventSlot::Init(const TSlotInitInfo& goal)
{
    if (!CExpandableSlot::Init(goal))
        return false;
    setTouchEnabled(false);
    m_pEvent = goal.event;
    if (m_pGoal != nullptr)
        m_pGoal->setString(IGameLocalization::Get().Localize("##IDS_MATCH_GOAL##").c_str());
    // Both sides are hidden before one is shown, so a second Init for the other team does not
    // leave the earlier side visible.
    for (sg2d::SGNode* pNode : {m_pRight, m_pLeft})
        if (pNode != nullptr)
            pNode->setVisible(false);
    const CMatch* pMatch = m_pEvent != nullptr ? m_pEvent->GetMatch() : nullptr;
    // Teams are matched by address, not by name or id, so the attacker has to be the match's own
    // home object. A missing event or match takes the away look.
    const bool bHome = pMatch != nullptr && m_pEvent->GetAttacker() == &pMatch->GetHome();
    const TGoalLook& look = bHome ? kHomeGoal : kAwayGoal;
    if (sg2d::SGSprite* pShine = bHome ? m_pShineRight : m_pShineLeft)
        pShine->setColor(look.tint);
    if (sg2d::SGNode* pSide = bHome ? m_pRight : m_pLeft)
        pSide->setVisible(true);
    // Only direct children that are sprites take the tint; other nodes are passed over.
    if (m_pBar != nullptr && m_pBar->getChildren() != nullptr)
        for (unsigned int i = 0; i < m_pBar->getChildren()->count(); ++i)
            if (auto* pSprite = dynamic_cast<sg2d::SGSprite*>(m_pBar->getChildren()->objectAtIndex(i)))
                pSprite->setColor(look.tint);
    if (m_pGoal != nullptr)
        m_pGoal->setColor(look.text);
    PlayAnimation(look.szTimeline, nullptr, nullptr);
    return true;
}

bool CGoalEventSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"bar", Slot(m_pBar)},
                                {"node_right", Slot(m_pRight)},
                                {"node_left", Slot(m_pLeft)},
                                {"gol", Slot(m_pGoal)},
                                {"shineDer", Slot(m_pShineRight)},
                                {"shineIzq", Slot(m_pShineLeft)}});
}
