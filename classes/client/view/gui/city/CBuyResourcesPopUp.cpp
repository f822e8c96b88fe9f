/*
 * Prices a set of missing items in gems and buys them all with one command. Init hands the missing
 * amounts to FillList, which builds the rows, the total and the command together, so what is shown
 * and what is sent come from the same map. OnBuyPressed issues the command, OnModifyDone records
 * success in m_bBought and closes, and OnPopEnd turns that flag into the popup's answer. The flag
 * therefore has to be right before Close is called.
 */
#include "classes/client/view/gui/city/CBuyResourcesPopUp.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/city/CBuyResourceSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/data/CItemDef.h"

#include <cmath>

class CPremiumShopPopUp;

CBuyResourcesPopUp::TResult* CBuyResourcesPopUp::Show(const CRequisitesList* pRequirements)
{
    TSlotInitInfo info;
    info.requirements = pRequirements;
    return ShowPopup(info);
}

float CBuyResourcesPopUp::TotalPrice(const std::map<int32_t, int32_t>& missing)
{
    // Fractions are kept here and rounded only in GetPrice. 3 of an item at 0.5 and 2 of one at
    // 0.4 give 1.5 + 0.8 = 2.3. An empty map costs 0.
    float fTotal = 0.0f;
    for (const auto& [nItem, nAmount] : missing)
        fTotal += static_cast<float>(nAmount) * CItemDef::GetPremiumPrice(nItem);
    return fTotal;
}

CBuyResourcesPopUp::~CBuyResourcesPopUp()
{
    CBuyResourcesPopUp::Release();
}

bool CBuyResourcesPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& popupInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    // Until a purchase succeeds, the end of the popup counts as a failure.
    m_bBought = false;
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_RES_MISS_HEADER##"));
    WidgetBinding::SetText(m_pDescription, GameUtils::Localize("##IDS_RES_MISS_DESC##"));
    WidgetBinding::SetText(m_pGet, GameUtils::Localize("##IDS_RES_MISS_GET##"));
    CCustomButton::Setup(m_pClose, "", false, sgcontrol_selector(CBuyResourcesPopUp::OnClose), this);
    if (m_pList != nullptr)
    {
        // The list is set up before FillList adds its rows to it.
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
    }
    // Without requirements the map is empty: the popup opens with no rows and a price of 0.
    FillList(popupInfo.requirements != nullptr ? popupInfo.requirements->GetMissing() : std::map<int32_t, int32_t>());
    if (m_pBuy != nullptr)
    {
        CPremiumButton::SBTInitInfo button;
        button.mainText = GameUtils::Localize("##IDS_BT_BUY##");
        // The price depends on the total that FillList has just stored, so the button is set up
        // after it.
        button.price = GetPrice();
        // The text is already localised above, so the button must not look it up again.
        button.button.localize = false;
        button.button.handler = sgcontrol_selector(CBuyResourcesPopUp::OnBuyPressed);
        button.button.target = this;
        (void)m_pBuy->Init(button);
    }
    return true;
}

void CBuyResourcesPopUp::FillList(const std::map<int32_t, int32_t>& missing)
{
    // Starting from a fresh command leaves nothing of an earlier fill in it. Command and total are
    // built even without a list to show the rows.
    m_modifyInfo = CGameCmdModifyPlayer::TInitInfo();
    m_modifyInfo.items = missing;
    m_fTotalPrice = TotalPrice(missing);
    for (const auto& [nItem, nAmount] : missing)
    {
        CBuyResourceSlot::TSlotInitInfo row;
        row.itemId = nItem;
        row.amount = nAmount;
        if (m_pList != nullptr)
            (void)m_pList->AddSlot(row, false);
    }
    // The ceiling is taken once, over the whole sum.
    m_modifyInfo.premium = -GetPrice();
}

int CBuyResourcesPopUp::GetPrice() const
{
    // The button, the command, the log and the metric all take their price from here, so they
    // agree: a total of 2.3 is shown as 3 and sent as -3.
    return static_cast<int>(std::ceil(m_fTotalPrice));
}

void CBuyResourcesPopUp::Release()
{
    if (IsInitialised())
    {
        // The callback given to Follow captures this popup, so a running purchase is cancelled
        // before the popup goes.
        m_purchase.Cancel();
        if (m_pList != nullptr)
            m_pList->Release();
    }
    TResultPopup::Release();
}

bool CBuyResourcesPopUp::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"descripcion_v1", Slot(m_pDescription)},
                                {"descripcion_v2", Slot(m_pGet)},
                                {"list", Slot(m_pList)},
                                {"premiumbtn", Slot(m_pBuy)},
                                {"closeButton", Slot(m_pClose)}});
}

void CBuyResourcesPopUp::OnBuyPressed(sg2d::SGObject*, unsigned int)
{
    // A second tap while the first purchase runs would buy everything twice, and a popup on its
    // way out must not start one.
    if (!ScreenCommands::Available() || m_purchase.IsRunning() || IsClosing())
        return;
    // A null result is taken as too few gems. The popup stays open with its command unchanged, so
    // the player can tap again after the shop.
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdModifyPlayer>(m_modifyInfo);
    if (pResult == nullptr)
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    (void)m_purchase.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnModifyDone(bDone); }, CScreenCommand::Quiet());
}

void CBuyResourcesPopUp::OnModifyDone(bool bDone)
{
    if (!bDone)
    {
        // Nothing was bought: the player keeps the popup and what was held.
        g_pLogFunc("WARN", "CBuyResourcesPopUp::OnModifyDone(): the purchase of %d gems failed", GetPrice());
        CErrorPopup::TBPInitInfo error;
        error.text = GameUtils::Localize("##IDS_ERROR_GENERIC##");
        error.title = GameUtils::Localize("##IDS_ERROR_HEADER##");
        error.showReport = false;
        (void)CErrorPopup::Show(error);
        return;
    }
    // Set before Close, because OnPopEnd reads it to choose the answer.
    m_bBought = true;
    (void)Close(kPopThis);
    // The metric is sent only for a purchase that went through.
    SGameMetricEvent event(GameMetricNames::kPurchaseResources);
    event.SetIntParam("Gems", GetPrice());
    event.Send();
}

void CBuyResourcesPopUp::OnClose(sg2d::SGObject*, unsigned int)
{
    m_bBought = false;
    (void)Close(kPopThis);
}

void CBuyResourcesPopUp::OnPopEnd()
{
    // The answer waits for the end of the pop, as FailsAtPopBegin returns false; otherwise a
    // finished purchase could be answered as failed when the pop begins.
    if (m_bBought)
        AnswerPending(true);
    else
        FailPending();
}
