/*
 * Fills a reward row from an item id, an amount and a star count. The layout loader hands its
 * nodes to onAssignSGBMemberVariable, and Init then writes to whichever of them were bound. The
 * item definition decides the wording and the icon; an unknown item is logged but still gives a
 * row with its bare amount and stars.
 */
#include "classes/client/view/gui/challenge/CRewardStarsSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

using WidgetBinding::Slot;

namespace
{
// Items that are counted (a subcategory, but not a plain resource) read "x5".
constexpr int kResourceCategory = 11;
} // namespace

CRewardStarsSlot::~CRewardStarsSlot()
{
    CBaseSGBLayer::Release();
}

bool CRewardStarsSlot::Init(const SRSSInitInfo& reward)
{
    if (!CBaseSGBSlot::Init(reward))
        return false;
    // Stored only once the base has accepted the reward, so after a failed Init GetInfo still
    // returns the previous one.
    m_info = reward;
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(reward.itemId);
    if (pItem == nullptr)
        g_pLogFunc("WARN", "CRewardStarsSlot::Init(): unknown item: %d", reward.itemId);
    if (m_pLabel != nullptr)
    {
        std::string strText;
        // An amount of 5 reads "x5 Name" for an item with a non-zero subcategory outside category
        // 11, "5 Name" for other known items, and just "5" without a definition.
        if (pItem != nullptr && pItem->GetSubcat() != 0 && pItem->GetCategory() != kResourceCategory)
            strText = "x";
        strText += std::to_string(reward.amount);
        if (pItem != nullptr)
            strText += " " + IGameLocalization::Get().Localize(pItem->GetName());
        m_pLabel->SetText(strText);
    }
    if (m_pIconContainer != nullptr)
    {
        // Init can run again on the same slot, so the earlier icon goes first; otherwise the icons
        // would pile up.
        m_pIconContainer->removeAllChildrenWithCleanup(true);
        if (pItem != nullptr && !pItem->GetGrafic().empty())
            if (sg2d::SGNode* pIcon = pItem->CreateIconSprite())
                m_pIconContainer->addChild(pIcon);
    }
    // With 2 stars, indices 0 and 1 are shown and index 2 is hidden. Zero or less hides all three,
    // and more than 3 shows all three.
    for (int i = 0; i < kStars; ++i)
        if (m_stars[i] != nullptr)
            m_stars[i]->setVisible(reward.stars > i);
    return true;
}

bool CRewardStarsSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"recompensa_lbl", Slot(m_pLabel)},
                                {"iconContainer", Slot(m_pIconContainer)},
                                {"SGSpriteBoni1Estrella1", Slot(m_stars[0])},
                                {"SGSpriteBoni1Estrella2", Slot(m_stars[1])},
                                {"SGSpriteBoni1Estrella3", Slot(m_stars[2])}});
}
