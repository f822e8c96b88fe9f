/*
 * Lets the player pick one of five categories and start its search task, either normally or at
 * once for premium currency. Init wires the widgets and loads the search definitions, and Refresh
 * derives the rest from m_nCategory: the card drawn out, the arrow, the task, the requirements and
 * the price. Both search buttons end in StartSearch, which issues the command; OnSearchStarted
 * takes its answer. A normal start hands the screen to the owner's finding state, while an
 * immediate one waits behind a popup until OnTaskFinished opens the card selection. Release
 * cancels the pending callbacks, since they capture this layer.
 */
#include "classes/client/view/gui/playerbase/CSelectCategoryLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/playerbase/CPlayerBaseCard.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CSearchTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/game/CBuilding.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstdio>

class CBuyResourcesPopUp;
class CPremiumShopPopUp;

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
// The position here is the category number used across this class, so the order must match the
// buttons, arrows, cards and handlers: 0 is basic, 4 is diamond.
const char* const kLabels[CSelectCategoryLayer::kCategories] = {"##IDS_CATEGORY_BASIC##", "##IDS_CATEGORY_BRONZE##",
                                                                "##IDS_CATEGORY_SILVER##", "##IDS_CATEGORY_GOLD##",
                                                                "##IDS_CATEGORY_DIAMOND##"};

} // namespace

CSelectCategoryLayer* CSelectCategoryLayer::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CSelectCategoryLayer>(pDirector, pParent);
}

CSelectCategoryLayer::~CSelectCategoryLayer()
{
    CSelectCategoryLayer::Release();
}

// Init prepares the widgets but doesn't show a selection; that waits for onEnter, which calls
// Refresh. If the base Init fails, nothing here is set up and the result is false.
bool CSelectCategoryLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TSCTLInitInfo& layerInfo = WidgetBinding::InfoAs<TSCTLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Forgets a card left out by an earlier use, so that the first Refresh plays no hiding
    // animation on it.
    m_pCardOut = nullptr;
    m_wait.Hide();
    if (m_pReqList != nullptr)
    {
        CRequisitesList::SRLInitInfo requirements;
        requirements.showHeader = true;
        requirements.showWarn = false;
        (void)m_pReqList->Init(requirements);
    }
    for (int i = 0; i < kCategories; ++i)
        WidgetBinding::SetText(m_labels[static_cast<size_t>(i)], GameUtils::Localize(kLabels[i]));
    WidgetBinding::SetText(m_pPremiumLabel, GameUtils::Localize("##IDS_MERCADO_BUSCAR_PREMIUM##"));
    CCustomButton::Setup(m_pSearchBtn, "##IDS_MERCADO_BUSCAR##", true,
                         sgcontrol_selector(CSelectCategoryLayer::OnSearch), this);
    CCustomButton::Setup(m_pSearchNowBtn, "", false, sgcontrol_selector(CSelectCategoryLayer::OnSearchNow), this);
    // Control handlers carry no category number, so each button gets its own method, which passes
    // its fixed index to SelectCategory.
    const extension::SEL_SGControlHandler handlers[kCategories] = {
        sgcontrol_selector(CSelectCategoryLayer::OnCategoryBasic),
        sgcontrol_selector(CSelectCategoryLayer::OnCategoryBronze),
        sgcontrol_selector(CSelectCategoryLayer::OnCategorySilver),
        sgcontrol_selector(CSelectCategoryLayer::OnCategoryGold),
        sgcontrol_selector(CSelectCategoryLayer::OnCategoryDiamond)};
    for (int i = 0; i < kCategories; ++i)
    {
        CCustomButton::Setup(m_buttons[static_cast<size_t>(i)], "", false, handlers[i], this);
        if (CPlayerBaseCard* pCard = m_cards[static_cast<size_t>(i)])
        {
            CPlayerBaseCard::SPBInitInfo card;
            // The card learns its category from the loop index, so m_cards must be bound in the
            // same order as kLabels.
            card.category = i;
            card.owner = this;
            (void)pCard->Init(card);
        }
    }
    WidgetBinding::SetText(m_pSubtitle, GameUtils::Localize("##IDS_CANTERA_CAT##"));
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // A definition's position in this list is taken as its category. The list may be shorter than
    // kCategories, and without a content manager it is empty; SelectedDef then returns null for
    // the categories past its end.
    m_searches = pContent != nullptr ? pContent->GetTaskDefsByType(CTaskDef::kPlayerSearch)
                                     : CGameContentMgr::TDefList<CTaskDef>();
    m_info = layerInfo;
    m_nCategory = 0;
    // Connected last, when the searches and m_info are in place for the handler. Release
    // disconnects it.
    m_finished.Connect(CCityData::ms_events.TaskFinished, this, &CSelectCategoryLayer::OnTaskFinished);
    return IsInitialised();
}

