/*
 * Shows a won card face down, then turns it over in step with a chain of animations. Show creates
 * the layer, lets Init check and fill it, and pushes it on the scene. Init starts the opening
 * timeline, whose end calls OnOpened; from there the card effect leads to OnCardRevealed and then
 * OnEffectEnded. The steps share m_bClosed, which Accept and Release set so that a late callback
 * does nothing. The card view comes from the layout but moves into the effect during the reveal,
 * so PutCardBack has to return it before the effect is destroyed or the popup is filled again.
 */
#include "classes/client/view/gui/challenge/CEpisodeCompletedPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CBuyCardEffect.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"

using namespace sg2d;
using ChallengeScreens::Localize;
using WidgetBinding::Slot;

CEpisodeCompletedPopup* CEpisodeCompletedPopup::Show(const TPopupInitInfo& info)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    auto* pPopup =
        pScene != nullptr ? GetOrCreateLayer<CEpisodeCompletedPopup>(CGameViewDirector::Get(), nullptr) : nullptr;
    if (pPopup == nullptr)
    {
        g_pLogFunc("WARN", "CEpisodeCompletedPopup::Show(): %s", pScene == nullptr ? "no game scene" : "no layout");
        return nullptr;
    }
    // A popup that Init refuses was never pushed on the scene, so it is handed back here instead
    // of being popped.
    if (!pPopup->Init(info))
    {
        CBaseSGBLayer::ReturnUnheld(pPopup);
        return nullptr;
    }
    pScene->PushLayer(pPopup);
    return pPopup;
}

CEpisodeCompletedPopup::CEpisodeCompletedPopup() = default;

CEpisodeCompletedPopup::~CEpisodeCompletedPopup()
{
    // The qualified call runs this class's Release; a virtual call from a destructor could not
    // reach a further derived one anyway.
    CEpisodeCompletedPopup::Release();
}

bool CEpisodeCompletedPopup::Init(const TPopupInitInfo& popup)
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // The prize arrives as card data, but the view needs the player's own CCard, found by
    // definition ID. No player, no prize card, no such card in the player's hands or no episode
    // all end in a refusal before the base layer is set up.
    CCard* pCard =
        pPlayer != nullptr && popup.prizeCard != nullptr ? pPlayer->GetCard(popup.prizeCard->GetDefID()) : nullptr;
    if (pCard == nullptr || popup.episode == nullptr)
    {
        g_pLogFunc("WARN", "CEpisodeCompletedPopup::Init(): the prize card is not the player's: nothing to show");
        return false;
    }
    if (!CBaseSGBLayer::Init(popup) || !IsInitialised())
        return IsInitialised();
    m_pCard = pCard;
    m_bClosed = false;
    m_pEffect = nullptr;
    if (m_pCardView != nullptr)
    {
        // On a repeated Init the view may still hang in the old effect, so it goes home first. On
        // the first run no home is known yet and the call does nothing; the parent and position
        // from the layout are then recorded below, before the effect can change them.
        PutCardBack();
        if (m_pCardHome == nullptr)
        {
            m_pCardHome = m_pCardView->getParent();
            m_cardPosition = m_pCardView->getPosition();
        }
        CCardFlowCard::TCFCInitInfo card;
        card.pCard = pCard;
        (void)m_pCardView->Init(card);
        // Covered: the look the card's turn to its back leaves.
        m_pCardView->SendBack(0.0f);
        m_bCovered = true;
    }
    WidgetBinding::SetText(m_pHeadline, Localize("##IDS_DES_SUPERADO_HEADER##"));
    WidgetBinding::SetText(m_pText, Localize("##IDS_DES_SUPERADO_TEXT##"));
    const CChallengeEpisodeDef* pDef = popup.episode->GetEpisodeDef();
    WidgetBinding::SetText(m_pEpisodeName, pDef != nullptr ? Localize(pDef->GetName().c_str()) : std::string());
    WidgetBinding::SetText(m_pPrizeCaption, Localize("##IDS_DES_SUPERADO_RECOMPENSA##"));
    if (m_pAccept != nullptr)
    {
        CNormalButton::SBTInitInfo button;
        // The button works before the opening timeline has ended, so Accept can come ahead of the
        // reveal's callbacks. That is why they test m_bClosed first.
        button.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CEpisodeCompletedPopup::Accept), this, nullptr);
        (void)m_pAccept->Init(button);
        m_pAccept->SetEnabled(true);
    }
    // Started last, when the labels, card and button are filled; its end begins the reveal.
    PlayAnimation("inicio", this, static_cast<SEL_CallFunc>(&CEpisodeCompletedPopup::OnOpened));
    return IsInitialised();
}

