/*
 * Turns presses on five tab buttons into one selected index and announces it through OnTabChanged.
 * Layout binding fills the widget vectors by tab index, and Init then prepares the buttons,
 * backgrounds and badges. A press stores the selection, disables the pressed button, raises
 * m_bChangePending and fires the event; the next update lowers the flag again. This depends on
 * onEnter having scheduled updates.
 */
#include "classes/client/view/gui/shop/CShopLockerTabsheader.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/COffersMgr.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/cocoa/SGString.h"

#include <string>

using WidgetBinding::Slot;

namespace
{
constexpr float kTouchGrowth = 1.4f;
// Position of the tab whose offer badge sums several categories; it must match where the page puts
// its -1 category.
constexpr int kMoreTab = 4;
} // namespace

// The vectors get their full size here because binding and the setters index into them and never
// grow them.
CShopLockerTabsheader::CShopLockerTabsheader()
    : m_buttons(kTabs, nullptr), m_titles(kTabs, nullptr), m_notifiers(kTabs, nullptr), m_offerBadges(kTabs, nullptr)
{
}

CShopLockerTabsheader::~CShopLockerTabsheader()
{
    CBaseSGBLayer::Release();
}

bool CShopLockerTabsheader::Init(const CSceneLayer::TInitInfo& info)
{
    const TSCTInitInfo& header = WidgetBinding::InfoAs<TSCTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nSelected = 0;
    m_bChangePending = false;
    if (m_pBackRed != nullptr)
        m_pBackRed->setVisible(header.isShop);
    if (m_pBackBlue != nullptr)
        m_pBackBlue->setVisible(!header.isShop);
    m_tabCategories = header.tabCategories;
    // Gives one entry per tab whatever the caller passed: {10, 1} becomes {10, 1, -1, -1, -1}, and
    // entries past the fifth are dropped. ShowOfferBadge can then index it by tab.
    m_tabCategories.resize(kTabs, -1);
    for (int i = 0; i < kTabs; ++i)
    {
        CCustomButton* pButton = m_buttons[static_cast<size_t>(i)];
        if (pButton != nullptr)
        {
            CCustomButton::Setup(pButton, "", false, sgcontrol_selector(CShopLockerTabsheader::OnTabPressed), this);
            if (sg2d::extension::SGScale9Sprite* pBackground =
                    pButton->GetBackgroundSprite(CCustomButton::kStateNormal))
            {
                pBackground->setOpacity(200);
                pBackground->setColor(sg2d::sgColor3B{130, 130, 130});
            }
            const sg2d::SGSize size = pButton->getContentSize();
            // Enlarges the button's content size, so 100 by 50 becomes 140 by 70.
            pButton->setContentSize(sg2d::SGSize(size.width * kTouchGrowth, size.height * kTouchGrowth));
        }
        if (CCounterNotifier* pNotifier = m_notifiers[static_cast<size_t>(i)])
        {
            CCounterNotifier::SCNInitInfo badge;
            badge.look = CCounterNotifier::kLookColoured;
            (void)pNotifier->Init(badge);
        }
        ShowOfferBadge(i, header.isShop, header.moreCategories);
    }
    return true;
}

void CShopLockerTabsheader::ShowOfferBadge(int nIndex, bool bShop, const std::vector<int>& moreCategories)
{
    CCounterNotifierOffers* pBadge = m_offerBadges[static_cast<size_t>(nIndex)];
    if (pBadge == nullptr)
        return;
    const int nCategory = m_tabCategories[static_cast<size_t>(nIndex)];
    const COffersMgr* pOffers = ScreenKit::Offers();
    int nCount = 0;
    // The tab index is tested before the category because the more tab also carries -1, which
    // otherwise means no offers are counted. With one offer in category 5 and two in category 3
    // the more tab shows 3, while the card-pack tab at -1 stays at 0. In the locker the count is 0
    // for every tab.
    if (bShop && pOffers != nullptr && nIndex == kMoreTab)
        for (int nMore : moreCategories)
            nCount += pOffers->CountOffersInCategory(nMore);
    else if (bShop && pOffers != nullptr && nCategory != -1)
        nCount = pOffers->CountOffersInCategory(nCategory);
    CCounterNotifierOffers::ShowCount(pBadge, nCount);
}

