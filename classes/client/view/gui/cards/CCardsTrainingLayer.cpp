/*
 * Runs the screen where a card is put on a training field, one of its three skills is chosen and
 * the training is started, normally or at a premium price. The picked card leads to one of the
 * building's tasks, and card, task and selected skill together decide the costs shown. m_nState
 * moves between no card, card ready, training and premium wait, and Refresh redraws the widgets
 * from it, so state and selection must be set before it is called. Answers from popups return
 * through m_popup and the start command's result through m_command. Tick then follows the task's
 * finish time until the training is over.
 */
#include "classes/client/view/gui/cards/CCardsTrainingLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstdio>
#include <vector>

// These types are merely named as template arguments or used through a pointer here, so a
// declaration is enough and their headers stay out.
class CBuildingPowerUps;
class CBuyResourcesPopUp;
class CListPopUp;
class COpportunityPopup;
class CPremiumShopPopUp;
class CTaskData;

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
// Indexed by skill: 0 is defence, 1 control and 2 attack. The widget arrays and the handlers in
// SetupButtons share this order, so a change here means a change in those places too.
const char* const kBarTitles[CCardsTrainingLayer::kSkills] = {
    "##IDS_REQ_BAR_TRAIN_DEF##", "##IDS_REQ_BAR_TRAIN_CONTROL##", "##IDS_REQ_BAR_TRAIN_ATK##"};

std::string Number(int nValue)
{
    // The longest int, -2147483648, takes 11 characters and a terminator, so 16 are enough.
    char szText[16];
    std::snprintf(szText, sizeof(szText), "%d", nValue);
    return szText;
}

void SetOpacity(SGNode* pNode, uint8_t uOpacity)
{
    // A null node, or one without the colour protocol, fails the cast and is skipped, so callers
    // need not check their widgets first.
    if (auto* pRGBA = dynamic_cast<SGRGBAProtocol*>(pNode))
        pRGBA->setOpacity(uOpacity);
}

// Decides whether a card may stay on a field whose training has not started. A running training is
// not subjected to this test.
bool IsAvailable(const CCard& card)
{
    return !card.IsInjured() && !card.IsTired();
}
} // namespace

CKeloLatentResult* CCardsTrainingLayer::Show(const TCTInitInfo& info)
{
    // There is a single static result for the screen. While an earlier caller still waits on it, a
    // second one gets a shared failure with code -1, and the first result is left untouched.
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        return CKeloLatentResult::FailShared(-1);
    ms_result.Reset();
    (void)ms_result.Start();
    // Without a screen there is no OnPopEnd to end the wait, so the result is completed as failed
    // here.
    if (Screens::Open<CCardsTrainingLayer>(info) == nullptr)
        ms_result.Complete(false, -1);
    return &ms_result;
}

CCardsTrainingLayer* CCardsTrainingLayer::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CCardsTrainingLayer>(pDirector, pParent);
}

CCardsTrainingLayer::~CCardsTrainingLayer()
{
    CCardsTrainingLayer::Release();
}

bool CCardsTrainingLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TCTInitInfo& trainingInfo = WidgetBinding::InfoAs<TCTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    m_pBuilding = trainingInfo.building;
    m_pTask = trainingInfo.task;
    m_pCard = nullptr;
    m_nSelectedSkill = CCard::kSkillNone;
    m_nState = kNoCard;
    // 1 stands for no command outstanding, which lets Tick work on a training that was already
    // running when the screen opened. AddTrainingCommand sets -1 while it waits, and OnCommandDone
    // sets 0 or 1.
    m_nCommandOutcome = 1;
    if (m_pReqList != nullptr)
    {
        CRequisitesList::SRLInitInfo requirements;
        requirements.showHeader = true;
        requirements.showWarn = false;
        (void)m_pReqList->Init(requirements);
    }
    for (int i = 0; i < kSkills; ++i)
        WidgetBinding::SetText(m_names[static_cast<size_t>(i)], GameUtils::GetCardSkillName(i));
    SetupButtons();
    WidgetBinding::SetText(m_pTrainNow, GameUtils::Localize("##IDS_BT_TRAIN_PREMIUM##"));
    for (int i = 0; i < kSkills; ++i)
    {
        WidgetBinding::SetText(m_values[static_cast<size_t>(i)], "-");
        WidgetBinding::SetText(m_maxima[static_cast<size_t>(i)], "-");
        extension::SGScale9Sprite* pBar = m_bars[static_cast<size_t>(i)];
        // The width from the layout stands for a full bar. It has to be read before Refresh, which
        // shrinks the bars to the card's share.
        m_barWidths[static_cast<size_t>(i)] = pBar != nullptr ? pBar->getContentSize().width : 0.0f;
    }
    if (m_pCardSlot != nullptr)
    {
        CFieldPlayerSlot::TSlotInitInfo slot;
        slot.bPressable = true;
        (void)m_pCardSlot->Init(slot);
        m_slotListener.Connect(m_pCardSlot->m_TappedEvent, this, &CCardsTrainingLayer::OnCardSlotTapped);
    }
    m_itemListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CCardsTrainingLayer::OnItemAmountChanged);
    // Sets the card, the state and the selected skill from the field's task. Refresh reads all
    // three, so it has to come second.
    ReadFieldCard();
    Refresh();
    if (m_pHeaderBack != nullptr)
    {
        CHeaderCompBack::THCBInitInfo back;
        back.popOnBack = true;
        (void)m_pHeaderBack->Init(back);
        m_pHeaderBack->setVisible(true);
    }
    m_ticking.Set(true);
    return IsInitialised();
}

