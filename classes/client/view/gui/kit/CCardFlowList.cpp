/*
 * Keeps the row of cards for a CCardFlow: it filters and sorts the cards handed to Init, makes one
 * slot per shown card or a single stack slot for them together, and tracks the selected slot.
 * SetFilters drives a rebuild: it fills the shown and greyed lists, returns the old slots to the
 * pool and makes new ones. SelectAtOffset turns an offset into a slot index, and Select then
 * raises that slot, places the others beside it, restacks them and updates which are drawn. Init
 * has to come first, because it creates the container that the slots are added to.
 */
#include "classes/client/view/gui/kit/CCardFlowList.h"

#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlotGroup.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/cocoa/SGRef.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr float kShiftSeconds = 0.3f;

float WindowWidth()
{
    return sg2d::SGDirector::sharedDirector()->getWinSize().width;
}
} // namespace

CCardFlowList::~CCardFlowList()
{
    Clear();
}

void CCardFlowList::Init(CCardFlow* pFlow, const TSettings& settings, sg2d::SGNode* pParent, float fContainerY)
{
    Clear();
    m_pFlow = pFlow;
    m_settings = settings;
    m_pSelectedSlot = nullptr;
    m_nSelected = -1;
    // The value -1 differs from 0 and from 1 to 4, so for those positions the SetFilters call
    // below gets past its early return and builds the first list.
    m_nPositionFilter = -1;
    m_nCardFilter = 0;
    m_nSpacing = settings.nCardSpacing;
    m_nHighlightPerk = settings.nHighlightPerk;
    m_nPreselected = settings.nSelectedCardId;
    m_nOrigin = 0;
    m_bCardDataDirty = false;
    m_pShift.reset();
    m_pOpenGroup = nullptr;
    m_pContainer = sg2d::SGNode::create();
    m_pContainer->setPosition(sg2d::SGPoint(0.0f, fContainerY));
    if (pParent != nullptr)
        pParent->addChild(m_pContainer);
    const float fStep = Step();
    const float fHalf = pFlow != nullptr ? pFlow->getContentSize().width * 0.5f : 0.0f;
    // This is how many steps fit between the middle and the edge, rounded up: a flow 960 wide with
    // a step of 30 gives 480 / 30 = 16. A step of zero would divide by zero, so it yields a count
    // of 0.
    m_nRightCount = fStep > 0.0f ? static_cast<int>(std::ceil(fHalf / fStep)) : 0;
    m_nLeftCount = fStep > 0.0f ? static_cast<int>(std::ceil((fHalf - m_slotSize.width * 0.5f) / fStep)) : 0;
    m_cards = settings.cards;
    SetFilters(settings.nPositionFilter, settings.nCardFilter);
    // Connected after the slots are built. The handler does no work itself beyond setting
    // m_bCardDataDirty, which RecheckGreyedCards reads later.
    m_listener.Connect(CPlayerDataEvents::Get().OnCardChanged, this, &CCardFlowList::OnCardChanged);
    m_bInitialised = true;
}

// Also runs at the start of Init, so a list can be initialised again. A selection still held is
// reported to m_pFlow through Deselect, so the flow must still be usable at this point.
void CCardFlowList::Clear()
{
    m_listener.Disconnect();
    RemoveSlots();
    if (m_pContainer != nullptr)
        m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = nullptr;
    m_cards.clear();
    m_shown.clear();
    m_greyed.clear();
    m_bInitialised = false;
}

float CCardFlowList::Step() const
{
    return static_cast<float>(m_nSpacing) * m_settings.fCardScale;
}

void CCardFlowList::SetFilters(int nPosition, int nFilter)
{
    // Asking for the filters already in force keeps the slots and the selection as they are.
    if (nPosition == m_nPositionFilter && nFilter == m_nCardFilter)
        return;
    m_nPositionFilter = nPosition;
    m_nCardFilter = nFilter;
    BuildCardList(nPosition, nFilter);
    // Returning the old slots also drops the selection, so the caller has to select again after a
    // change of filter.
    RemoveSlots();
    if (m_settings.bGroupMode)
        CreateGroupSlot();
    else
        for (CCard* pCard : m_shown)
            AddCardSlot(pCard);
    UpdateVisibility();
}

