/*
 * Shows one category as a tile and opens its item list on a tap. Init sets the name, icon and
 * offer mark and lets RefreshCounter fill the badge; isShop decides between offers for the shop
 * and the new-item count for the locker. OnTapped opens a CShopBackList and remembers it in
 * m_pBackList until the header's back event reaches OnBack, which forgets it again. Release drops
 * the same link.
 */
#include "classes/client/view/gui/shop/CShopCategorySlot.h"

#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/shop/CShopBackList.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/COffersMgr.h"

using WidgetBinding::Slot;

CShopCategorySlot::~CShopCategorySlot()
{
    CShopCategorySlot::Release();
}

const char* CShopCategorySlot::IconOf(int nCategory)
{
    switch (nCategory)
    {
    case CItemDef::kCategoryAccelerators:
        return "grpEsp_iconCategoriaAceleradores@2x.png";
    case CItemDef::kCategoryTeamPowerups:
        return "grpEsp_iconMiscMejoraEquipo@2x.png";
    case CItemDef::kCategoryConstructionResearch:
        return "grpEsp_iconMiscConstInv@2x.png";
    case CItemDef::kCategorySportsManagement:
        return "grpEsp_iconMiscGestDepor@2x.png";
    case CItemDef::kCategoryGeneralManagement:
        return "grpEsp_iconMiscGestGenerales@2x.png";
    default:
        return "";
    }
}

bool CShopCategorySlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slot = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_nCategory = slot.category;
    m_bShop = slot.isShop;
    // A tile that is set up again must not report a list opened for its earlier category.
    m_pBackList = nullptr;
    SetHighlight(m_pPressedEffect);
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pName, texts.Localize(CItemDef::GetShopCategoryText(m_nCategory)));
    const COffersMgr* pOffers = ScreenKit::Offers();
    // The manager's offers are counted only for shop tiles; a missing manager counts as no offers.
    const bool bOffers = m_bShop && pOffers != nullptr && pOffers->CountOffersInCategory(m_nCategory) > 0;
    if (m_pOffers != nullptr)
        m_pOffers->setVisible(bOffers);
    if (bOffers)
        WidgetBinding::SetText(m_pOfferCaption, texts.Localize("##IDS_OFFER_TEXT##"));
    // The icon is created in code and not bound by the layout, so the previous one has to be
    // removed or a second Init would stack two.
    if (m_pIcon != nullptr)
        m_pIcon->removeFromParentAndCleanup(true);
    m_pIcon = nullptr;
    const char* szIcon = IconOf(m_nCategory);
    if (m_pImageContainer != nullptr && szIcon[0] != '\0')
        if ((m_pIcon = IGameGraphics::Get().CreateSprite(szIcon)) != nullptr)
            m_pImageContainer->addChild(m_pIcon);
    if (m_pNotifier != nullptr)
    {
        CCounterNotifier::SCNInitInfo badge;
        badge.look = CCounterNotifier::kLookColoured;
        (void)m_pNotifier->Init(badge);
    }
    RefreshCounter();
    return true;
}

void CShopCategorySlot::Release()
{
    // Stands before the guard so that the header cannot call back into a tile that failed Init or
    // was already released.
    m_backListener.Disconnect();
    if (!IsInitialised())
        return;
    m_pBackList = nullptr;
    CBaseSGBSlot::Release();
}

bool CShopCategorySlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"name_v2", Slot(m_pName)},
                                {"notifier", Slot(m_pNotifier)},
                                {"pressedEffect", Slot(m_pPressedEffect)},
                                {"imageContainer", Slot(m_pImageContainer)},
                                {"nodeOfertas", Slot(m_pOffers)},
                                {"ofertaLbl", Slot(m_pOfferCaption)}});
}

void CShopCategorySlot::RefreshCounter()
{
    // In the shop the badge is left untouched, since the count is of locker items.
    if (m_bShop || m_pNotifier == nullptr)
        return;
    const CGamePlayer* pPlayer = ScreenKit::Player();
    m_pNotifier->SetCount(pPlayer != nullptr ? pPlayer->GetLockerCategoryCount(m_nCategory) : 0);
}

void CShopCategorySlot::OnTapped()
{
    CItemList::TSILInitInfo list;
    list.category = m_nCategory;
    list.isShop = m_bShop;
    CShopBackList* pBackList = Screens::Open<CShopBackList>(list);
    if (pBackList == nullptr)
        return;
    m_pBackList = pBackList;
    // The back header closes the list by itself, so this event is the tile's cue to drop its
    // pointer.
    if (pBackList->GetHeader() != nullptr)
        m_backListener.Connect(pBackList->GetHeader()->OnBack, this, &CShopCategorySlot::OnBack);
    if (m_bShop)
        return;
    // Opening the locker's list counts as having seen its items: the player's stored count is
    // reset first, then the badge, which need not wait for a RefreshCounter.
    if (CGamePlayer* pPlayer = ScreenKit::Player())
        pPlayer->ResetLockerCategoryCount(m_nCategory);
    if (m_pNotifier != nullptr)
        m_pNotifier->SetCount(0);
}

void CShopCategorySlot::OnBack(CHeaderCompBack*)
{
    m_backListener.Disconnect();
    m_pBackList = nullptr;
}