void CSelectCategoryLayer::Release()
{
    // The guard makes a second call harmless to the widgets: the destructor calls Release again
    // after an explicit one, and then just the base part runs.
    if (IsInitialised())
    {
        // The listener and both follow-ups go first, so that no callback reaches the layer while
        // its widgets are being released.
        m_finished.Disconnect();
        m_command.Cancel();
        m_popup.Cancel();
        m_wait.Hide();
        if (m_pReqList != nullptr)
            m_pReqList->Release();
        for (CCustomButton* pButton : {m_pSearchBtn, m_pSearchNowBtn})
            if (pButton != nullptr)
                pButton->Release();
        for (size_t i = 0; i < kCategories; ++i)
        {
            if (m_buttons[i] != nullptr)
                m_buttons[i]->Release();
            if (m_cards[i] != nullptr)
                m_cards[i]->Release();
        }
        m_pCardOut = nullptr;
        // The task belongs to the building's data, not to this layer, so the pointer is dropped
        // and not deleted. The same holds for the owner and building in m_info.
        m_pSearchTask = nullptr;
        m_info = TSCTLInitInfo();
    }
    CBaseSGBLayer::Release();
}

void CSelectCategoryLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // This draws the first selection after Init, and on a later entry it looks the task and
    // requirements up again, as they may have changed meanwhile.
    Refresh();
    CCityScene* pCity = CCityScene::GetCurrent();
    if (CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr)
        pHeader->SetShown(true, false);
}

// Passes visibility on to the normal search button and the category buttons before the layer
// itself changes. Before Init and after Release, only the layer's own flag is set.
void CSelectCategoryLayer::setVisible(bool bVisible)
{
    if (IsInitialised())
    {
        if (m_pSearchBtn != nullptr)
            m_pSearchBtn->setVisible(bVisible);
        for (CCustomButton* pButton : m_buttons)
            if (pButton != nullptr)
                pButton->setVisible(bVisible);
    }
    CBaseSGBLayer::setVisible(bVisible);
}

// Ties the layout's node names to the members. The array index given to each name is its category,
// so a name moved to another index would make a button, arrow or card act for the wrong category.
bool CSelectCategoryLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"estandar_txt_v2", Slot(m_labels[0])},
                                {"bronce_txt_v2", Slot(m_labels[1])},
                                {"plata_txt_v2", Slot(m_labels[2])},
                                {"oro_txt_v2", Slot(m_labels[3])},
                                {"diamante_txt_v2", Slot(m_labels[4])},
                                {"simpleBtn", Slot(m_buttons[0])},
                                {"bronzeBtn", Slot(m_buttons[1])},
                                {"silverBtn", Slot(m_buttons[2])},
                                {"goldBtn", Slot(m_buttons[3])},
                                {"diamondBtn", Slot(m_buttons[4])},
                                {"arrow_estandar", Slot(m_arrows[0])},
                                {"arrow_bronce", Slot(m_arrows[1])},
                                {"arrow_plata", Slot(m_arrows[2])},
                                {"arrow_oro", Slot(m_arrows[3])},
                                {"arrow_diamante", Slot(m_arrows[4])},
                                {"SGBFileCartaEstandar", Slot(m_cards[0])},
                                {"SGBFileCartaBronce", Slot(m_cards[1])},
                                {"SGBFileCartaPlata", Slot(m_cards[2])},
                                {"SGBFileCartaOro", Slot(m_cards[3])},
                                {"SGBFileCartaDiamante", Slot(m_cards[4])},
                                {"promoteBtn", Slot(m_pSearchBtn)},
                                {"btn_mejoraInmediata", Slot(m_pSearchNowBtn)},
                                {"lbl_premiumBtn_v2", Slot(m_pPremiumLabel)},
                                {"precioMejoraTxt_v2", Slot(m_pPrice)},
                                {"requisiteList", Slot(m_pReqList)},
                                {"cat_subtitle_v2", Slot(m_pSubtitle)}});
}