// Static and independent of the list's own state, so RecheckGreyedCards can repeat the test for a
// single card. Without an active team the two team filters let a card through, and an unknown
// filter value rejects it.
bool CCardFlowList::PassesCardFilter(int nFilter, const CCard& card)
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CTeam* pTeam = pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
    const CCardData* pData = card.GetCardData();
    switch (nFilter)
    {
    case kFilterAll:
        return true;
    case kFilterNotInLineUp:
        return pTeam == nullptr || !pTeam->HasCard(card, false);
    case kFilterNotInTeam:
        return pTeam == nullptr || !pTeam->HasCard(card, true);
    case kFilterFit:
        return !card.IsInjured() && !card.IsTired() && !card.IsTraining();
    case kFilterFusable:
        return pData != nullptr && pData->GetCopies() >= 2 && !card.IsInFusion();
    default:
        return false;
    }
}

bool CCardFlowList::Passes(CCard* pCard, int nPosition, int nFilter)
{
    const CCardDef* pDef = pCard->GetCardDef();
    if (pDef == nullptr)
        return false;
    // Position 0 accepts any type, and 1 to 4 stand for the types 0 to 3: position 2 keeps cards
    // of type 1. A value outside 0 to 4 rejects the card.
    if (nPosition != 0 && (nPosition < 1 || nPosition > 4 || pDef->GetType() != nPosition - 1))
        return false;
    if (!PassesCardFilter(nFilter, *pCard))
    {
        if (!m_settings.bKeepFilteredOut)
            return false;
        // The card stays in the running but is marked grey. The tests below may still reject it,
        // in which case BuildCardList takes the mark away again.
        m_greyed.insert(pCard);
    }
    // Categories take precedence: the countries are looked at only when no category is given.
    if (!m_settings.categories.empty())
        return m_settings.categories.count(pDef->GetCategory()) != 0;
    if (!m_settings.countries.empty())
        return m_settings.countries.count(pDef->GetCountry()) != 0;
    return true;
}

// A strict order, as std::sort requires: two cards equal in category, skill and id compare false
// both ways. A card without a definition counts as -1 for category and id.
bool CCardFlowList::CompareCards(const CCard* pA, const CCard* pB)
{
    const CCardDef* pDefA = pA->GetCardDef();
    const CCardDef* pDefB = pB->GetCardDef();
    const int nCatA = pDefA != nullptr ? pDefA->GetCategory() : -1;
    const int nCatB = pDefB != nullptr ? pDefB->GetCategory() : -1;
    if (nCatA != nCatB)
        return nCatA > nCatB;
    const int nTotalA = pA->GetTotalSkill(true);
    const int nTotalB = pB->GetTotalSkill(true);
    if (nTotalA != nTotalB)
        return nTotalA > nTotalB;
    const int nIdA = pDefA != nullptr ? pDefA->GetID() : -1;
    const int nIdB = pDefB != nullptr ? pDefB->GetID() : -1;
    return nIdA > nIdB;
}

void CCardFlowList::BuildCardList(int nPosition, int nFilter)
{
    m_shown.clear();
    m_greyed.clear();
    for (const auto& [nKey, pCard] : m_cards)
    {
        if (pCard == nullptr)
            continue;
        const CCardData* pData = pCard->GetCardData();
        // The preselected card is shown even if the filters reject it, so that it can be selected.
        // It is matched by definition id, and -1 means there is none.
        const bool bPreselected = m_nPreselected != -1 && pData != nullptr && pData->GetDefID() == m_nPreselected;
        if (Passes(pCard, nPosition, nFilter) || bPreselected)
            m_shown.push_back(pCard);
        else
            m_greyed.erase(pCard);
        // The exemption is used up by the first match, so later filter changes treat this card
        // like the others.
        if (bPreselected)
            m_nPreselected = -1;
    }
    if (!m_settings.bSort)
        return;
    // The fusable filter swaps the arguments and so reverses the order: of categories 3 and 5, the
    // card of category 3 comes first here and last otherwise.
    if (nFilter == 4)
        std::sort(m_shown.begin(), m_shown.end(), [](const CCard* a, const CCard* b) { return CompareCards(b, a); });
    else
        std::sort(m_shown.begin(), m_shown.end(), &CCardFlowList::CompareCards);
}

