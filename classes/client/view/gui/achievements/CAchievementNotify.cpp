/*
 * Runs one notice from its start to its removal. Init sets the title and icon and starts the
 * timeline, or a timer if the layout has none; both end in OnTimelineDone. That takes the notice
 * off the scene and out of the screen log, then tells the city scene, which may go on to the next
 * one. m_bDone lets this ending run once per Init.
 */
#include "classes/client/view/gui/achievements/CAchievementNotify.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGRef.h"

using WidgetBinding::Slot;

namespace
{
constexpr float kFallbackSeconds = 2.0f;
} // namespace

CAchievementNotify::~CAchievementNotify()
{
    CAchievementNotify::Release();
}

bool CAchievementNotify::Init(const CSceneLayer::TInitInfo& info)
{
    const SANInitInfo& notice = WidgetBinding::InfoAs<SANInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bAchievement = notice.bAchievement;
    // Reset here so that a notice used again can end again.
    m_bDone = false;
    WidgetBinding::SetText(m_pName, IGameLocalization::Get().Localize(notice.strTitle));
    // The icon is optional: a null one leaves the holder empty and the title still shows.
    if (m_pIconHolder != nullptr && notice.pIcon != nullptr)
        m_pIconHolder->addChild(notice.pIcon);
    sg2d::extension::SGBAnimationManager* pAnimations = GetAnimationManager();
    // A negative sequence id means the layout lacks this timeline, so its end callback could not
    // be relied on.
    if (pAnimations != nullptr && pAnimations->getSequenceId(kTimeline) >= 0)
        PlayAnimation(kTimeline, this, SG_CALLFUNC_SELECTOR(CAchievementNotify::OnTimelineDone));
    else
    {
        // Without its motion the notice still ends, or the city's queue would wait for ever.
        g_pLogFunc("WARN", "CAchievementNotify::Init(): no \"%s\": the notice ends after %.0f s", kTimeline,
                   kFallbackSeconds);
        runAction(sg2d::SGSequence::createWithTwoActions(
            sg2d::SGDelayTime::create(kFallbackSeconds),
            sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CAchievementNotify::OnTimelineDone))));
    }
    return true;
}

void CAchievementNotify::Release()
{
    if (!IsInitialised())
        return;
    // Stops the fallback timer, whose callback would otherwise reach a notice already released.
    stopAllActions();
    // Init adds its icon without clearing the holder, so an icon left here would show under the
    // next one.
    if (m_pIconHolder != nullptr)
        m_pIconHolder->removeAllChildrenWithCleanup(true);
    CBaseSGBLayer::Release();
}

void CAchievementNotify::onEnter()
{
    CBaseSGBLayer::onEnter();
    // Played on entering the scene and not in Init, so a notice that is set up but never added
    // makes no sound.
    IGameSound::Get().PlayEffect("FX_DING", false);
}

CSceneLayer::TLayerInfo CAchievementNotify::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

void CAchievementNotify::OnTimelineDone()
{
    // A second call would pop the log and report to the city again, although the notice has
    // already ended.
    if (m_bDone)
        return;
    m_bDone = true;
    // The scene may let go of its last reference with the removal: finish the queue's part first.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    removeFromParentAndCleanup(true);
    CScreenLog::Pop(this);
    // The city is told last, when this notice is off the scene and out of the log, so a next one
    // finds the place free.
    if (CCityScene* pCity = CCityScene::GetCurrent())
        pCity->OnNotifyClosed();
}

bool CAchievementNotify::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"SGNodeIcono", Slot(m_pIconHolder)}, {"SGLabelNombre", Slot(m_pName)}});
}
