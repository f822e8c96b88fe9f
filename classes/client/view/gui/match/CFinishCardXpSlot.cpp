/*
 * Fills one card's row of texts. Init needs the base slot to initialise first, then writes the
 * name, the localised level and the experience into the labels that onAssignSGBMemberVariable
 * bound, adding the level-up text to the experience when the card rose.
 */
#include "classes/client/view/gui/match/CFinishCardXpSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

using WidgetBinding::Slot;

CFinishCardXpSlot::~CFinishCardXpSlot()
{
    CBaseSGBLayer::Release();
}

bool CFinishCardXpSlot::Init(const FCXSInitInfo& card)
{
    if (!CBaseSGBSlot::Init(card))
        return false;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pName, card.name);
    if (m_pLevel != nullptr)
    {
        m_pLevel->SetText(texts.LocalizeParam("##IDS_CARD_LEVEL##", std::to_string(card.level)));
        // The name must already be set, as its width places the level: a name at x 10 and 80 wide
        // puts it at 97.
        if (m_pName != nullptr)
            m_pLevel->setPositionX(m_pName->getPositionX() + m_pName->GetLabelSize().width + kLevelGap);
    }
    std::string strXp = texts.LocalizeParam("##IDS_CARD_XP_EARNED##", std::to_string(card.experience));
    if (card.levelledUp)
        strXp += " " + texts.Localize("##IDS_CARD_LEVEL_UP##");
    WidgetBinding::SetText(m_pXp, strXp);
    return true;
}

bool CFinishCardXpSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nameLbl", Slot(m_pName)}, {"levelLbl", Slot(m_pLevel)}, {"xpLbl", Slot(m_pXp)}});
}