void CCardFlowList::RemoveSlots()
{
    // Must come before the slots go back to the pool, because Deselect still moves the selected
    // slot.
    Deselect(0.0f);
    std::vector<CCardFlowSlot*> slots;
    // Swapping leaves m_slots empty before the first slot is returned, so nothing reached from
    // there finds a pooled slot in the list.
    slots.swap(m_slots);
    for (CCardFlowSlot* pSlot : slots)
        CBaseSGBLayer::ReturnToPool(pSlot);
    m_pOpenGroup = nullptr;
    m_pShift.reset();
}

void CCardFlowList::AddCardSlot(CCard* pCard)
{
    CCardFlowSlotCard::TSlotInitInfo info;
    info.nKind = CCardFlowSlot::kKindCard;
    info.nSpacing = m_nSpacing;
    info.fPullHeight = m_settings.fPullHeight;
    info.pFlow = m_pFlow;
    info.bPullEnabled = m_settings.bPullEnabled;
    info.bGreyed = m_greyed.count(pCard) != 0;
    info.pCard = pCard;
    CCardFlowSlot* pSlot = CCardFlowSlot::Create(info);
    if (pSlot == nullptr || m_pContainer == nullptr)
        return;
    // A slot is placed by its corner but scales about its anchor: scaled from its left edge, it stands where the
    // list reckons its middle to be.
    pSlot->setAnchorPoint(sg2d::SGPoint(0.0f, pSlot->getAnchorPoint().y));
    pSlot->setScale(m_settings.fCardScale);
    // The size is kept with the scale applied, since the placing below and GetCentre reckon with
    // the width as drawn.
    m_slotSize = pSlot->getContentSize();
    m_slotSize.width *= m_settings.fCardScale;
    const bool bAfterGroup = !m_slots.empty() && m_slots.front()->GetKind() == CCardFlowSlot::kKindGroup;
    // The first slot is centred in the window and each later one stands one spacing further right.
    // With a window of 1000, a slot width of 200 and a spacing of 30, the third slot gets 500 -
    // 100 + 60 = 460.
    const float fX = WindowWidth() / 2 - m_slotSize.width / 2 + static_cast<float>(m_nSpacing * m_slots.size()) +
                     (bAfterGroup ? kGroupExtraWidth : 0.0f);
    pSlot->setPosition(sg2d::SGPoint(fX, 0.0f));
    pSlot->PlaceRight(0.0f);
    m_slots.push_back(pSlot);
    // Holds a reference while the slot has no parent; without it, leaving the old parent could
    // free the slot before addChild takes it.
    const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pSlot);
    pSlot->removeFromParentAndCleanup(false);
    // The size already counts this slot, so the z orders run -1, -2, -3 and an earlier slot lies
    // over a later one until StackAbout reorders them.
    m_pContainer->addChild(pSlot, -static_cast<int>(m_slots.size()));
}

// Builds the single slot of group mode from the whole shown list. Cards leave it one at a time
// through TakeCardOutOfGroup, and m_pOpenGroup stays set until the last has gone.
void CCardFlowList::CreateGroupSlot()
{
    CCardFlowSlotGroup::TSlotInitInfo info;
    info.nKind = CCardFlowSlot::kKindGroup;
    info.nSpacing = m_nSpacing;
    info.pFlow = m_pFlow;
    info.bGroupDragEnabled = true;
    info.cards = m_shown;
    info.fExtraWidth = kGroupExtraWidth;
    CCardFlowSlot* pSlot = CCardFlowSlot::Create(info);
    if (pSlot == nullptr || m_pContainer == nullptr)
        return;
    m_pOpenGroup = static_cast<CCardFlowSlotGroup*>(pSlot);
    m_slotSize = pSlot->getContentSize();
    pSlot->setPosition(sg2d::SGPoint(WindowWidth() / 2 - m_slotSize.width / 2, 0.0f));
    pSlot->PlaceRight(0.0f);
    m_slots.push_back(pSlot);
    const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pSlot);
    pSlot->removeFromParentAndCleanup(false);
    m_pContainer->addChild(pSlot, -1);
}

