/*
 * Fills one popup with one of three contents, picked by the kind in its init info: accelerators
 * for a running task, lines of text, or the shop packs of one category and subcategory. The static
 * functions build that info and pass it to ShowPopup, except PushShopList, which initialises and
 * pushes a layer itself. For accelerators, task events and the tick both lead to Refresh, which
 * redraws bar, text and price and closes the popup when the time is up. OnFinishNow sends the
 * price Refresh last stored, so button and command agree.
 */
#include "classes/client/view/gui/shop/CListPopUp.h"

#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/GameCmdUseAccelerator.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cmath>
#include <memory>

class CPremiumShopPopUp;

using namespace sg2d;

namespace
{
constexpr int kAcceleratorCategory = CItemDef::kCategoryAccelerators;

// The seconds an accelerator pack's item takes off a task; 0 when it names no such item.
int PackSeconds(const CShopPackDef* pPack)
{
    // The pack names a powerup by object id and the powerup names its modifier; a gap at either
    // step ends in 0, which PricingPacks takes as "cannot price anything".
    const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(pPack->GetObjectId());
    const CModifierDef* pModifier = pPowerup != nullptr ? pPowerup->GetModifierDef() : nullptr;
    return pModifier != nullptr ? pModifier->GetVal() : 0;
}

// The list belongs to the content manager and is only borrowed here. Null means there is no
// manager; a category without packs gives an empty list instead, so callers that need packs test
// both.
const CGameContentMgr::TDefList<CShopPackDef>* PacksOf(int nCategory)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? &pContent->GetShopPacksByCategory(nCategory) : nullptr;
}

CListPopUp::TLPInitInfo ShopListInfo(const std::string& strTitle, int nCategory, int nSubcategory, int nSlotType)
{
    CListPopUp::TLPInitInfo info;
    info.kind = CListPopUp::kShopList;
    info.slotType = nSlotType;
    info.title = strTitle;
    info.category = nCategory;
    info.subcategory = nSubcategory;
    return info;
}
} // namespace

CListPopUp::TResult* CListPopUp::Show(const std::string& strTitle, int nCategory, int nSubcategory, int nSlotType)
{
    return ShowPopup(ShopListInfo(strTitle, nCategory, nSubcategory, nSlotType));
}

CListPopUp* CListPopUp::PushShopList(const std::string& strTitle, int nCategory, int nSubcategory, int nSlotType)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    CListPopUp* pList = pScene != nullptr ? GetOrCreateLayer<CListPopUp>(CGameViewDirector::Get(), nullptr) : nullptr;
    if (pList == nullptr)
        return nullptr;
    // A layer that fails to initialise is not pushed, so the scene only gets a list that is ready
    // to show.
    if (!pList->Init(ShopListInfo(strTitle, nCategory, nSubcategory, nSlotType)))
        return nullptr;
    pScene->PushLayer(pList);
    return pList;
}

CListPopUp::TResult* CListPopUp::ShowInfo(const std::string& strTitle, const std::string& strText)
{
    TLPInitInfo info;
    info.kind = kInformation;
    info.title = strTitle;
    info.text = strText;
    return ShowPopup(info);
}

CListPopUp::TResult* CListPopUp::ShowAccelerators(CTaskData* pTask)
{
    TLPInitInfo info;
    info.kind = kAccelerators;
    info.task = pTask;
    return ShowPopup(info);
}

std::vector<const CShopPackDef*> CListPopUp::PricingPacks()
{
    std::vector<const CShopPackDef*> packs;
    const auto* pPacks = PacksOf(kAcceleratorCategory);
    if (pPacks == nullptr || pPacks->empty())
    {
        g_pLogFunc("WARN", "CListPopUp::PricingPacks(): no accelerator pack: a task cannot be finished at once");
        return packs;
    }
    for (const CShopPackDef* pPack : *pPacks)
    {
        // FinishPrice divides by these seconds, so a pack with 0 must not get through. The content
        // order is kept, since FinishPrice depends on it.
        if (PackSeconds(pPack) > 0)
            packs.push_back(pPack);
        else
            g_pLogFunc("WARN", "CListPopUp::PricingPacks(): accelerator pack %d takes no time off: left out",
                       static_cast<int>(pPack->GetID()));
    }
    return packs;
}

