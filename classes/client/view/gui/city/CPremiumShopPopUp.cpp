/*
 * Sells gem packs and shows the purchase through to its end. Init lays out the offer, rows and
 * discounts in an order where each step uses the one before. A buy press leads to StartPurchase,
 * which blocks input, raises a wait popup and holds a reference to this popup; the answers then
 * pass through OnBuyDone and OnTransactionProcessed, and EndPurchase gives back the block and the
 * wait popup. A verified purchase plays the row's timeline, after which update counts the gem
 * total up. Release can cut this chain at any point.
 */
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CPaymentsService.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/city/COfferPopupPrize.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGString.h"

#include <algorithm>
#include <cmath>
#include <string>

using WidgetBinding::Slot;

namespace
{
// Bonus gems per row, from the first to the sixth, used where the game settings hold no value for
// that row.
constexpr int kDefaultOfferGems[CPremiumShopPopUp::kRows] = {40, 100, 200, 400, 900, 2000};

// Null when there is no game service, so each caller checks before using it.
CPaymentsService* Payments()
{
    CGameService* pService = CGameService::GetInstance();
    return pService != nullptr ? pService->GetPaymentsService() : nullptr;
}

std::string GemsText(int nGems)
{
    return IGameLocalization::Get().LocalizeParam("##IDS_DIAMONDS_NOW##", GameUtils::FormatNumber(nGems, 0));
}

} // namespace

CPremiumShopPopUp::~CPremiumShopPopUp()
{
    CPremiumShopPopUp::Release();
}

CPremiumShopPopUp* CPremiumShopPopUp::Show()
{
    return Screens::Open<CPremiumShopPopUp>({});
}

std::string CPremiumShopPopUp::GetCurrencySymbol(const std::string& strCode)
{
    if (strCode == "USD")
        return "$";
    // The signs are written as UTF-8 bytes, so they do not depend on the encoding of the source
    // file.
    if (strCode == "GBP")
        return "\xC2\xA3";
    if (strCode == "JPY")
        return "\xC2\xA5";
    if (strCode == "EUR")
        return "\xE2\x82\xAC";
    return strCode;
}

bool CPremiumShopPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // -1 means no row was chosen, and OnTransactionProcessed does not celebrate without a row.
    m_nSelectedRow = -1;
    CCustomButton::Setup(m_pCloseButton, "##IDS_BT_BACK##", true, sgcontrol_selector(CPremiumShopPopUp::OnClose), this);
    WidgetBinding::SetText(m_pPreferred, GameUtils::Localize("##IDS_PREMIUM_PREF##"));
    WidgetBinding::SetText(m_pBest, GameUtils::Localize("##IDS_PREMIUM_BEST##"));
    for (CShadowLabel* pText : m_discountTexts)
        WidgetBinding::SetText(pText, GameUtils::Localize("##IDS_PREMIUM_OFFER_OFF##"));
    // The order matters. FillFirstPurchase shows the bonus badges, FillRows then hides those of
    // rows without a pack, and ShowDiscounts needs the prices that FillRows stored.
    FillFirstPurchase();
    FillRows();
    ShowDiscounts();
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const int nGems = pPlayer != nullptr ? pPlayer->GetPremium() : 0;
    ShowGems(nGems);
    m_pSelectedPack = nullptr;
    m_bCounting = false;
    // The count-up after a purchase starts from this figure, so it must match what ShowGems has
    // just displayed.
    m_nShownGems = nGems;
    m_nTargetGems = 0;
    m_fCountTime = 0.0f;
    // Updates run from here on, but update returns at once until OnPurchaseTimelineDone starts the
    // count.
    scheduleUpdate();
    return true;
}