void CCardsTrainingLayer::SetupButtons()
{
    // The position in this array is the skill index, so the order must match m_buttons.
    const extension::SEL_SGControlHandler skills[kSkills] = {sgcontrol_selector(CCardsTrainingLayer::OnDefensePressed),
                                                             sgcontrol_selector(CCardsTrainingLayer::OnControlPressed),
                                                             sgcontrol_selector(CCardsTrainingLayer::OnAttackPressed)};
    for (int i = 0; i < kSkills; ++i)
        CCustomButton::Setup(m_buttons[static_cast<size_t>(i)], "", false, skills[i], this);
    // The caption stays empty because this button's text and price are separate labels,
    // m_pTrainNow and m_pTrainNowPrice.
    CCustomButton::Setup(m_pTrainNowBtn, "", false, sgcontrol_selector(CCardsTrainingLayer::OnTrainNowPressed), this);
    CCustomButton::Setup(m_pTrainBtn, "##IDS_BT_TRAIN##", true, sgcontrol_selector(CCardsTrainingLayer::OnTrainPressed),
                         this);
    CCustomButton::Setup(m_pAccelBtn, "##IDS_BT_ACELERATE##", true,
                         sgcontrol_selector(CCardsTrainingLayer::OnAcceleratePressed), this);
}

// Restores the screen from the field's task. It looks the task's card up among the player's own
// cards and ends in kTraining, kCardReady or kNoCard. Init has cleared m_pCard before, so the
// early returns leave it null.
void CCardsTrainingLayer::ReadFieldCard()
{
    CCardData* pRecord = m_pTask != nullptr ? m_pTask->GetCardData() : nullptr;
    if (pRecord == nullptr)
    {
        SelectSkill(CCard::kSkillNone);
        m_nState = kNoCard;
        return;
    }
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    CCard* pCard = pPlayer != nullptr ? pPlayer->GetCard(pRecord->GetDefID()) : nullptr;
    if (pCard == nullptr)
        g_pLogFunc("WARN", "CCardsTrainingLayer::Init(): the field's card %d is no longer owned: no card",
                   static_cast<int>(pRecord->GetDefID()));
    // A running training keeps its card whatever happened to it since: it needs the card to finish.
    const bool bRunning = m_pTask->GetFinishTS() > 0;
    // A card that is gone, or that is injured or tired before its training began, leaves the
    // screen without a card. The task forgets the card only when it is not running; a running task
    // keeps its id.
    if (pCard == nullptr || (!bRunning && !IsAvailable(*pCard)))
    {
        if (!bRunning)
            m_pTask->SetCardDataID(-1);
        SelectSkill(CCard::kSkillNone);
        m_nState = kNoCard;
        return;
    }
    m_pCard = pCard;
    m_nState = bRunning ? kTraining : kCardReady;
    SelectSkill(m_pTask->GetSkillId());
}

