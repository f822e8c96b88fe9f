/*
 * Shows a prize's text and the progress towards it, both as numbers and as a bar. The layout names
 * are bound to three members, and Init then fills those that are not null from the caller's
 * TTInitInfo.
 */
#include "classes/client/view/gui/cards/CAlbumPrizeTooltip.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGScale9Sprite.h"

using WidgetBinding::Slot;

CAlbumPrizeTooltip* CAlbumPrizeTooltip::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CAlbumPrizeTooltip>(pDirector, pParent);
}

CAlbumPrizeTooltip::~CAlbumPrizeTooltip()
{
    CAlbumPrizeTooltip::Release();
}

bool CAlbumPrizeTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    const TTInitInfo& tipInfo = WidgetBinding::InfoAs<TTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    const sg2d::sgColor3B black{0, 0, 0};
    if (m_pText != nullptr)
    {
        m_pText->SetText(tipInfo.text);
        m_pText->SetShadowColor(black);
    }
    if (m_pBarText != nullptr)
    {
        m_pBarText->SetText(GameUtils::FormatNumber(tipInfo.progress, 0) + "/" +
                            GameUtils::FormatNumber(tipInfo.quantity, 0));
        m_pBarText->SetShadowColor(black);
    }
    if (m_pBar != nullptr)
    {
        // The resize below shrinks the bar itself, so its full width is kept from the first Init.
        // A later Init would otherwise scale a bar that is already shortened.
        if (m_fBarWidth < 0.0f)
            m_fBarWidth = m_pBar->getContentSize().width;
        // No quantity has no share to show: the bar stays empty.
        const float fShare =
            tipInfo.quantity > 0 ? static_cast<float>(tipInfo.progress) / static_cast<float>(tipInfo.quantity) : 0.0f;
        // With a full width of 200 and progress 3 of 4, the share is 0.75 and the bar becomes 150
        // wide. The height stays as it was.
        m_pBar->setContentSize(sg2d::SGSize(fShare * m_fBarWidth, m_pBar->getContentSize().height));
        m_pBar->setVisible(tipInfo.progress > 0 && tipInfo.quantity > 0);
    }
    return true;
}

CSceneLayer::TLayerInfo CAlbumPrizeTooltip::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindScreen);
}

bool CAlbumPrizeTooltip::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"text", Slot(m_pText)}, {"textBarra", Slot(m_pBarText)}, {"barra", Slot(m_pBar)}});
}