void CPremiumShopPopUp::FillFirstPurchase()
{
    const CMainData* pMain = ScreenKit::MainData();
    // A player who has already bought keeps zeros in all six rows, so GetOfferGems has the same
    // length in both cases.
    m_offerGems.assign(kRows, 0);
    // Missing main data counts as no purchase yet, so the first-purchase layout is shown.
    if (pMain != nullptr && pMain->GetBoolProp("somePurchaseDone"))
    {
        if (m_pTitle != nullptr)
            m_pTitle->SetText(GameUtils::Localize("##IDS_PREMIUM_TITLE##"));
        return;
    }
    if (m_pTitle != nullptr)
        m_pTitle->SetText(GameUtils::Localize("##IDS_PREMIUM_TITLE_FIRST_PURCHASE##"));
    GameUtils::SetVisible(m_pFreeGems, true);
    WidgetBinding::SetText(m_pFreeGemsText, GameUtils::Localize("##IDS_FREEGEMS_OFFER_2LINES##"));
    for (int i = 0; i < kRows; ++i)
    {
        // Setting names count from 1 while rows count from 0: row 0 reads "gemsPack1NonBuyerOffer"
        // and falls back to 40, row 5 reads "gemsPack6NonBuyerOffer" and falls back to 2000.
        const std::string strSetting = "gemsPack" + std::to_string(i + 1) + "NonBuyerOffer";
        m_offerGems[static_cast<size_t>(i)] =
            static_cast<int>(IGameSettings::Get().GetNumber(strSetting, kDefaultOfferGems[i]));
        COfferPopupPrize* pBadge = m_offers[static_cast<size_t>(i)];
        if (pBadge == nullptr)
            continue;
        pBadge->setVisible(true);
        COfferPopupPrize::TOPPInitInfo badge;
        badge.amount = m_offerGems[static_cast<size_t>(i)];
        (void)pBadge->Init(badge);
    }
    // Bonus badges and discount badges take turns: the discounts stay hidden while the bonus is on
    // offer, and OnBuyDone swaps them after a verified purchase.
    for (sg2d::SGNode* pNode : m_discountNodes)
        GameUtils::SetVisible(pNode, false);
}

void CPremiumShopPopUp::FillRows()
{
    // A pack's index here is also its row on screen. Packs beyond the sixth are dropped, and with
    // fewer packs the remaining rows are hidden below.
    m_packs.clear();
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent != nullptr)
        for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(0))
            if (m_packs.size() < kRows)
                m_packs.push_back(pPack);
    if (m_packs.size() < kRows)
        g_pLogFunc("WARN", "CPremiumShopPopUp::Init(): %d gem packs for %d rows: the rest are hidden",
                   static_cast<int>(m_packs.size()), kRows);
    CPaymentsService* pPayments = Payments();
    std::string strCurrency = " " + GameUtils::Localize("##IDS_MONEY_LABEL##");
    for (size_t i = 0; i < kRows; ++i)
    {
        const bool bShown = i < m_packs.size();
        for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_prices[i]), static_cast<sg2d::SGNode*>(m_amounts[i]),
                                    static_cast<sg2d::SGNode*>(m_buyButtons[i])})
            GameUtils::SetVisible(pNode, bShown);
        if (!bShown)
        {
            // FillFirstPurchase may have made this badge visible without knowing whether the row
            // has a pack.
            GameUtils::SetVisible(m_offers[i], false);
            continue;
        }
        const CShopPackDef& pack = *m_packs[i];
        // The pack's own price is the fallback, kept when the payments service is absent or lists
        // no usable price for this product.
        float fPrice = pack.GetPrice();
        if (pPayments != nullptr)
            for (const CPaymentsService::SProductInfo& product : pPayments->GetProducts())
            {
                // An empty id is skipped explicitly, otherwise it would match a pack that has no
                // store id either.
                if (product.productId.empty() || product.productId != pack.GetProductIdiTunes())
                    continue;
                // NaN, infinities and negative numbers are refused, while a price of zero passes.
                if (!std::isfinite(product.price) || product.price < 0.0f)
                {
                    g_pLogFunc("WARN",
                               "CPremiumShopPopUp::Init(): the store's price of %s is not a price: the "
                               "design price stands",
                               product.productId.c_str());
                    continue;
                }
                fPrice = product.price;
                strCurrency = " " + GetCurrencySymbol(product.priceLocaleStr);
            }
        // Kept as a number because DiscountOf compares the prices actually shown, not the packs'
        // own.
        m_shownPrices[i] = fPrice;
        if (m_prices[i] != nullptr)
            m_prices[i]->setString((GameUtils::FormatDecimal(fPrice) + strCurrency).c_str());
        WidgetBinding::SetText(m_amounts[i], GameUtils::FormatNumber(pack.GetQuantity(), 0));
        CCustomButton::Setup(m_buyButtons[i], "##IDS_BT_BUY##", true,
                             sgcontrol_selector(CPremiumShopPopUp::OnBuyPressed), this);
    }
}

