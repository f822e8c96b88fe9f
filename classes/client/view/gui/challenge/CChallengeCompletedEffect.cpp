/*
 * Shows the banner for a won or lost challenge and runs its animation. Init turns one glow on and
 * the other off, plays the matching sound and sets the caption; the success flag itself is not
 * stored. GetTimeline later reads the result back from the red glow's visibility, and Play runs
 * the timeline it names, so Init must come before Play.
 */
#include "classes/client/view/gui/challenge/CChallengeCompletedEffect.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameSound.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

bool CChallengeCompletedEffect::Init(const TCCEInitInfo& effect)
{
    if (!CBaseSGBLayer::Init(effect) || !IsInitialised())
        return IsInitialised();
    // Both glows are set explicitly, one on and one off, so a reused banner shows no glow from an
    // earlier result.
    if (m_pGreenGlow != nullptr)
        m_pGreenGlow->setVisible(effect.success);
    if (m_pRedGlow != nullptr)
        m_pRedGlow->setVisible(!effect.success);
    IGameSound::Get().PlayEffect(effect.success ? "FX_APPLAUSE" : "FX_BOO", false);
    WidgetBinding::SetText(m_pCaption,
                           ChallengeScreens::Localize(effect.success ? "##IDS_DES_WIN##" : "##IDS_DES_LOSE##"));
    return true;
}

const char* CChallengeCompletedEffect::GetTimeline() const
{
    return m_pRedGlow != nullptr && m_pRedGlow->isVisible() ? kLostTimeline : kWonTimeline;
}

bool CChallengeCompletedEffect::Play(sg2d::SGObject* pTarget, sg2d::SEL_CallFunc callback)
{
    const char* szTimeline = GetTimeline();
    const sg2d::extension::SGBAnimationManager* pAnimations = GetAnimationManager();
    // A negative id means that the layout has no such sequence.
    if (pAnimations == nullptr || pAnimations->getSequenceId(szTimeline) < 0)
    {
        g_pLogFunc("WARN", "CChallengeCompletedEffect::Play(): no \"%s\" timeline", szTimeline);
        return false;
    }
    PlayAnimation(szTimeline, pTarget, callback);
    return true;
}

bool CChallengeCompletedEffect::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"green_glow", Slot(m_pGreenGlow)}, {"red_glow", Slot(m_pRedGlow)}, {"SGLabelGanaste", Slot(m_pCaption)}});
}
