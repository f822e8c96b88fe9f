/*
 * Shows the pending duel reports as one row each, adds up their rewards per item in a second list,
 * and collects them all from the accept button. Init sets the texts and calls FillLists, which
 * reads the reports from the duel manager's data. OnAccept runs the collect command through
 * m_collect; OnCollectDone closes the popup on success and opens the members-lost popup if the
 * result asks for it. The widget pointers come from onAssignSGBMemberVariable and may be null.
 * Release cancels the command, since its callback holds this popup.
 */
#include "classes/client/view/gui/duel/CDuelReportPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CDuelReportPopupSlot.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/GameCmdCollectDuelReportReward.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"

// Named here only as the screen type that OnCollectDone opens.
class CMembersLostPopup;

using WidgetBinding::Slot;

CDuelReportPopup* CDuelReportPopup::Show()
{
    return Screens::Open<CDuelReportPopup>({});
}

// The qualified call runs this class's cleanup while its members still exist; a base destructor
// could no longer reach it.
CDuelReportPopup::~CDuelReportPopup()
{
    CDuelReportPopup::Release();
}

bool CDuelReportPopup::Init(const CSceneLayer::TInitInfo& info)
{
    // When the base returns false the actual initialised state is passed on, so the result can be
    // true with the texts and lists left as they were.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pAccept != nullptr)
        (void)m_pAccept->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CDuelReportPopup::OnAccept), this, nullptr));
    WidgetBinding::SetText(m_pTitle, MatchScreens::Localize("##IDS_DUELS_POPUP_TITLE##"));
    WidgetBinding::SetText(m_pText, MatchScreens::Localize("##IDS_DUELS_POPUP_DESC##"));
    WidgetBinding::SetText(m_pRewardsCaption, MatchScreens::Localize("##IDS_COMP_DES_REWARD##"));
    FillLists();
    return true;
}

// Rebuilds m_totals from empty, so old sums are not counted again. Two reports with {7: 100} and
// {7: 50, 9: 1} give two report rows and the totals {7: 150, 9: 1}, hence two reward rows, in
// ascending item id because m_totals is a std::map.
void CDuelReportPopup::FillLists()
{
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = CScrollList::kTouchScroll;
    if (m_pList != nullptr)
        (void)m_pList->Init(list);
    if (m_pRewardList != nullptr)
        (void)m_pRewardList->Init(list);
    m_totals.clear();
    const CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    const CDuelMgrData* pBook = pDuels != nullptr ? pDuels->GetDuelMgrData() : nullptr;
    // Without a duel manager or its data both lists stay empty.
    if (pBook == nullptr)
        return;
    for (const CDuelReportData* pReport : pBook->GetPendingReports())
    {
        // A missing item starts at 0 through operator[]. The sums are made even if the report list
        // is not bound.
        for (const auto& [nItem, nAmount] : pReport->rewards)
            m_totals[nItem] += nAmount;
        CDuelReportPopupSlot::TSlotInitInfo row;
        row.report = pReport;
        if (m_pList != nullptr)
            (void)m_pList->AddSlot(row, false);
    }
    // Kept after the loop over the reports: a total is final only once the last report has been
    // added.
    for (const auto& [nItem, nTotal] : m_totals)
    {
        CRewardSlot::TRSInitInfo row;
        row.itemId = nItem;
        row.amount = nTotal;
        if (m_pRewardList != nullptr)
            (void)m_pRewardList->AddSlot(row, false);
    }
}

void CDuelReportPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // The screen stays touchable during the collect (waitBlocksInput is false below), so a second
    // tap has to be stopped here.
    if (m_collect.IsRunning())
        return;
    CGameCmdCollectDuelReportReward::TInitInfoBase collect;
    collect.mode = CGameCommand::kModeSaveNow;
    // Asked first: a refused collect leaves no wait popup behind, and the reports stay to be collected.
    if (!ScreenCommands::CanIssue<CGameCmdCollectDuelReportReward>(collect))
    {
        g_pLogFunc("WARN", "CDuelReportPopup::OnAccept(): the duel reports cannot be collected now");
        return;
    }
    CScreenCommand::TOptions options;
    options.waitText = MatchScreens::Localize("##IDS_LABEL_UPDATING_TEAM##");
    options.waitBlocksInput = false;
    if (!m_collect.Run<CGameCmdCollectDuelReportReward>(
            collect, [this](bool bDone, CKeloLatentResult* pDone) { OnCollectDone(bDone, pDone); }, std::move(options)))
        g_pLogFunc("WARN", "CDuelReportPopup::OnAccept(): the collect was not queued");
}

void CDuelReportPopup::OnCollectDone(bool bDone, CKeloLatentResult* pResult)
{
    // A failure has had its error popup; the popup stays, to be accepted again.
    if (!bDone)
        return;
    // The count goes into a local before the popup is removed; no member is used after
    // RemoveFromScene, as the popup may be gone by then. Without a result the count is 0 and no
    // further popup opens.
    const auto* pCollected = ScreenCommands::ResultOf<CGameCmdCollectDuelReportReward::TCmdResult>(pResult);
    const int nMembersLost = pCollected != nullptr ? pCollected->membersLost : 0;
    MatchScreens::RemoveFromScene(this);
    if (nMembersLost >= 1)
        (void)Screens::Open<CMembersLostPopup>({nMembersLost, true});
}

void CDuelReportPopup::Release()
{
    if (!IsInitialised())
        return;
    // Cancelled before anything is torn down, because the callback captures this popup.
    m_collect.Cancel();
    for (CVList* pList : {m_pList, m_pRewardList})
        if (pList != nullptr)
        {
            pList->RemoveAllSlots();
            pList->Release();
        }
    if (m_pAccept != nullptr)
        m_pAccept->Release();
    m_totals.clear();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CDuelReportPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

// A name the layout lacks leaves its member null, which is why the lists and the button are tested
// before use.
bool CDuelReportPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"textLbl", Slot(m_pText)},
                                {"list", Slot(m_pList)},
                                {"recompensaLbl", Slot(m_pRewardsCaption)},
                                {"list2", Slot(m_pRewardList)},
                                {"aceptarBtn", Slot(m_pAccept)}});
}
