/*
 * Proposes a club name, draws a random crest with a matching shirt, and saves them through a
 * single profile command. Init fills the labels, button and name field and calls DrawLooks;
 * OnContinue checks the name and runs the command through m_save, which answers in OnProfileSaved.
 * That removes the popup whether or not the save worked, and onExit then finishes the step if
 * ShouldFinishAtExit agrees. While another layer covers the popup, its touch priority is moved
 * behind that layer and put back afterwards.
 */
#include "classes/client/view/gui/tutorial/CTutorialEditPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/game/CGameRandomizer.h"

#include <algorithm>

using WidgetBinding::Slot;

CTutorialEditPopup::~CTutorialEditPopup()
{
    CTutorialEditPopup::Release();
}

bool CTutorialEditPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ITutorialLayer::Init(info))
        return false;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_POPUP_TUTO_NAME_HEADER##"));
    WidgetBinding::SetText(m_pTitle2, texts.Localize("##IDS_POPUP_TUTO_NAME_LABEL##"));
    WidgetBinding::SetText(m_pText, texts.Localize("##IDS_POPUP_TUTO_NAME_DESC##"));
    WidgetBinding::SetText(m_pTitle3, texts.Localize("##IDS_POPUP_TUTO_NAME_SHIELD##"));
    WidgetBinding::SetText(m_pText2, texts.Localize("##IDS_POPUP_TUTO_NAME_LATER##"));
    if (m_pContinue != nullptr)
    {
        CNormalButton::SBTInitInfo button;
        button.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_CONTINUE##", true, sgcontrol_selector(CTutorialEditPopup::OnContinue), this, nullptr);
        (void)m_pContinue->Init(button);
    }
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    // Kept as a member because OnContinue stores it when the field is left empty, for example
    // "M.Team 4821"; without a randomizer the number is 0.
    m_strPlaceholder = "M.Team " + std::to_string(pRandom != nullptr ? pRandom->GetRandomInt(0, 100000) : 0);
    if (m_pNameInput != nullptr)
    {
        CSGBTextInput::STIInitInfo input;
        input.placeholder = m_strPlaceholder;
        input.maxLength = kMaxNameLength;
        input.filterMode = 4;
        (void)m_pNameInput->Init(input);
        m_pNameInput->SetKeyboardVisible(true);
    }
    DrawLooks();
    return true;
}

void CTutorialEditPopup::DrawLooks()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // Starts from the player's stored crest and shirt, which the generators then change in place;
    // without player data they start from an empty crest and a default shirt.
    m_Crest = pPlayer != nullptr ? pPlayer->GetProfile().shieldLayers : std::vector<TProfileItem>();
    m_Kit = pPlayer != nullptr ? pPlayer->GetProfile().shirt : TProfileItem();
    if (const CProfileMgr* pProfiles = CProfileMgr::Get())
    {
        pProfiles->GenerateRandomShield(m_Crest);
        pProfiles->GenerateRandomShirt(m_Kit);
    }
    if (!m_Crest.empty())
    {
        m_Kit.baseColor = m_Crest[0].baseColor;
        m_Kit.detailColor = m_Crest[0].detailColor;
        // If the first crest layer has the same base and detail colour, the shirt would be of one
        // colour, so the detail is taken from the second layer when there is one.
        if (m_Kit.baseColor == m_Kit.detailColor && m_Crest.size() > 1)
            m_Kit.detailColor = m_Crest[1].detailColor;
    }
    if (m_pIconShield != nullptr)
    {
        // Old children go first, so drawing again does not stack a second crest on the first.
        m_pIconShield->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNode(m_Crest))
            m_pIconShield->addChild(pCrest);
    }
    if (m_pIconShirt != nullptr)
    {
        m_pIconShirt->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pShirt = CProfileMgr::CreateLayerNode(m_Kit))
            m_pIconShirt->addChild(pShirt);
    }
}

void CTutorialEditPopup::Release()
{
    // Cancelled before the initialised check, so on every path a pending save is told to stop
    // before this object goes; its callback holds a raw this.
    m_save.Cancel();
    m_nUncoveredPriority = kNotCovered;
    if (!IsInitialised())
        return;
    if (m_pNameInput != nullptr)
        m_pNameInput->Release();
    if (m_pContinue != nullptr)
        m_pContinue->Release();
    ITutorialLayer::Release();
}

bool CTutorialEditPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"title2", Slot(m_pTitle2)},
                                {"text", Slot(m_pText)},
                                {"title3", Slot(m_pTitle3)},
                                {"text2", Slot(m_pText2)},
                                {"cityName", Slot(m_pNameInput)},
                                {"iconShield", Slot(m_pIconShield)},
                                {"iconShirt", Slot(m_pIconShirt)},
                                {"btnContinuar", Slot(m_pContinue)}});
}

