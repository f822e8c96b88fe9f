/*
 * Runs a paged album of cards and prizes. Init creates the card views, sorts the card definitions
 * into categories and shows page 0; card pages and prize pages share one running page number.
 * m_nState decides what a touch does: turn a page, open a card, show a prize tooltip or close a
 * popup. A card opens and closes by playing one timeline forward and then backward, and its events
 * move the card between its place and the popup. Buying a card swaps in the timeline of an owned
 * card, so that it closes like one.
 */
#include "classes/client/view/gui/cards/CCardAlbum.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CAlbumPrizeTooltip.h"
#include "classes/client/view/gui/cards/CCardAlbumPrizeSlot.h"
#include "classes/client/view/gui/cards/CCardAlbumTab.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdBuyCard.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGScaleTo.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cmath>
#include <string>

class CPremiumShopPopUp;

using WidgetBinding::Slot;

namespace
{
// OnTimelineEntry looks for this tag; the other timeline entries carry -1.
constexpr int kMidpointTag = 1;
constexpr float kLift = 140.0f;
// Length of each of the two legs of the owned-card timeline and also the start of the second, so
// the midpoint lies at 0.5 and the whole run takes 1.0.
constexpr float kHalf = 0.5f;
constexpr float kShadeTime = 0.3f;
constexpr uint8_t kShade = 120;
constexpr float kBarTime = 0.4f;
constexpr float kShineTime = 1.5f;
constexpr float kNewCardsCloseTime = 1.0f;

// The position in this array is the tab index. For tabs other than kPrizeTab, OnTabSelected uses
// that index as the card category, so the order must match the categories.
const char* const kTabNames[CCardAlbum::kTabCount] = {"SGBFileTabBasica", "SGBFileTabBronce",   "SGBFileTabPlata",
                                                      "SGBFileTabOro",    "SGBFileTabDiamante", "SGBFileTabPremios"};

// The 1-based number a member name ends in after the prefix ("cardSlot07" → 7), 0 for another name.
int NumberAfter(const std::string& strName, const char* szPrefix)
{
    const std::string strPrefix(szPrefix);
    // Exactly two characters must follow the prefix, so "cardSlot7" gives 0. The length test also
    // keeps the two index reads below within the string.
    if (strName.size() != strPrefix.size() + 2 || strName.compare(0, strPrefix.size(), strPrefix) != 0)
        return 0;
    const char cTens = strName[strPrefix.size()];
    const char cOnes = strName[strPrefix.size() + 1];
    if (cTens < '0' || cTens > '9' || cOnes < '0' || cOnes > '9')
        return 0;
    // For "07" this is 0 * 10 + 7 = 7. "00" gives 0 as well, which the callers turn down with n >=
    // 1.
    return (cTens - '0') * 10 + (cOnes - '0');
}

sg2d::SGFiniteTimeAction* Started(sg2d::SGFiniteTimeAction* pAction, sg2d::SGNode* pTarget)
{
    // The action is bound to its target when the entry is built, not when the timeline plays, so
    // the target has to be in its starting pose before this call.
    pAction->startWithTarget(pTarget);
    return pAction;
}

sg2d::SGFiniteTimeAction* SineMove(float fTime, const sg2d::SGPoint& to)
{
    return sg2d::SGEaseSineInOut::create(sg2d::SGMoveTo::create(fTime, to));
}

CCityScene* City()
{
    return CCityScene::GetCurrent();
}

// Places the card so that its centre sits on its parent's origin.
void Centre(sg2d::SGNode* pCard)
{
    // A card of 200 by 300 is placed at (-100, -150).
    const sg2d::SGSize size = pCard->getContentSize();
    pCard->setPosition(sg2d::SGPoint(-size.width / 2, -size.height / 2));
}
} // namespace

CCardAlbum* CCardAlbum::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardAlbum>(pDirector, pParent);
}

CCardAlbum::~CCardAlbum()
{
    // Release leaves at once when the layer is not initialised, so destroying such a layer skips
    // the teardown.
    CCardAlbum::Release();
}

bool CCardAlbum::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // Release leaves some of these members as they were, such as m_nSelected, m_nTab and the page
    // numbers, so a second Init on the same object depends on this reset.
    m_nCardPage = 0;
    m_nTab = 0;
    m_nSelected = -1;
    m_nPrizePage = 0;
    m_nPrizePageCount = 0;
    m_pTooltip = nullptr;
    m_nTooltipSlot = -1;
    m_pEffect = nullptr;
    m_nState = kBrowsing;
    m_bClosingNewCards = false;
    // State 1 means raised. The bar's present height is taken as the raised height, and
    // MoveButtonBar(0, false) below then sees a change of state, drops the bar without animation
    // and records state 0.
    m_nButtonBarState = 1;
    if (m_pButtonBar != nullptr)
    {
        m_fButtonBarY = m_pButtonBar->getPositionY();
        m_pButtonBar->setVisible(true);
    }
    MoveButtonBar(0, false);
    IGameLocalization& texts = IGameLocalization::Get();
    if (m_pPopupLabel != nullptr)
        m_pPopupLabel->setString(texts.Localize("##IDS_NEW_CARDS_ALBUM##").c_str());
    WidgetBinding::SetText(m_pPageCaption, texts.Localize("##IDS_ALBUM_PAGE_LABEL##"));
    WidgetBinding::SetText(m_pBuyCaption, texts.Localize("##IDS_BT_BUY##"));
    // A starting value: BuildBuyPanelTimeline writes the real price once a missing card with a
    // definition is opened.
    WidgetBinding::SetText(m_pPrice, "100");
    // Saved before a timeline moves the carrier. Both timelines use this position as the pose of
    // an opened card.
    if (m_pCarrier != nullptr)
        m_carrierHome = m_pCarrier->getPosition();
    GameUtils::SetVisible(m_pPopupNode, false);
    GameUtils::SetVisible(m_pPremiumNode, false);
    GameUtils::SetVisible(m_pPopupLabel, false);
    GameUtils::SetVisible(m_pCardFlow, false);
    if (m_pShadow != nullptr)
        m_pShadow->setOpacity(0);
    CCustomButton::Setup(m_pPrev, "", false, sgcontrol_selector(CCardAlbum::OnPrevPressed), this);
    CCustomButton::Setup(m_pNext, "", false, sgcontrol_selector(CCardAlbum::OnNextPressed), this);
    CCustomButton::Setup(m_pBuy, "", false, sgcontrol_selector(CCardAlbum::OnBuyPressed), this);
    // This button is a CNormalButton, so its settings travel inside the wrapper's init info
    // instead of through CCustomButton::Setup.
    if (m_pRename != nullptr)
    {
        CNormalButton::SBTInitInfo rename;
        rename.button = CCustomButton::TCustomButtonInitInfo(
            texts.Localize("##IDS_BT_RENAME##"), false, sgcontrol_selector(CCardAlbum::OnRenamePressed), this, nullptr);
        (void)m_pRename->Init(rename);
    }
    CCustomButton::Setup(m_pSell, "##IDS_BT_SELL##", true, sgcontrol_selector(CCardAlbum::OnSellPressed), this);
    CCustomButton::Setup(m_pFusion, "", false, sgcontrol_selector(CCardAlbum::OnFusionPressed), this);
    // The card views, the tabs and the prize page count have to be ready before SetCardDefs, which
    // fills the views, raises a tab and writes the page total.
    CreateSlotCards();
    InitTabs();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const int nPrizes = pContent != nullptr ? static_cast<int>(pContent->GetAlbumPrizeDefs().size()) : 0;
    // Rounds up: a remainder adds one page, an exact multiple does not, and no prizes give 0
    // pages.
    m_nPrizePageCount = nPrizes / kPrizesPerPage + (nPrizes % kPrizesPerPage != 0 ? 1 : 0);
    SetCardDefs(ContentCardDefs());
    // SetCardDefs has just read the player's cards. From here on OnCardAdded raises the flag
    // again.
    m_bDirty = false;
    m_cardAdded.Connect(CPlayerDataEvents::Get().OnCardAdded, this, &CCardAlbum::OnCardAdded);
    return true;
}