int CListPopUp::FinishPrice(const std::vector<const CShopPackDef*>& packs, int nSecondsLeft)
{
    const CShopPackDef* pTaken = nullptr;
    for (const CShopPackDef* pPack : packs)
    {
        // The first pack is taken even if it is longer than the time left, so a short rest still
        // has a price. With packs of 60, 300 and 3600 seconds and 700 left, the loop takes 60,
        // then 300, and stops at 3600. It stops at the first pack that is too long, so the packs
        // must come in ascending order of seconds for the longest fitting one to win.
        if (pTaken != nullptr && PackSeconds(pPack) > nSecondsLeft)
            break;
        pTaken = pPack;
    }
    if (pTaken == nullptr)
        return 0;
    // Packs are counted whole: 700 seconds with a 300-second pack priced 4 need ceil(2.33) = 3
    // packs, so 12. Without the cast to float the integer division would give 2 before ceil could
    // round up.
    const int nPrice = static_cast<int>(pTaken->GetPrice()) *
                       static_cast<int>(std::ceil(static_cast<float>(nSecondsLeft) / PackSeconds(pTaken)));
    // A price of 0 is kept for "no packs", which OnFinishNow refuses; a free pack or no time left
    // therefore still costs 1.
    return std::max(nPrice, 1);
}

CListPopUp::~CListPopUp()
{
    CListPopUp::Release();
}

bool CListPopUp::Init(const CSceneLayer::TInitInfo& info)
{
    const TLPInitInfo& listInfo = WidgetBinding::InfoAs<TLPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    if (m_pList != nullptr)
    {
        CVList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
    }
    m_nKind = listInfo.kind;
    SetupButton(m_pClose, GameUtils::Localize("##IDS_BT_CLOSE##").c_str(), nullptr);
    SetupButton(m_pCancel, GameUtils::Localize("##IDS_BT_CANCEL##").c_str(), nullptr);
    // The full width has to be read before Refresh runs below, because Refresh resizes the bar to
    // a fraction of it.
    m_fFullBarWidth = m_pBar != nullptr ? m_pBar->getContentSize().width : 0.0f;
    // These four lines set the look of the text and shop kinds, with only the close button;
    // InitAccelerators then swaps close for cancel and may show the finish node.
    GameUtils::SetVisible(m_pAcceleratorNode, m_nKind == kAccelerators);
    GameUtils::SetVisible(m_pFinishNode, false);
    GameUtils::SetVisible(m_pCancel, false);
    GameUtils::SetVisible(m_pClose, true);
    if (m_nKind == kAccelerators)
        InitAccelerators(listInfo);
    else if (m_nKind == kShopList)
        InitShopList(listInfo);
    else
    {
        WidgetBinding::SetText(m_pTitle, listInfo.title);
        GameUtils::SetVisible(m_pTitle, true);
        GameUtils::SetVisible(m_pList, true);
        CTextSlot::AddTextLines(listInfo.text, m_pList);
    }
    // Draws the first state without waiting for a tick. It returns at once for the other kinds,
    // and for a task with no time left it already closes the popup.
    Refresh();
    return true;
}

