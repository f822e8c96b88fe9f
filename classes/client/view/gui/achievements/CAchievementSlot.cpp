/*
 * Shows one achievement with its icon, name and description, and sets the check mark and the joins
 * to its neighbours by whether it is earned. The widgets are bound by name first, Init then fills
 * them from the slot info, and MarkCurrent may afterwards restyle the slot as the current one.
 * Each widget may be missing from the layout, so the code tests the nodes it shows or hides.
 */
#include "classes/client/view/gui/achievements/CAchievementSlot.h"

#include "classes/client/view/gui/achievements/AchievementScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CAchievementDef.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CAchievementSlot::~CAchievementSlot()
{
    CAchievementSlot::Release();
}

bool CAchievementSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SASInitInfo& slotInfo = WidgetBinding::InfoAs<SASInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pDef = slotInfo.pAchievementDef;
    m_bAchieved = slotInfo.bAchieved;
    // Hidden for every slot here; only MarkCurrent shows it again.
    if (m_pBackPending != nullptr)
        m_pBackPending->setVisible(false);
    for (sg2d::SGNode* pNode :
         {m_pTopJoin, static_cast<sg2d::SGNode*>(m_pBotJoin), static_cast<sg2d::SGNode*>(m_pCheck)})
        if (pNode != nullptr)
            pNode->setVisible(m_bAchieved);
    // Without an achievement the slot is still initialised, but its texts and icon are left as
    // they were.
    if (m_pDef == nullptr)
        return true;
    // Timed quests have their description written in hours.
    const bool bInHours = AchievementScreens::QuestType(*m_pDef) == AchievementScreens::kTimedQuestType;
    WidgetBinding::SetText(m_pDescription, AchievementScreens::Description(*m_pDef, bInHours));
    WidgetBinding::SetText(m_pName, GameUtils::Localize(m_pDef->GetName()));
    AchievementScreens::SetIcon(m_pIcon, *m_pDef, m_bAchieved);
    return true;
}

void CAchievementSlot::Release()
{
    if (!IsInitialised())
        return;
    AchievementScreens::ClearIcon(m_pIcon);
    m_pDef = nullptr;
    CBaseSGBSlot::Release();
}

bool CAchievementSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGNodeIcono", Slot(m_pIcon)},
                                {"topJoin", Slot(m_pTopJoin)},
                                {"botJoin", Slot(m_pBotJoin)},
                                {"SGLabelNombre", Slot(m_pName)},
                                {"SGLabelDescripcion", Slot(m_pDescription)},
                                {"SGSpriteVCheck", Slot(m_pCheck)},
                                {"SGScale9BackPending", Slot(m_pBackPending)}});
}

// Makes the slot the end of the joined chain: linked to the one above, not to the one below. Must
// follow Init, which sets the same nodes again. An earned slot can be marked too, but then its
// pending background stays hidden.
void CAchievementSlot::MarkCurrent()
{
    if (m_pTopJoin != nullptr)
        m_pTopJoin->setVisible(true);
    if (m_pBackPending != nullptr)
        m_pBackPending->setVisible(!m_bAchieved);
    if (m_pBotJoin != nullptr)
        m_pBotJoin->setVisible(false);
}
