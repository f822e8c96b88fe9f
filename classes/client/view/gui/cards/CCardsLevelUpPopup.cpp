/*
 * Walks a carousel through a set of cards and has them count up from their previous level. Init
 * hands the map to the carousel and starts the intro. When that ends, OnIntroDone animates the
 * first card and schedules OnTick, which moves on card by card and, once none is left, enables the
 * accept button. Accepting plays the outro, whose callback takes the popup off the scene.
 * m_nNextIndex and m_nCardCount carry the position from tick to tick.
 */
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"

#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

using namespace sg2d;

namespace
{
// The cards a script's popup shows: the first three of the collection, kept for the whole run.
std::map<int, CCard*>& ScriptCards()
{
    // Static because the popup works on a pointer to this map, which must still exist after
    // OpenFromScript has returned.
    static std::map<int, CCard*> cards;
    return cards;
}
} // namespace

CCardsLevelUpPopup* CCardsLevelUpPopup::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CCardsLevelUpPopup>(pDirector, pParent);
}

CCardsLevelUpPopup* CCardsLevelUpPopup::Show(const std::map<int, CCard*>* pCards)
{
    // A null pointer opens the popup with no cards. The empty map is static so that it outlives
    // the popup, as pCards requires.
    static const std::map<int, CCard*> kNoCards;
    return Screens::Open<CCardsLevelUpPopup>(pCards != nullptr ? *pCards : kNoCards);
}

// Returns an empty string on success, otherwise the reason as text.
std::string CCardsLevelUpPopup::OpenFromScript(const std::vector<std::string>& args)
{
    if (!args.empty())
        return "CCardsLevelUpPopup takes no argument";
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    if (pPlayer == nullptr)
        return "no player";
    std::map<int, CCard*>& cards = ScriptCards();
    // Cards left from an earlier call have to go first: with three still in the map, the loop
    // below would stop before adding one.
    cards.clear();
    for (const auto& [nId, pCard] : pPlayer->GetCards())
    {
        if (cards.size() == 3)
            break;
        cards[nId] = pCard;
    }
    return Show(&cards) != nullptr ? std::string() : "the level-up popup cannot be opened now";
}

CCardsLevelUpPopup::~CCardsLevelUpPopup()
{
    CCardsLevelUpPopup::Release();
}

bool CCardsLevelUpPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TCLUInitInfo& popup = WidgetBinding::InfoAs<TCLUInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pCardFlow != nullptr)
    {
        CCardFlow::TCardFlowInitInfo flow;
        flow.pCards = popup.pCards;
        flow.bStatusRecoverControls = true;
        flow.fPullHeight = getContentSize().height;
        flow.bOwnedLook = true;
        flow.bBaseSkillsOnly = true;
        (void)m_pCardFlow->Init(flow);
        m_pCardFlow->setVisible(true);
    }
    IGameLocalization& texts = IGameLocalization::Get();
    if (m_pTitle != nullptr)
        m_pTitle->SetText(texts.Localize("##IDS_CARDS_LEVEL_UP_TITLE##"));
    if (m_pText != nullptr)
        m_pText->SetText(texts.Localize("##IDS_CARDS_LEVEL_UP_TEXT##"));
    if (m_pButton != nullptr)
    {
        CNormalButton::SBTInitInfo button;
        button.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CCardsLevelUpPopup::OnAcceptPressed), this, nullptr);
        (void)m_pButton->Init(button);
    }
    m_nNextIndex = 0;
    // A null map counts as zero cards, so OnTick then goes straight to enabling the button.
    m_nCardCount = popup.pCards != nullptr ? static_cast<int>(popup.pCards->size()) : 0;
    PlayAnimation("salir", this, SG_CALLFUNC_SELECTOR(CCardsLevelUpPopup::OnIntroDone));
    return IsInitialised();
}

void CCardsLevelUpPopup::onEnter()
{
    CBaseSGBLayer::onEnter();
    // The selected card shows its old level during the intro, so the count-up in OnIntroDone has
    // somewhere to start from.
    if (CCardFlowCard* pCard = m_pCardFlow != nullptr ? m_pCardFlow->GetList().GetSelectedCard() : nullptr)
        pCard->ShowPreviousLevelValues();
}

void CCardsLevelUpPopup::onExit()
{
    // The visits end with the popup: no tick reaches a popup that left the scene.
    unschedule(SG_SCHEDULE_SELECTOR(CCardsLevelUpPopup::OnTick));
    CBaseSGBLayer::onExit();
}

void CCardsLevelUpPopup::CountUpSelected()
{
    // The count-up takes 0.8 seconds and the visits are 1 second apart, so a card is done counting
    // before the carousel leaves it.
    if (CCardFlowCard* pCard = m_pCardFlow != nullptr ? m_pCardFlow->GetList().GetSelectedCard() : nullptr)
        pCard->AnimateLevelUp(kCountUpTime);
}

void CCardsLevelUpPopup::OnIntroDone()
{
    // The card at index 0 is the one counted up right here, so the first tick goes on to index 1.
    m_nNextIndex = 1;
    CountUpSelected();
    // With three cards, two ticks visit indices 1 and 2 and a third enables the button. The repeat
    // count therefore must not be lower than the card count.
    schedule(SG_SCHEDULE_SELECTOR(CCardsLevelUpPopup::OnTick), kVisitInterval, static_cast<unsigned int>(m_nCardCount),
             0.0f);
}

void CCardsLevelUpPopup::OnTick(float)
{
    if (m_nNextIndex < m_nCardCount)
    {
        if (m_pCardFlow != nullptr)
            m_pCardFlow->SelectIndex(m_nNextIndex, 1.0f);
        ++m_nNextIndex;
        // Has to follow SelectIndex, because CountUpSelected asks the list which card is selected.
        CountUpSelected();
        return;
    }
    if (m_pButton != nullptr)
        m_pButton->SetEnabled(true);
}

void CCardsLevelUpPopup::OnAcceptPressed(SGObject*, unsigned int)
{
    if (m_pCardFlow != nullptr)
        m_pCardFlow->setVisible(false);
    // The layer is removed in OnOutroDone and not here, so that the animation can play to its end.
    PlayAnimation("ocultarse", this, SG_CALLFUNC_SELECTOR(CCardsLevelUpPopup::OnOutroDone));
}

void CCardsLevelUpPopup::OnOutroDone()
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CCardsLevelUpPopup::Release()
{
    // The destructor comes through here too, so a popup that was never initialised must return
    // without touching its widgets.
    if (!IsInitialised())
        return;
    unschedule(SG_SCHEDULE_SELECTOR(CCardsLevelUpPopup::OnTick));
    if (m_pCardFlow != nullptr)
        m_pCardFlow->Release();
    if (m_pButton != nullptr)
        m_pButton->Release();
    m_nNextIndex = 0;
    m_nCardCount = 0;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CCardsLevelUpPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CCardsLevelUpPopup::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardFlow", Slot(m_pCardFlow)},
                                {"tituloLbl", Slot(m_pTitle)},
                                {"subidaLbl", Slot(m_pText)},
                                {"btn", Slot(m_pButton)}});
}
