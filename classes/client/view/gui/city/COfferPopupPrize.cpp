/*
 * Fills a small badge with a caption and a signed gem amount, and can be initialised repeatedly as
 * the offer changes.
 */
#include "classes/client/view/gui/city/COfferPopupPrize.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

#include <string>

COfferPopupPrize::~COfferPopupPrize()
{
    CBaseSGBLayer::Release();
}

bool COfferPopupPrize::Init(const CSceneLayer::TInitInfo& info)
{
    const TOPPInitInfo& prize = WidgetBinding::InfoAs<TOPPInitInfo>(info);
    // Whatever an earlier Init set up is given back first, so the same badge can be filled again
    // with a new amount.
    Release();
    if (!CBaseSGBLayer::Init(info))
        return false;
    WidgetBinding::SetText(m_pCaption, IGameLocalization::Get().Localize("##IDS_FREE_TEXT##"));
    // The plus sign is part of the text: an amount of 40 shows as "+40".
    WidgetBinding::SetText(m_pAmount, "+" + std::to_string(prize.amount));
    return true;
}

bool COfferPopupPrize::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode, {{"ofertaNum", WidgetBinding::Slot(m_pAmount)}, {"ofertaLbl", WidgetBinding::Slot(m_pCaption)}});
}