// Takes a component from the pool and fills it with the look chosen in the settings. The result is
// null on failure, and a component obtained here can be handed back through ReleaseCardComponent.
CCardFlowCard* CCardFlowList::CreateCardComponent(CCard* pCard)
{
    CCardFlowCard* pComponent = CCardFlowCard::GetOrCreate(CGameViewDirector::Get(), nullptr);
    if (pComponent == nullptr)
        return nullptr;
    CCardFlowCard::TCFCInitInfo info;
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    if (pPlayer != nullptr && pPlayer->GetPlayerData() != nullptr)
        info.teamProfile = pPlayer->GetPlayerData()->GetProfile();
    info.pCard = pCard;
    info.bRandomTilt = true;
    info.bShine = true;
    info.bHideShadow = false;
    info.bBigTotal = false;
    info.bAlbum = false;
    info.bOwnedLook = m_settings.bOwnedLook;
    info.bHideMaxSkills = m_settings.bHideMaxSkills;
    info.bHideCopiesMark = m_settings.bHideCopiesMark;
    info.bHideNewMark = m_settings.bHideNewMark;
    info.bBaseSkillsOnly = m_settings.bBaseSkillsOnly;
    info.nHighlightPerk = m_nHighlightPerk;
    info.bGreyed = m_greyed.count(pCard) != 0;
    info.pHostFlow = m_pFlow;
    // A component that fails to initialise goes back to the pool at once, so the caller has
    // nothing to release.
    if (!pComponent->Init(info))
    {
        CBaseSGBLayer::ReturnToPool(pComponent);
        return nullptr;
    }
    return pComponent;
}

void CCardFlowList::ReleaseCardComponent(CCardFlowCard* pComponent)
{
    CBaseSGBLayer::ReturnToPool(pComponent);
}

// Half the stretch of the row that selects this slot: with a spacing of 30 it is 15 for a card and
// (30 + 150) / 2 = 90 for a group.
float CCardFlowList::HalfWidthOf(size_t nIndex) const
{
    const bool bGroup = m_slots[nIndex]->GetKind() == CCardFlowSlot::kKindGroup;
    return (static_cast<float>(m_nSpacing) + (bGroup ? kGroupExtraWidth : 0.0f)) / 2;
}

float CCardFlowList::GetCentre(size_t nIndex) const
{
    return nIndex < m_slots.size() ? m_slots[nIndex]->getPositionX() + m_slotSize.width / 2 : 0.0f;
}

void CCardFlowList::SelectAtOffset(float fX, float fSpeed)
{
    const float d = fX - static_cast<float>(m_nOrigin);
    for (size_t i = 0; i < m_slots.size(); ++i)
    {
        const float c = GetCentre(i);
        const float h = HalfWidthOf(i);
        // Neighbouring cards share an edge, as centres 30 apart reach 15 each way. An offset
        // exactly on the edge goes to the lower index, and one that hits no slot leaves the
        // selection unchanged.
        if (c - h <= d && d <= c + h)
        {
            Select(static_cast<int>(i), fSpeed);
            return;
        }
    }
}

void CCardFlowList::Select(int nIndex, float fSpeed)
{
    // Reselecting the current slot is ignored, so repeated calls during a scroll do not restart
    // the moves or the sound.
    if (nIndex == m_nSelected || nIndex < 0 || static_cast<size_t>(nIndex) >= m_slots.size())
        return;
    if (m_pSelectedSlot != nullptr)
        m_pSelectedSlot->PlaceRight(fSpeed);
    m_nSelected = nIndex;
    CCardFlowSlot* pSlot = m_slots[static_cast<size_t>(nIndex)];
    m_pSelectedSlot = pSlot;
    pSlot->Select(fSpeed);
    StackAbout(nIndex);
    UpdateVisibility();
    if (pSlot->GetKind() == CCardFlowSlot::kKindGroup)
    {
        // A group stands in slot 0, so the cards taken out of it lie to its right. This branch
        // returns before the sound is played.
        for (size_t i = 1; i < m_slots.size(); ++i)
            m_slots[i]->PlaceRight(fSpeed);
        if (m_pFlow != nullptr)
            m_pFlow->ShowCardInfo(static_cast<CCardFlowSlotGroup*>(pSlot)->GetTopCard());
        return;
    }
    if (m_pFlow != nullptr)
        m_pFlow->ShowCardInfo(static_cast<CCardFlowSlotCard*>(pSlot)->GetComponent());
    for (size_t i = 0; i < m_slots.size(); ++i)
    {
        if (static_cast<int>(i) < nIndex)
            m_slots[i]->PlaceLeft(fSpeed);
        else if (static_cast<int>(i) > nIndex)
            m_slots[i]->PlaceRight(fSpeed);
    }
    IGameSound::Get().PlayEffect("FX_CARDFLOW", false);
}

