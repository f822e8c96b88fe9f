/*
 * Stores the colour choice at Init and paints the bound card sprite on every entry, so a reused
 * card needs its Init before it enters again.
 */
#include "classes/client/view/gui/match/CSanctionCardComp.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/GUI/SGScale9Sprite.h"

CSanctionCardComp::~CSanctionCardComp()
{
    CBaseSGBLayer::Release();
}

bool CSanctionCardComp::Init(const TSanctionCardInitInfo& card)
{
    if (!CBaseSGBLayer::Init(card))
        return false;
    m_bRed = card.red;
    return true;
}

void CSanctionCardComp::onEnter()
{
    CBaseSGBLayer::onEnter();
    // A layout without "tarjetaSprite" leaves m_pCard null, and the entry then goes on untinted.
    if (m_pCard != nullptr)
        m_pCard->setColor(m_bRed ? sg2d::sgColor3B{236, 28, 26} : sg2d::sgColor3B{249, 250, 10});
}

bool CSanctionCardComp::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"tarjetaSprite", WidgetBinding::Slot(m_pCard)}});
}