void CCardAlbum::Release()
{
    if (!IsInitialised())
        return;
    // The sources of callbacks are cut first, because their handlers touch the cards, the popup
    // and the state that are taken apart below.
    m_timelineFinished.Disconnect();
    m_timelineEntry.Disconnect();
    m_buy.Cancel();
    m_sale.Cancel();
    unschedule(SG_SCHEDULE_SELECTOR(CCardAlbum::OnNewCardsPopupClosed));
    // The flag tells whether this album holds a block on the city's input. Leaving it in place
    // would keep the city unresponsive after the album is gone.
    if (m_bInputBlocked && City() != nullptr)
        City()->UnblockInput();
    m_bInputBlocked = false;
    // A purchase under way has disabled the header buttons and its callback was cancelled above,
    // so they are enabled here. The test must come before m_nState is reset below.
    if (m_nState == kBuying)
        SetHeaderButtonsEnabled(true);
    // The effect may still carry one of the cards. It has to give that card back before the loop
    // below returns the cards to the pool.
    RemovePurchaseEffect();
    for (TPlace& place : m_places)
        if (place.pCard != nullptr)
        {
            CCardFlowCard* pCard = place.pCard;
            // Cleared before the card is handed back, so the place does not keep a pointer to a
            // pooled card.
            place.pCard = nullptr;
            ReturnToPool(pCard);
        }
    for (CCardAlbumTab* pTab : m_tabs)
        if (pTab != nullptr)
            pTab->Release();
    for (CCardAlbumPrizeSlot* pSlot : m_prizeSlots)
        if (pSlot != nullptr)
            pSlot->Release();
    if (m_pTooltip != nullptr)
    {
        CAlbumPrizeTooltip* pTooltip = m_pTooltip;
        m_pTooltip = nullptr;
        ReturnToPool(pTooltip);
    }
    if (m_pCardFlow != nullptr)
        m_pCardFlow->Release();
    m_timeline.Stop();
    m_nState = kBrowsing;
    CBaseSGBLayer::Release();
}

bool CCardAlbum::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    const std::string strName = pName != nullptr ? pName->getCString() : "";
    // The number in the name is 1-based and the array 0-based, so "cardSlot07" fills m_places[6].
    // A number outside the range falls through to the tests below instead of indexing the array.
    if (const int n = NumberAfter(strName, "cardSlot"); n >= 1 && n <= kCardsPerPage)
        return Slot(m_places[static_cast<size_t>(n - 1)].pContainer)(pNode);
    if (const int n = NumberAfter(strName, "SGNodeCard"); n >= 1 && n <= kCardsPerPage)
        return Slot(m_places[static_cast<size_t>(n - 1)].pCardNode)(pNode);
    if (const int n = NumberAfter(strName, "SGBPremio"); n >= 1 && n <= kPrizesPerPage)
        return Slot(m_prizeSlots[static_cast<size_t>(n - 1)])(pNode);
    for (int i = 0; i < kTabCount; ++i)
        if (strName == kTabNames[i])
            return Slot(m_tabs[static_cast<size_t>(i)])(pNode);
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabeCardNum", Slot(m_pCardNum)},   {"SGLabePagNum", Slot(m_pPageNum)},
                                {"SGLabePag", Slot(m_pPageCaption)},   {"SGButtonPrev", Slot(m_pPrev)},
                                {"SGButtonNext", Slot(m_pNext)},       {"prevPageIcon", Slot(m_pPrevIcon)},
                                {"nextPageIcon", Slot(m_pNextIcon)},   {"popupNode", Slot(m_pPopupNode)},
                                {"popupLabel", Slot(m_pPopupLabel)},   {"cardFlow", Slot(m_pCardFlow)},
                                {"albumNode", Slot(m_pAlbumNode)},     {"premiumNode", Slot(m_pPremiumNode)},
                                {"premiumBtn", Slot(m_pBuy)},          {"premiumLbl", Slot(m_pBuyCaption)},
                                {"priceLbl", Slot(m_pPrice)},          {"pullUpNode", Slot(m_pCarrier)},
                                {"shadowLayer", Slot(m_pShadow)},      {"botonera", Slot(m_pButtonBar)},
                                {"cambiarNombreBtn", Slot(m_pRename)}, {"venderBtn", Slot(m_pSell)},
                                {"fusionCartasBtn", Slot(m_pFusion)},  {"nodeCartas", Slot(m_pCardsNode)},
                                {"nodePremios", Slot(m_pPrizesNode)}});
}

THeaderConfig CCardAlbum::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = false;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = IGameLocalization::Get().Localize("##IDS_GEN_ALBUM##");
    config.title = "";
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

// --- Building the album --------------------------------------------------------------------------------------

void CCardAlbum::CreateSlotCards()
{
    const CGamePlayerData* pPlayerData = ScreenKit::PlayerData();
    for (TPlace& place : m_places)
    {
        // A place that already has a view keeps it, and one without a node gets none. That is why
        // the rest of the class tests pCard for null.
        if (place.pCard != nullptr || place.pCardNode == nullptr)
            continue;
        CCardFlowCard* pCard = CCardFlowCard::GetOrCreate(CGameViewDirector::Get(), nullptr);
        if (pCard == nullptr)
            continue;
        CCardFlowCard::TCFCInitInfo info;
        if (pPlayerData != nullptr)
            info.teamProfile = pPlayerData->GetProfile();
        info.bAlbum = true;
        pCard->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
        Centre(pCard);
        place.pCardNode->addChild(pCard);
        // The view is already a child of its node when Init runs. If Init fails, it goes back to
        // the pool and the place keeps its null, because place.pCard is set last.
        if (!pCard->Init(info))
        {
            ReturnToPool(pCard);
            continue;
        }
        pCard->ShowFront(0);
        place.pCard = pCard;
    }
}

