/*
 * Shows one hint over the city and records how the player dealt with it. Init fills the layout
 * from the hint definition and shows the tutorial part, the check box part or neither, by the
 * hint's display type. A tap or the close button leads to OnClose or OnGoToTutorial, and both go
 * through Answer, which lets only the first of them act. The definition is held by pointer from
 * Init until Release, so it has to stay alive for that time.
 */
#include "classes/client/view/gui/tutorial/CHintPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdModifyHint.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/platform/SGCommon.h"

using WidgetBinding::Slot;

namespace
{
// The hint's record: seen (its timer starts again), or not to be shown again (also when its tutorial was taken).
constexpr int kStateSeen = CGameCmdModifyHint::kStartTimer;
constexpr int kStateDone = CGameCmdModifyHint::kDismiss;
} // namespace

CHintPopup::SHPInitInfo CHintPopup::InfoFor(const CHintDef& def)
{
    SHPInitInfo info;
    info.initLayer = false;
    info.touchEnabled = true;
    // Only the address is kept, so a temporary definition must not be passed.
    info.pHintDef = &def;
    return info;
}

CHintPopup::~CHintPopup()
{
    CHintPopup::Release();
}

bool CHintPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const SHPInitInfo& hint = WidgetBinding::InfoAs<SHPInitInfo>(info);
    // Tested before the base Init, so a missing hint fails with nothing set up that would need
    // undoing.
    if (hint.pHintDef == nullptr)
    {
        g_pLogFunc("ERROR", "CHintPopup::Init(): no hint");
        return false;
    }
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_info = hint;
    // Reset here so that a popup initialised again can be answered again.
    m_bAnswered = false;
    const CHintDef& def = *m_info.pHintDef;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize(def.GetTit()));
    WidgetBinding::SetText(m_pText, texts.Localize(def.GetText()));
    CCustomButton::Setup(m_pCloseButton, "", false, sgcontrol_selector(CHintPopup::OnClose), this);
    // Each part is shown for its own display type alone; a hint of another type shows neither.
    if (m_pTutorialNode != nullptr)
        m_pTutorialNode->setVisible(def.GetHType() == CHintDef::kDisplayTutorial);
    if (m_pCheckNode != nullptr)
        m_pCheckNode->setVisible(def.GetHType() == CHintDef::kDisplayCheck);
    if (def.GetHType() == CHintDef::kDisplayTutorial && m_pTutorialText != nullptr)
    {
        m_pTutorialText->SetText(texts.Localize("##IDS_BT_TUTO##"));
        // One second of fading in and one of fading out, repeated without end; Release stops it.
        m_pTutorialText->runAction(sg2d::SGRepeatForever::create(
            sg2d::SGSequence::createWithTwoActions(sg2d::SGFadeIn::create(1.0f), sg2d::SGFadeOut::create(1.0f))));
    }
    else if (def.GetHType() == CHintDef::kDisplayCheck)
    {
        // The check box is set up only for hints that show it; OnClose ignores it while its node
        // is hidden.
        if (m_pCheck != nullptr)
            (void)m_pCheck->Init(CCheckBox::SCBInitInfo());
        WidgetBinding::SetText(m_pCheckLabel, texts.Localize("##IDS_HINT_CHECK##"));
    }
    return true;
}

void CHintPopup::Release()
{
    if (!IsInitialised())
        return;
    if (m_pTutorialText != nullptr)
        m_pTutorialText->stopAllActions();
    if (m_pCloseButton != nullptr)
        m_pCloseButton->Release();
    if (m_pCheck != nullptr)
        m_pCheck->Release();
    // Clears the hint pointer, after which Answer and OnGoToTutorial do nothing.
    m_info = SHPInitInfo();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CHintPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

void CHintPopup::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    // A tap on a tutorial hint accepts the tutorial, while its close button merely closes the
    // hint, which is then recorded as seen and not as done.
    if (m_info.pHintDef != nullptr && m_info.pHintDef->GetHType() == CHintDef::kDisplayTutorial)
        OnGoToTutorial();
    else
        OnClose();
}