void CCardsTrainingLayer::Release()
{
    if (IsInitialised())
    {
        // The listeners go first, so that no tap or resource change calls into the screen while it
        // is taken apart. The command and popup callbacks capture this and therefore have to be
        // cancelled as well.
        m_slotListener.Disconnect();
        m_itemListener.Disconnect();
        m_command.Cancel();
        m_popup.Cancel();
        m_wait.Hide();
        if (m_pHeaderBack != nullptr)
            m_pHeaderBack->Release();
        if (m_pReqList != nullptr)
            m_pReqList->Release();
        if (m_pCardSlot != nullptr)
            m_pCardSlot->Release();
        m_ticking.Set(false);
        m_pBuilding = nullptr;
        m_pTask = nullptr;
        m_pCard = nullptr;
    }
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CCardsTrainingLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

// Ends the wait of whoever called Show when the screen goes away. If the result stayed pending,
// Show would turn down the calls that follow.
void CCardsTrainingLayer::OnPopEnd()
{
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        ms_result.Complete(false, -1);
}

bool CCardsTrainingLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // Ties the layout's names to the members. The indices follow the skill order, so barDefensa
    // goes to 0, barControl to 1 and barAtaque to 2.
    return WidgetBinding::Bind(pName, pNode,
                               {{"reqList", Slot(m_pReqList)},
                                {"lbl_defense", Slot(m_names[0])},
                                {"lbl_control", Slot(m_names[1])},
                                {"lbl_attack", Slot(m_names[2])},
                                {"lbl_defenseValue", Slot(m_values[0])},
                                {"lbl_controlValue", Slot(m_values[1])},
                                {"lbl_attackValue", Slot(m_values[2])},
                                {"lbl_defenseValueB", Slot(m_maxima[0])},
                                {"lbl_controlValueB", Slot(m_maxima[1])},
                                {"lbl_attackValueB", Slot(m_maxima[2])},
                                {"titleLabel", Slot(m_pTitle)},
                                {"cardSlot", Slot(m_pCardSlot)},
                                {"headerBack", Slot(m_pHeaderBack)},
                                {"icon_defense", Slot(m_icons[0])},
                                {"icon_control", Slot(m_icons[1])},
                                {"icon_attack", Slot(m_icons[2])},
                                {"defenseLed", Slot(m_leds[0])},
                                {"controlLed", Slot(m_leds[1])},
                                {"attackLed", Slot(m_leds[2])},
                                {"defenseLedOn", Slot(m_ledsOn[0])},
                                {"controlLedOn", Slot(m_ledsOn[1])},
                                {"attackLedOn", Slot(m_ledsOn[2])},
                                {"skillSelected", Slot(m_pSkillSelected)},
                                {"barDefensa", Slot(m_bars[0])},
                                {"barControl", Slot(m_bars[1])},
                                {"barAtaque", Slot(m_bars[2])},
                                {"btn_defense", Slot(m_buttons[0])},
                                {"btn_control", Slot(m_buttons[1])},
                                {"btn_attack", Slot(m_buttons[2])},
                                {"btn_accel", Slot(m_pAccelBtn)},
                                {"btn_train", Slot(m_pTrainBtn)},
                                {"btn_trainNow", Slot(m_pTrainNowBtn)},
                                {"trainButtons", Slot(m_pTrainButtons)},
                                {"lbl_trainNow", Slot(m_pTrainNow)},
                                {"lbl_trainNowPrice", Slot(m_pTrainNowPrice)}});
}