CCardAlbum::TCardDefLists CCardAlbum::ContentCardDefs()
{
    // Without a content manager the lists stay empty, and the album then has no card pages.
    TCardDefLists lists;
    if (const CGameContentMgr* pContent = CGameContentMgr::GetInstance())
        for (int c = 0; c < kCategoryCount; ++c)
        {
            const auto& defs = pContent->GetCardDefsByCategory(c);
            lists[static_cast<size_t>(c)].assign(defs.begin(), defs.end());
        }
    return lists;
}

void CCardAlbum::SetCardDefs(const TCardDefLists& lists)
{
    // The order matters: BuildCategories clears the entries, so the owned cards can be sorted in
    // only afterwards. The page is forced because page 0 may already be the current one and would
    // not be redrawn.
    BuildCategories(lists);
    RefreshOwnedCards();
    ShowCardPage(0, true);
}

void CCardAlbum::BuildCategories(const TCardDefLists& lists)
{
    m_nTotal = 0;
    m_nCardPageCount = 0;
    for (int c = 0; c < kCategoryCount; ++c)
    {
        TCategory& category = m_categories[static_cast<size_t>(c)];
        category.entries.clear();
        // Pages are numbered across the categories. If the first has 3 pages and the second 2,
        // they start at pages 0 and 3, and the third starts at 5.
        category.nFirstPage = m_nCardPageCount;
        // A later definition on a number already taken replaces the earlier one; the total counts both.
        for (const CCardDef* pDef : lists[static_cast<size_t>(c)])
            if (pDef != nullptr)
            {
                category.entries[pDef->GetNumber()].pDef = pDef;
                ++m_nTotal;
            }
        m_nCardPageCount += category.PageCount();
    }
}

void CCardAlbum::InitTabs()
{
    for (int t = 0; t < kTabCount; ++t)
        if (CCardAlbumTab* pTab = m_tabs[static_cast<size_t>(t)])
        {
            CCardAlbumTab::TTabInitInfo tab;
            tab.touchEnabled = true;
            tab.tabIndex = t;
            tab.album = this;
            tab.prizeTab = t == kPrizeTab;
            (void)pTab->Init(tab);
        }
}

void CCardAlbum::RefreshOwnedCards()
{
    // Counters and card lists are rebuilt from the player's whole card map, so a repeated call
    // does not count a card twice. The definitions in the entries are left alone.
    m_nOwned = 0;
    m_newCards.clear();
    for (TCategory& category : m_categories)
        for (auto& [nNumber, entry] : category.entries)
            entry.cards.clear();
    const CGamePlayer* pPlayer = ScreenKit::Player();
    if (pPlayer != nullptr)
        for (const auto& [nDefId, pCard] : pPlayer->GetCards())
        {
            // A null card, a definition of another type and a category out of range are passed
            // over and not counted. The range test also guards the array index below.
            const auto* pDef = pCard != nullptr ? dynamic_cast<const CCardDef*>(pCard->GetDef()) : nullptr;
            if (pDef == nullptr || pDef->GetCategory() < 0 || pDef->GetCategory() >= kCategoryCount)
                continue;
            m_categories[static_cast<size_t>(pDef->GetCategory())].entries[pDef->GetNumber()].cards.push_back(pCard);
            if (pCard->IsNew())
                m_newCards[nDefId] = pCard;
            // Adds one for each entry of the player's map, however many copies of that card there
            // are.
            ++m_nOwned;
        }
    ShowCardCount();
}

void CCardAlbum::ShowCardCount()
{
    WidgetBinding::SetText(m_pCardNum, std::to_string(m_nOwned) + "/" + std::to_string(m_nTotal));
}

// --- Pages ---------------------------------------------------------------------------------------------------

const CCardAlbum::TCategory* CCardAlbum::CategoryOfPage(int nPage, int* pIndex) const
{
    // With a first category on pages 0 to 2 and a second that starts at page 3 and has 2 pages,
    // page 4 belongs to the second, since 3 <= 4 < 5. A page that no category covers gives null
    // and leaves *pIndex untouched.
    for (int c = 0; c < kCategoryCount; ++c)
    {
        const TCategory& category = m_categories[static_cast<size_t>(c)];
        if (!category.entries.empty() && nPage >= category.nFirstPage &&
            nPage < category.nFirstPage + category.PageCount())
        {
            *pIndex = c;
            return &category;
        }
    }
    return nullptr;
}

void CCardAlbum::ShowCardPage(int nPage, bool bForced)
{
    m_bPrizePage = false;
    GameUtils::SetVisible(m_pCardsNode, true);
    GameUtils::SetVisible(m_pPrizesNode, false);
    // When the page is the current one and nothing is forced, the card views keep their contents.
    // Coming back from the prizes then costs just the switch of nodes above.
    if (bForced || nPage != m_nCardPage)
    {
        m_nCardPage = nPage;
        int nCategory = 0;
        if (const TCategory* pCategory = CategoryOfPage(nPage, &nCategory))
        {
            // Skips the entries of the category's earlier pages: page 5 of a category that starts
            // at page 3 skips 2 * kCardsPerPage of them. The cap at the entry count stops the
            // iterator from moving past the end.
            auto it = pCategory->entries.begin();
            std::advance(it, std::min<long>(static_cast<long>(kCardsPerPage) * (nPage - pCategory->nFirstPage),
                                            static_cast<long>(pCategory->entries.size())));
            for (TPlace& place : m_places)
            {
                // The iterator does not move here, so a place without a view does not swallow an
                // entry; the next place shows it.
                if (place.pCard == nullptr)
                    continue;
                const bool bFilled = it != pCategory->entries.end();
                place.pCard->setVisible(bFilled);
                if (!bFilled)
                    continue;
                const TEntry& entry = it->second;
                // An owned card is shown through the first card in its list. A missing one has
                // just its definition, and SelectCard later tells the two apart by whether GetCard
                // is null.
                if (!entry.cards.empty())
                    place.pCard->SetCard(entry.cards.front());
                else
                    place.pCard->SetCardDef(entry.pDef);
                place.pCard->SetAlbumMode(entry.cards.empty(), false);
                ++it;
            }
            // Paging across a category border raises the new category's tab here, so NextPage need
            // not know about it.
            SelectTab(nCategory, bForced);
        }
    }
    UpdatePageControls(nPage);
}

