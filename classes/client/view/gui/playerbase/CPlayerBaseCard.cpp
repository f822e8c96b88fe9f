/*
 * Shows one category card and reports a touch on it to the layer that owns the card. Init picks
 * the face to show from nodes that onAssignSGBMemberVariable has bound by name, and sgTouchBegan
 * passes the stored category to SelectCategory.
 */
#include "classes/client/view/gui/playerbase/CPlayerBaseCard.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/playerbase/CSelectCategoryLayer.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CPlayerBaseCard::~CPlayerBaseCard() = default;

bool CPlayerBaseCard::Init(const CSceneLayer::TInitInfo& info)
{
    const SPBInitInfo& cardInfo = WidgetBinding::InfoAs<SPBInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pOwner = cardInfo.owner;
    m_nCategory = cardInfo.category;
    // Exactly one index can match, so category 2 shows m_faces[2] and hides the others; a category
    // outside 0 to 4 hides them all. Faces the layout did not bind are skipped.
    for (int i = 0; i < kCategories; ++i)
        if (sg2d::SGSprite* pFace = m_faces[static_cast<size_t>(i)])
            pFace->setVisible(i == m_nCategory);
    if (m_pFrame != nullptr)
        m_pFrame->setOpacity(0);
    return IsInitialised();
}

bool CPlayerBaseCard::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The slot order fixes which face stands for which category number, and the names must match
    // those in the layout.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGSpriteStandar", Slot(m_faces[0])},
                                {"SGSpriteBronce", Slot(m_faces[1])},
                                {"SGSpritePlata", Slot(m_faces[2])},
                                {"SGSpriteOro", Slot(m_faces[3])},
                                {"SGSpriteDiamante", Slot(m_faces[4])},
                                {"SGScale9Verde", Slot(m_pFrame)}});
}

bool CPlayerBaseCard::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (m_pOwner == nullptr || !isVisible() || !IsTouchInside(pTouch))
        return false;
    // The choice is made as the touch begins, without waiting for the finger to lift.
    m_pOwner->SelectCategory(m_nCategory);
    return true;
}