// Doesn't check the number: Refresh and SelectedDef both cope with one out of range by showing no
// card and no search.
void CSelectCategoryLayer::SelectCategory(int nCategory)
{
    m_nCategory = nCategory;
    Refresh();
}

const CTaskDef* CSelectCategoryLayer::SelectedDef() const
{
    // Checked against the list's size, not kCategories: with three definitions, category 3 gives
    // null although it has a button and a card.
    if (m_nCategory < 0 || m_nCategory >= static_cast<int>(m_searches.size()))
        return nullptr;
    return m_searches[static_cast<size_t>(m_nCategory)];
}

void CSelectCategoryLayer::Refresh()
{
    if (!IsInitialised())
        return;
    // The old card goes in before the new one comes out. When Refresh runs again for an unchanged
    // category, the same card gets both animations in this order.
    if (m_pCardOut != nullptr)
        m_pCardOut->PlayAnimation("ocultar carta", nullptr, nullptr);
    m_pCardOut = m_nCategory >= 0 && m_nCategory < kCategories ? m_cards[static_cast<size_t>(m_nCategory)] : nullptr;
    if (m_pCardOut != nullptr)
        m_pCardOut->PlayAnimation("sacar carta", nullptr, nullptr);
    for (int i = 0; i < kCategories; ++i)
    {
        if (SGSprite* pArrow = m_arrows[static_cast<size_t>(i)])
            pArrow->setVisible(i == m_nCategory);
        // The selected category's button is disabled, so a tap can't select it again and replay
        // the card animation.
        if (CCustomButton* pButton = m_buttons[static_cast<size_t>(i)])
            pButton->SetEnabled(i != m_nCategory);
    }
    const CTaskDef* pDef = SelectedDef();
    CBuildingData* pData = m_info.building != nullptr ? m_info.building->GetBuildingData() : nullptr;
    // The definition says which search is meant; the building's data holds the actual task for it.
    // The result is null if the definition, the building, its data or the task is missing, or if
    // the task is not a search task.
    m_pSearchTask = pDef != nullptr && pData != nullptr
                        ? dynamic_cast<CSearchTaskData*>(pData->GetTaskForDef(pDef->GetID()))
                        : nullptr;
    // The requirements list counts too, because the branch below and the AllMet call use it
    // without a further check.
    const bool bSearchable = m_pSearchTask != nullptr && m_pReqList != nullptr;
    if (!bSearchable)
    {
        // A category without a search of its own offers nothing to start.
        g_pLogFunc("WARN", "CSelectCategoryLayer::Refresh(): category %d has no search: no requirements", m_nCategory);
        if (m_pReqList != nullptr)
            m_pReqList->Clear();
        WidgetBinding::SetText(m_pPrice, "");
    }
    else
    {
        std::string strImage;
        pDef->GetDurationBarImage(strImage);
        m_pReqList->ShowRequirements(pDef, m_pSearchTask->GetLevelIndex());
        m_pReqList->SetDescription(GameUtils::Localize("##IDS_REQ_BAR_SEARCH##").c_str(), strImage.c_str());
        // Sixteen bytes hold any 32-bit value: the longest, -2147483648, takes 11 characters and
        // the terminator.
        char szPrice[16];
        std::snprintf(szPrice, sizeof(szPrice), "%d", static_cast<int>(m_pSearchTask->GetCosts().nPremium));
        WidgetBinding::SetText(m_pPrice, szPrice);
    }
    if (m_pSearchBtn != nullptr)
    {
        // Tied to isVisible() so that a Refresh on a hidden layer doesn't bring the button back.
        m_pSearchBtn->setVisible(bSearchable && isVisible());
        // The && keeps AllMet from being called on a null list, since bSearchable implies that
        // m_pReqList is set.
        m_pSearchBtn->SetEnabled(bSearchable && m_pReqList->AllMet());
    }
    if (m_pSearchNowBtn != nullptr)
        m_pSearchNowBtn->setVisible(bSearchable);
}