void CCardAlbum::ShowPrizePage(int nPage)
{
    m_bPrizePage = true;
    GameUtils::SetVisible(m_pCardsNode, false);
    GameUtils::SetVisible(m_pPrizesNode, true);
    // Each slot is released before the page is filled. On a last page that is not full, the slots
    // beyond the final prize stay released instead of keeping the prizes of the page before.
    for (CCardAlbumPrizeSlot* pSlot : m_prizeSlots)
        if (pSlot != nullptr)
            pSlot->Release();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const int nPrizes = pContent != nullptr ? static_cast<int>(pContent->GetAlbumPrizeDefs().size()) : 0;
    for (int i = 0; i < kPrizesPerPage; ++i)
    {
        // Slot 1 on prize page 2 stands for prize 2 * kPrizesPerPage + 1, counted from 0.
        const int nPrize = kPrizesPerPage * nPage + i;
        CCardAlbumPrizeSlot* pSlot = m_prizeSlots[static_cast<size_t>(i)];
        if (pSlot == nullptr || nPrize >= nPrizes)
            continue;
        CCardAlbumPrizeSlot::PrizeSlotInitInfo slot;
        slot.prize = pContent->GetAlbumPrizeDefs()[static_cast<size_t>(nPrize)];
        (void)pSlot->Init(slot);
    }
    m_nPrizePage = nPage;
    // Prize pages follow the card pages: with 12 card pages, prize page 0 is page 12 overall and
    // is shown as 13.
    UpdatePageControls(m_nCardPageCount + nPage);
}

void CCardAlbum::UpdatePageControls(int nPage)
{
    // nPage is 0-based and runs over card and prize pages together. With 12 card pages and 2 prize
    // pages, page 13 is shown as "14/14"; next is disabled there, as previous is on page 0.
    const int nPages = m_nCardPageCount + m_nPrizePageCount;
    WidgetBinding::SetText(m_pPageNum, std::to_string(nPage + 1) + "/" + std::to_string(nPages));
    if (m_pPrev != nullptr)
        m_pPrev->SetEnabled(nPage > 0);
    GameUtils::SetVisible(m_pPrevIcon, nPage > 0);
    if (m_pNext != nullptr)
        m_pNext->SetEnabled(nPage < nPages - 1);
    GameUtils::SetVisible(m_pNextIcon, nPage < nPages - 1);
}

void CCardAlbum::SelectTab(int nTab, bool bForced)
{
    // The forced case lets a first display raise tab 0 although m_nTab is already 0.
    if (nTab == m_nTab && !bForced)
        return;
    // The index is tested before m_tabs is read, and a tab that was not bound is skipped. The old
    // tab goes down before the new one rises, so a forced call on the same tab ends with it
    // raised.
    if (CCardAlbumTab* pOld = m_nTab >= 0 && m_nTab < kTabCount ? m_tabs[static_cast<size_t>(m_nTab)] : nullptr)
        pOld->Lower();
    if (CCardAlbumTab* pNew = nTab >= 0 && nTab < kTabCount ? m_tabs[static_cast<size_t>(nTab)] : nullptr)
        pNew->Raise();
    m_nTab = nTab;
}

void CCardAlbum::NextPage()
{
    HidePrizeTooltip();
    if (!m_bPrizePage)
    {
        // After the last card page comes the first prize page. On the last prize page nothing
        // happens; the pages do not wrap around.
        if (m_nCardPage < m_nCardPageCount - 1)
            ShowCardPage(m_nCardPage + 1, false);
        else
        {
            SelectTab(kPrizeTab, false);
            ShowPrizePage(0);
        }
    }
    else if (m_nPrizePage < m_nPrizePageCount - 1)
        ShowPrizePage(m_nPrizePage + 1);
}

void CCardAlbum::PreviousPage()
{
    HidePrizeTooltip();
    if (m_bPrizePage)
    {
        if (m_nPrizePage > 0)
            ShowPrizePage(m_nPrizePage - 1);
        else
        {
            // The tab is chosen here because ShowCardPage skips its own tab change when the
            // requested page is still m_nCardPage. That is the case after paging forward from the
            // last card page into the prizes.
            SelectTab(kCategoryCount - 1, false);
            ShowCardPage(m_nCardPageCount - 1, false);
        }
    }
    else if (m_nCardPage > 0)
        ShowCardPage(m_nCardPage - 1, false);
}

void CCardAlbum::OnPrevPressed(sg2d::SGObject*, unsigned int)
{
    PreviousPage();
}

void CCardAlbum::OnNextPressed(sg2d::SGObject*, unsigned int)
{
    NextPage();
}

void CCardAlbum::OnTabSelected(int nTab)
{
    // Hiding an open tooltip puts m_nState back to kBrowsing. Done after the test below, a tab
    // pressed with a tooltip open would be turned down.
    HidePrizeTooltip();
    if (m_nState != kBrowsing || nTab < 0 || nTab >= kTabCount)
        return;
    SelectTab(nTab, false);
    if (nTab == kPrizeTab)
        ShowPrizePage(0);
    else
        ShowCardPage(m_categories[static_cast<size_t>(nTab)].nFirstPage, false);
}

// --- Touches -------------------------------------------------------------------------------------------------

int CCardAlbum::SwipeDirection(const sg2d::SGPoint& start, const sg2d::SGPoint& end)
{
    const float fDx = end.x - start.x;
    const float fDy = end.y - start.y;
    const float fLength = std::sqrt(fDx * fDx + fDy * fDy);
    // A movement shorter than kSwipeLength gives 0, which OnTapWhileBrowsing handles as a tap.
    if (fLength < kSwipeLength)
        return 0;
    // The horizontal share of the movement, from -1 to 1. A move by (-300, 400) has length 500 and
    // share -0.6, so it counts as a swipe, with result -1, if kSwipeMinShareX is no more than 0.6.
    const float fUx = fDx / fLength;
    if (std::fabs(fUx) < kSwipeMinShareX)
        return 0;
    return fUx < 0.0f ? -1 : 1;
}

bool CCardAlbum::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (!IsTouchInside(pTouch))
        return false;
    // While the bar is raised, a touch on it is not claimed. Otherwise its end would reach
    // sgTouchEnded and close the card the bar belongs to.
    if (m_nButtonBarState == 1 && m_pButtonBar != nullptr && HitTest(m_pButtonBar, pTouch))
        return false;
    m_touchStart = pTouch->getLocation();
    return true;
}

void CCardAlbum::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // While a card is opening, closing or being bought, the touch falls to the default case and
    // changes nothing.
    switch (m_nState)
    {
    case kBrowsing:
        OnTapWhileBrowsing(pTouch);
        break;
    case kPrizeTooltip:
    {
        const int nSlot = PrizeSlotAt(pTouch);
        // Copied first, because HidePrizeTooltip resets m_nTooltipSlot to -1. A second tap on the
        // same slot therefore just closes the tooltip, while a tap on another slot moves it there.
        const int nOld = m_nTooltipSlot;
        HidePrizeTooltip();
        if (nSlot != -1 && nSlot != nOld)
            ShowPrizeTooltip(nSlot);
        break;
    }
    case kNewCards:
    case kCardShown:
        TapOutside();
        break;
    default:
        break;
    }
}

void CCardAlbum::TapOutside()
{
    if (m_nState == kNewCards)
        CloseNewCardsPopup();
    else if (m_nState == kCardShown)
        CloseCardPopup();
    else if (m_nState == kPrizeTooltip)
        HidePrizeTooltip();
}

