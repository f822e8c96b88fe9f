/*
 * Shows one reward row: a prize, its icon and the step that earns it. Init writes the row's data
 * into the widgets bound by onAssignSGBMemberVariable and starts with the reached marker hidden,
 * so SetReached has to be called after Init. Release empties the icon holder before the base class
 * lets the row go.
 */
#include "classes/client/view/gui/quests/CEventRewardSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/EventScreens.h"

using WidgetBinding::Slot;

CEventRewardSlot::~CEventRewardSlot()
{
    CEventRewardSlot::Release();
}

bool CEventRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& row = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    WidgetBinding::SetText(m_pPrize, row.prizeText);
    // The step goes to one of two labels and the other is blanked. With stars false, "4 - 10"
    // lands in m_pStep and m_pStarsStep is left empty.
    WidgetBinding::SetText(m_pStarsStep, row.stars ? row.stepText : std::string());
    WidgetBinding::SetText(m_pStep, row.stars ? std::string() : row.stepText);
    if (m_pStars != nullptr)
        m_pStars->setVisible(row.stars);
    EventScreens::PutIn(m_pIcon, row.icon);
    SetReached(false);
    return true;
}

void CEventRewardSlot::Release()
{
    if (!IsInitialised())
        return;
    EventScreens::PutIn(m_pIcon, nullptr);
    CBaseSGBSlot::Release();
}

bool CEventRewardSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"premioPlayer", Slot(m_pReached)},
                                {"nodeIconRecompensa", Slot(m_pIcon)},
                                {"nodeEstrellas", Slot(m_pStars)},
                                {"recompensaLbl", Slot(m_pPrize)},
                                {"posicionLbl", Slot(m_pStep)},
                                {"posicionLblEstrellas", Slot(m_pStarsStep)}});
}

void CEventRewardSlot::SetReached(bool bReached)
{
    if (m_pReached != nullptr)
        m_pReached->setVisible(bReached);
}

bool CEventRewardSlot::IsReached() const
{
    // A row without a marker answers false even after SetReached(true).
    return m_pReached != nullptr && m_pReached->isVisible();
}
