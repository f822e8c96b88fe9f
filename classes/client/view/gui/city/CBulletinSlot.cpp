/*
 * Shows one bulletin note as a text and an icon. Init stores the read flag and type, and IconFrame
 * turns the two into the name of the frame placed in the icon holder. Release empties that holder
 * before the base is released.
 */
#include "classes/client/view/gui/city/CBulletinSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameGraphics.h"

using namespace sg2d;

// The type picks the picture and the read flag its lit or plain form: an unread note of type 17
// gets the info glow frame, a read one of type 3 the plain arrow.
const char* CBulletinSlot::IconFrame(bool bRead, int nType)
{
    if (nType == kHintType)
        return bRead ? "GrpEsp_infonotification_normal@2x.png" : "GrpEsp_infonotification_glow@2x.png";
    return bRead ? "GrpEsp_arrownotification_normal@2x.png" : "GrpEsp_arrownotification_glow@2x.png";
}

CBulletinSlot::~CBulletinSlot()
{
    CBulletinSlot::Release();
}

bool CBulletinSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bRead = slotInfo.read;
    m_nType = slotInfo.type;
    if (m_pIcon != nullptr)
    {
        // The old icon is removed first, or a row initialised again would show two on top of each
        // other.
        m_pIcon->removeAllChildrenWithCleanup(true);
        if (SGNode* pIcon = IGameGraphics::Get().CreateSprite(IconFrame(slotInfo.read, slotInfo.type)))
            m_pIcon->addChild(pIcon);
    }
    WidgetBinding::SetText(m_pText, slotInfo.text);
    return IsInitialised();
}

void CBulletinSlot::Release()
{
    if (IsInitialised() && m_pIcon != nullptr)
        m_pIcon->removeAllChildrenWithCleanup(true);
    CBaseSGBSlot::Release();
}

bool CBulletinSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode, {{"lbl_desc", Slot(m_pText)}, {"nodeIcon", Slot(m_pIcon)}});
}