void CCardAlbum::OnTapWhileBrowsing(sg2d::SGTouch* pTouch)
{
    // A swipe to the left is negative and leads to the next page, one to the right to the previous
    // page. Only a result of 0 goes on to the tests for prizes and cards.
    const int nSwipe = SwipeDirection(m_touchStart, pTouch->getLocation());
    if (nSwipe < 0)
        return NextPage();
    if (nSwipe > 0)
        return PreviousPage();
    if (m_bPrizePage)
    {
        if (const int nSlot = PrizeSlotAt(pTouch); nSlot != -1)
            ShowPrizeTooltip(nSlot);
        return;
    }
    for (int i = 0; i < kCardsPerPage; ++i)
    {
        CCardFlowCard* pCard = m_places[static_cast<size_t>(i)].pCard;
        // On a page that is not full the spare views are hidden but still in place, so visibility
        // is tested too; a tap there must not open a card.
        if (pCard != nullptr && pCard->isVisible() && HitTest(pCard, pTouch))
            return SelectCard(i);
    }
}

int CCardAlbum::PrizeSlotAt(sg2d::SGTouch* pTouch) const
{
    for (int i = 0; i < kPrizesPerPage; ++i)
        if (CCardAlbumPrizeSlot* pSlot = m_prizeSlots[static_cast<size_t>(i)];
            pSlot != nullptr && HitTest(pSlot, pTouch))
            return i;
    return -1;
}

// --- Opening and closing a card ------------------------------------------------------------------------------

CCardFlowCard* CCardAlbum::SelectedCard() const
{
    // Gives null when no card is open, since m_nSelected is then -1, and also when the place has
    // no view.
    return m_nSelected >= 0 && m_nSelected < kCardsPerPage ? m_places[static_cast<size_t>(m_nSelected)].pCard : nullptr;
}

void CCardAlbum::SelectCard(int nPlace)
{
    if (m_nState != kBrowsing || nPlace < 0 || nPlace >= kCardsPerPage || m_pCarrier == nullptr ||
        m_pPopupNode == nullptr)
        return;
    TPlace& place = m_places[static_cast<size_t>(nPlace)];
    if (place.pCard == nullptr || place.pCardNode == nullptr)
        return;
    // Input stays blocked until OnCardPopupOpened. The flag keeps one block matched by one
    // unblock, whichever of the closing paths runs.
    if (City() != nullptr && !m_bInputBlocked)
    {
        City()->BlockInput();
        m_bInputBlocked = true;
    }
    m_nSelected = nPlace;
    // The position of the place's card node, from which an owned card starts to rise and to which
    // it returns.
    m_restPose = place.pCardNode->getPosition();
    // An owned card travels: it is put on the carrier, and the carrier goes into the place's
    // container until the midpoint. A missing card appears in the popup at once, together with the
    // buy panel.
    if (place.pCard->GetCard() != nullptr)
    {
        GameUtils::ReparentNode(place.pCard, m_pCarrier, place.pCard->getZOrder(), false);
        GameUtils::ReparentNode(m_pCarrier, place.pContainer, m_pCarrier->getZOrder(), false);
        BuildOwnedCardTimeline();
    }
    else
    {
        m_pPopupNode->setVisible(true);
        GameUtils::ReparentNode(m_pCarrier, m_pPopupNode, m_pCarrier->getZOrder(), false);
        GameUtils::ReparentNode(place.pCard, m_pCarrier, place.pCard->getZOrder(), false);
        BuildBuyPanelTimeline();
    }
    // The card now hangs on the carrier, so it is centred on the carrier's origin and follows its
    // movement and scale.
    Centre(place.pCard);
    m_timeline.Reset(false);
    PlayTimeline(true);
    SetPageButtonsEnabled(false);
    m_nState = kOpening;
}

void CCardAlbum::BuildOwnedCardTimeline()
{
    const TPlace& place = m_places[static_cast<size_t>(m_nSelected)];
    if (m_pShadow != nullptr)
        m_pShadow->setOpacity(0);
    // The carrier takes the place's position and scale before the entries are built, because
    // Started binds each action to it at once.
    m_pCarrier->stopAllActions();
    m_pCarrier->setPosition(m_restPose);
    m_pCarrier->setScale(place.pCardNode->getScale());
    // The carrier rises by kLift from 0.0 to 0.5. At 0.5 the tagged entry, which has no action of
    // its own, reports the midpoint; from there to 1.0 the carrier moves to its home position and
    // scales to 1.
    std::vector<CActionController::SEntry> entries = {
        {Started(SineMove(kHalf, sg2d::SGPoint(m_restPose.x, m_restPose.y + kLift)), m_pCarrier), 0.0f, -1},
        {Started(sg2d::SGCallFunc::create(nullptr, nullptr), m_pCarrier), kHalf, kMidpointTag},
        {Started(SineMove(kHalf, m_carrierHome), m_pCarrier), kHalf, -1},
        {Started(sg2d::SGEaseSineInOut::create(sg2d::SGScaleTo::create(kHalf, 1.0f)), m_pCarrier), kHalf, -1}};
    // The shade starts at the midpoint, when the popup node is shown, and ends at 0.5 + 0.3 = 0.8,
    // within the timeline's length.
    if (m_pShadow != nullptr)
        entries.push_back({Started(sg2d::SGFadeTo::create(kShadeTime, kShade), m_pShadow), kHalf, -1});
    (void)m_timeline.SetActions(entries);
    IGameSound::Get().PlayEffect("FX_BOOSTER_IN", false);
}

void CCardAlbum::BuildBuyPanelTimeline()
{
    CCardFlowCard* pCard = SelectedCard();
    if (m_pShadow != nullptr)
        m_pShadow->setOpacity(0);
    // The carrier stands at its open pose from the start. This timeline has no midpoint entry, so
    // SelectCard and CloseCardPopup do the node changes of a missing card themselves.
    m_pCarrier->stopAllActions();
    m_pCarrier->setPosition(m_carrierHome);
    m_pCarrier->setScale(1.0f);
    const bool bMissing = pCard != nullptr && pCard->GetCard() == nullptr;
    GameUtils::SetVisible(m_pPremiumNode, bMissing);
    // A card without a definition leaves the price label as it was.
    if (bMissing && pCard->GetCardDef() != nullptr)
        WidgetBinding::SetText(m_pPrice, std::to_string(pCard->GetCardDef()->GetPremium()));
    std::vector<CActionController::SEntry> entries;
    if (m_pShadow != nullptr)
        entries.push_back({Started(sg2d::SGFadeTo::create(kShadeTime, kShade), m_pShadow), 0.0f, -1});
    (void)m_timeline.SetActions(entries);
}

void CCardAlbum::PlayTimeline(bool bForward)
{
    // Connected again at each start. The same two handlers serve both directions and tell them
    // apart by the timeline's end and by m_nState.
    m_timelineEntry.Connect(m_timeline.m_entryStartedEvent, this, &CCardAlbum::OnTimelineEntry);
    m_timelineFinished.Connect(m_timeline.m_finishedEvent, this, &CCardAlbum::OnTimelineFinished);
    if (bForward)
        m_timeline.PlayForward(1.0f);
    else
        m_timeline.PlayBackward(1.0f);
}

