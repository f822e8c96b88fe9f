/*
 * Prints a finished match's two goal counts and a fixed caption into labels bound by name from the
 * layout. The text is written in Init, so a later change to the match does not reach the labels
 * until Init runs again.
 */
#include "classes/client/view/gui/match/CFinishInfoSimple.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CMatch.h"

#include <string>

using WidgetBinding::Slot;

CFinishInfoSimple::~CFinishInfoSimple()
{
    CBaseSGBLayer::Release();
}

bool CFinishInfoSimple::Init(const TFISInitInfo& result)
{
    if (!CBaseSGBLayer::Init(result))
        return false;
    WidgetBinding::SetText(m_pCaption, IGameLocalization::Get().Localize("##IDS_PARTIDO_RESULTADO##"));
    // Without a match the caption is still set and Init succeeds; the goal labels keep the text
    // they had.
    if (result.match != nullptr)
    {
        WidgetBinding::SetText(m_pHomeGoals, std::to_string(result.match->GetStats().homeGoals));
        WidgetBinding::SetText(m_pAwayGoals, std::to_string(result.match->GetStats().awayGoals));
    }
    return true;
}

bool CFinishInfoSimple::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"resultado1_lbl", Slot(m_pHomeGoals)},
                                {"resultado2_lbl", Slot(m_pAwayGoals)},
                                {"ganaste_lbl", Slot(m_pCaption)}});
}