void CTutorialEditPopup::OnContinue(sg2d::SGObject*, unsigned int)
{
    // A second press while the save runs is ignored, so the command is not issued twice.
    if (m_save.IsRunning() || m_nStepState == kStateEnded)
        return;
    // A forbidden word is never stored as typed, nor changed behind the player's back: the field shows the name as
    // the filter left it and the error says why; a second press stores what the field now shows.
    std::string strName = m_pNameInput != nullptr ? m_pNameInput->GetText() : std::string();
    // The check takes strName and may rewrite it, so the field below receives the filtered text,
    // not what was typed.
    if (CLocalizationMgr::HasForbiddenWords(strName))
    {
        m_pNameInput->SetText(strName);
        CBasicPopup::TBPInitInfo error;
        error.title = IGameLocalization::Get().Localize("##IDS_GEN_ERROR##");
        error.text = IGameLocalization::Get().Localize("##IDS_FORBIDEN_CHAR##");
        (void)CBasicPopup::Show(error);
        return;
    }
    if (strName.empty())
        strName = m_strPlaceholder;
    CGameCmdChangePlayerProfile::TInitInfo change;
    change.mode = CGameCommand::kModeLocal;
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // The whole current profile is copied first, so fields this step does not set keep their
    // values in the command.
    if (pPlayer != nullptr)
        change.profile = pPlayer->GetProfile();
    change.profile.shirt = m_Kit;
    change.profile.shieldLayers = m_Crest;
    change.profile.teamName = strName;
    change.profileItemId = -1;
    change.questValue = 0;
    // Blocked from the press on, so that nothing reaches the screen while the command is added and runs.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockScene = true;
    options.holdBeforeIssue = true;
    // The lambda captures change by value because it may run after this method has returned. Run
    // gives false when the command is refused, and then the callback never comes.
    if (m_save.Run(
            CScreenCommand::TChain().ThenFollow([change](CKeloLatentResult*)
                                                { return ScreenCommands::Issue<CGameCmdChangePlayerProfile>(change); },
                                                [this](bool bDone, CKeloLatentResult*) { OnProfileSaved(bDone); }),
            options))
        return;
    // Refused: nothing will answer, so the popup closes now as after a failed save.
    g_pLogFunc("WARN", "CTutorialEditPopup::OnContinue(): the profile command was refused");
    // Takes the same path as a failed save, so the player is not left on a popup that nothing will
    // close.
    OnProfileSaved(false);
}

void CTutorialEditPopup::OnProfileSaved(bool bDone)
{
    if (!bDone)
        g_pLogFunc("WARN", "CTutorialEditPopup::OnProfileSaved(): the profile was not saved");
    // The popup closes on failure too; leaving the scene leads to onExit, which moves the tutorial
    // on.
    RemoveSelf();
}

// Tutorial layers take touches before any popup; a layer shown over this step (the name's error) would otherwise
// never get its tap, so the step waits behind it until it is uncovered.
void CTutorialEditPopup::OnCoverBegin()
{
    ITutorialLayer::OnCoverBegin();
    CGameScene* pScene = CGameScene::GetRunning();
    CSceneLayer* pCover = pScene != nullptr ? pScene->GetTopLayer() : nullptr;
    // The last test keeps the first saved priority: a second cover would otherwise save the
    // lowered value, and uncovering would restore the wrong one.
    if (pCover == nullptr || pCover == this || m_nUncoveredPriority != kNotCovered)
        return;
    m_nUncoveredPriority = getTouchPriority();
    // A greater number means later in line. With the cover at -130 and this step at -500 the
    // result is -129, just behind the cover; taking the maximum also keeps the step from moving
    // forward when its own number is the greater.
    const int nBehind = std::max(pCover->getTouchPriority(), m_nUncoveredPriority) + 1;
    GameUtils::SetTouchPriorityRange(this, nBehind, nBehind);
}

void CTutorialEditPopup::OnUncoverBegin()
{
    ITutorialLayer::OnUncoverBegin();
    if (m_nUncoveredPriority == kNotCovered)
        return;
    // The second bound is one below the first, so a saved -500 gives the range -500 to -501,
    // unlike the covered state where both bounds are equal.
    GameUtils::SetTouchPriorityRange(this, m_nUncoveredPriority, m_nUncoveredPriority - 1);
    m_nUncoveredPriority = kNotCovered;
}

void CTutorialEditPopup::onExit()
{
    ITutorialLayer::onExit();
    // Asked after the base class has handled the exit, so leaving the scene does not by itself
    // finish the step.
    if (ShouldFinishAtExit())
        Finish();
}