void CCardAlbum::OnTimelineEntry(const CActionController::SEntry& entry)
{
    if (entry.nTag == kMidpointTag)
        OnCardTimelineMidpoint();
}

void CCardAlbum::OnTimelineFinished(CActionController* pTimeline)
{
    if (pTimeline->IsFinishedForward())
        OnCardPopupOpened();
    else if (pTimeline->IsFinishedBackward())
        OnCardPopupClosed();
}

void CCardAlbum::OnCardTimelineMidpoint()
{
    // The midpoint is passed in both directions. Opening, the carrier leaves the place for the
    // popup node here and the button bar comes up with the sell button already up to date or about
    // to be, so the card is over the album for the second leg.
    if (m_nState == kOpening)
    {
        GameUtils::SetVisible(m_pPopupNode, true);
        MoveButtonBar(1, true);
        RefreshSellButton();
        GameUtils::ReparentNode(m_pCarrier, m_pPopupNode, m_pCarrier->getZOrder(), false);
    }
    else if (m_nState == kClosing && m_nSelected >= 0)
    {
        // Closing, the same step is undone: the carrier goes back into the place's container for
        // the last leg, and the card is refreshed on the way.
        const TPlace& place = m_places[static_cast<size_t>(m_nSelected)];
        GameUtils::ReparentNode(m_pCarrier, place.pContainer, m_pCarrier->getZOrder(), false);
        if (place.pCard != nullptr)
            place.pCard->RefreshCard(nullptr);
    }
}

void CCardAlbum::OnCardPopupOpened()
{
    // The timeline also finishes forward after a purchase, when m_nState is kBuying. This test
    // keeps that run from ending the purchase before its effect has played.
    if (m_nState != kOpening)
        return;
    if (m_bInputBlocked && City() != nullptr)
        City()->UnblockInput();
    m_bInputBlocked = false;
    m_nState = kCardShown;
}

void CCardAlbum::CloseCardPopup()
{
    CCardFlowCard* pCard = SelectedCard();
    if (m_nState != kCardShown || pCard == nullptr)
        return;
    // Set before the timeline plays backward, since the midpoint and finish handlers both act on
    // this state.
    m_nState = kClosing;
    GameUtils::SetVisible(m_pPremiumNode, false);
    const bool bOwned = pCard->GetCard() != nullptr;
    if (bOwned)
        IGameSound::Get().PlayEffect("FX_BOOSTER_OUT", false);
    else
    {
        // No midpoint event will come for a missing card, so it returns to its place now and the
        // backward run just fades the shade.
        const TPlace& place = m_places[static_cast<size_t>(m_nSelected)];
        GameUtils::ReparentNode(pCard, place.pCardNode, pCard->getZOrder(), false);
    }
    // For an owned card the bar slides down; for a missing one it is put in its lowered position
    // without animation.
    MoveButtonBar(0, bOwned);
    PlayTimeline(false);
}

void CCardAlbum::OnCardPopupClosed()
{
    if (m_nState != kClosing)
        return;
    // Takes an owned card from the carrier back to its own node. A missing card was already sent
    // there by CloseCardPopup.
    if (CCardFlowCard* pCard = SelectedCard())
        GameUtils::ReparentNode(pCard, m_places[static_cast<size_t>(m_nSelected)].pCardNode, pCard->getZOrder(), false);
    GameUtils::SetVisible(m_pPopupNode, false);
    // Cleared after the card has been moved, because SelectedCard depends on it.
    m_nSelected = -1;
    SetPageButtonsEnabled(true);
    m_nState = kBrowsing;
}

void CCardAlbum::SetPageButtonsEnabled(bool bEnabled)
{
    // SelectCard disables these three while a card is open, so that the page under it cannot be
    // turned.
    for (CCustomButton* pButton : {m_pPrev, m_pNext, m_pFusion})
        if (pButton != nullptr)
            pButton->SetEnabled(bEnabled);
}

void CCardAlbum::MoveButtonBar(int nState, bool bAnimated)
{
    if (m_pButtonBar == nullptr)
        return;
    // The lowered position is the raised one less the bar's height and 10 more: raised at 0 with a
    // height of 90, the bar goes down to -100.
    const float fY = nState == 1 ? m_fButtonBarY : m_fButtonBarY - (m_pButtonBar->getContentSize().height + 10.0f);
    const sg2d::SGPoint target(m_pButtonBar->getPositionX(), fY);
    // Asking for the present state again just sets the position and starts no movement.
    if (nState == m_nButtonBarState)
    {
        m_pButtonBar->setPosition(target);
        return;
    }
    m_pButtonBar->stopAllActions();
    if (bAnimated)
        m_pButtonBar->runAction(SineMove(kBarTime, target));
    else
        m_pButtonBar->setPosition(target);
    m_nButtonBarState = nState;
}

// --- Buying --------------------------------------------------------------------------------------------------

void CCardAlbum::SetHeaderButtonsEnabled(bool bEnabled)
{
    CHeaderCompMain* pHeader = City() != nullptr ? City()->GetHeader() : nullptr;
    if (pHeader == nullptr)
        return;
    if (bEnabled)
        pHeader->EnableButtons();
    else
        pHeader->DisableButtons();
}

void CCardAlbum::OnBuyPressed(sg2d::SGObject*, unsigned int)
{
    CCardFlowCard* pCard = SelectedCard();
    // The state test also stops a second press during a purchase, because m_nState is then
    // kBuying.
    if (pCard == nullptr || m_nState != kCardShown)
        return;
    CGameCmdBuyCard::TInitInfo info;
    info.mode = CGameCommand::kModeSaveSoon;
    info.blockInput = true;
    info.cardDefId = pCard->GetCardDef() != nullptr ? pCard->GetCardDef()->GetID() : -1;
    info.isOffer = false;
    info.clearMarket = false;
    // When the command cannot be issued, the premium shop opens instead. The card stays open and
    // the state does not change.
    if (!ScreenCommands::CanIssue<CGameCmdBuyCard>(info))
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    // The result may already be complete when the command is added: the album is buying before it can hear it.
    m_nState = kBuying;
    SetHeaderButtonsEnabled(false);
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdBuyCard>(info);
    // No result means no callback will arrive, so the state and the header buttons set above are
    // put back here.
    if (pResult == nullptr)
    {
        m_nState = kCardShown;
        SetHeaderButtonsEnabled(true);
        return;
    }
    (void)m_buy.Follow(
        pResult, [this](bool bDone, CKeloLatentResult* pDone) { OnBuyCardDone(bDone, pDone); },
        CScreenCommand::Quiet());
}

