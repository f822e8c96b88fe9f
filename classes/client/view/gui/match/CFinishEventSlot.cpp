/*
 * Shows one line with an event on either side, each side independent of the other. Init treats an
 * empty name as no event and hides that half; otherwise it writes the text and lets ShowIcon pick
 * the icon through IconOf. Both sides keep their icons in the same struct, so one pair of static
 * helpers serves left and right.
 */
#include "classes/client/view/gui/match/CFinishEventSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CFinishEventSlot::~CFinishEventSlot()
{
    CBaseSGBLayer::Release();
}

bool CFinishEventSlot::Init(const FESInitInfo& line)
{
    if (!CBaseSGBSlot::Init(line))
        return false;
    const bool bLeft = !line.left.name.empty();
    if (m_pLeft != nullptr)
        m_pLeft->setVisible(bLeft);
    if (bLeft)
    {
        // The two sides mirror each other, with the minute towards the right on the left side and
        // leading on the right: "Ana" at "12" reads "Ana (12)" here and "(12) Ana" there.
        WidgetBinding::SetText(m_pLeftLabel, line.left.name + " (" + line.left.minute + ")");
        ShowIcon(m_left, line.left.kind);
    }
    const bool bRight = !line.right.name.empty();
    if (m_pRight != nullptr)
        m_pRight->setVisible(bRight);
    if (bRight)
    {
        WidgetBinding::SetText(m_pRightLabel, "(" + line.right.minute + ") " + line.right.name);
        ShowIcon(m_right, line.right.kind);
    }
    return true;
}

sg2d::SGSprite* CFinishEventSlot::IconOf(const TSideNodes& nodes, int nKind)
{
    switch (nKind)
    {
    case kRedCard:
        return nodes.pRed;
    case kYellowCard:
        return nodes.pYellow;
    case kInjury:
        return nodes.pInjury;
    default:
        return nullptr;
    }
}

void CFinishEventSlot::ShowIcon(const TSideNodes& nodes, int nKind)
{
    // A pooled line may have shown another kind before.
    for (sg2d::SGSprite* pIcon : {nodes.pRed, nodes.pYellow, nodes.pInjury})
        if (pIcon != nullptr)
            pIcon->setVisible(false);
    // A goal has no icon, so IconOf gives null and all three stay hidden.
    if (sg2d::SGSprite* pIcon = IconOf(nodes, nKind))
        pIcon->setVisible(true);
}

sg2d::SGSprite* CFinishEventSlot::GetIcon(bool bRight, int nKind) const
{
    // The icon is returned whether or not it is currently visible.
    return IconOf(bRight ? m_right : m_left, nKind);
}

bool CFinishEventSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"izquierdo", Slot(m_pLeft)},
                                {"derecho", Slot(m_pRight)},
                                {"leftLbl", Slot(m_pLeftLabel)},
                                {"rightLbl", Slot(m_pRightLabel)},
                                {"leftInjure", Slot(m_left.pInjury)},
                                {"leftRedC", Slot(m_left.pRed)},
                                {"leftYellowC", Slot(m_left.pYellow)},
                                {"rightInjure", Slot(m_right.pInjury)},
                                {"rightRedC", Slot(m_right.pRed)},
                                {"rightYellowC", Slot(m_right.pYellow)}});
}