void CListPopUp::InitAccelerators(const TLPInitInfo& info)
{
    GameUtils::SetVisible(m_pTitle, false);
    m_pTask = info.task;
    const CTaskDef* pDef = m_pTask != nullptr ? m_pTask->GetTaskDef() : nullptr;
    if (m_pTaskTitle != nullptr)
        m_pTaskTitle->setString(m_pTask != nullptr ? m_pTask->GetTitleText().c_str() : "");
    if (pDef != nullptr && pDef->HasActiveTimeModifier())
        m_pSpark = CPowerupSpark::Attach(m_pBar);
    // The wait text is cut once and kept; Refresh appends the changing time to it, so the time
    // itself is never cut off.
    m_strTaskText = m_pTask != nullptr ? GameUtils::TruncateWithEllipsis(m_pTask->GetWaitText(), kTaskTextLength) : "";
    // All three events report any task of the city, so they share one handler that filters for the
    // task shown.
    m_startedListener.Connect(CCityData::ms_events.TaskStarted, this, &CListPopUp::OnTaskChanged);
    m_timeListener.Connect(CCityData::ms_events.OnTaskTimeChanged, this, &CListPopUp::OnTaskChanged);
    m_finishedListener.Connect(CCityData::ms_events.TaskFinished, this, &CListPopUp::OnTaskChanged);
    if (const auto* pPacks = PacksOf(kAcceleratorCategory))
        for (CShopPackDef* pPack : *pPacks)
        {
            // Unavailable packs get no row. PricingPacks does not look at availability, so such a
            // pack can still set the finish price.
            if (!pPack->IsAvailable())
                continue;
            CPopupItemSlot::TSlotInitInfo row;
            // The row carries the accelerator itself, as it is used on the task; the rows of
            // InitShopList carry the pack, as that is what is bought.
            row.item = CGameContentMgr::FindDef<CItemDef>(pPack->GetObjectId());
            row.target = m_pTask;
            row.price = static_cast<int>(pPack->GetPrice());
            row.mode = CPopupItemSlot::kUseRow;
            if (row.item != nullptr && m_pList != nullptr)
                (void)m_pList->AddSlot(row, false);
        }
    // Must be filled before Init calls Refresh, which works out the first price from it.
    m_pricingPacks = PricingPacks();
    if (m_pPremium != nullptr)
    {
        CPremiumButton::SBTInitInfo button;
        button.mainText = GameUtils::Localize("##IDS_BT_FINISH##");
        // The text above is already localised, so the button must not look it up again.
        button.button.localize = false;
        button.button.handler = sgcontrol_selector(CListPopUp::OnFinishNow);
        button.button.target = this;
        (void)m_pPremium->Init(button);
    }
    GameUtils::SetVisible(m_pCancel, true);
    // Without a pricing pack the price stays 0 and a press would do nothing, so the finish part is
    // not shown.
    GameUtils::SetVisible(m_pFinishNode, !m_pricingPacks.empty());
    GameUtils::SetVisible(m_pClose, false);
    m_ticking.Set(true);
}

void CListPopUp::InitShopList(const TLPInitInfo& info)
{
    WidgetBinding::SetText(m_pTitle, info.title);
    GameUtils::SetVisible(m_pTitle, true);
    // The infos are held by pointer, so their addresses stay valid while the vector grows.
    // AddSlots gets bare pointers to them, and rows must therefore live until that call is over.
    std::vector<std::unique_ptr<CPopupItemSlot::TSlotInitInfo>> rows;
    if (const auto* pPacks = PacksOf(info.category))
        for (CShopPackDef* pPack : *pPacks)
        {
            const CItemDef* pObject = CGameContentMgr::FindDef<CItemDef>(pPack->GetObjectId());
            if (!pPack->IsAvailable() || pObject == nullptr || pObject->GetSubcat() != info.subcategory)
                continue;
            auto row = std::make_unique<CPopupItemSlot::TSlotInitInfo>();
            row->order = pPack->GetOrder();
            row->item = pPack;
            row->price = static_cast<int>(pPack->GetPrice());
            row->mode = info.slotType;
            rows.push_back(std::move(row));
        }
    std::vector<const CBaseSGBSlot::TSlotInitInfoBase*> infos;
    for (const auto& row : rows)
        infos.push_back(row.get());
    if (m_pList != nullptr)
        m_pList->AddSlots(infos, false);
    m_ticking.Set(true);
}

void CListPopUp::Release()
{
    // Only an initialised popup has listeners, a command and a tick to undo. This comes before the
    // base release, while the popup's own members are still in use.
    if (IsInitialised())
    {
        m_startedListener.Disconnect();
        m_timeListener.Disconnect();
        m_finishedListener.Disconnect();
        // The callback of the finish command captures this popup, so it must not be left waiting
        // when the popup goes.
        m_finish.Cancel();
        CPowerupSpark::Detach(m_pSpark);
        m_ticking.Set(false);
        if (m_pList != nullptr)
            m_pList->Release();
        m_pTask = nullptr;
        m_pricingPacks.clear();
    }
    TResultPopup::Release();
}