// Compares the price per gem of a row with that of row 0. With 5.00 for 100 gems in row 0 and
// 20.00 for 500 in this row, a gem costs 0.05 against 0.04, so the result is 20. A row that is
// dearer per gem gives a negative number, and a row without a pack gives 0.
int CPremiumShopPopUp::DiscountOf(size_t uRow) const
{
    if (uRow >= m_packs.size() || m_packs.empty())
        return 0;
    // The quantity is raised to at least 1 so that an empty pack cannot divide by zero; a free
    // first row is caught by the test on fBase.
    const float fBase = m_shownPrices[0] / static_cast<float>(std::max(1, m_packs[0]->GetQuantity()));
    const float fRow = m_shownPrices[uRow] / static_cast<float>(std::max(1, m_packs[uRow]->GetQuantity()));
    return fBase > 0.0f ? static_cast<int>(std::lround((1.0f - fRow / fBase) * 100.0f)) : 0;
}

void CPremiumShopPopUp::ShowDiscounts()
{
    // What a gem of rows 3 and 6 costs less than one of the first row.
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_discountFigures[0],
                           texts.LocalizeParam("##IDS_PREMIUM_OFFER_001##", std::to_string(DiscountOf(2))));
    WidgetBinding::SetText(m_discountFigures[1],
                           texts.LocalizeParam("##IDS_PREMIUM_OFFER_002##", std::to_string(DiscountOf(5))));
}

void CPremiumShopPopUp::ShowGems(int nGems)
{
    WidgetBinding::SetText(m_pGems, GemsText(nGems));
}

void CPremiumShopPopUp::Release()
{
    // Cancelled before anything is torn down, because the callbacks it follows with capture this
    // popup.
    m_purchase.Cancel();
    // The purchase's hold may be the last reference to the popup. Dropping it on the spot could
    // destroy the object in the middle of its own Release.
    if (m_bPurchaseInProgress)
    {
        EndPurchase();
        // The hold the purchase kept on the popup, given up at the end of the frame.
        m_pPurchaseHold.releaseLater();
    }
    m_bCounting = false;
    unscheduleUpdate();
    CBaseSGBLayer::Release();
}

void CPremiumShopPopUp::onEnter()
{
    CBaseSGBLayer::onEnter();
    // The offer appears on top of the shop. Its Init issues the command that sets the shown flag,
    // so a later onEnter does not bring it up again once that flag is stored.
    if (!IsInitialised() || !CNonBuyersOfferPopup::ShouldShow())
        return;
    CNonBuyersOfferPopup::TNPInitInfo offer;
    // The shop is already open, so accepting the offer must not open a second one.
    offer.openShopOnAccept = false;
    (void)Screens::Open<CNonBuyersOfferPopup>(offer);
}

// Counts linearly for one second from m_nShownGems to m_nTargetGems. Going from 100 to 300, after
// 0.25 seconds it shows 100 + 0.25 * 200 = 150.
void CPremiumShopPopUp::update(float fDt)
{
    if (!m_bCounting)
        return;
    m_fCountTime += fDt;
    int nValue = 0;
    if (m_fCountTime >= 1.0f)
    {
        m_bCounting = false;
        // m_nShownGems moves only here, at the end, since the steps in between are measured from
        // the old total. Landing on the target itself avoids a rounding remainder, and the cleared
        // time readies the next count.
        m_nShownGems = m_nTargetGems;
        m_fCountTime = 0.0f;
        nValue = m_nTargetGems;
    }
    else
        nValue = m_nShownGems + static_cast<int>(m_fCountTime * static_cast<float>(m_nTargetGems - m_nShownGems));
    ShowGems(nValue);
}