void CEpisodeCompletedPopup::OnOpened()
{
    if (m_bClosed || !IsInitialised())
        return;
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        (void)pSound->PlayEffect("FX_BUY_CARD", false);
    // Without a card node there is nothing to attach the effect to, so none is requested and the
    // fallback below turns the card at once.
    m_pEffect = m_pCardNode != nullptr ? CBuyCardEffect::GetOrCreate(CGameViewDirector::Get(), nullptr) : nullptr;
    if (m_pEffect == nullptr || !m_pEffect->Init(CBuyCardEffect::TTInitInfo()))
    {
        g_pLogFunc("WARN", "CEpisodeCompletedPopup::OnOpened(): no card effect: the card shows at once");
        m_pEffect = nullptr;
        OnCardRevealed();
        return;
    }
    // Worked example: with the holder at (480, 320) inside the effect, the effect moves to (-480,
    // -320), which puts the holder on the node's origin.
    m_pCardNode->addChild(m_pEffect);
    // The effect's card holder sits on the card's node, where the card stands: laid at the node's origin, the
    // holder (at the middle of the effect's screen) carried the card off the panel and the dimming with it.
    if (SGNode* pHolder = m_pEffect->GetCardHolder())
        m_pEffect->setPosition(SGPoint(-pHolder->getPositionX(), -pHolder->getPositionY()));
    if (m_pCardView != nullptr)
    {
        m_pEffect->SetCard(m_pCardView);
        // Its middle on the holder, which stands on the card's node.
        const SGSize size = m_pCardView->getContentSize();
        // A card of 200 by 300 is placed at (-100, -150), half its size back on both axes.
        m_pCardView->setPosition(SGPoint(-size.width / 2, -size.height / 2));
    }
    m_pEffect->PlayAnimation("anim1", this, static_cast<SEL_CallFunc>(&CEpisodeCompletedPopup::OnCardRevealed));
}

// Reached from the end of "anim1", or directly from OnOpened when there is no effect. In the
// second case no "anim2" can report its end, so OnEffectEnded is called by hand and the popup's
// loop still starts.
void CEpisodeCompletedPopup::OnCardRevealed()
{
    if (m_bClosed || !IsInitialised())
        return;
    // The popup's own loop starts once the effect's second part has ended.
    if (m_pEffect != nullptr)
        m_pEffect->PlayAnimation("anim2", this, static_cast<SEL_CallFunc>(&CEpisodeCompletedPopup::OnEffectEnded));
    else
        OnEffectEnded();
    if (m_pCardView != nullptr)
        m_pCardView->ShowFront(0.0f);
    m_bCovered = false;
}

void CEpisodeCompletedPopup::OnEffectEnded()
{
    if (m_bClosed || !IsInitialised())
        return;
    PlayAnimation("ciclo", nullptr, nullptr);
}

// Setting m_bClosed before anything else makes a second press return at once, so the layer is
// popped a single time. Both timelines are stopped before the pop, and the player's pending
// new-card marks are cleared, among them the one CMainChallenge adds after showing this popup.
void CEpisodeCompletedPopup::Accept(SGObject*, unsigned int)
{
    if (m_bClosed)
        return;
    // Nothing of the reveal runs on a closed popup.
    m_bClosed = true;
    StopAnimation();
    if (m_pEffect != nullptr)
        m_pEffect->StopAnimation();
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        pPlayer->ClearPendingNewCards();
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopLayer(this);
}

// Moves the view from the effect back to its layout parent and position. It does nothing when
// there is no view, no recorded home, or the view is already there. Removal without cleanup is
// used because the node is added again right after.
void CEpisodeCompletedPopup::PutCardBack()
{
    if (m_pCardView == nullptr || m_pCardHome == nullptr || m_pCardView->getParent() == m_pCardHome)
        return;
    m_pCardView->removeFromParentAndCleanup(false);
    m_pCardHome->addChild(m_pCardView);
    m_pCardView->setPosition(m_cardPosition);
}

void CEpisodeCompletedPopup::Release()
{
    if (IsInitialised())
    {
        m_bClosed = true;
        StopAnimation();
        // Must come before the effect is removed with cleanup: the card view may still be inside
        // it and would be torn down along with it.
        PutCardBack();
        if (m_pEffect != nullptr)
        {
            m_pEffect->StopAnimation();
            m_pEffect->removeFromParentAndCleanup(true);
            m_pEffect = nullptr;
        }
        if (m_pAccept != nullptr)
            m_pAccept->Release();
        // The card belongs to the player, so the pointer is dropped and nothing is deleted.
        m_pCard = nullptr;
    }
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CEpisodeCompletedPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CEpisodeCompletedPopup::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // Handled apart from the table below because a new view also makes the recorded home stale.
    // Clearing m_pCardHome makes the next Init record the parent and position of the new view. A
    // node of another type is reported as not assigned.
    if (WidgetBinding::Is(pName, "cardflowcard"))
    {
        auto* pView = dynamic_cast<CCardFlowCard*>(pNode);
        if (pView != nullptr && pView != m_pCardView)
        {
            m_pCardView.reset(pView);
            m_pCardHome = nullptr;
        }
        return pView != nullptr;
    }
    return WidgetBinding::Bind(pName, pNode,
                               {{"enhorabuena_lbl", Slot(m_pHeadline)},
                                {"superado_lbl", Slot(m_pText)},
                                {"desafio_lbl", Slot(m_pEpisodeName)},
                                {"recompensa_lbl", Slot(m_pPrizeCaption)},
                                {"aceptbtn", Slot(m_pAccept)},
                                {"SGNodeCard", Slot(m_pCardNode)}});
}