void CSelectCategoryLayer::OnSearch(SGObject*, unsigned int)
{
    // With something missing, the player is first asked to buy it, and the search starts only if
    // that popup reports success. Otherwise the screen stays as it is.
    if (m_pReqList != nullptr && !m_pReqList->GetMissing().empty())
    {
        (void)m_popup.Follow(
            ScreenOpeners::Ask<CBuyResourcesPopUp, const CRequisitesList*>(m_pReqList),
            [this](bool bDone, CKeloLatentResult*)
            {
                if (bDone)
                    StartSearch(false);
            },
            CScreenCommand::Quiet());
        return;
    }
    StartSearch(false);
}

void CSelectCategoryLayer::OnSearchNow(SGObject*, unsigned int)
{
    StartSearch(true);
}

void CSelectCategoryLayer::StartSearch(bool bImmediate)
{
    // Clears a wait popup left from an earlier attempt, also when this call returns early.
    m_wait.Hide();
    if (m_pSearchTask == nullptr)
        return;
    const int32_t nTaskID = m_pSearchTask->GetDataID();
    // A builder instead of one object, because the start info sits in a unique_ptr and can't be
    // copied: one instance goes to the check and a fresh one to the command.
    auto startInfo = [nTaskID, bImmediate]()
    {
        CGameCmdInitTask::TInitInfo start;
        start.startInfo = std::make_unique<CTaskData::TStartInfo>(nTaskID, bImmediate);
        return start;
    };
    // A command that can't be issued opens the premium shop for both kinds of start, and nothing
    // is left pending.
    if (!ScreenCommands::CanIssue<CGameCmdInitTask>(startInfo()))
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    // Stored before the command is issued, as OnSearchStarted reads it and the answer may come
    // during the calls below. The popup goes up early for the same reason: an end that came at
    // once would still find it to hide.
    m_bImmediate = bImmediate;
    if (bImmediate)
    {
        // Only the popup stands between the player and the screen.
        m_wait.Show(GameUtils::Localize("##IDS_LOOKING_FOR_PLAYERS##"), false);
    }
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdInitTask>(startInfo());
    // If Follow takes no result on, its callback isn't counted on, so the failure is reported here
    // and the wait popup doesn't stay up.
    if (!m_command.Follow(
            pResult, [this](bool bDone, CKeloLatentResult*) { OnSearchStarted(bDone); }, CScreenCommand::Quiet()))
        OnSearchStarted(false);
}

void CSelectCategoryLayer::OnSearchStarted(bool bDone)
{
    if (!bDone)
    {
        // No search runs, so no end of one will come: the wait popup goes now.
        g_pLogFunc("WARN", "CSelectCategoryLayer::StartSearch(): the search did not start");
        m_wait.Hide();
        return;
    }
    // After an immediate start the owner keeps its state, because OnTaskFinished acts only while
    // that state is kCategories.
    if (!m_bImmediate && m_info.owner != nullptr)
        m_info.owner->SetState(CPlayerBase::kFinding);
}

void CSelectCategoryLayer::OnTaskFinished(CTaskData* pTask)
{
    // Reacts to this category's own task alone. After a normal start the owner is in kFinding, so
    // the end of that search is ignored here; in practice this serves the immediate one.
    if (pTask == nullptr || pTask != m_pSearchTask || m_info.owner == nullptr ||
        m_info.owner->GetState() != CPlayerBase::kCategories)
        return;
    m_wait.Hide();
    m_info.owner->ShowCardSelection();
}
