/*
 * Builds the two-tab briefcase screen and keeps the key counts on its tabs current. Init sets up
 * the header first, hands it to the tab container, adds a CPremiumBoxMain page per kind, and then
 * listens for gained and lost resources. A change in either key goes through OnKeysChanged to the
 * header counter. Release undoes this in turn, while OnPopBegin handles the account offer on
 * closing.
 */
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"

#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CPremiumBoxMain.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGamePlayerData.h"

class CAccountManagePopup;

using WidgetBinding::Slot;

namespace
{
constexpr int kNormalKey = 127;
constexpr int kPremiumKey = 128;

// Without player data the count is 0, so the tabs can still be built.
int KeysHeld(int nKey)
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    return pPlayer != nullptr ? pPlayer->GetItemCountById(nKey) : 0;
}
} // namespace

CPremiumBoxLayer::~CPremiumBoxLayer()
{
    // Named with its class because virtual calls in a destructor go no further down than this
    // class. After an earlier Release the initialised check makes this a short call.
    CPremiumBoxLayer::Release();
}

bool CPremiumBoxLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const SPBInitInfo& screen = WidgetBinding::InfoAs<SPBInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
    {
        CHeaderCompTabs::THTInitInfo header;
        header.counterLook = 1;
        (void)m_pHeader->Init(header);
    }
    if (m_pTabs != nullptr)
    {
        CTabsContainer::TTCInfo tabs;
        // The container gets the header before any tab is added, as the tab titles and counters
        // belong to it.
        tabs.header = m_pHeader;
        (void)m_pTabs->Init(tabs);
        const char* const kTitles[2] = {"##IDS_BONUS_GAME_TAB1##", "##IDS_BONUS_GAME_TAB2##"};
        for (uint8_t uTab = 0; uTab < 2; ++uTab)
        {
            CPremiumBoxMain::SPBMInitInfo page;
            page.tab = uTab;
            page.fromDailyBonus = screen.fromDailyBonus ? 1 : 0;
            CPremiumBoxMain* pPage = ScreenKit::Make<CPremiumBoxMain>(page);
            (void)m_pTabs->AddTab({pPage, kTitles[uTab], KeysHeld(uTab == 0 ? kNormalKey : kPremiumKey)});
        }
        m_pTabs->SelectTab(0);
    }
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    // Gains and losses share one handler because it recounts the keys instead of applying a
    // difference.
    m_gainedListener.Connect(events.OnResourceGained, this, &CPremiumBoxLayer::OnKeysChanged);
    m_lostListener.Connect(events.OnResourceLost, this, &CPremiumBoxLayer::OnKeysChanged);
    m_bOfferAccount = screen.offerAccount;
    if (CTerms* pTerms = CTerms::GetInstance())
        pTerms->ShowOffers(true);
    return true;
}

void CPremiumBoxLayer::Release()
{
    // Disconnected ahead of the initialised check, so no key event can reach a layer on its way
    // out, even one whose Init failed.
    m_gainedListener.Disconnect();
    m_lostListener.Disconnect();
    if (!IsInitialised())
        return;
    // Pairs with the ShowOffers(true) at the end of Init; the check above keeps a second Release
    // from switching the offers off again.
    if (CTerms* pTerms = CTerms::GetInstance())
        pTerms->ShowOffers(false);
    m_bOfferAccount = false;
    if (m_pTabs != nullptr)
        m_pTabs->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    CBaseSGBLayer::Release();
}

void CPremiumBoxLayer::OnPopBegin()
{
    // Closed by the player (a scene torn down offers nothing): the guest of the daily bonus is offered an account.
    if (!m_bOfferAccount)
        return;
    // Cleared before the popup opens, so a repeated call makes no second offer.
    m_bOfferAccount = false;
    TAccountManageArgs info;
    info.slideIn = false;
    (void)Screens::Open<CAccountManagePopup>(info);
}

bool CPremiumBoxLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"cabeceraTabs", Slot(m_pHeader)}, {"tabsContainer", Slot(m_pTabs)}});
}

THeaderConfig CPremiumBoxLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = IGameLocalization::Get().Localize("##IDS_BONUS_GAME_HEADER##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

void CPremiumBoxLayer::OnKeysChanged(const CPlayerDataEvents::SResourceEvent& event)
{
    // The two key ids are consecutive, which turns the id into a tab index: 127 - 127 = 0 for
    // normal, 128 - 127 = 1 for premium. Changing either id breaks this.
    if ((event.nItemId == kNormalKey || event.nItemId == kPremiumKey) && m_pHeader != nullptr)
        m_pHeader->SetTabCounter(event.nItemId - kNormalKey, KeysHeld(event.nItemId));
}