void CShopLockerTabsheader::onEnter()
{
    CTabsController::onEnter();
    // Without scheduled updates m_bChangePending would stay set after the first press and block
    // later ones.
    scheduleUpdate();
}

void CShopLockerTabsheader::onExit()
{
    unscheduleUpdate();
    // No update follows while the header is off the stage, so a pending change is dropped here;
    // otherwise the flag would still be set on the next entry.
    m_bChangePending = false;
    CTabsController::onExit();
}

void CShopLockerTabsheader::update(float)
{
    m_bChangePending = false;
}

bool CShopLockerTabsheader::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    for (size_t i = 0; i < kTabs; ++i)
    {
        const std::string strTab = std::to_string(i);
        // Tab 0 binds btn0, lbl0, Notifier0 and notifierOferta0, and so on up to 4. The temporary
        // strings behind c_str() live until the whole condition has been evaluated, which covers
        // the Bind call but nothing later.
        if (WidgetBinding::Bind(pName, pNode,
                                {{("btn" + strTab).c_str(), Slot(m_buttons[i])},
                                 {("lbl" + strTab).c_str(), Slot(m_titles[i])},
                                 {("Notifier" + strTab).c_str(), Slot(m_notifiers[i])},
                                 {("notifierOferta" + strTab).c_str(), Slot(m_offerBadges[i])}}))
            return true;
    }
    return WidgetBinding::Bind(pName, pNode, {{"BackRed", Slot(m_pBackRed)}, {"BackBlue", Slot(m_pBackBlue)}});
}

void CShopLockerTabsheader::SetTabEnabled(int nIndex, bool bEnabled)
{
    if (nIndex >= 0 && nIndex < kTabs && m_buttons[static_cast<size_t>(nIndex)] != nullptr)
        m_buttons[static_cast<size_t>(nIndex)]->SetEnabled(bEnabled);
}

void CShopLockerTabsheader::SetTabTitle(int nIndex, const char* szTextKey)
{
    if (nIndex >= 0 && nIndex < kTabs)
        WidgetBinding::SetText(m_titles[static_cast<size_t>(nIndex)],
                               IGameLocalization::Get().Localize(szTextKey != nullptr ? szTextKey : ""));
}

void CShopLockerTabsheader::SetTabCounter(int nIndex, int nCount)
{
    if (nIndex >= 0 && nIndex < kTabs && m_notifiers[static_cast<size_t>(nIndex)] != nullptr)
        m_notifiers[static_cast<size_t>(nIndex)]->SetCount(nCount);
}

// Finds the pressed tab by comparing the sender with the bound buttons; a sender that matches none
// of them changes nothing. Presses are ignored while a change is pending, which limits changes to
// one between two updates.
void CShopLockerTabsheader::OnTabPressed(sg2d::SGObject* pSender, unsigned int)
{
    if (m_bChangePending)
        return;
    int nPressed = -1;
    for (int i = 0; i < kTabs; ++i)
        if (m_buttons[static_cast<size_t>(i)] != nullptr && m_buttons[static_cast<size_t>(i)] == pSender)
            nPressed = i;
    if (nPressed == -1)
        return;
    m_nSelected = nPressed;
    // The selected tab's button is disabled and the others enabled, so pressing the open tab again
    // does not fire another change.
    for (int i = 0; i < kTabs; ++i)
        SetTabEnabled(i, i != nPressed);
    // Set before firing, so a press handled inside a listener is ignored. m_nSelected is already
    // stored too, because listeners read it through GetSelectedTab.
    m_bChangePending = true;
    // A listener may drop the last reference to the header during Fire; this one keeps the object
    // alive until the method returns.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    OnTabChanged.Fire(this);
}