THeaderConfig CCardsTrainingLayer::GetHeaderConfig()
{
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    // Asking for the header has a side effect: it also opens the power-ups layer with the modifier
    // ambits of this building, or with an empty list when the building or the content is not
    // there.
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    (void)Screens::Open<CBuildingPowerUps>(pData != nullptr && pContent != nullptr
                                               ? pContent->GetModifierAmbitsForBuilding(pData->GetDefID())
                                               : std::vector<int>());
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.cityName = m_pBuilding != nullptr ? m_pBuilding->GetDisplayName() : std::string();
    config.title = GameUtils::Localize("##IDS_BT_TRAIN##");
    config.boostFooterShown = true;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

// Skills.

void CCardsTrainingLayer::SelectSkill(int nSkill)
{
    // Marks one skill as chosen, or none for -1. It changes the look alone; costs and requirements
    // follow at the next Refresh.
    m_nSelectedSkill = nSkill;
    GameUtils::SetVisible(m_pSkillSelected, nSkill != -1);
    for (int i = 0; i < kSkills; ++i)
    {
        const size_t u = static_cast<size_t>(i);
        CCustomButton* pButton = m_buttons[u];
        const bool bEnabled =
            pButton != nullptr && pButton->GetControlButton() != nullptr && pButton->GetControlButton()->isEnabled();
        const uint8_t uBase = bEnabled ? 180 : 100;
        // The chosen skill is drawn at 255, another enabled one at 180 and a disabled one at 100.
        // Choosing skill 1 with all three enabled gives 180, 255, 180.
        const uint8_t uOpacity = i == nSkill ? 255 : uBase;
        for (CShadowLabel* pLabel : {m_names[u], m_values[u], m_maxima[u]})
            SetOpacity(pLabel, uOpacity);
        GameUtils::SetVisible(m_ledsOn[u], i == nSkill);
    }
    // The range is tested before the index is used, since nSkill may be the value for no skill.
    if (nSkill >= 0 && nSkill < kSkills && m_pSkillSelected != nullptr && m_buttons[static_cast<size_t>(nSkill)])
        m_pSkillSelected->setPosition(m_buttons[static_cast<size_t>(nSkill)]->getPosition());
}

// nSkill must be 0 to 2, as it indexes the arrays without a check. The opacities are the same as
// in SelectSkill, so both methods leave a skill looking alike.
void CCardsTrainingLayer::SetSkillAvailable(int nSkill, bool bAvailable)
{
    // A skill that cannot be trained must not stay chosen. The selection is dropped before the
    // opacity below is worked out, because that depends on it.
    if (nSkill == m_nSelectedSkill && !bAvailable)
        SelectSkill(CCard::kSkillNone);
    const size_t u = static_cast<size_t>(nSkill);
    const uint8_t uOpacity = !bAvailable ? 100 : nSkill == m_nSelectedSkill ? 255 : 180;
    for (CShadowLabel* pLabel : {m_names[u], m_values[u], m_maxima[u]})
        SetOpacity(pLabel, uOpacity);
    SetOpacity(m_icons[u], bAvailable ? 255 : 100);
    GameUtils::SetVisible(m_leds[u], bAvailable);
    if (m_buttons[u] != nullptr)
        m_buttons[u]->SetEnabled(bAvailable);
}

void CCardsTrainingLayer::OnSkillPressed(int nSkill)
{
    // The selection comes first, because Refresh works out the costs from m_nSelectedSkill.
    SelectSkill(nSkill);
    Refresh();
}

// What the screen shows.

void CCardsTrainingLayer::Refresh()
{
    // Values and requirements are redrawn in every state. RefreshRequirements has to run before
    // the branches, because the train button reads AllMet from the list it fills.
    RefreshSkillValues();
    RefreshRequirements();
    // kPremiumWait has no branch of its own, so during that wait the buttons and the title stay as
    // the state before left them.
    if (m_nState == kTraining)
    {
        if (m_pCardSlot != nullptr)
            m_pCardSlot->SetPressable(false);
        GameUtils::SetVisible(m_pTitle, false);
        // Leaves just the trained skill lit. With skill 1 in training, 0 and 2 are switched off
        // and the selection survives, since SetSkillAvailable drops it only for the selected
        // index.
        for (int i = 0; i < kSkills; ++i)
            SetSkillAvailable(i, i == m_nSelectedSkill);
        GameUtils::SetVisible(m_pAccelBtn, true);
    }
    else if (m_nState == kCardReady)
    {
        if (m_pCardSlot != nullptr)
            m_pCardSlot->SetPressable(true);
        GameUtils::SetVisible(m_pTitle, true);
        WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_TRAINING_LAB_SELECCIONA_SKILL##"));
        for (int i = 0; i < kSkills; ++i)
            SetSkillAvailable(i, true);
        GameUtils::SetVisible(m_pAccelBtn, false);
        CTaskDef::SCosts costs;
        // SelectedCosts fails when no skill is chosen or no further step exists, and the price is
        // then blank.
        WidgetBinding::SetText(m_pTrainNowPrice, SelectedCosts(costs) ? Number(costs.nPremium) : std::string());
        if (m_pTrainBtn != nullptr)
            m_pTrainBtn->SetEnabled(m_pReqList != nullptr && m_pReqList->AllMet());
    }
    else if (m_nState == kNoCard)
    {
        if (m_pCardSlot != nullptr)
            m_pCardSlot->SetPressable(true);
        GameUtils::SetVisible(m_pTitle, true);
        WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_TRAINING_LAB_SELECCIONA##"));
        // Switching off the three skills also clears a selection left from before, through
        // SetSkillAvailable.
        for (int i = 0; i < kSkills; ++i)
            SetSkillAvailable(i, false);
        GameUtils::SetVisible(m_pAccelBtn, false);
    }
}

void CCardsTrainingLayer::RefreshSkillValues()
{
    const CCardData* pRecord = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    if (m_pCardSlot != nullptr)
        m_pCardSlot->SetPlayer(m_pCard, false, false, true);
    for (int i = 0; i < kSkills; ++i)
    {
        const size_t u = static_cast<size_t>(i);
        extension::SGScale9Sprite* pBar = m_bars[u];
        // Without a card the bars are hidden, not resized, so the height read further down remains
        // the one from the layout.
        if (pRecord == nullptr)
        {
            WidgetBinding::SetText(m_values[u], "-");
            WidgetBinding::SetText(m_maxima[u], "");
            GameUtils::SetVisible(pBar, false);
            continue;
        }
        const int nValue = pRecord->GetSkills()[u];
        const int nMax = pRecord->GetMaxSkills()[u];
        WidgetBinding::SetText(m_values[u], Number(nValue) + "/");
        WidgetBinding::SetText(m_maxima[u], Number(nMax));
        if (pBar != nullptr)
        {
            // A skill of 30 with a maximum of 120 gives 0.25, so a bar laid out 200 wide becomes
            // 50. A maximum of 0 gives an empty bar and avoids the division.
            const float fShare = nMax > 0 ? static_cast<float>(nValue) / static_cast<float>(nMax) : 0.0f;
            pBar->setContentSize(SGSize(m_barWidths[u] * fShare, pBar->getContentSize().height));
            pBar->setVisible(true);
        }
    }
}

// Fills costs for the next step of the chosen skill. The caller may use them only when this
// returns true. No task, card or skill is an ordinary case and is not logged; a task without a
// further step is.
bool CCardsTrainingLayer::SelectedCosts(CTaskDef::SCosts& costs) const
{
    if (m_pTask == nullptr || m_pCard == nullptr || m_nSelectedSkill < 0)
        return false;
    if (m_pTask->GetTrainingCosts(m_pCard->GetCardData(), m_nSelectedSkill, costs))
        return true;
    g_pLogFunc("WARN", "CCardsTrainingLayer: card %d has no further training step for skill %d",
               static_cast<int>(m_pCard->GetCardData() != nullptr ? m_pCard->GetCardData()->GetDefID() : -1),
               m_nSelectedSkill);
    return false;
}

void CCardsTrainingLayer::RefreshRequirements()
{
    // The buttons are hidden up front and come back in one case below: the training is not running
    // and the chosen skill has costs to show.
    GameUtils::SetVisible(m_pTrainButtons, false);
    if (m_pReqList == nullptr)
        return;
    const bool bSkill = m_nSelectedSkill >= 0 && m_nSelectedSkill < kSkills;
    std::string strTitle;
    std::string strImage;
    if (m_pTask == nullptr || m_pCard == nullptr)
        m_pReqList->Clear();
    else
    {
        const CTaskDef* pDef = m_pTask->GetTaskDef();
        if (bSkill)
            strTitle = GameUtils::Localize(kBarTitles[m_nSelectedSkill]) + " (+1)";
        if (pDef != nullptr)
            pDef->GetDurationBarImage(strImage);
        const bool bBoosted = pDef != nullptr && pDef->HasActiveTimeModifier();
        const CCardData* pRecord = m_pCard->GetCardData();
        // A finish time below 1 means that the training is not running. The same test is used
        // throughout the screen.
        if (m_pTask->GetFinishTS() < 1)
        {
            m_pReqList->Clear();
            CTaskDef::SCosts costs;
            // Tested before the costs are asked for, so a full skill gets its message and not the
            // warning from SelectedCosts. A skill at 80 of 80 ends here, while one at 79 goes on
            // to the costs.
            if (bSkill && m_pCard->GetSkill(m_nSelectedSkill, true) >=
                              pRecord->GetMaxSkills()[static_cast<size_t>(m_nSelectedSkill)])
                m_pReqList->ShowMessage(GameUtils::Localize("##IDS_GEN_MAX_LVL_TRAIN##"));
            else if (bSkill && SelectedCosts(costs))
            {
                m_pReqList->ShowTaskRequirementsWithCosts(
                    m_pTask, costs, m_pTask->GetDurationForCard(pRecord, m_nSelectedSkill), bBoosted);
                GameUtils::SetVisible(m_pTrainButtons, true);
            }
        }
        else
        {
            m_pReqList->ShowMessage(GameUtils::GetFinishNowText(*m_pTask));
            // The duration is that of the skill the task was started with, which the task itself
            // records, and not that of the current selection.
            m_pReqList->ShowDuration(m_pTask->GetDurationForCard(pRecord, m_pTask->GetStartInfo().skillID), bBoosted);
        }
    }
    if (bSkill && m_pCard != nullptr && m_pTask != nullptr)
        m_pReqList->SetDescription(strTitle.c_str(), strImage.c_str());
}

// The card on the field.

void CCardsTrainingLayer::OnCardSlotTapped(CFieldPlayerSlot*)
{
    CPlayerCardsLayer::SPCInitInfo picker;
    // Opens the picker on the card now on the field, or on -1 when there is none.
    picker.nSelectedCardId =
        m_pCard != nullptr && m_pCard->GetCardData() != nullptr ? m_pCard->GetCardData()->GetDefID() : -1;
    picker.nPositionFilter = 0;
    picker.nCardFilter = CPlayerCardsLayer::kTrainingFilter;
    // Every card shows; those that cannot train are marked so.
    picker.bKeepFilteredOut = true;
    picker.bEventTeam = false;
    picker.bPullEnabled = true;
    picker.bOwnedLook = true;
    picker.bHideCopiesMark = true;
    picker.nCompareSlot = -2;
    (void)m_popup.Follow(
        CPlayerCardsLayer::Show(picker), [this](bool, CKeloLatentResult* pResult) { OnTrainingCardPicked(pResult); },
        CScreenCommand::Quiet());
}

CTrainingTaskData* CCardsTrainingLayer::TaskForCard(const CCard& card) const
{
    const CBuildingData* pData = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CCardDef* pCardDef = card.GetCardDef();
    if (pData == nullptr || pContent == nullptr || pCardDef == nullptr)
        return nullptr;
    // The building has a list of training definitions and the card's category is the index into
    // it: a card of category 2 trains with the third entry. This relies on the list being in
    // category order.
    const auto trainings = pContent->GetTaskDefsOfBuildingAndType(pData->GetDefID(), CTaskDef::kCardTraining);
    const int nCategory = pCardDef->GetCategory();
    // Guards the index below. With three trainings, categories 0 to 2 pass, and 3 is logged and
    // gives null.
    if (nCategory < 0 || nCategory >= static_cast<int>(trainings.size()))
    {
        g_pLogFunc("WARN", "CCardsTrainingLayer: field %d has no training for category %d",
                   static_cast<int>(pData->GetDefID()), nCategory);
        return nullptr;
    }
    // The result is also null when the building's task is not a training, so callers have to test
    // it.
    return dynamic_cast<CTrainingTaskData*>(pData->GetTaskForDef(trainings[static_cast<size_t>(nCategory)]->GetID()));
}

void CCardsTrainingLayer::OnTrainingCardPicked(CKeloLatentResult* pResult)
{
    auto* pAnswer = dynamic_cast<CPlayerCardsLayer::TResult*>(pResult);
    // A picker closed without a choice leaves card, task and skill as they were.
    if (pAnswer == nullptr || pAnswer->GetState() != CKeloLatentObject::STATE_DONE || pAnswer->GetResult() == nullptr ||
        *pAnswer->GetResult() == nullptr)
        return;
    CCard* pCard = *pAnswer->GetResult();
    m_pCard = pCard;
    // The card leaves the task it stood on before.
    if (m_pTask != nullptr && m_pTask->GetFinishTS() < 1)
        m_pTask->SetCardDataID(-1);
    // The task depends on the card's category, so the new card may belong to another task than the
    // old one. That is why the old task was cleared above, before m_pTask is replaced.
    m_pTask = TaskForCard(*pCard);
    // A task that is already running belongs to its own card and must not be given another.
    // m_pTask becomes null, and StartTraining and SelectedCosts return early on that.
    if (m_pTask != nullptr && m_pTask->GetFinishTS() > 0)
    {
        g_pLogFunc("WARN", "CCardsTrainingLayer::OnTrainingCardPicked(): the field's training %d runs: no card",
                   static_cast<int>(m_pTask->GetDefID()));
        m_pTask = nullptr;
    }
    if (m_pTask != nullptr && pCard->GetCardData() != nullptr)
        m_pTask->SetCardDataID(pCard->GetCardData()->GetDataID());
    if (m_pBuilding != nullptr)
        m_pBuilding->SetTrainingTask(m_pTask);
    TakeCardOffOtherFields();
    // The skill chosen for the previous card does not carry over; the player picks again for this
    // one.
    SelectSkill(CCard::kSkillNone);
    m_nState = kCardReady;
    Refresh();
}

// Keeps a card on one field at a time. It runs after the pick, when m_pCard is already the new
// card.
void CCardsTrainingLayer::TakeCardOffOtherFields()
{
    const CCity* pCity = CGameWorld::GetCity();
    const CCardData* pRecord = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    std::vector<CBuilding*> fields;
    if (pCity == nullptr || pRecord == nullptr || !pCity->GetBuildingsOfType(CBuildingDef::kTrainingFields, &fields))
        return;
    for (CBuilding* pField : fields)
    {
        CTrainingTaskData* pTask = pField != nullptr ? pField->GetTrainingTask() : nullptr;
        // Skips this field, which has just received the card, and running trainings, which need
        // theirs to finish. Elsewhere the match is by the card's data id, and -1 empties the
        // field.
        if (pField != m_pBuilding && pTask != nullptr && pTask->GetFinishTS() < 1 &&
            pTask->GetStartInfo().cId == pRecord->GetDataID())
            pTask->SetCardDataID(-1);
    }
}

// Training.

void CCardsTrainingLayer::OnTrainPressed(SGObject*, unsigned int)
{
    // Missing resources are offered for purchase first, and OnResourcesBought then carries on with
    // the start. Otherwise the training starts directly.
    if (m_pReqList != nullptr && !m_pReqList->GetMissing().empty())
    {
        (void)m_popup.Follow(
            ScreenOpeners::Ask<CBuyResourcesPopUp, const CRequisitesList*>(m_pReqList),
            [this](bool, CKeloLatentResult* pResult) { OnResourcesBought(pResult); }, CScreenCommand::Quiet());
        return;
    }
    StartTraining(m_nSelectedSkill, false);
}

void CCardsTrainingLayer::OnResourcesBought(CKeloLatentResult* pResult)
{
    // A purchase that was cancelled or failed starts nothing, and the player stays on the screen.
    if (pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE)
        StartTraining(m_nSelectedSkill, false);
}

void CCardsTrainingLayer::OnTrainNowPressed(SGObject*, unsigned int)
{
    StartTraining(m_nSelectedSkill, true);
}

// Issues the start command and returns false only if it has already failed. m_pTask must not be
// null. The skill comes from m_nSelectedSkill, so callers of StartTraining have to pass that same
// skill.
bool CCardsTrainingLayer::AddTrainingCommand(bool bPremium)
{
    // Set before the command is issued, because its result may arrive inside Follow. Set later, it
    // would overwrite the outcome stored by OnCommandDone.
    m_nCommandOutcome = -1;
    const CCardData* pRecord = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    CGameCmdInitTask::TInitInfo start;
    start.startInfo = std::make_unique<CTrainingTaskData::TTTDStartInfo>(
        m_pTask->GetDataID(), bPremium, pRecord != nullptr ? pRecord->GetDataID() : -1, m_nSelectedSkill, 1);
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdInitTask>(start);
    // If the result cannot be followed, no callback will come, so the failure is handled here by
    // hand.
    if (!m_command.Follow(
            pResult, [this](bool bDone, CKeloLatentResult*) { OnCommandDone(bDone); }, CScreenCommand::Quiet()))
        OnCommandDone(false);
    // An outcome of -1, still waiting, counts as started. Should the command fail later,
    // OnCommandDone puts the screen back to ready.
    return m_nCommandOutcome != 0;
}

void CCardsTrainingLayer::StartTraining(int nSkill, bool bPremium)
{
    if (m_pTask == nullptr || m_pCard == nullptr || nSkill < 0 || nSkill >= kSkills)
        return;
    const CCardData* pRecord = m_pCard->GetCardData();
    CGameCmdInitTask::TInitInfo check;
    check.startInfo = std::make_unique<CTrainingTaskData::TTTDStartInfo>(
        m_pTask->GetDataID(), bPremium, pRecord != nullptr ? pRecord->GetDataID() : -1, nSkill, 1);
    // Asks whether the command would be accepted, without issuing it. The premium and normal paths
    // react differently to a refusal: the first opens the premium shop, the second does nothing.
    const bool bCanStart = ScreenCommands::CanIssue<CGameCmdInitTask>(check);
    if (bPremium)
    {
        if (!bCanStart)
        {
            (void)Screens::Open<CPremiumShopPopUp>({});
            return;
        }
        // On failure OnCommandDone has already set the state and shown the error, so returning
        // here keeps kPremiumWait from overwriting it.
        if (!AddTrainingCommand(true))
            return;
        m_nState = kPremiumWait;
        ShowWaitPopup();
        return;
    }
    if (!bCanStart)
        return;
    // An accelerator offer may come first, based on how long this training takes. The training is
    // then not started here but in OnOpportunityDone, once the player has answered. A null offer
    // falls through to the plain start.
    if (CKeloLatentResult* pOffer = ScreenOpeners::TryAsk<COpportunityPopup, TAcceleratorOfferArgs>(
            {m_pTask->GetDurationForCard(pRecord, nSkill)}))
    {
        (void)m_popup.Follow(
            pOffer, [this](bool, CKeloLatentResult* pResult) { OnOpportunityDone(pResult); }, CScreenCommand::Quiet());
        return;
    }
    if (!AddTrainingCommand(false))
        return;
    m_nState = kTraining;
    Refresh();
    // Closing has to be the last step, because it removes this layer from the scene.
    Close();
}

void CCardsTrainingLayer::OnOpportunityDone(CKeloLatentResult* pResult)
{
    auto* pAnswer = dynamic_cast<TKeloLatentResult<int>*>(pResult);
    // An offer that did not end as done starts no training.
    if (pAnswer == nullptr || pAnswer->GetState() != CKeloLatentObject::STATE_DONE || pAnswer->GetResult() == nullptr)
        return;
    const int nItem = *pAnswer->GetResult();
    // The training is started before the accelerator is used, as the accelerator works on that
    // task.
    if (!AddTrainingCommand(false))
        return;
    m_nState = kTraining;
    Refresh();
    // 0 means that the player took no accelerator: the training runs at its normal pace and the
    // screen closes. With another value the screen stays open and the item is spent on the task.
    if (nItem == 0)
    {
        Close();
        return;
    }
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        (void)pPlayer->UseAccelerator(nItem, m_pTask->GetDataID(), false);
}

void CCardsTrainingLayer::OnCommandDone(bool bDone)
{
    m_nCommandOutcome = bDone ? 1 : 0;
    // Success needs nothing more, since the caller sets the state and Tick follows the task. A
    // result reaching a released screen is recorded but does not touch its widgets.
    if (bDone || !IsInitialised())
        return;
    // The training did not start: the card stays on the field, ready, and the player hears why.
    m_wait.Hide();
    // The state is set before Refresh so that the skill and train buttons come back for another
    // try.
    m_nState = m_pCard != nullptr ? kCardReady : kNoCard;
    Refresh();
    ScreenCommands::ShowError();
}

void CCardsTrainingLayer::OnAcceleratePressed(SGObject*, unsigned int)
{
    // Whatever the popup's answer, Tick runs when it arrives, so a changed finish time shows at
    // once.
    if (m_pTask == nullptr)
        return;
    (void)m_popup.Follow(
        ScreenOpeners::Ask<CListPopUp, CTaskData*>(m_pTask), [this](bool, CKeloLatentResult*) { Tick(); },
        CScreenCommand::Quiet());
}

void CCardsTrainingLayer::Tick()
{
    // A training command not run yet has not started its task.
    if (!IsInitialised() || m_pTask == nullptr || m_nCommandOutcome == -1)
        return;
    // The command has run by now, so a finish time below 1 means that the premium training is
    // over. Without the test on m_nCommandOutcome above, a task not yet started would look
    // finished and the wait popup would close at once.
    if (m_nState == kPremiumWait && m_pTask->GetFinishTS() < 1)
    {
        m_nState = kCardReady;
        Refresh();
        m_wait.Hide();
    }
    else if (m_nState == kTraining && m_pTask->GetFinishTS() < 1)
    {
        // The training ended while the screen was open, so the skills and the card slot become
        // usable again.
        m_nState = kCardReady;
        Refresh();
    }
    else if (m_nState == kTraining && m_pReqList != nullptr && m_pCard != nullptr)
    {
        const CTaskDef* pDef = m_pTask->GetTaskDef();
        // While the training runs, just the remaining time and the duration are renewed, not the
        // whole screen.
        m_pReqList->ShowMessage(GameUtils::GetFinishNowText(*m_pTask));
        m_pReqList->ShowDuration(m_pTask->GetDurationForCard(m_pCard->GetCardData(), m_pTask->GetStartInfo().skillID),
                                 pDef != nullptr && pDef->HasActiveTimeModifier());
    }
}

void CCardsTrainingLayer::OnItemAmountChanged(CGamePlayerData*)
{
    // The player's resources decide whether the requirements are met, so they are redrawn on a
    // change. Without a chosen skill there are no costs to update, and during the premium wait the
    // screen is left alone.
    if (m_pTask != nullptr && m_nSelectedSkill != -1 && m_nState != kPremiumWait)
        Refresh();
}

// Removes the screen through the current city scene; without one, nothing happens. Callers do
// nothing with the layer afterwards.
void CCardsTrainingLayer::Close()
{
    if (CCityScene* pCity = CCityScene::GetCurrent())
        (void)pCity->RemoveLayer(this);
}

void CCardsTrainingLayer::ShowWaitPopup()
{
    // Hides an earlier wait first, so that two never overlap.
    m_wait.Hide();
    // Only the popup stands between the player and the screen.
    m_wait.Show(m_pTask != nullptr ? m_pTask->GetWaitText() : std::string(), false);
}
