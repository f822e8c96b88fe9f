/*
 * Plays the reveal of a card: the card is moved into a holder node of the effect's layout, and the
 * effect's timeline runs together with those of its flashes and lines. The caller creates and
 * initialises the effect, sets the card and then plays timelines on it. The effect keeps a plain
 * pointer to the card, which the caller can read back.
 */
#include "classes/client/view/gui/kit/CBuyCardEffect.h"

#include "classes/client/view/gui/components/CCustomParticleSystem.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"

using WidgetBinding::Slot;

CBuyCardEffect* CBuyCardEffect::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CBuyCardEffect>(pDirector, pParent);
}

CBuyCardEffect::~CBuyCardEffect()
{
    CBuyCardEffect::Release();
}

bool CBuyCardEffect::Init(const CSceneLayer::TInitInfo& info)
{
    (void)CBaseSGBLayer::Init(info);
    // The base result is dropped because the initialised state alone decides success.
    return IsInitialised();
}

CSceneLayer::TLayerInfo CBuyCardEffect::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CBuyCardEffect::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodeCard", Slot(m_pCardHolder)},
                                {"flashes", Slot(m_pFlashes)},
                                {"lineas", Slot(m_pLines)},
                                {"partFondo", Slot(m_pBackdrop)},
                                {"partFondoGrande", Slot(m_pBigBackdrop)},
                                {"partRayo", Slot(m_pRays)},
                                {"partIcons1", Slot(m_pIcons1)},
                                {"partIcons2", Slot(m_pIcons2)}});
}

void CBuyCardEffect::SetCard(CCardFlowCard* pCard)
{
    // Remembered even when there is no holder to move it to. Passing null only forgets the card;
    // the node itself is not moved.
    m_pCard = pCard;
    // The card keeps its own z-order under the new parent.
    if (pCard != nullptr && m_pCardHolder != nullptr)
        GameUtils::ReparentNode(pCard, m_pCardHolder, pCard->getZOrder(), true);
}

void CBuyCardEffect::PlayAnimation(const char* szTimeline, sg2d::SGObject* pTarget, sg2d::SEL_CallFunc callback)
{
    CBaseSGBLayer::PlayAnimation(szTimeline, pTarget, callback);
    // The parts get no callback, so the caller is told only about the effect's own timeline. Parts
    // the layout lacks are skipped.
    for (CBaseSGBLayer* pPart : {m_pFlashes, m_pLines})
        if (pPart != nullptr)
            pPart->PlayTimeline(kSubTimeline);
}