void CCardFlowList::StackAbout(int nIndex)
{
    if (m_pContainer == nullptr)
        return;
    // Selecting index 2 of five slots gives the z orders -2, -1, 0, -1, -2. Slots that currently
    // have another parent are passed over, since the container can reorder only its own children.
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i]->getParent() == m_pContainer)
            m_pContainer->reorderChild(m_slots[i], -std::abs(static_cast<int>(i) - nIndex));
}

void CCardFlowList::Deselect(float fSpeed)
{
    if (m_pSelectedSlot == nullptr)
        return;
    m_pSelectedSlot->PlaceRight(fSpeed);
    m_pSelectedSlot = nullptr;
    m_nSelected = -1;
    if (m_pFlow != nullptr)
        m_pFlow->ShowCardInfo(nullptr);
}

float CCardFlowList::SelectCard(int nDefID, float fSpeed)
{
    for (size_t i = 0; i < m_slots.size(); ++i)
    {
        // The cast gives null for a group slot, so a card still inside a stack is not found here.
        const auto* pSlot = dynamic_cast<CCardFlowSlotCard*>(m_slots[i]);
        const CCardData* pData =
            pSlot != nullptr && pSlot->GetCard() != nullptr ? pSlot->GetCard()->GetCardData() : nullptr;
        if (pData != nullptr && pData->GetDefID() == nDefID)
        {
            Select(static_cast<int>(i), fSpeed);
            return GetCentre(i);
        }
    }
    return 0.0f;
}

float CCardFlowList::SelectIndex(int nIndex, float fSpeed)
{
    Select(nIndex, fSpeed);
    // Negative indices are caught before the cast to size_t, and GetCentre answers 0 for those
    // past the end.
    return nIndex >= 0 ? GetCentre(static_cast<size_t>(nIndex)) : 0.0f;
}

void CCardFlowList::UpdateVisibility()
{
    // With slot 10 selected, 5 to the left and 6 to the right, slots 5 to 16 are visible.
    const int nLow = std::max(m_nSelected, 0) - m_nLeftCount;
    const int nHigh = m_nSelected + m_nRightCount;
    for (size_t i = 0; i < m_slots.size(); ++i)
    {
        const int n = static_cast<int>(i);
        m_slots[i]->setVisible(nLow <= n && n <= nHigh);
    }
}

void CCardFlowList::ShiftSlots(size_t nFirst, int nSteps)
{
    // A shift still running is carried to its end first. The new moves are relative, so starting
    // from a halfway position would leave the slots short of their places.
    if (m_pShift != nullptr)
    {
        m_pShift->Advance(m_pShift->GetDuration());
        m_pShift.reset();
    }
    std::vector<CActionController::SEntry> entries;
    const sg2d::SGPoint by(static_cast<float>(nSteps * m_nSpacing), 0.0f);
    for (size_t i = nFirst; i < m_slots.size(); ++i)
    {
        sg2d::SGFiniteTimeAction* pMove = sg2d::SGEaseSineInOut::create(sg2d::SGMoveBy::create(kShiftSeconds, by));
        pMove->startWithTarget(m_slots[i]);
        entries.push_back({pMove, 0.0f, -1});
    }
    if (entries.empty())
        return;
    m_pShift = std::make_unique<CActionController>();
    (void)m_pShift->SetActions(entries);
    m_pShift->PlayForward(1.0f);
}

