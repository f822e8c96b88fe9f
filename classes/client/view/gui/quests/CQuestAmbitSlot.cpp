/*
 * Shows a group header by setting its text and making the bar of its style visible while hiding
 * the others. Init sets each bound bar's visibility again, so a header taken from the pool keeps
 * nothing of its last style. The style is remembered for GetStyle.
 */
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"

#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/GUI/SGScale9Sprite.h"

using sg2d::extension::SGScale9Sprite;
using WidgetBinding::Slot;

CQuestAmbitSlot::~CQuestAmbitSlot()
{
    // This class has no Release of its own, so the call reaches the inherited one.
    CQuestAmbitSlot::Release();
}

bool CQuestAmbitSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const QASInitInfo& slotInfo = WidgetBinding::InfoAs<QASInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_nStyle = slotInfo.style;
    WidgetBinding::SetText(m_pTitle, slotInfo.text);
    if (m_pRed != nullptr)
        m_pRed->setVisible(m_nStyle == kRed);
    if (m_pGreen != nullptr)
    {
        // Two styles share this bar: kGreenGrey is the green bar under the grey shader.
        m_pGreen->setVisible(m_nStyle == kGreen || m_nStyle == kGreenGrey);
        // A pooled header may have been grey before.
        CShaderMgr::Get().SetShader(m_pGreen, m_nStyle == kGreenGrey ? CShaderMgr::kGreyScale : CShaderMgr::kNormal,
                                    true);
    }
    if (m_pBlue != nullptr)
        m_pBlue->setVisible(m_nStyle == kBlue);
    return true;
}

bool CQuestAmbitSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"titleText_v2", Slot(m_pTitle)},
                                {"blueBar", Slot(m_pBlue)},
                                {"greenBar", Slot(m_pGreen)},
                                {"redBar", Slot(m_pRed)}});
}

SGScale9Sprite* CQuestAmbitSlot::GetBar(int nStyle) const
{
    switch (nStyle)
    {
    case kRed:
        return m_pRed;
    case kBlue:
        return m_pBlue;
    // Both kGreen and kGreenGrey land here, as they share the bar.
    default:
        return m_pGreen;
    }
}