// Returns true only to the call that gave the answer, so callers close the popup or start the
// tutorial once.
bool CHintPopup::Answer(int nState)
{
    // The close button and the tap that ends on it both arrive: the first answers.
    if (m_bAnswered || m_info.pHintDef == nullptr)
        return false;
    m_bAnswered = true;
    CGameCmdModifyHint::TInitInfo command;
    command.mode = CGameCommand::kModeLocal;
    command.blockInput = false;
    command.hintId = m_info.pHintDef->GetID();
    command.operation = nState;
    // A command that could not be issued is only logged. The method still returns true, so the
    // player is not left with a popup that cannot be closed.
    if (ScreenCommands::Issue<CGameCmdModifyHint>(command) == nullptr)
        g_pLogFunc("WARN", "CHintPopup::Answer(): hint %d: the answer was not recorded", command.hintId);
    return true;
}

void CHintPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    // The tick counts only while its node is visible; without it the hint is recorded as seen.
    const bool bChecked =
        m_pCheck != nullptr && m_pCheckNode != nullptr && m_pCheckNode->isVisible() && m_pCheck->m_bChecked;
    // The answer is given before the popup is removed, because it reads the hint from m_info and
    // Release empties that.
    if (!Answer(bChecked ? kStateDone : kStateSeen))
        return;
    if (!ScreenKit::RemoveFromCity(this))
        g_pLogFunc("WARN", "CHintPopup::OnClose(): the popup is not on the city scene");
}

void CHintPopup::OnGoToTutorial(sg2d::SGObject*, unsigned int)
{
    const CHintDef* pDef = m_info.pHintDef;
    // Taking the tutorial records the hint as done, before it is known whether the tutorial
    // starts.
    if (pDef == nullptr || !Answer(kStateDone))
        return;
    // The definition outlives the popup: keep what the tutorial needs before the pop releases it.
    const int nTutorial = pDef->GetTutoId();
    const int nType = pDef->GetType();
    const int nTarget = pDef->GetTId();
    // This pop may release the popup, so the lines after it work from the local copies and read no
    // field of this object.
    if (CCityScene* pCity = CCityScene::GetCurrent())
        pCity->PopToFirstLayer();
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // Tutorial id 0 means the hint names none. Otherwise a negative result from StartAction counts
    // as a failure and is logged.
    if (nTutorial != 0)
    {
        if (pTutorial == nullptr || pTutorial->StartAction(nTutorial, true) < 0)
            g_pLogFunc("WARN", "CHintPopup::OnGoToTutorial(): hint %d: tutorial %d did not start", pDef->GetID(),
                       nTutorial);
    }
    else if (nType != CHintDef::kTypeBuildingTutorial) // a building hint teaches the building it names
    {
        // Reached when a hint has neither a tutorial id nor the building type. That is a mistake
        // in the hint's data, so it is shown on screen as well as logged.
        g_pLogFunc("ERROR", "CHintPopup::OnGoToTutorial(): hint %d has no tutorial", pDef->GetID());
        sg2d::SGMessageBox(kNoTutorialText, kDesignErrorTitle);
    }
    else if (pTutorial != nullptr)
        pTutorial->ShowBuilding(nTarget);
}

bool CHintPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The names on the left have to match those in the layout. A part the layout lacks leaves its
    // field unassigned, which is why the code above tests several of them for null.
    return WidgetBinding::Bind(pName, pNode,
                               {{"titulo", Slot(m_pTitle)},
                                {"text", Slot(m_pText)},
                                {"closeButton", Slot(m_pCloseButton)},
                                {"textirtuto", Slot(m_pTutorialText)},
                                {"nodeirtuto", Slot(m_pTutorialNode)},
                                {"nodeCheck", Slot(m_pCheckNode)},
                                {"checkShow", Slot(m_pCheck)},
                                {"checkLbl", Slot(m_pCheckLabel)}});
}
