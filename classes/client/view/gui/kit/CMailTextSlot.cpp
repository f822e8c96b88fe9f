/*
 * Shows a text in one of two labels, chosen by the record's received flag, and hides the other.
 * Just the received label resizes the row.
 */
#include "classes/client/view/gui/kit/CMailTextSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using namespace sg2d;
using WidgetBinding::Slot;

CMailTextSlot::~CMailTextSlot()
{
    CMailTextSlot::Release();
}

bool CMailTextSlot::Init(const TSlotInitInfo& slotInfo)
{
    if (!CBaseSGBSlot::Init(slotInfo))
        return false;
    if (m_pReceived != nullptr)
        m_pReceived->setVisible(slotInfo.received);
    if (m_pPlain != nullptr)
        m_pPlain->setVisible(!slotInfo.received);
    if (slotInfo.received && m_pReceived != nullptr)
    {
        // Height 0 leaves the height open while the width stays fixed, so the text wraps. The
        // width must be set before the text, and the row takes its size last, once the label has
        // its final height.
        m_pReceived->SetDimensions(SGSize(m_pReceived->getContentSize().width, 0));
        m_pReceived->SetText(slotInfo.text);
        setContentSize(m_pReceived->getContentSize());
    }
    else if (!slotInfo.received && m_pPlain != nullptr)
    {
        m_pPlain->setString(slotInfo.text.c_str());
    }
    return true;
}

bool CMailTextSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelMailRecibido", Slot(m_pReceived)}, {"SGLabelMailNuevo", Slot(m_pPlain)}});
}