// Turns a component peeled off the stack into a card slot of its own directly after the group.
// Once the group is empty, it is removed and the row closes up.
void CCardFlowList::TakeCardOutOfGroup(CCardFlowCard* pComponent)
{
    if (m_pOpenGroup == nullptr || pComponent == nullptr || m_pContainer == nullptr)
        return;
    CCardFlowSlotCard::TSlotInitInfo info;
    info.nKind = CCardFlowSlot::kKindCard;
    info.nSpacing = m_nSpacing;
    info.fPullHeight = m_settings.fPullHeight;
    info.pFlow = m_pFlow;
    info.bPullEnabled = m_settings.bPullEnabled;
    info.pReadyComponent = pComponent;
    CCardFlowSlot* pSlot = CCardFlowSlot::Create(info);
    if (pSlot == nullptr)
    {
        // The component was handed over with the call, so it is returned to the pool when no slot
        // can hold it.
        ReleaseCardComponent(pComponent);
        return;
    }
    CCardFlowSlotGroup* pGroup = m_pOpenGroup;
    pSlot->setPosition(sg2d::SGPoint(pGroup->getPositionX() + static_cast<float>(m_nSpacing) + kGroupExtraWidth, 0.0f));
    m_slots.insert(m_slots.begin() + 1, pSlot);
    const int nZ = pGroup->getZOrder();
    {
        const sg2d::SGRef<sg2d::SGNode> pKeepAlive(pSlot);
        pSlot->removeFromParentAndCleanup(false);
        m_pContainer->addChild(pSlot, nZ);
    }
    // The new slot takes the group's old z order and the group moves one above it, so the stack
    // keeps covering the card beside it.
    m_pContainer->reorderChild(pGroup, nZ + 1);
    if (pGroup->GetCardCount() > 0)
    {
        if (m_pFlow != nullptr)
            m_pFlow->ShowCardInfo(pGroup->GetTopCard());
        return;
    }
    // Clears the pointer to the group before it is pooled. It also resets the index to -1; if it
    // stayed 0, the Select(0) at the end would return without doing anything.
    Deselect(0.0f);
    m_pOpenGroup = nullptr;
    m_slots.erase(m_slots.begin());
    CBaseSGBLayer::ReturnToPool(pGroup);
    // At a spacing of 30 this moves the row by -180, which is the 30 + 150 between the group and
    // the first card, so that card lands where the group stood.
    ShiftSlots(0, -6);
    if (m_pFlow != nullptr)
        m_pFlow->RelayoutScroll();
    Select(0, 6.0f);
}

// Any number of card changes since the last call costs one pass. It only removes grey marks: a
// card that no longer passes the filter is not greyed here.
void CCardFlowList::RecheckGreyedCards()
{
    if (!m_bCardDataDirty)
        return;
    for (CCardFlowSlot* pSlot : m_slots)
    {
        auto* pCardSlot = dynamic_cast<CCardFlowSlotCard*>(pSlot);
        if (pCardSlot == nullptr || !pCardSlot->IsGreyed() || pCardSlot->GetCard() == nullptr ||
            !PassesCardFilter(m_nCardFilter, *pCardSlot->GetCard()))
            continue;
        m_greyed.erase(pCardSlot->GetCard());
        pCardSlot->SetGreyed(false);
        if (m_pFlow != nullptr)
            m_pFlow->m_CardEligibleEvent.Fire(pCardSlot->GetComponent());
    }
    m_bCardDataDirty = false;
}

void CCardFlowList::RefreshSlots()
{
    for (CCardFlowSlot* pSlot : m_slots)
        pSlot->Refresh();
}

CCardFlowCard* CCardFlowList::GetSelectedCard() const
{
    if (m_pSelectedSlot == nullptr)
        return nullptr;
    // Slots come in two kinds, so one that is not a group can be cast to a card slot without a
    // further check.
    if (const auto* pGroup = dynamic_cast<const CCardFlowSlotGroup*>(m_pSelectedSlot))
        return pGroup->GetTopCard();
    return static_cast<const CCardFlowSlotCard*>(m_pSelectedSlot)->GetComponent();
}

float CCardFlowList::GetContentWidth() const
{
    if (m_slots.empty())
        return 0.0f;
    // Measures from the first slot to the last, not the full drawn width: ten cards at a spacing
    // of 30 give 270. The empty case returns earlier because size() - 1 would wrap round.
    return static_cast<float>(m_nSpacing) * static_cast<float>(m_slots.size() - 1) +
           (m_pOpenGroup != nullptr ? kGroupExtraWidth : 0.0f);
}