void CCardAlbum::OnBuyCardDone(bool bDone, CKeloLatentResult* pResult)
{
    // A purchase that did not complete returns to the open card without a warning in the log.
    if (!bDone)
        return EndPurchase(false);
    const auto* pBought = ScreenCommands::ResultOf<CGameCmdBuyCard::TCmdResult>(pResult);
    const CGamePlayer* pPlayer = ScreenKit::Player();
    // The bought card is looked up in the player's own collection by its definition id, so the
    // album holds the same object that RefreshOwnedCards would find. Any null along the way leads
    // to EndPurchase(true).
    CCard* pCard = pBought != nullptr && pBought->card != nullptr && pPlayer != nullptr
                       ? pPlayer->GetCard(pBought->card->GetDefID())
                       : nullptr;
    if (pCard == nullptr)
        return EndPurchase(true);
    IGameSound::Get().PlayEffect("FX_BUY_CARD", false);
    if (const auto* pDef = dynamic_cast<const CCardDef*>(pCard->GetDef()))
    {
        std::vector<CCard*>& cards =
            m_categories[static_cast<size_t>(std::clamp(pDef->GetCategory(), 0, kCategoryCount - 1))]
                .entries[pDef->GetNumber()]
                .cards;
        // The card is added to the page data by hand, without a full refresh, and only if the list
        // does not have it yet. Turning the page and coming back then shows it as owned.
        if (std::find(cards.begin(), cards.end(), pCard) == cards.end())
            cards.push_back(pCard);
    }
    PlayPurchaseEffect(pCard);
    GameUtils::SetVisible(m_pPremiumNode, false);
    // The card was opened with the timeline of a missing card. It is replaced by the owned one and
    // moved straight to its end, so that CloseCardPopup can play it backward, midpoint included.
    BuildOwnedCardTimeline();
    m_timeline.Reset(false);
    m_timeline.Advance(m_timeline.GetDuration());
    PlayTimeline(true);
}

void CCardAlbum::EndPurchase(bool bLogMissingCard)
{
    if (bLogMissingCard)
        g_pLogFunc("WARN", "CCardAlbum::OnBuyCardDone(): the purchase carried no card: the card stays for sale");
    // The card stays open and can be bought again, since OnBuyPressed asks for kCardShown.
    m_nState = kCardShown;
    SetHeaderButtonsEnabled(true);
}

void CCardAlbum::PlayPurchaseEffect(CCard* pCard)
{
    CCardFlowCard* pView = SelectedCard();
    if (pView == nullptr)
        return;
    pView->SetCard(pCard);
    // The card keeps its missing look, the value ShowCardPage passes for a card without an owner's
    // copy, until OnPurchaseEffectFirstDone passes false.
    pView->SetAlbumMode(true, false);
    RemovePurchaseEffect();
    m_pEffect = CBuyCardEffect::GetOrCreate(CGameViewDirector::Get(), nullptr);
    // Without an effect no animation will report its end, so the closing step is called directly;
    // otherwise the album would stay in kBuying.
    if (m_pEffect == nullptr)
        return OnPurchaseEffectDone();
    m_pCarrier->addChild(m_pEffect);
    (void)m_pEffect->Init(CBuyCardEffect::TTInitInfo());
    // The effect's card holder sits on the carrier, where the card stands.
    if (sg2d::SGNode* pHolder = m_pEffect->GetCardHolder())
        m_pEffect->setPosition(sg2d::SGPoint(-pHolder->getPositionX(), -pHolder->getPositionY()));
    // The view goes to the effect while it plays. RemovePurchaseEffect gives it back to the
    // carrier if it is still in the effect's holder by then.
    m_pEffect->SetCard(pView);
    Centre(pView);
    m_pEffect->PlayAnimation("anim1", this, SG_CALLFUNC_SELECTOR(CCardAlbum::OnPurchaseEffectFirstDone));
}

void CCardAlbum::OnPurchaseEffectFirstDone()
{
    if (CCardFlowCard* pView = SelectedCard())
        pView->SetAlbumMode(false, false);
    // The two animations are chained: the end of the first starts the second, and the end of the
    // second finishes the purchase.
    if (m_pEffect != nullptr)
        m_pEffect->PlayAnimation("anim2", this, SG_CALLFUNC_SELECTOR(CCardAlbum::OnPurchaseEffectDone));
}

void CCardAlbum::OnPurchaseEffectDone()
{
    if (CCardFlowCard* pView = SelectedCard())
        pView->PlayShine(kShineTime);
    // Counted by hand because the player's cards are not read again here. A later
    // RefreshOwnedCards starts from 0, so the card is not counted twice.
    ++m_nOwned;
    ShowCardCount();
    m_nState = kCardShown;
    SetHeaderButtonsEnabled(true);
}

void CCardAlbum::RemovePurchaseEffect()
{
    if (m_pEffect == nullptr)
        return;
    // The member is cleared first. The card is then moved only if it still hangs in the effect's
    // holder, because a card that has been closed since is already back on its own node and must
    // stay there.
    CBuyCardEffect* pEffect = m_pEffect;
    m_pEffect = nullptr;
    // The card it carries belongs to its place.
    if (CCardFlowCard* pCard = pEffect->GetCard(); pCard != nullptr && pCard->getParent() != nullptr &&
                                                   pCard->getParent() == pEffect->GetCardHolder() && m_pCarrier)
        GameUtils::ReparentNode(pCard, m_pCarrier, pCard->getZOrder(), false);
    pEffect->Release();
    pEffect->removeFromParentAndCleanup(true);
}

// --- Selling, renaming, fusion -------------------------------------------------------------------------------

void CCardAlbum::RefreshSellButton()
{
    const CCardFlowCard* pCard = SelectedCard();
    const CCard* pOwned = pCard != nullptr ? pCard->GetCard() : nullptr;
    // Selling needs at least two copies: with one copy, or with no owned card selected, the button
    // is disabled.
    if (m_pSell != nullptr)
        m_pSell->SetEnabled(pOwned != nullptr && pOwned->GetCardData() != nullptr &&
                            pOwned->GetCardData()->GetCopies() > 1);
}

void CCardAlbum::OnSellPressed(sg2d::SGObject*, unsigned int)
{
    const CCardFlowCard* pCard = SelectedCard();
    if (pCard == nullptr || pCard->GetCard() == nullptr)
        return;
    CSellCardsPopup::TPopupInitInfo info;
    info.card = pCard->GetCard()->GetCardData();
    (void)m_sale.Follow(
        CSellCardsPopup::Show(info), [this](bool, CKeloLatentResult*) { OnSellPopupClosed(); },
        CScreenCommand::Quiet());
}

void CCardAlbum::OnSellPopupClosed()
{
    // A sale can change the number of copies, so the button and the card view are both updated.
    // The callback ignores its result, so this happens however the popup was closed.
    RefreshSellButton();
    if (CCardFlowCard* pCard = SelectedCard())
        pCard->RefreshCard(nullptr);
}

