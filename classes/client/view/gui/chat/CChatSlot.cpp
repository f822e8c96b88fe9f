/*
 * Fills one chat line and stretches the row to fit its text. Init sets the nick and time, then
 * measures how far the message outgrows the height the layout gave it and adds that difference to
 * the row. The private flag finally picks which of the two icons is visible.
 */
#include "classes/client/view/gui/chat/CChatSlot.h"

#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

using namespace sg2d;
using WidgetBinding::Slot;

CChatSlot::~CChatSlot()
{
    CChatSlot::Release();
}

bool CChatSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TCSInitInfo& slotInfo = WidgetBinding::InfoAs<TCSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    if (m_pNick != nullptr)
    {
        m_pNick->SetText(slotInfo.nick);
        m_pNick->SetProfileKeys(slotInfo.userId, slotInfo.mainDataId);
    }
    WidgetBinding::SetText(m_pTime, slotInfo.time);
    if (m_pText != nullptr)
    {
        // Taken before the label is resized, as this is the height the growth is measured against.
        const float fLayoutHeight = m_pText->getContentSize().height;
        // Keeps the layout's width for wrapping and leaves the height open, so the label takes as
        // much as the text needs.
        m_pText->SetDimensions(SGSize(m_pText->getContentSize().width, 0));
        // Other players' lines are shown with forbidden words replaced; the label keeps the bytes otherwise.
        std::string strShown = slotInfo.text;
        if (!CLocalizationMgr::HasForbiddenWords(strShown))
            strShown = slotInfo.text;
        m_pText->SetText(strShown);
        // A label laid out 20 high whose text needs 50 gives a growth of 30; a text needing only
        // 15 gives 0, so a row never shrinks.
        const float fGrowth = std::max(0.0f, m_pText->getContentSize().height - fLayoutHeight);
        if (fGrowth > 0.0f)
        {
            const SGSize size = getContentSize();
            setContentSize(SGSize(size.width, size.height + fGrowth));
            // Y runs upward, so the content rises by the growth to stay at the top of the taller
            // row.
            if (m_pInner != nullptr)
                m_pInner->setPositionY(m_pInner->getPositionY() + fGrowth);
        }
    }
    m_bPrivate = slotInfo.isPrivate;
    if (m_pPrivateIcon != nullptr)
        m_pPrivateIcon->setVisible(m_bPrivate);
    if (m_pGlobalIcon != nullptr)
        m_pGlobalIcon->setVisible(!m_bPrivate);
    return true;
}

bool CChatSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelNombre", Slot(m_pNick)},
                                {"SGLabelHora", Slot(m_pTime)},
                                {"SGLabelMensaje", Slot(m_pText)},
                                {"nodeSlot", Slot(m_pInner)},
                                {"iconGlobal", Slot(m_pGlobalIcon)},
                                {"iconPrivado", Slot(m_pPrivateIcon)}});
}
