/*
 * Shows one trophy frame and, when it is editable, opens the trophy room on a tap. Init wipes what
 * the frame showed before and passes the new trophy to SetTrophy, which places it with its
 * reflection or leaves the empty frame visible.
 */
#include "classes/client/view/gui/profile/CProfileTrophy.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CAchievementDef.h"

CProfileTrophy::~CProfileTrophy()
{
    CProfileTrophy::Release();
}

bool CProfileTrophy::Init(const CSceneLayer::TInitInfo& info)
{
    const TPTInitInfo& trophy = WidgetBinding::InfoAs<TPTInitInfo>(info);
    // The incoming info is const, so a copy carries the changed touch flag: a read-only frame
    // takes no touches.
    TPTInitInfo layer = trophy;
    layer.touchEnabled = !trophy.readOnly;
    if (!CBaseSGBLayer::Init(layer))
        return false;
    // SetTrophy ignores null and the trophy already shown, so the old one must be forgotten and
    // its nodes removed here. Otherwise a reused frame would keep it.
    m_pTrophy = nullptr;
    m_nSlotIndex = trophy.slotIndex;
    if (m_pHolder != nullptr)
        m_pHolder->removeAllChildrenWithCleanup(true);
    if (m_pReflection != nullptr)
        m_pReflection->removeAllChildrenWithCleanup(true);
    SetTrophy(trophy.trophy);
    return true;
}

void CProfileTrophy::Release()
{
    m_pTrophy = nullptr;
    CBaseSGBLayer::Release();
}

bool CProfileTrophy::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGNTrofeo01", Slot(m_pHolder)},
                                {"SGNTrofeoReflejo01", Slot(m_pReflection)},
                                {"notrofeo", Slot(m_pEmpty)},
                                {"selecciona", Slot(m_pPick)}});
}

bool CProfileTrophy::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    return IsInitialised() && isVisible(true) && IsTouchInside(pTouch);
}

void CProfileTrophy::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // The touch must also end inside the frame; sliding off before lifting the finger opens
    // nothing.
    if (IsInitialised() && IsTouchInside(pTouch))
        ProfileScreens::ShowTrophyRoom(m_nSlotIndex);
}

void CProfileTrophy::SetTrophy(const CAchievementDef* pTrophy)
{
    if (pTrophy != nullptr && pTrophy != m_pTrophy)
    {
        m_pTrophy = pTrophy;
        ProfileScreens::PlaceTrophy(m_pHolder, m_pReflection, pTrophy->GetGph(), kReflectionOpacity, true);
    }
    // Tests the stored trophy, not the argument, so a null call on a filled frame does not bring
    // the empty frame back.
    if (m_pEmpty != nullptr)
        m_pEmpty->setVisible(m_pTrophy == nullptr);
    WidgetBinding::SetText(m_pPick, IGameLocalization::Get().Localize("##IDS_TROPHY_PICK##"));
}
