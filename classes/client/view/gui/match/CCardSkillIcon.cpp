/*
 * Places small skill icons in a container, taking them from the view director, and animates them
 * when a comparison is revealed. AddTo obtains a node, parents it and initialises it; Init then
 * shows the sprite matching the skill, or the mark for kHidden, and Reveal animates from that
 * state. ClearFrom hands the icons back for reuse, so Init restores what Reveal changed on the
 * sprites and the mark, while Release restores the icon's own scale.
 */
#include "classes/client/view/gui/match/CCardSkillIcon.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseSineIn.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
// Up to the peak, a hold, back to rest: the pop of a revealed icon.
sg2d::SGAction* Pop(float fRise)
{
    // The ease wraps the whole sequence, so it bends the timing across all three steps: with fRise
    // 0.3 the total stays 1.0 s, but the peak comes at about 0.5 s.
    return sg2d::SGEaseSineIn::create(static_cast<sg2d::SGActionInterval*>(
        sg2d::SGSequence::create(sg2d::SGScaleTo::create(fRise, 1.6f), sg2d::SGDelayTime::create(0.5f),
                                 sg2d::SGScaleTo::create(0.2f, 1.0f), nullptr)));
}
} // namespace

CCardSkillIcon* CCardSkillIcon::AddTo(sg2d::SGNode* pContainer, int nSkill)
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pContainer == nullptr || pDirector == nullptr)
        return nullptr;
    CBaseSGBLayer* pNode = pDirector->GetOrCreateNode(TLayoutClassName<CCardSkillIcon>::kName, pContainer);
    auto* pIcon = dynamic_cast<CCardSkillIcon*>(pNode);
    if (pIcon == nullptr)
    {
        // A node of another class is handed back instead of being dropped.
        if (pNode != nullptr)
            CBaseSGBLayer::ReturnUnheld(pNode);
        return nullptr;
    }
    TIconInitInfo iconInfo;
    iconInfo.skill = nSkill;
    pContainer->addChild(pIcon);
    if (!pIcon->Init(iconInfo))
    {
        pIcon->removeFromParentAndCleanup(true);
        return nullptr;
    }
    return pIcon;
}

void CCardSkillIcon::ClearFrom(sg2d::SGNode* pContainer)
{
    if (pContainer == nullptr)
        return;
    // Each icon goes back to its pool (a parked one is reused by the next holder) or is let go.
    while (pContainer->getChildrenCount() > 0)
    {
        // The loop relies on the child count falling each pass. A child that is not a
        // CBaseSGBLayer would stall it for good, so an unchanged count empties the container at
        // once and ends the loop.
        const unsigned nBefore = pContainer->getChildrenCount();
        auto* pIcon = dynamic_cast<CBaseSGBLayer*>(pContainer->getChildren()->objectAtIndex(0));
        if (pIcon != nullptr)
            CBaseSGBLayer::ReturnToPool(pIcon);
        if (pContainer->getChildrenCount() >= nBefore)
        {
            pContainer->removeAllChildrenWithCleanup(true);
            break;
        }
    }
}

CCardSkillIcon::~CCardSkillIcon() = default;

bool CCardSkillIcon::Init(const TIconInitInfo& icon)
{
    if (!CBaseSGBLayer::Init(icon))
        return false;
    setTouchEnabled(false);
    m_nSkill = icon.skill;
    // All three sprites are reset, not just the shown one, because an earlier Reveal may have
    // changed any of them. With kHidden (-1) no index matches and every sprite stays hidden.
    for (int nSkill = 0; nSkill < 3; ++nSkill)
        if (sg2d::SGSprite* pSprite = GetSkillSprite(nSkill))
        {
            pSprite->setVisible(nSkill == m_nSkill);
            pSprite->setScale(1.0f);
            pSprite->setOpacity(255);
        }
    if (m_pHidden != nullptr)
    {
        m_pHidden->setVisible(m_nSkill == kHidden);
        m_pHidden->setScale(1.0f);
        m_pHidden->setOpacity(255);
    }
    return IsInitialised();
}

void CCardSkillIcon::Release()
{
    if (IsInitialised())
    {
        // A pulse cut short leaves the icon somewhere between 1.0 and 1.6, so the actions stop
        // before the scale is restored.
        stopAllActions();
        setScale(1.0f);
    }
    CBaseSGBLayer::Release();
}

sg2d::SGSprite* CCardSkillIcon::GetSkillSprite(int nSkill) const
{
    switch (nSkill)
    {
    case 0:
        return m_pDefence;
    case 1:
        return m_pPlay;
    case 2:
        return m_pAttack;
    default:
        return nullptr;
    }
}

void CCardSkillIcon::Reveal(int nSkill, bool bWon)
{
    // m_nSkill keeps the value Init gave it, so GetSkill still returns kHidden after a hidden icon
    // is revealed.
    if (nSkill == m_nSkill)
        runAction(Pop(0.2f));
    else if (sg2d::SGSprite* pSprite = GetSkillSprite(nSkill))
    {
        // The hidden mark gives way to the skill; a skill with no sprite keeps the mark.
        pSprite->setVisible(true);
        // Starting from zero makes the pop grow the sprite from nothing to 1.6 before it settles
        // at 1.0; the fade runs alongside it.
        pSprite->setScale(0.0f);
        pSprite->runAction(sg2d::SGFadeIn::create(0.3f));
        pSprite->runAction(Pop(0.3f));
        if (m_pHidden != nullptr)
        {
            m_pHidden->runAction(sg2d::SGFadeOut::create(0.3f));
            m_pHidden->runAction(sg2d::SGScaleTo::create(0.3f, 0.0f));
        }
    }
    if (bWon)
        PlayTimeline("animWin");
}

bool CCardSkillIcon::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"icon_defensa", Slot(m_pDefence)},
                                {"icon_jugada", Slot(m_pPlay)},
                                {"icon_ataque", Slot(m_pAttack)},
                                {"icon_incognita", Slot(m_pHidden)}});
}
