/*
 * Offers the bench cards in a carousel and turns the one picked into the popup's result. Init
 * copies the card map, fills the carousel unless told to wait, then prepares the header and
 * connects the two listeners. A pick ends in OnCardTapped, which answers the result; back and
 * onExit end in FailPending instead. Release undoes the connections and lets go of the carousel
 * before clearing the cards it was given.
 */
#include "classes/client/view/gui/match/CMatchCardsLayer.h"

#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using WidgetBinding::Slot;

CMatchCardsLayer::~CMatchCardsLayer()
{
    CMatchCardsLayer::Release();
}

bool CMatchCardsLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardFlow", Slot(m_pCardFlow)},
                                {"pickupHint", Slot(m_pPickupHint)},
                                {"bottomLabel", Slot(m_pBottomLabel)},
                                {"lbl_tip", Slot(m_pTip)},
                                {"headerBack", Slot(m_pHeader)}});
}

THeaderConfig CMatchCardsLayer::GetHeaderConfig()
{
    return MatchScreens::HiddenHeader();
}

bool CMatchCardsLayer::Init(const SMCInitInfo& picker)
{
    if (!TResultPopup::Init(picker))
        return false;
    // The carousel is given the address of m_cards, so the map has to be the layer's own copy, not
    // the caller's. The cards themselves are not copied, only their pointers.
    m_cards = picker.cards;
    GameUtils::SetVisible(m_pPickupHint, false);
    // Filling comes before the header set-up because HasCards, asked there, looks at the
    // carousel's slots, not at the entries of m_cards.
    if (picker.deferFill == 0)
        FillCarousel();
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeader->Init(header);
        // During the bench lesson back is held so that the player picks; with no card to pick back stays the
        // only way out.
        const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
        m_pHeader->m_bBackBlocked = pTutorial != nullptr && pTutorial->IsSequenceRunning(kBenchLesson) && HasCards();
        m_backListener.Connect(m_pHeader->OnBack, this, &CMatchCardsLayer::OnBack);
    }
    if (m_pCardFlow != nullptr)
        m_pickedListener.Connect(m_pCardFlow->m_CardPickedEvent, this, &CMatchCardsLayer::OnCardTapped);
    return IsInitialised();
}

bool CMatchCardsLayer::HasCards() const
{
    return m_pCardFlow != nullptr && !m_pCardFlow->GetList().GetSlots().empty();
}

void CMatchCardsLayer::FillCarousel()
{
    if (m_pCardFlow != nullptr)
    {
        CCardFlow::TCardFlowInitInfo flow;
        flow.pCards = &m_cards;
        flow.nSelectedCardId = -1;
        flow.nCardSpacing = 30;
        flow.nBottomMargin = 30;
        flow.bPullEnabled = true;
        flow.bStatusPanel = true;
        flow.bStatusRecoverControls = true;
        flow.bSort = false;
        flow.bOwnedLook = true;
        flow.bHideMaxSkills = true;
        flow.bHideCopiesMark = true;
        flow.bHideNewMark = true;
        flow.fCardScale = 1.0f;
        flow.nHighlightPerk = -1;
        // A failed carousel is only logged; HasCards below then decides from its slots whether the
        // hint or the tip is shown.
        if (!m_pCardFlow->Init(flow))
            g_pLogFunc("WARN", "CMatchCardsLayer: the carousel did not initialise");
    }
    if (!HasCards())
    {
        GameUtils::SetVisible(m_pPickupHint, false);
        WidgetBinding::SetText(m_pTip, MatchScreens::Localize("##IDS_NO_PLAYER_BENCH##"));
        GameUtils::SetVisible(m_pTip, true);
    }
    else
    {
        if (m_pPickupHint != nullptr)
        {
            (void)m_pPickupHint->Init(CAnimableNode::TAnimInitInfo());
            m_pPickupHint->setVisible(true);
            const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
            m_pPickupHint->PlayTimeline(pTutorial != nullptr && pTutorial->IsSequenceRunning() ? "anim" : "animDelay");
        }
        GameUtils::SetVisible(m_pTip, false);
    }
    if (m_pBottomLabel != nullptr)
        m_pBottomLabel->setString(MatchScreens::Localize("##IDS_GEN_LAB_BENCH##").c_str());
}

void CMatchCardsLayer::OnCardTapped(CCardFlowCard* pComponent)
{
    // Only a pending result may be answered, so taps that come once it is settled are ignored.
    if (GetResult()->GetState() != CKeloLatentObject::STATE_PENDING || !IsAnswering())
        return;
    CCard* pCard = pComponent != nullptr ? pComponent->GetCard() : nullptr;
    if (!Answer(pCard, kPopThis))
        return;
    // Fires only after Answer has returned true, so listeners are not told of a refused pick.
    ms_CardChosenEvent.Fire(this);
}

void CMatchCardsLayer::OnBack(CHeaderCompBack*)
{
    FailPending();
}

void CMatchCardsLayer::onExit()
{
    // Covers leaving the screen by a way other than a pick or the back button, so that whoever
    // waits for the result still gets one.
    FailPending();
    TResultPopup::onExit();
}

void CMatchCardsLayer::Release()
{
    if (IsInitialised())
    {
        if (m_pHeader != nullptr)
        {
            // The block is lifted first so that the header does not carry it into a later use.
            m_pHeader->m_bBackBlocked = false;
            m_pHeader->Release();
        }
        m_pickedListener.Disconnect();
        m_backListener.Disconnect();
        if (m_pCardFlow != nullptr)
            m_pCardFlow->Release();
        // Drops the pointers without deleting the cards, and only after the carousel that was
        // given this map is released.
        m_cards.clear();
    }
    TResultPopup::Release();
}
