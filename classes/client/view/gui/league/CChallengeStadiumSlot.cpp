/*
 * Runs the challenge row of a list: Init writes the localized texts into the widgets that
 * onAssignSGBMemberVariable bound by name, and WireButton points the play button at
 * OpenChallengeScreen. The wiring is done in Init and repeated when the row joins a list, because
 * the button is given that list.
 */
#include "classes/client/view/gui/league/CChallengeStadiumSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGControlButton.h"

class CEventData;
class CMainChallenge;

using namespace sg2d;

CChallengeStadiumSlot::~CChallengeStadiumSlot()
{
    CChallengeStadiumSlot::Release();
}

bool CChallengeStadiumSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // The answer is the initialised state, not the base's own return value. If the base declines
    // while the slot is already initialised, the caller gets true and the texts and button stay as
    // they were.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pTitle, IGameLocalization::Get().Localize("##IDS_COMP_DES##"));
    WidgetBinding::SetText(m_pText, IGameLocalization::Get().Localize("##IDS_COMP_DES_TEXTO##"));
    WireButton();
    return IsInitialised();
}

bool CChallengeStadiumSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)}, {"txt01", Slot(m_pText)}, {"playbtn", Slot(m_pPlayButton)}});
}

void CChallengeStadiumSlot::OnAddedToList()
{
    // GetList() is read at the moment of wiring, so the button is set up again now that the row
    // belongs to a list.
    WireButton();
}

void CChallengeStadiumSlot::WireButton()
{
    if (m_pPlayButton == nullptr)
        return;
    (void)m_pPlayButton->Init(CCustomButton::TCustomButtonInitInfo(
        "##IDS_BT_PLAY##", true, sgcontrol_selector(CChallengeStadiumSlot::OpenChallengeScreen), this, GetList()));
    m_pPlayButton->SetEnabled(true);
}

// CMainChallenge is only declared in this file; the screen is opened through the opener registered
// for its class, so its header is not needed here.
void CChallengeStadiumSlot::OpenChallengeScreen(SGObject*, unsigned int)
{
    (void)Screens::Open<CMainChallenge>(nullptr);
}
