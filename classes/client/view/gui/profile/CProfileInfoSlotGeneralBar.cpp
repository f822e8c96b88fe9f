#include "classes/client/view/gui/profile/CProfileInfoSlotGeneralBar.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CProfileInfoSlotGeneralBar::~CProfileInfoSlotGeneralBar()
{
    CProfileInfoSlotGeneralBar::Release();
}

bool CProfileInfoSlotGeneralBar::Init(const CSceneLayer::TInitInfo& info)
{
    const TProfileInfo& bar = WidgetBinding::InfoAs<TProfileInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    std::string strText = "-";
    if (bar.full)
        strText = ProfileScreens::Localize("##IDS_FULL_XP##");
    else if (bar.value > 0 || bar.max > 0)
        strText = GameUtils::FormatNumber(bar.value, 0) + "/" + GameUtils::FormatNumber(bar.max, 0);
    WidgetBinding::SetText(m_pLabel, strText);
    if (m_pFill == nullptr)
        return true;
    // The laid-out width stands for a full bar.
    if (m_fFullWidth < 0.0f)
        m_fFullWidth = m_pFill->getContentSize().width;
    // A span of 0 (the top level reached at its very start) has nothing to fill toward: a full bar with no fill,
    // instead of dividing by zero into a node size.
    const bool bNoSpan = bar.max <= 0;
    const float fRatio = bNoSpan ? 1.0f : static_cast<float>(bar.value) / static_cast<float>(bar.max);
    const float fClamped = fRatio < 0.0f ? 0.0f : (fRatio > 1.0f ? 1.0f : fRatio);
    if (m_pEnd != nullptr)
        m_pEnd->setVisible(fClamped >= 1.0f);
    m_pFill->setContentSize(sg2d::SGSize(fClamped * m_fFullWidth, m_pFill->getContentSize().height));
    // A fill of no width (no experience yet this level) is left out: a nine-slice smaller than its corners draws them
    // overlapped and mirrored, a stub with a mark in it beside the bar's start cap.
    m_pFill->setVisible(fClamped > 0.0f && (!bNoSpan || bar.value > 0));
    return true;
}

bool CProfileInfoSlotGeneralBar::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"trozoInicial", Slot(m_pStart)},
                                {"trozoFinal", Slot(m_pEnd)},
                                {"barGreen", Slot(m_pFill)},
                                {"info_lbl", Slot(m_pLabel)}});
}