bool CListPopUp::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"list", Slot(m_pList)},
                                {"infoTarea_v2", Slot(m_pTitle)},
                                {"cancelButton", Slot(m_pClose)},
                                {"cancelButton2", Slot(m_pCancel)},
                                {"premiumBtn", Slot(m_pPremium)},
                                {"NodeAceleradores", Slot(m_pAcceleratorNode)},
                                {"tituloAceleradores", Slot(m_pTaskTitle)},
                                {"nodeAcelerarYa", Slot(m_pFinishNode)},
                                {"barraAzul", Slot(m_pBar)},
                                {"fxBarra", Slot(m_pBarEffect)},
                                {"tiempoBarra", Slot(m_pBarText)}});
}

// The layout may wire "onClose" to a control button or to a menu item. The two handler types have
// different signatures, so each resolver returns its own function, and OnCloseMenu forwards to
// OnClose.
extension::SEL_SGControlHandler CListPopUp::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CListPopUp::OnClose);
    return TResultPopup::onResolveSGBSGControlSelector(pTarget, pName);
}

SEL_MenuHandler CListPopUp::onResolveSGBSGMenuItemSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return SG_MENU_SELECTOR(CListPopUp::OnCloseMenu);
    return TResultPopup::onResolveSGBSGMenuItemSelector(pTarget, pName);
}

void CListPopUp::OnPopEnd()
{
    // The answer is the same however the popup was closed; a caller cannot tell from it whether
    // the task was finished.
    AnswerPending(true);
}

void CListPopUp::OnClose(SGObject*, unsigned int)
{
    (void)Close(kPopThis);
}

void CListPopUp::OnCloseMenu(SGObject*)
{
    OnClose();
}

void CListPopUp::OnTaskChanged(CTaskData* pTask)
{
    // Once Refresh has dropped the task on its way out, later events for it no longer match and
    // are ignored.
    if (pTask != m_pTask)
        return;
    Refresh();
    PlayTimeline("acelerar");
}

void CListPopUp::Refresh()
{
    if (m_nKind != kAccelerators || m_pTask == nullptr)
        return;
    const int nLeft = m_pTask->GetTimeLeft();
    if (nLeft < 1)
    {
        // The task is dropped and the tick stopped before closing, so a further Refresh during the
        // closing returns at its first test and does not close again.
        m_pTask = nullptr;
        m_ticking.Set(false);
        (void)Close(kPopThis);
        return;
    }
    // The clamp keeps the bar between empty and its full width: at 200 full width, a progress of
    // 0.25 gives 50.
    const float fProgress = std::clamp(m_pTask->GetProgress(), 0.0f, 1.0f);
    const std::string strText = m_strTaskText + " " + GameUtils::FormatTime(nLeft, true, 3, 0);
    if (m_pBar != nullptr)
        m_pBar->setContentSize(SGSize(fProgress * m_fFullBarWidth, m_pBar->getContentSize().height));
    WidgetBinding::SetText(m_pTitle, strText);
    if (m_pBarText != nullptr)
        m_pBarText->setString(strText.c_str());
    // Worked out anew each time, as the price depends on the time left, and kept for OnFinishNow.
    m_nFinishPrice = FinishPrice(m_pricingPacks, nLeft);
    if (m_pPremium != nullptr)
        m_pPremium->SetPrice(m_nFinishPrice);
}

void CListPopUp::OnFinishNow(SGObject*, unsigned int)
{
    // A press counts only while a task is shown, no earlier finish is under way and there is a
    // price to pay.
    if (m_pTask == nullptr || !ScreenCommands::Available() || m_finish.IsRunning() || m_nFinishPrice <= 0)
        return;
    CGameCmdUseAccelerator::TInitInfo finish;
    finish.itemId = -1;
    finish.taskDataId = m_pTask->GetDataID();
    finish.usePremium = true;
    finish.price = m_nFinishPrice;
    // The city stays blocked until the task is finished; a refused finish offers gems.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockCity = true;
    // The callback ignores the outcome, so the popup closes after a failure too. The gem shop
    // opens only when Follow returns false, and the popup then stays open beneath it.
    if (!m_finish.Follow(
            ScreenCommands::Issue<CGameCmdUseAccelerator>(finish),
            [this](bool, CKeloLatentResult*) { (void)Close(kPopThis); }, options))
        (void)Screens::Open<CPremiumShopPopUp>({});
}
