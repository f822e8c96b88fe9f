/*
 * Fills a message popup with localized texts and blinks its continue line while it is on the
 * scene. A tap only removes the popup; the step is finished from onExit, and only if
 * ShouldFinishAtExit agrees. The labels are bound by name from the layout and must be there before
 * Init sets their texts.
 */
#include "classes/client/view/gui/tutorial/CTutorialPopup.h"

#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"

using WidgetBinding::Slot;

CTutorialPopup::~CTutorialPopup()
{
    // Named with its class because virtual dispatch no longer reaches derived classes in a
    // destructor.
    CTutorialPopup::Release();
}

bool CTutorialPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ITutorialLayer::Init(info))
        return false;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pContinue, texts.Localize("##IDS_LBL_CONTINUE##"));
    if (m_info.pActionDef != nullptr)
    {
        WidgetBinding::SetText(m_pTitle, texts.Localize(m_info.pActionDef->GetTitle()));
        WidgetBinding::SetText(m_pText, texts.Localize(m_info.pActionDef->GetText()));
    }
    return true;
}

void CTutorialPopup::Release()
{
    // The blink repeats for ever, so it is stopped before the base gives up the layout.
    if (m_pContinue != nullptr)
        m_pContinue->stopAllActions();
    ITutorialLayer::Release();
}

bool CTutorialPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"titulo", Slot(m_pTitle)}, {"text", Slot(m_pText)}, {"continuar", Slot(m_pContinue)}});
}

void CTutorialPopup::onEnter()
{
    ITutorialLayer::onEnter();
    // One blink takes two seconds, one to fade in and one to fade out; onExit stops it, so
    // entering again starts a single new one.
    if (m_pContinue != nullptr)
        m_pContinue->runAction(sg2d::SGRepeatForever::create(
            sg2d::SGSequence::createWithTwoActions(sg2d::SGFadeIn::create(1.0f), sg2d::SGFadeOut::create(1.0f))));
}

void CTutorialPopup::onExit()
{
    ITutorialLayer::onExit();
    if (m_pContinue != nullptr)
        m_pContinue->stopAllActions();
    // Only its own sequence moves on: another tutorial running meanwhile is none of this popup's business.
    if (ShouldFinishAtExit())
        Finish();
}

void CTutorialPopup::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    RemoveSelf();
}
