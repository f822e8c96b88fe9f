/*
 * A row for one earned achievement: Init takes the definition from its init info and writes the
 * name, the description and the earned icon into the nodes that the layout binding has assigned,
 * and Release empties the icon holder and forgets the definition.
 */
#include "classes/client/view/gui/achievements/CAchievementCompletedSlot.h"

#include "classes/client/view/gui/achievements/AchievementScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CAchievementDef.h"

using WidgetBinding::Slot;

CAchievementCompletedSlot::~CAchievementCompletedSlot()
{
    CAchievementCompletedSlot::Release();
}

bool CAchievementCompletedSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TACSInitInfo& slotInfo = WidgetBinding::InfoAs<TACSInitInfo>(info);
    if (!CExpandableSlot::Init(info))
        return false;
    m_pDef = slotInfo.pAchievementDef;
    // A row without a definition still counts as initialised; its labels and icon are left
    // untouched.
    if (m_pDef == nullptr)
        return true;
    WidgetBinding::SetText(m_pName, GameUtils::Localize(m_pDef->GetName()));
    // The goal is shown as the plain number of the quest, without conversion to hours.
    WidgetBinding::SetText(m_pDescription, AchievementScreens::Description(*m_pDef, false));
    AchievementScreens::SetIcon(m_pIcon, *m_pDef, true);
    return true;
}

void CAchievementCompletedSlot::Release()
{
    // The destructor calls Release too, so a second call must stop here.
    if (!IsInitialised())
        return;
    AchievementScreens::ClearIcon(m_pIcon);
    m_pDef = nullptr;
    CExpandableSlot::Release();
}

bool CAchievementCompletedSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGNodeIcono", Slot(m_pIcon)},
                                {"SGLabelNombre", Slot(m_pName)},
                                {"SGLabelDescripcion", Slot(m_pDescription)}});
}
