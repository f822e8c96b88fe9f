/*
 * Fills one row of a mail with its gifts: a title, then an icon and a name for each shop pack the
 * mail grants. The layout loader hands the widgets to onAssignSGBMemberVariable, and Init then
 * writes into them from the gift ids in its init info. Positions are fixed, so ids {7, 0, 9} fill
 * the first and third places and leave the second blank.
 */
#include "classes/client/view/gui/mail/CMailGiftSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/RecordLookup.h"

using namespace sg2d;
using WidgetBinding::Slot;

CMailGiftSlot::~CMailGiftSlot()
{
    // Named with its class because a destructor's call is not dispatched to a derived class.
    CMailGiftSlot::Release();
}

bool CMailGiftSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, MailScreens::Localize("##IDS_COMP_DES_REWARD##"));
    for (size_t i = 0; i < static_cast<size_t>(kGifts); ++i)
    {
        // A pooled row may still hold the icon of another mail's gift.
        if (m_icons[i] != nullptr)
            m_icons[i]->removeAllChildrenWithCleanup(true);
        WidgetBinding::SetText(m_names[i], std::string());
        // The place was blanked above, so an id of 0 or an unknown pack leaves it empty and Init
        // still succeeds.
        const int32_t nID = slotInfo.giftIDs[i];
        if (nID == 0)
            continue;
        const CShopPackDef* pPack = RecordLookup::FindDef<CShopPackDef>(nID);
        if (pPack == nullptr)
        {
            g_pLogFunc("WARN", "CMailGiftSlot::Init(): no shop pack %d", nID);
            continue;
        }
        // The sprite is made only when there is a holder to take it as a child.
        if (SGNode* pIcon = m_icons[i] != nullptr ? pPack->CreateIconSprite() : nullptr)
            m_icons[i]->addChild(pIcon);
        WidgetBinding::SetText(m_names[i], MailScreens::Localize(pPack->GetName().c_str()));
    }
    return true;
}

bool CMailGiftSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // Layout names count from 1 and the arrays from 0: "icon03" goes to m_icons[2].
    return WidgetBinding::Bind(pName, pNode,
                               {{"recompensaLbl", Slot(m_pTitle)},
                                {"icon01", Slot(m_icons[0])},
                                {"icon02", Slot(m_icons[1])},
                                {"icon03", Slot(m_icons[2])},
                                {"regalo01Lbl", Slot(m_names[0])},
                                {"regalo02Lbl", Slot(m_names[1])},
                                {"regalo03Lbl", Slot(m_names[2])}});
}