CSceneLayer::TLayerInfo CPremiumShopPopUp::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CPremiumShopPopUp::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    const char* szName = pName != nullptr ? pName->getCString() : "";
    // Row widgets carry their number in the name, so each row is tried in turn: for i = 2 the
    // names are "precio3", "cantidad3", "btn_03" and "oferta3". Names that fit no row fall through
    // to the single widgets below.
    for (size_t i = 0; i < kRows; ++i)
    {
        const std::string strRow = std::to_string(i + 1);
        // The joined strings are temporaries that live until the whole condition is evaluated, so
        // their c_str pointers are valid throughout the Bind call.
        if (WidgetBinding::Bind(pName, pNode,
                                {{("precio" + strRow).c_str(), Slot(m_prices[i])},
                                 {("cantidad" + strRow).c_str(), Slot(m_amounts[i])},
                                 {("btn_0" + strRow).c_str(), Slot(m_buyButtons[i])},
                                 {("oferta" + strRow).c_str(), Slot(m_offers[i])}}))
            return true;
    }
    (void)szName;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"preferido", Slot(m_pBest)},
                                {"compraMaestra", Slot(m_pPreferred)},
                                {"closeBtn", Slot(m_pCloseButton)},
                                {"texto3", Slot(m_discountTexts[0])},
                                {"texto6", Slot(m_discountTexts[1])},
                                {"numero3", Slot(m_discountFigures[0])},
                                {"numero6", Slot(m_discountFigures[1])},
                                {"numDiamantes", Slot(m_pGems)},
                                {"nodeGemasGratis", Slot(m_pFreeGems)},
                                {"gratisLbl", Slot(m_pFreeGemsText)},
                                {"nodeDescuento3", Slot(m_discountNodes[0])},
                                {"nodeDescuento6", Slot(m_discountNodes[1])}});
}

sg2d::extension::SEL_SGControlHandler CPremiumShopPopUp::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                       sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onClose") ? sgcontrol_selector(CPremiumShopPopUp::OnClose) : nullptr;
}

void CPremiumShopPopUp::OnClose(sg2d::SGObject*, unsigned int)
{
    // Closing is ignored while a purchase runs, so the popup stays up to receive its outcome.
    if (!m_bPurchaseInProgress)
        (void)ScreenKit::RemoveFromCity(this);
}

void CPremiumShopPopUp::OnBuyPressed(sg2d::SGObject* pSender, unsigned int)
{
    // One purchase at a time: the selected row, the transaction and the hold are single members
    // that a second press would overwrite.
    if (m_bPurchaseInProgress)
        return;
    // Where saving is not allowed, the player gets a message and no purchase is started.
    if (!CGameWorld::IsSavingAllowed())
    {
        CBasicPopup::TBPInitInfo popup;
        popup.title = GameUtils::Localize("##IDS_WTT_INFO##");
        popup.text = GameUtils::Localize("##IDS_NOT_PREMIUM##");
        (void)CBasicPopup::Show(popup);
        return;
    }
    // The row is found by comparing the sender with the bound buttons. The search stops at
    // m_packs.size(), so a row without a pack can never be bought.
    for (size_t i = 0; i < m_packs.size(); ++i)
        if (m_buyButtons[i] != nullptr && m_buyButtons[i] == pSender)
        {
            m_nSelectedRow = static_cast<int>(i);
            m_pSelectedPack = m_packs[i];
            StartPurchase(*m_pSelectedPack);
            return;
        }
}

void CPremiumShopPopUp::StartPurchase(const CShopPackDef& pack)
{
    CPaymentsService* pPayments = Payments();
    // Both checks come before the input block is taken, so leaving here has nothing to give back.
    if (pPayments == nullptr || !pPayments->CanMakePayments())
        return;
    m_block.Take();
    // Up before anything can answer, so that every answer finds it to take down.
    CWaitPopup::TPopupInitInfo wait;
    m_pWait.reset(CWaitPopup::Show(wait));
    // Kept alive until the purchase ends, whatever pops it meanwhile.
    m_pPurchaseHold.reset(this);
    m_bPurchaseInProgress = true;
    m_bBuyDone = false;
    // Cleared so that a purchase answered without a result cannot pass for an earlier verified
    // one.
    m_transaction = BrevCoreLib::STransactionInfo();
    (void)m_purchase.Follow(
        pPayments->BuyProduct(pack), [this](bool bDone, CKeloLatentResult* pResult) { OnBuyDone(bDone, pResult); },
        CScreenCommand::Quiet());
}

