/*
 * Sets up one page's game and keeps its speech bubble in step with the game's state. Init picks
 * the first text and starts the group in kKey; from then on OnGroupStateChanged replaces the text
 * at each reported change.
 */
#include "classes/client/view/gui/rewards/CPremiumBoxMain.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"
#include "classes/common/IGameLocalization.h"

using WidgetBinding::Slot;

CPremiumBoxMain::~CPremiumBoxMain()
{
    CPremiumBoxMain::Release();
}

bool CPremiumBoxMain::Init(const CSceneLayer::TInitInfo& info)
{
    const SPBMInitInfo& page = WidgetBinding::InfoAs<SPBMInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nTab = page.tab;
    // The premium tab is tested first, so its page shows the premium text even when the screen
    // came from the daily bonus.
    const char* szBubble = m_nTab == 1           ? "##IDS_BONUS_USEKEY_PREMIUM##"
                           : page.fromDailyBonus ? "##IDS_BONUS_COME_BACK##"
                                                 : "##IDS_BONUS_USEKEY_NORMAL##";
    WidgetBinding::SetText(m_pBubble, IGameLocalization::Get().Localize(szBubble));
    if (m_pGroup != nullptr)
    {
        CPremiumBoxGroup::SPBGInitInfo game;
        game.kind = m_nTab;
        game.state = CPremiumBoxGroup::kKey;
        (void)m_pGroup->Init(game);
        // Connected after the group's Init, so the starting state does not overwrite the bubble
        // chosen above, such as the daily bonus text.
        m_stateListener.Connect(m_pGroup->OnStateChanged, this, &CPremiumBoxMain::OnGroupStateChanged);
    }
    return true;
}

void CPremiumBoxMain::Release()
{
    // Cut before the group is released, so its teardown cannot change the bubble.
    m_stateListener.Disconnect();
    if (!IsInitialised())
        return;
    if (m_pGroup != nullptr)
        m_pGroup->Release();
    CBaseSGBLayer::Release();
}

bool CPremiumBoxMain::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"SGLabelBocadillo", Slot(m_pBubble)}, {"grupo", Slot(m_pGroup)}});
}

void CPremiumBoxMain::OnGroupStateChanged(CPremiumBoxGroup* pGroup)
{
    const char* szBubble = nullptr;
    // A null group becomes -1, which matches no state and leaves the bubble as it is.
    switch (pGroup != nullptr ? pGroup->GetState() : -1)
    {
    case CPremiumBoxGroup::kPrize:
        szBubble = "##IDS_BONUS_GOODBYE##";
        break;
    case CPremiumBoxGroup::kKey:
        // The daily bonus text is not repeated here: a normal page coming back to the key panel
        // shows the usual one.
        szBubble = m_nTab == 1 ? "##IDS_BONUS_USEKEY_PREMIUM##" : "##IDS_BONUS_USEKEY_NORMAL##";
        break;
    case CPremiumBoxGroup::kChoose:
        szBubble = m_nTab == 1 ? "##IDS_BONUS_CHOOSE_PREMIUM##" : "##IDS_BONUS_CHOOSE_NORMAL##";
        break;
    default:
        return;
    }
    WidgetBinding::SetText(m_pBubble, IGameLocalization::Get().Localize(szBubble));
}
