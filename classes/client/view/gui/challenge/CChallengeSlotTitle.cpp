/*
 * Fills a title row from the data handed to Init: two team names, a translated versus text, and
 * either a number or a translated label. Its widgets are bound by name in
 * onAssignSGBMemberVariable, and Init writes to them only once the base class reports the row
 * initialised.
 */
#include "classes/client/view/gui/challenge/CChallengeSlotTitle.h"

#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/GUI/SGScale9Sprite.h"

using namespace sg2d;
using WidgetBinding::Slot;

bool CChallengeSlotTitle::Init(const SCSTInitInfo& title)
{
    if (!CBaseSGBSlot::Init(title) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pVersus, ChallengeScreens::Localize("##IDS_GEN_VS##"));
    // An extra entry shows the label instead of its number, which is then ignored; the bar's
    // colour follows the same flag.
    WidgetBinding::SetText(m_pNumber, title.extra ? ChallengeScreens::Localize("##IDS_LAB_EXTRA##") : title.number);
    // setColor is called on the bar directly, so a layout without one has to be caught here.
    if (m_pBar != nullptr)
        m_pBar->setColor(title.extra ? kExtraColour : kNormalColour);
    WidgetBinding::SetText(m_pLeftTeam, title.leftTeam);
    WidgetBinding::SetText(m_pRightTeam, title.rightTeam);
    return IsInitialised();
}

bool CChallengeSlotTitle::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelNumero", Slot(m_pNumber)},
                                {"SGLabelEquipoA", Slot(m_pLeftTeam)},
                                {"SGLabelEquipoB", Slot(m_pRightTeam)},
                                {"SGLabelTTFvs", Slot(m_pVersus)},
                                {"barraColor", Slot(m_pBar)}});
}