// Runs for failed purchases as well as successful ones, and in both cases goes on to finish the
// transaction.
void CPremiumShopPopUp::OnBuyDone(bool bDone, CKeloLatentResult* pResult)
{
    // A null or differently typed result fails the cast and leaves the blank transaction from
    // StartPurchase, which OnTransactionProcessed then judges.
    if (auto* pBuy = dynamic_cast<TKeloLatentResult<BrevCoreLib::STransactionInfo>*>(pResult))
        if (const BrevCoreLib::STransactionInfo* pValue = pBuy->GetResult())
            m_transaction = *pValue;
    m_bBuyDone = bDone;
    // The first-purchase bonus is used up, so its badges give way to the discounts without
    // rebuilding the popup.
    if (bDone && m_transaction.verified)
    {
        GameUtils::SetVisible(m_pFreeGems, false);
        WidgetBinding::SetText(m_pFreeGemsText, GameUtils::Localize("##IDS_FREE_TEXT##"));
        for (COfferPopupPrize* pBadge : m_offers)
            GameUtils::SetVisible(pBadge, false);
        for (sg2d::SGNode* pNode : m_discountNodes)
            GameUtils::SetVisible(pNode, true);
    }
    CPaymentsService* pPayments = Payments();
    CKeloLatentResult* pFinish =
        pPayments != nullptr ? pPayments->FinishTransaction(m_transaction.transactionId) : nullptr;
    // If the finishing step cannot be followed, the last stage is called directly as a failure.
    // Otherwise the wait popup and the input block would stay up.
    if (!m_purchase.Follow(
            pFinish, [this](bool bFinished, CKeloLatentResult*) { OnTransactionProcessed(bFinished); },
            CScreenCommand::Quiet()))
        OnTransactionProcessed(false);
}

void CPremiumShopPopUp::OnTransactionProcessed(bool bDone)
{
    // The celebration needs both steps to have succeeded, a verified transaction in state 1 and a
    // chosen row. It is worked out before EndPurchase changes anything.
    const bool bCelebrate =
        bDone && m_bBuyDone && m_transaction.transactionState == 1 && m_transaction.verified && m_nSelectedRow >= 0;
    const int nRow = m_nSelectedRow;
    // Moved into a local so the popup outlives EndPurchase and the rest of this method, even if
    // this is its last reference. It is let go on return.
    const sg2d::SGRef<sg2d::SGObject> pHold = std::move(m_pPurchaseHold);
    EndPurchase();
    // The popup may have been released while the purchase ran, and then no animation is started.
    // Timelines count from 1, so row 2 plays "timeline3".
    if (bCelebrate && IsInitialised())
        PlayAnimation(("timeline" + std::to_string(nRow + 1)).c_str(), this,
                      SG_CALLFUNC_SELECTOR(CPremiumShopPopUp::OnPurchaseTimelineDone));
}

// Shared by the normal end of a purchase and by Release. It leaves m_pPurchaseHold alone, since
// each caller gives up that reference in its own way.
void CPremiumShopPopUp::EndPurchase()
{
    m_block.Give();
    // Moved out first, so m_pWait is already empty while the wait popup is being removed.
    if (const sg2d::SGRef<CWaitPopup> pWait = std::move(m_pWait); pWait != nullptr)
        (void)ScreenKit::RemoveFromCity(pWait);
    m_bPurchaseInProgress = false;
}

void CPremiumShopPopUp::OnPurchaseTimelineDone()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // The new total comes from the player data, not from the pack's quantity. Without player data
    // the target equals the shown figure and the count stands still.
    m_nTargetGems = pPlayer != nullptr ? pPlayer->GetPremium() : m_nShownGems;
    m_bCounting = true;
    PlayAnimation("final", nullptr, nullptr);
}