void CCardAlbum::OnRenamePressed(sg2d::SGObject*, unsigned int)
{
    const CCardFlowCard* pCard = SelectedCard();
    // Only an owned card has the card data that the popup works on.
    if (pCard != nullptr && pCard->GetCard() != nullptr)
    {
        CChangeCardNamePopup::TCCNInitInfo rename;
        rename.card = pCard->GetCard()->GetCardData();
        (void)Screens::Open<CChangeCardNamePopup>(rename);
    }
}

void CCardAlbum::OnFusionPressed(sg2d::SGObject*, unsigned int)
{
    (void)Screens::Open<CCardsFussionLayer>({});
}

// --- Prizes --------------------------------------------------------------------------------------------------

void CCardAlbum::ShowPrizeTooltip(int nSlot)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const int nPrize = kPrizesPerPage * m_nPrizePage + nSlot;
    CCardAlbumPrizeSlot* pSlot =
        nSlot >= 0 && nSlot < kPrizesPerPage ? m_prizeSlots[static_cast<size_t>(nSlot)] : nullptr;
    // The last slots of a page may have no prize: with 10 prizes, index 10 is greater than 9 and
    // no tooltip is shown. The test comes before the list is indexed below.
    if (pContent == nullptr || pSlot == nullptr || nPrize > static_cast<int>(pContent->GetAlbumPrizeDefs().size()) - 1)
        return;
    const CAlbumPrizeDef* pPrize = pContent->GetAlbumPrizeDefs()[static_cast<size_t>(nPrize)];
    const CProfileMgr* pProfiles = CProfileMgr::Get();
    CAlbumPrizeTooltip::TTInitInfo info;
    info.text = IGameLocalization::Get().Localize(pPrize->GetDescription());
    // Without a profile manager the progress is 0, and the tooltip then hides its bar.
    info.progress = pProfiles != nullptr ? pProfiles->GetAlbumPrizeProgress(*pPrize) : 0;
    info.quantity = pPrize->GetQuantity();
    CAlbumPrizeTooltip* pTooltip = CAlbumPrizeTooltip::GetOrCreate(CGameViewDirector::Get(), nullptr);
    if (pTooltip == nullptr)
        return;
    pSlot->addChild(pTooltip);
    (void)pTooltip->Init(info);
    pTooltip->setVisible(true);
    m_pTooltip = pTooltip;
    // The old tooltip must be gone by now, since m_pTooltip is overwritten. sgTouchEnded sees to
    // that by calling HidePrizeTooltip before it opens another.
    m_nState = kPrizeTooltip;
    m_nTooltipSlot = nSlot;
    UpdatePageControls(m_nCardPageCount + m_nPrizePage);
}

void CCardAlbum::HidePrizeTooltip()
{
    // Callers use this without checking the state first. With no tooltip open it must not touch
    // m_nState, which may belong to a popup or an opened card.
    if (m_pTooltip == nullptr)
        return;
    CAlbumPrizeTooltip* pTooltip = m_pTooltip;
    m_pTooltip = nullptr;
    ReturnToPool(pTooltip);
    m_nState = kBrowsing;
    m_nTooltipSlot = -1;
    UpdatePageControls(m_nCardPageCount + m_nPrizePage);
}

// --- New cards, staying current ------------------------------------------------------------------------------

void CCardAlbum::onEnter()
{
    CBaseSGBLayer::onEnter();
    // The test on the state keeps the popup from opening over a card or a tooltip when the layer
    // is entered again.
    if (!m_newCards.empty() && m_nState == kBrowsing)
        ShowNewCardsPopup();
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenAlbum);
}

void CCardAlbum::ShowNewCardsPopup()
{
    m_nState = kNewCards;
    if (m_pCardFlow != nullptr)
    {
        // A carousel left from an earlier batch is let go before the new one is laid out.
        m_pCardFlow->Release();
        CCardFlow::TCardFlowInitInfo flow;
        flow.pCards = &m_newCards;
        flow.bInfoPanels = true;
        flow.fPullHeight = getContentSize().height;
        // A failure is only logged. The popup still opens and m_nState is kNewCards, so a tap can
        // close it as usual.
        if (!m_pCardFlow->Init(flow))
            g_pLogFunc("ERROR", "CCardAlbum::ShowNewCardsPopup(): the new-card carousel failed to start");
        GameUtils::SetVisible(m_pCardFlow, true);
    }
    GameUtils::SetVisible(m_pPopupNode, true);
    GameUtils::SetVisible(m_pPopupLabel, true);
    if (m_pShadow != nullptr)
        m_pShadow->runAction(sg2d::SGFadeTo::create(kShadeTime, kShade));
}

void CCardAlbum::CloseNewCardsPopup()
{
    // m_nState stays kNewCards until the delayed callback runs, so a second tap would get here
    // again and throw the cards twice.
    if (m_bClosingNewCards)
        return;
    m_bClosingNewCards = true;
    if (m_pCardFlow != nullptr)
        m_pCardFlow->ThrowAllCards();
    if (City() != nullptr && !m_bInputBlocked)
    {
        City()->BlockInput();
        m_bInputBlocked = true;
    }
    // The popup is taken down after kNewCardsCloseTime, which leaves the thrown cards time to
    // move. Release unschedules the call if the album goes away first.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardAlbum::OnNewCardsPopupClosed), kNewCardsCloseTime);
}

void CCardAlbum::OnNewCardsPopupClosed(float)
{
    m_bClosingNewCards = false;
    // Ends the block taken by CloseNewCardsPopup. Clearing the flag even without a city keeps a
    // later SelectCard able to take its own block.
    if (m_bInputBlocked && City() != nullptr)
        City()->UnblockInput();
    m_bInputBlocked = false;
    GameUtils::SetVisible(m_pPopupLabel, false);
    GameUtils::SetVisible(m_pPopupNode, false);
    GameUtils::SetVisible(m_pCardFlow, false);
    if (m_pShadow != nullptr)
        m_pShadow->runAction(sg2d::SGFadeTo::create(kShadeTime, 0));
    m_nState = kBrowsing;
}

void CCardAlbum::onExit()
{
    // The cards are marked as seen on leaving, not on entering, so m_newCards can still be filled
    // by a refresh while the album is shown.
    if (CGamePlayer* pPlayer = ScreenKit::Player())
        pPlayer->MarkAllCardsSeen();
    CBaseSGBLayer::onExit();
}

void CCardAlbum::OnCardAdded(CCardData*)
{
    // Only noted here. The rebuild waits for OnUncoverBegin, so several added cards cost one
    // refresh.
    m_bDirty = true;
}

void CCardAlbum::OnUncoverBegin()
{
    if (m_bDirty)
    {
        RefreshOwnedCards();
        // Forced, because the page number has not changed and the views would otherwise keep their
        // old cards.
        ShowCardPage(m_nCardPage, true);
        m_bDirty = false;
    }
    // Runs even when no card was added, so changes to cards already shown reach their views as
    // well.
    for (TPlace& place : m_places)
        if (place.pCard != nullptr)
            place.pCard->RefreshCard(nullptr);
}
