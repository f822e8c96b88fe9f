/*
 * Shows a given set of team cards in a carousel, with its own back header and a button that
 * renames the selected card. Show passes the cards on to the screen, Init copies them into
 * m_cards, and CreateCardFlow hands the carousel a pointer to that member. The copy must therefore
 * stay in place until Release has released the carousel. The event flag stored by Init drives both
 * the event node and the badge in the city header.
 */
#include "classes/client/view/gui/cards/CTeamCardsLayer.h"

#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/game/CCard.h"

using namespace sg2d;

namespace
{
// The child a carousel leaves on the screen while a card is held.
constexpr int kHeldCardTag = -100;
} // namespace

CTeamCardsLayer* CTeamCardsLayer::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CTeamCardsLayer>(pDirector, pParent);
}

CTeamCardsLayer* CTeamCardsLayer::Show(const SMCInitInfo& info)
{
    return Screens::Open<CTeamCardsLayer>({info.cards, info.bEventTeam});
}

CTeamCardsLayer::~CTeamCardsLayer()
{
    CTeamCardsLayer::Release();
    // Release returns early on a screen that is not initialised, so the listener is disconnected
    // here as well.
    m_backListener.Disconnect();
}

bool CTeamCardsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const SMCInitInfo& screen = WidgetBinding::InfoAs<SMCInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeader->Init(header);
        // The header pops the screen itself; nothing more is done on back.
        m_backListener.Connect(m_pHeader->OnBack, this, &CTeamCardsLayer::OnBack);
    }
    if (m_pRenameBtn != nullptr)
    {
        CNormalButton::SBTInitInfo rename;
        rename.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_RENAME##", true, sgcontrol_selector(CTeamCardsLayer::OnRenamePressed), this, nullptr);
        (void)m_pRenameBtn->Init(rename);
    }
    // Stored before CreateCardFlow runs, since the carousel is given the address of m_cards and
    // not of the caller's info.
    m_cards = screen.cards;
    m_bEventTeam = screen.bEventTeam;
    if (m_pEventNode != nullptr)
        m_pEventNode->setVisible(m_bEventTeam);
    // Any non-zero value leaves the carousel without its Init here; CreateCardFlow then has to be
    // called separately, after m_cards is filled.
    if (screen.nDeferCarousel == 0)
        CreateCardFlow();
    return true;
}

// Does nothing when the layout bound no carousel. The flow info holds a pointer to m_cards, so the
// container must not be destroyed while the carousel uses it.
void CTeamCardsLayer::CreateCardFlow()
{
    if (m_pCardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    flow.pCards = &m_cards;
    flow.nCardSpacing = 30;
    flow.nBottomMargin = 30;
    flow.bStatusPanel = true;
    flow.bStatusRecoverControls = true;
    flow.bInfoPanels = true;
    flow.bOwnedLook = true;
    flow.bHideCopiesMark = true;
    flow.bHideNewMark = true;
    // The squad's order: the line-up by place, then the bench.
    flow.bSort = false;
    (void)m_pCardFlow->Init(flow);
}

void CTeamCardsLayer::OnBack(CHeaderCompBack*)
{
}

void CTeamCardsLayer::OnRenamePressed(SGObject*, unsigned int)
{
    // The cast gives null when nothing is selected or the selected slot is not a card slot, and
    // the press is then ignored.
    const auto* pSlot =
        m_pCardFlow != nullptr ? dynamic_cast<CCardFlowSlotCard*>(m_pCardFlow->GetList().GetSelectedSlot()) : nullptr;
    CCard* pCard = pSlot != nullptr ? pSlot->GetCard() : nullptr;
    CCardData* pData = pCard != nullptr ? pCard->GetCardData() : nullptr;
    if (pData == nullptr)
        return;
    CChangeCardNamePopup::TCCNInitInfo rename;
    rename.card = pData;
    (void)Screens::Open<CChangeCardNamePopup>(rename);
    // Selects the same card again, by its definition ID, without waiting for the popup's answer.
    // The carousel pointer needs no check here: pData can only be set if it was valid.
    m_pCardFlow->SelectCard(pData->GetDefID(), 0.0f);
}

void CTeamCardsLayer::Release()
{
    // Lets the destructor call Release again after the screen has already been released.
    if (!IsInitialised())
        return;
    m_backListener.Disconnect();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pCardFlow != nullptr)
        m_pCardFlow->Release();
    if (m_pRenameBtn != nullptr)
        m_pRenameBtn->Release();
    // The held card is a child of this layer and not of the carousel, so it is looked up by tag
    // and removed separately.
    if (SGNode* pHeld = getChildByTag(kHeldCardTag))
        pHeld->removeFromParentAndCleanup(true);
    // Emptied only after the carousel is released, because the carousel was set up with a pointer
    // to this container.
    m_cards.clear();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CTeamCardsLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

THeaderConfig CTeamCardsLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    // None of the header's modes: the screen has its own back header.
    config.mode = THeaderConfig::kModeKeep;
    config.cityName = IGameLocalization::Get().Localize("##IDS_PAV_SELECTED_CARDS##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    // Takes the flag stored by Init, so the badge agrees with the event node on the screen.
    config.eventBadgeVisible = m_bEventTeam;
    return config;
}

bool CTeamCardsLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // A name that no longer matches the layout leaves its pointer unset, and the null checks in
    // Init and Release then skip that widget without a message.
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardFlow", Slot(m_pCardFlow)},
                                {"headerBack", Slot(m_pHeader)},
                                {"cambiarNombreBtn", Slot(m_pRenameBtn)},
                                {"eventoCompeticionNode", Slot(m_pEventNode)}});
}
