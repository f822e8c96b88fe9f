/*
 * Fills one row of the private chat list from its init info and decides what a tap on it does.
 * Init puts the row in its opening state, in which OnTapped passes the stored index to the owner.
 * EnterEditMode switches the row to ticking, after which OnTapped flips the tick and has the owner
 * update its delete button.
 */
#include "classes/client/view/gui/chat/CChatPrivateSlot.h"

#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CSharedProfileData.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;
using WidgetBinding::Slot;

CChatPrivateSlot::~CChatPrivateSlot()
{
    CChatPrivateSlot::Release();
}

bool CChatPrivateSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TCSInitInfo& slotInfo = WidgetBinding::InfoAs<TCSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    if (m_pCheckbox != nullptr)
        m_pCheckbox->setVisible(false);
    WidgetBinding::SetText(m_pNick, slotInfo.profile != nullptr ? slotInfo.profile->GetNick() : std::string());
    WidgetBinding::SetText(m_pText, slotInfo.lastText);
    WidgetBinding::SetText(m_pDate, slotInfo.date);
    m_pOwner = slotInfo.owner;
    m_iIndex = slotInfo.index;
    m_pProfile = slotInfo.profile;
    // A reused row may come back ticked or in edit mode, so both flags start afresh here.
    m_bOpensOnTap = true;
    m_bTicked = false;
    if (m_pTick != nullptr)
        m_pTick->setVisible(false);
    if (m_pCrestHolder != nullptr)
    {
        // A pooled row may still hold the crest of the conversation it showed before.
        m_pCrestHolder->removeAllChildrenWithCleanup(true);
        // With no profile, or no crest node made from it, the holder stays empty and the row still
        // counts as initialised.
        SGNode* pCrest =
            m_pProfile != nullptr ? CProfileMgr::CreateProfileNode(m_pProfile->GetTeamProfile().shieldLayers) : nullptr;
        if (pCrest != nullptr)
            m_pCrestHolder->addChild(pCrest);
    }
    return true;
}

bool CChatPrivateSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodeCheckbox", Slot(m_pCheckbox)},
                                {"spriteCheckbox", Slot(m_pTick)},
                                {"iconShield", Slot(m_pCrestHolder)},
                                {"nickLbl", Slot(m_pNick)},
                                {"mensajeLbl", Slot(m_pText)},
                                {"fechaLbl", Slot(m_pDate)}});
}

void CChatPrivateSlot::OnTapped()
{
    if (m_bOpensOnTap)
    {
        if (m_pOwner != nullptr)
            m_pOwner->OpenPrivateChat(m_iIndex);
        return;
    }
    // The flag flips before the owner is called, so that IsTicked already gives the new state.
    m_bTicked = !m_bTicked;
    if (m_pTick != nullptr)
        m_pTick->setVisible(m_bTicked);
    if (m_pOwner != nullptr)
        m_pOwner->UpdateDeleteButton();
}

void CChatPrivateSlot::EnterEditMode()
{
    // Guards against a second shift: a row at x 10 moves to 40, and a repeated call would take it
    // on to 70.
    if (!m_bOpensOnTap)
        return;
    setPositionX(getPositionX() + kEditShift);
    if (m_pCheckbox != nullptr)
        m_pCheckbox->setVisible(true);
    m_bOpensOnTap = false;
}
