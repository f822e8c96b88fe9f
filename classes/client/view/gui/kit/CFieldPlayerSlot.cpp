/*
 * Runs one player place from the binding of its layout to the saving of a bench choice. Init takes
 * a hidden card component and a level badge, notes the container's rest height and calls SetCard,
 * which compares data IDs and has Refresh update picture, bars and marks. SetPlayer, ShowPending
 * and ShowSubstituted build on SetCard and add motion. The motions share the card container and
 * m_fRestY, so each stops the container's running actions before it starts its own. A tap goes to
 * the field or opens the chooser, whose result a command saves before the place shows it. Release
 * undoes Init for the next use.
 */
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/GameUtilsDrawPasses.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowList.h"
#include "classes/client/view/gui/kit/CCardLevel.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdSetCardToTeam.h"
#include "classes/common/control/commands/GameCmdUpdateCardEventTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseSineIn.h"
#include "sg2d/actions/SGEaseSineOut.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGRepeatForever.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/actions/SGTintTo.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cmath>
#include <initializer_list>

using namespace sg2d;

namespace
{
// Seconds for one leg of a swap or a bob; a delayed swap also holds the incoming card back by this
// long.
constexpr float kMove = 0.6f;
// Share of a picture's drawn height that a swap travels: a picture 200 high at scale 0.5 moves
// 0.75 * 200 * 0.5 = 75.
constexpr float kSwapShare = 0.75f;
const char* const kSwapSound = "Player_change";
} // namespace

// A move with sine-in easing, the swap sound at its start.
SGFiniteTimeAction* CFieldPlayerSlot::SoundedMove(SGActionInterval* pMove)
{
    // The call takes no time of its own, so sound and move start together, and a delay put in
    // front of this sequence holds back both.
    return SGSequence::create(SGCallFunc::create(this, static_cast<SEL_CallFunc>(&CFieldPlayerSlot::PlaySwapSound)),
                              SGEaseSineIn::create(pMove));
}

void CFieldPlayerSlot::PlaySwapSound()
{
    IGameSound::Get().PlayEffect(kSwapSound, false);
}

CFieldPlayerSlot::TSlotInitInfo::TSlotInitInfo()
{
    slotType = TLayoutClassName<CFieldPlayerSlot>::kName;
    const CGamePlayer* pGame = CGameWorld::GetPlayer();
    const CGamePlayerData* pPlayer = pGame != nullptr ? pGame->GetPlayerData() : nullptr;
    // The local player's kit is the default; a place of another side has to overwrite it before
    // Init copies it. With no player loaded the profile stays default-made.
    if (pPlayer != nullptr)
        teamProfile = pPlayer->GetProfile();
}

CFieldPlayerSlot* CFieldPlayerSlot::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CFieldPlayerSlot>(pDirector, pParent);
}

CFieldPlayerSlot::CFieldPlayerSlot() = default;

const CMemberTable<CFieldPlayerSlot>& CFieldPlayerSlot::Members()
{
    // Built once, on the first call, and shared by every slot. The keys are the node names of the
    // layout, so a name changed there has to change here too. Bind fills the members from it and
    // Member looks them up through it.
    static const CMemberTable<CFieldPlayerSlot> table{
        {"slotButton", &CFieldPlayerSlot::m_pSlotButton},
        {"cardContainer", &CFieldPlayerSlot::m_pCardContainer},
        {"backCardContainer", &CFieldPlayerSlot::m_pBackContainer},
        {"playerApellido", &CFieldPlayerSlot::m_pName},
        {"barraroja", &CFieldPlayerSlot::m_pInjuryBar},
        {"barraverde", &CFieldPlayerSlot::m_pEnergyBar},
        {"PositionGK", &CFieldPlayerSlot::m_pPositionGK},
        {"PositionDF", &CFieldPlayerSlot::m_pPositionDF},
        {"PositionMF", &CFieldPlayerSlot::m_pPositionMF},
        {"PositionFW", &CFieldPlayerSlot::m_pPositionFW},
        {"PositionNone", &CFieldPlayerSlot::m_pPositionNone},
        {"PositionInjured", &CFieldPlayerSlot::m_pPositionInjured},
        {"porcentaje", &CFieldPlayerSlot::m_pEnergyText},
        {"tiempoinjured", &CFieldPlayerSlot::m_pInjuryTime},
        {"yellowcard", &CFieldPlayerSlot::m_pYellowCard},
        {"redcard", &CFieldPlayerSlot::m_pRedCard},
        {"cambioJugador", &CFieldPlayerSlot::m_pSubstituted},
        {"status", &CFieldPlayerSlot::m_pStatus},
        {"nodeenergia", &CFieldPlayerSlot::m_pEnergyNode},
        {"nodeinjured", &CFieldPlayerSlot::m_pInjuredNode},
        {"warningIcon", &CFieldPlayerSlot::m_pWarning},
    };
    return table;
}

CFieldPlayerSlot::~CFieldPlayerSlot()
{
    CFieldPlayerSlot::Release();
    // Release returns early on a slot that is not initialised, so the listener is also dropped
    // here, whatever state the slot is in.
    m_cardDataListener.Disconnect();
}

bool CFieldPlayerSlot::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    // Takes only names of the table that are aimed at this very slot; for the rest the answer is
    // false and no member changes.
    if (pTarget == this && Members().Bind(*this, pName, pNode))
        return true;
    return false;
}

extension::SEL_SGControlHandler CFieldPlayerSlot::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnSlotPressed"))
        return sgcontrol_selector(CFieldPlayerSlot::OnSlotPressed);
    return CBaseSGBSlot::onResolveSGBSGControlSelector(pTarget, pName);
}

SGNode* CFieldPlayerSlot::Member(const char* szName) const
{
    return Members().Find(*this, szName);
}

bool CFieldPlayerSlot::Init(const TSlotInitInfo& info)
{
    // A false from the base ends the set-up here. The answer then tells whether the slot is
    // initialised, not whether this call did the work.
    if (!CBaseSGBSlot::Init(info))
        return IsInitialised();
    setTouchEnabled(false);
    m_nBenchIndex = info.nBenchIndex;
    m_nPositionKind = info.nPositionKind;
    m_bTrackPending = info.bTrackPending;
    m_bPressable = info.bPressable;
    m_teamProfile = info.teamProfile;
    m_nXPEarned = info.nXPEarned;
    m_pField = info.pField;
    m_pButton = info.pButton;
    if (info.nTag != -1)
        setTag(info.nTag);
    GameUtils::SetVisible(m_pStatus, info.bShowStatus);
    CCardFlowCard::TCFCInitInfo card;
    card.teamProfile = m_teamProfile;
    card.bHideCopiesMark = true;
    card.bShine = false;
    card.bBigTotal = true;
    card.bOwnedLook = true;
    m_pCardComponent = CCardFlowCard::GetOrCreate(CGameViewDirector::Get(), nullptr);
    if (m_pCardComponent != nullptr && m_pCardContainer != nullptr)
    {
        (void)m_pCardComponent->Init(card);
        m_pCardComponent->setAnchorPoint(SGPoint(0, 0));
        m_pCardComponent->setPosition(SGPoint(0, -26));
        m_pCardComponent->setScale(0.37f);
        // Stays hidden as a mere source of pictures: RenewCardImage shows it just long enough to
        // copy it.
        m_pCardComponent->setVisible(false);
        m_pCardContainer->addChild(m_pCardComponent, 0);
    }
    GameUtils::SetVisible(m_pInjuryBar, false);
    GameUtils::SetVisible(m_pWarning, info.bShowWarning);
    SetDrawPasses();
    m_bPending = false;
    // The height all motions start from or return to. It is read while the container stands still,
    // which Release sees to by putting it back before the slot is used again.
    m_fRestY = m_pCardContainer != nullptr ? m_pCardContainer->getPosition().y : 0.0f;
    // Only a place of the pitch has a field. A place in a list gets its button set up in
    // OnAddedToList instead.
    if (m_pField != nullptr && m_pSlotButton != nullptr)
        SetupButton(m_pSlotButton, "", m_pField->getParent());
    // -2 matches no card and not the -1 of an empty place either, so the SetCard below runs in
    // full even for a null card and writes the empty-place text.
    m_nShownDataID = -2;
    m_pCard = nullptr;
    if (info.bLevelBadge && m_pCardComponent != nullptr)
    {
        // The slot shows a level badge of its own, which can count XP while the picture is a flat
        // copy; without this the picture would carry a level as well.
        m_pCardComponent->SetShowLevelBadge(false);
        CCardLevel::TCLInitInfo level;
        level.bShowXPEarned = info.bLevelShowXP;
        m_pLevelBadge = CCardLevel::GetOrCreate(CGameViewDirector::Get(), nullptr);
        if (m_pLevelBadge != nullptr)
        {
            (void)m_pLevelBadge->Init(level);
            m_pLevelBadge->setAnchorPoint(SGPoint(0, 0));
            m_pLevelBadge->setPosition(SGPoint(7, 55));
            m_pLevelBadge->setScale(0.7f);
            m_pLevelBadge->setVisible(false);
            // SetDrawPasses leaves out the card container and what is in it, so the badge, a child
            // of that container, gets its passes here.
            GameUtils::SetDrawPasses(m_pLevelBadge, kSpritePass, kTextPass);
            // One above the component, whose z-order the picture copies, so the badge lies over
            // the picture.
            m_pCardContainer->addChild(m_pLevelBadge, m_pCardComponent->getZOrder() + 1);
        }
    }
    // Comes after the component and the badge are made, since SetCard hands the card to both and
    // draws the first picture from the component.
    SetCard(info.pCardInit);
    m_bXPRunning = false;
    m_tick.Set(true);
    return IsInitialised();
}

void CFieldPlayerSlot::Release()
{
    if (!IsInitialised())
        return;
    m_cardDataListener.Disconnect();
    m_squadListener.Disconnect();
    m_benchCommand.Cancel();
    m_tick.Set(false);
    if (m_pCardContainer != nullptr)
    {
        m_pCardContainer->stopAllActions();
        // A swap or bob may be cut off halfway. Left there, the displaced height would become the
        // rest height of the next Init.
        m_pCardContainer->setPositionY(m_fRestY);
    }
    if (m_pBackContainer != nullptr)
        m_pBackContainer->stopAllActions();
    // The loop goes over the addresses of the two members, so that each pointer is cleared along
    // with its sprite.
    for (SGSprite** ppImage : {&m_pCardImage, &m_pOutgoingImage})
        if (*ppImage != nullptr)
        {
            (*ppImage)->removeFromParentAndCleanup(true);
            *ppImage = nullptr;
        }
    // The badge goes back without the passes Init gave it, so its next user does not inherit this
    // slot's drawing order.
    GameUtils::SetDrawPasses(m_pLevelBadge, 0, 0);
    GiveBack(m_pLevelBadge);
    m_pLevelBadge = nullptr;
    GiveBack(m_pCardComponent);
    m_pCardComponent = nullptr;
    m_pCard = nullptr;
    m_pField = nullptr;
    m_pButton = nullptr;
    m_nShownDataID = -2;
    m_nCachedSkill = -1;
    m_bPending = false;
    m_bXPRunning = false;
    // Comes last: the check at the top relies on the base's initialised state, and the steps above
    // still use the bound nodes.
    CBaseSGBSlot::Release();
}

// A part goes back to its pool (or is dropped) straight from the slot, which the pool takes it out of.
void CFieldPlayerSlot::GiveBack(CBaseSGBLayer* pPart)
{
    if (pPart != nullptr)
        ReturnToPool(pPart);
}

CTeamPlayer* CFieldPlayerSlot::GetTeamPlayer() const
{
    // Null for an empty place and also for a card that is not a CTeamPlayer.
    return dynamic_cast<CTeamPlayer*>(m_pCard);
}

void CFieldPlayerSlot::SetCard(CCard* pCard)
{
    CCardData* pData = pCard != nullptr ? pCard->GetCardData() : nullptr;
    // A null card and a card without data both count as -1, the empty place.
    const int32_t nId = pData != nullptr ? pData->GetDataID() : -1;
    const bool bSame = nId == m_nShownDataID;
    // Taken over even when the ID is the same, because two card objects can stand for one data
    // record and the place must read from the one given last.
    m_pCard = pCard;
    if (!bSame)
    {
        m_nShownDataID = nId;
        // Makes the Refresh below draw a new picture: a total of, say, 74 differs from -1, even if
        // the former card had 74 too.
        m_nCachedSkill = -1;
        if (m_pCardComponent != nullptr)
            m_pCardComponent->SetCard(pCard);
        m_cardDataListener.Disconnect();
        if (pData != nullptr)
        {
            if (m_pName != nullptr)
                m_pName->setString(pData->GetShortName().c_str());
            // The event is one for all cards, so OnCardDataChanged has to pick out its own. The
            // old connection is dropped first, which keeps it to one per slot.
            m_cardDataListener.Connect(CPlayerDataEvents::Get().OnCardNameChanged, this,
                                       &CFieldPlayerSlot::OnCardDataChanged);
        }
        else if (m_pName != nullptr)
            m_pName->setString(IGameLocalization::Get().Localize("##IDS_TEAM_EMPTYSLOT##").c_str());
        // A new card starts without the mark, so a caller that wants it has to show it after
        // SetCard.
        GameUtils::SetVisible(m_pSubstituted, false);
        Refresh(false);
    }
    else if (pCard != nullptr)
        Refresh(false);
    if (m_pLevelBadge != nullptr)
    {
        m_pLevelBadge->SetCard(pCard);
        m_pLevelBadge->setVisible(pCard != nullptr);
    }
}

// A renamed card: its name under the place and on its picture, which is otherwise renewed only when its total
// changes (a screen over the pitch hides it without taking it off the stage).
void CFieldPlayerSlot::OnCardDataChanged(CCardData* pData)
{
    if (pData == nullptr || m_pCard == nullptr || pData != m_pCard->GetCardData())
        return;
    if (m_pName != nullptr)
        m_pName->setString(pData->GetShortName().c_str());
    Refresh(true);
}

void CFieldPlayerSlot::Refresh(bool bForce)
{
    CCardData* pData = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    // An empty place keeps its position marker, loses its picture and shows none of the marks
    // listed here.
    if (pData == nullptr)
    {
        for (SGNode* pNode : std::initializer_list<SGNode*>{m_pInjuredNode, m_pEnergyNode, m_pPositionInjured,
                                                            m_pRedCard, m_pYellowCard, m_pSubstituted, m_pEnergyBar})
            GameUtils::SetVisible(pNode, false);
        ShowMarkers(false);
        if (m_pCardImage != nullptr)
        {
            m_pCardImage->removeFromParentAndCleanup(true);
            m_pCardImage = nullptr;
        }
        return;
    }
    const int nSkill = m_pCard->GetTotalSkill(true);
    // Drawing the picture is the costly part and this runs on each tick, so it is tied to a
    // changed total; bForce is for changes the total does not show, such as a name.
    if (bForce || nSkill != m_nCachedSkill)
    {
        RenewCardImage();
        m_nCachedSkill = nSkill;
    }
    const bool bInjured = m_pCard->IsInjured();
    for (SGNode* pNode : std::initializer_list<SGNode*>{m_pInjuredNode, m_pPositionInjured, m_pInjuryBar})
        GameUtils::SetVisible(pNode, bInjured);
    for (SGNode* pNode : std::initializer_list<SGNode*>{m_pEnergyNode, m_pEnergyBar})
        GameUtils::SetVisible(pNode, !bInjured);
    if (bInjured)
    {
        if (m_pInjuryTime != nullptr)
            m_pInjuryTime->SetText(GameUtils::FormatTime(pData->GetInjuryTimeLeft(), true, 2, 0));
        // The bar shrinks as the injury heals: at a progress of 0.25 it is 0.75 of its full width.
        if (m_pInjuryBar != nullptr)
            m_pInjuryBar->setScaleX(1.0f - pData->GetInjuryProgress());
    }
    else
    {
        // Text and bar both use the rounded-down value, so they agree: an energy of 87.9 gives
        // "87" and a scale of 0.87.
        const int nEnergy = static_cast<int>(std::floor(m_pCard->GetEnergy()));
        if (m_pEnergyText != nullptr)
            m_pEnergyText->SetText(std::to_string(nEnergy));
        if (m_pEnergyBar != nullptr)
        {
            m_pEnergyBar->setScaleX(static_cast<float>(nEnergy) / 100.0f);
            m_pEnergyBar->setColor(m_pCard->IsTired() ? GameUtils::ColorOrange() : GameUtils::ColorGreen());
        }
    }
    // Bookings are a match's: outside one a card has none.
    GameUtils::SetVisible(m_pRedCard, m_pCard->GetSanction() == 2);
    GameUtils::SetVisible(m_pYellowCard, m_pCard->GetSanction() == 1);
    ShowMarkers(bInjured);
}

void CFieldPlayerSlot::ShowMarkers(bool bInjured)
{
    // The order is the numbering of m_nPositionKind, 0 to 3. With kind 2 and no injury just the MF
    // marker shows; an injury hides it and shows the neutral one, which a kind of -1 has anyway.
    SGSprite* const markers[] = {m_pPositionGK, m_pPositionDF, m_pPositionMF, m_pPositionFW};
    for (int nKind = 0; nKind < 4; ++nKind)
        GameUtils::SetVisible(markers[nKind], !bInjured && m_nPositionKind == nKind);
    GameUtils::SetVisible(m_pPositionNone, bInjured || m_nPositionKind == -1);
}

// Under a pitch or bench that draws by passes (CField, the bench strip), the places' card pictures go out together,
// then the name bands over their feet (plain colour, which would split every place's sprites in two runs), then the
// sprites over them, then their texts; the button's background stays in place, under them all.
void CFieldPlayerSlot::SetDrawPasses()
{
    SGNode* pRoot = m_pCardContainer != nullptr ? m_pCardContainer->getParent() : nullptr;
    SGArray* pChildren = pRoot != nullptr ? pRoot->getChildren() : nullptr;
    bool bOver = false;
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
    {
        auto* pChild = static_cast<SGNode*>(pChildren->objectAtIndex(i));
        // A colour layer with children is not taken for the band, since its children need the
        // sprite and text passes.
        if (bOver && dynamic_cast<SGLayerColor*>(pChild) != nullptr && pChild->getChildrenCount() == 0)
            pChild->setDrawPass(kBandPass);
        else if (bOver)
            GameUtils::SetDrawPasses(pChild, kSpritePass, kTextPass);
        // Set after the child is handled, so the container itself and the siblings before it keep
        // the pass they have; the order of the children in the layout therefore matters.
        bOver = bOver || pChild == m_pCardContainer;
    }
}

// The card is drawn as one flat copy of the hidden component, so that a pitch of cards costs one sprite each; the
// copies share a texture, so that the pictures of a line or of the bench go out in one call.
void CFieldPlayerSlot::RenewCardImage()
{
    if (m_pCardComponent == nullptr || m_pCardContainer == nullptr)
        return;
    m_pCardComponent->RefreshCard(m_pCard);
    m_pCardComponent->setVisible(true);
    SGSprite* pCopy = GameUtils::ConvertNodeToSheetSprite(m_pCardComponent);
    m_pCardComponent->setVisible(false);
    // The old picture goes even if the copy failed. The place then has no picture, rather than
    // that of a former card or total.
    if (m_pCardImage != nullptr)
        m_pCardImage->removeFromParentAndCleanup(true);
    m_pCardImage = pCopy;
    if (pCopy == nullptr)
        return;
    pCopy->setAnchorPoint(m_pCardComponent->getAnchorPoint());
    pCopy->setPosition(m_pCardComponent->getPosition());
    pCopy->setDrawPass(kPicturePass);
    // The picture is a child of the container, beside the component, so swaps, bobs and presses
    // move it by moving the container.
    m_pCardContainer->addChild(pCopy, m_pCardComponent->getZOrder());
}

void CFieldPlayerSlot::SetPlayer(CCard* pCard, bool bAnimate, bool bWarning, bool bDelayed)
{
    // Ends a bob before anything else: its endless action would go on moving the new card, and the
    // container would not be at its rest height.
    if (m_bPending && m_pCardContainer != nullptr)
    {
        m_pCardContainer->stopAllActions();
        m_pCardContainer->setPositionY(m_fRestY);
        m_bPending = false;
    }
    const int32_t nId = pCard != nullptr && pCard->GetCardData() != nullptr ? pCard->GetCardData()->GetDataID() : -1;
    if (nId == m_nShownDataID)
        SetCard(pCard);
    else
    {
        // Taken out of m_pCardImage before SetCard runs, because RenewCardImage would otherwise
        // remove the very picture that is to slide away.
        SGSprite* pOutgoing = m_pCardImage;
        m_pCardImage = nullptr;
        if (m_pBackContainer != nullptr)
            m_pBackContainer->removeAllChildrenWithCleanup(true);
        // An earlier outgoing picture was a child of the container just emptied, so its pointer
        // must not be kept.
        m_pOutgoingImage = nullptr;
        // The old picture goes behind only when someone takes the place; when the place becomes
        // empty it is dropped at once.
        if (pOutgoing != nullptr && pCard != nullptr && m_pBackContainer != nullptr)
        {
            GameUtils::ReparentNode(pOutgoing, m_pBackContainer, pOutgoing->getZOrder(), false);
            m_pOutgoingImage = pOutgoing;
        }
        else if (pOutgoing != nullptr)
            pOutgoing->removeFromParentAndCleanup(true);
        SetCard(pCard);
        if (bAnimate)
            AnimateSwap(bDelayed);
    }
    GameUtils::SetVisible(m_pWarning, bWarning);
}

void CFieldPlayerSlot::AnimateSwap(bool bDelayed)
{
    if (m_pOutgoingImage != nullptr && m_pBackContainer != nullptr)
    {
        // The drop follows the outgoing picture's own size and the rise below the incoming one's,
        // so the two may differ.
        const float fDrop = kSwapShare * m_pOutgoingImage->getContentSize().height * m_pOutgoingImage->getScaleY();
        m_pOutgoingImage->runAction(
            SGSequence::create(SGDelayTime::create(0.3f), SGTintTo::create(kMove, 130, 130, 130)));
        m_pBackContainer->stopAllActions();
        m_pBackContainer->setPositionY(m_fRestY);
        SGFiniteTimeAction* pMove =
            SoundedMove(SGMoveTo::create(kMove, SGPoint(m_pBackContainer->getPosition().x, m_fRestY - fDrop)));
        // When delayed, the old card starts down after 0.3 s and the new one comes up after 0.6 s,
        // so the swap sound is heard at both moments; undelayed, both start at once.
        m_pBackContainer->runAction(bDelayed ? SGSequence::create(SGDelayTime::create(0.3f), pMove) : pMove);
    }
    if (m_pCardImage != nullptr && m_pCardContainer != nullptr)
    {
        const float fRise = kSwapShare * m_pCardImage->getContentSize().height * m_pCardImage->getScaleY();
        m_pCardContainer->stopAllActions();
        // Starts below by exactly the distance the relative move then adds: with a rest height of
        // 40 and a rise of 75 it goes from -35 to 40. While a delay runs, the card already waits
        // down there.
        m_pCardContainer->setPositionY(m_fRestY - fRise);
        SGFiniteTimeAction* pMove = SoundedMove(SGMoveBy::create(kMove, SGPoint(0, fRise)));
        m_pCardContainer->runAction(bDelayed ? SGSequence::create(SGDelayTime::create(kMove), pMove) : pMove);
    }
}

void CFieldPlayerSlot::ShowPending(CCard* pCard)
{
    // Without animation the last argument has no effect. A warning left from before is taken away.
    SetPlayer(pCard, false, false, true);
    // Set after SetPlayer, which ends any earlier pending state and clears the flag if it was set.
    m_bPending = true;
    Bob(true);
}

void CFieldPlayerSlot::ShowSubstituted(CCard* pCard)
{
    // SetCard comes first, as it hides the substituted mark whenever the card is a new one.
    SetCard(pCard);
    GameUtils::SetVisible(m_pSubstituted, true);
    m_bPending = false;
    Bob(false);
}

void CFieldPlayerSlot::Bob(bool bOn)
{
    if (m_pCardContainer == nullptr)
        return;
    m_pCardContainer->stopAllActions();
    const float x = m_pCardContainer->getPosition().x;
    if (!bOn)
    {
        // Goes back by an absolute target, so it ends at rest from whatever point the bob had
        // reached.
        m_pCardContainer->runAction(SGEaseSineIn::create(SGMoveTo::create(kMove, SGPoint(x, m_fRestY))));
        return;
    }
    if (m_pOutgoingImage != nullptr)
        m_pOutgoingImage->runAction(
            SGSequence::create(SGDelayTime::create(0.3f), SGTintTo::create(kMove, 160, 160, 160)));
    // With a rest height of 40 the card first sinks to 30, then swings between 23 and 30. The
    // upward leg has an absolute target, so repeated rounds do not drift.
    m_pCardContainer->runAction(SGRepeatForever::create(
        SGSequence::createWithTwoActions(SGEaseSineOut::create(SGMoveTo::create(kMove, SGPoint(x, m_fRestY - 10))),
                                         SGEaseSineIn::create(SGMoveBy::create(kMove, SGPoint(0, -7))))));
}

void CFieldPlayerSlot::PressDown()
{
    if (m_pCardContainer != nullptr)
    {
        m_pCardContainer->stopAllActions();
        // Lifts the card by 5 while the finger is down. Stopping the actions also ends a bob,
        // which OnSlotPressed has to start again on a cancelled touch.
        m_pCardContainer->runAction(
            SGEaseSineOut::create(SGMoveTo::create(0.3f, SGPoint(m_pCardContainer->getPosition().x, m_fRestY + 5))));
    }
}

void CFieldPlayerSlot::PressUp()
{
    if (m_pCardContainer != nullptr)
    {
        m_pCardContainer->stopAllActions();
        m_pCardContainer->runAction(
            SGEaseSineOut::create(SGMoveTo::create(0.3f, SGPoint(m_pCardContainer->getPosition().x, m_fRestY))));
    }
}

void CFieldPlayerSlot::OnSlotPressed(SGObject*, unsigned int uEvent)
{
    if (uEvent == extension::SGControlEventTouchDown)
    {
        // A slot that is not pressable gives no feedback here and leaves before any tap handling
        // further down.
        if (m_bPressable)
            PressDown();
        return;
    }
    if (uEvent == extension::SGControlEventTouchCancel)
    {
        if (m_bPressable)
            PressUp();
        if (m_bPending)
            Bob(true);
        return;
    }
    if (uEvent != extension::SGControlEventTouchUpInside || !m_bPressable)
        return;
    // Done before the handlers, because it stops the container's actions and would cut off a swap
    // or bob they start.
    PressUp();
    // A place of the pitch leaves the tap to its field. A bench place, with an index but no
    // position, handles it itself, and the tapped event fires in either case.
    if (m_pField != nullptr && m_pButton != nullptr)
        m_pField->OnButtonTapped(m_pButton);
    else if (m_nBenchIndex >= 0 && m_nPositionKind == -1)
        OpenBenchChooser();
    m_TappedEvent.Fire(this);
}

CTeam* CFieldPlayerSlot::ActiveSquad()
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // Looked up at each use instead of being kept, so a step that runs after a wait works on the
    // squad that is active by then.
    return pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
}

void CFieldPlayerSlot::OpenBenchChooser()
{
    CTeamCardChooser::TRequest request;
    const CCardData* pShown = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    request.nPreselectedDef = pShown != nullptr && pShown->GetCardDef() != nullptr ? pShown->GetCardDef()->GetID() : -1;
    request.nCardFilter = CCardFlowList::kFilterNotInTeam;
    CTeam* pSquad = ActiveSquad();
    request.bEventSquad = pSquad != nullptr && pSquad->GetTeamData() != nullptr && pSquad->GetTeamData()->IsEvent();
    CEventMgr* pEvents = CGameWorld::GetEventMgr();
    const CEventData* pEvent = pEvents != nullptr ? pEvents->GetEditedEvent() : nullptr;
    // The event's limits narrow the choice only for an event squad with an event under edit;
    // otherwise the categories stay as the request made them.
    if (request.bEventSquad && pEvent != nullptr && pEvent->GetEventDef() != nullptr)
        request.categories = pEvent->GetEventDef()->GetLimitValues();
    CTeamCardChooser::TResult* pResult = CTeamCardChooser::Open(request);
    if (pResult == nullptr)
        return;
    (void)m_benchCommand.Follow(
        pResult,
        [this](bool bDone, CKeloLatentResult* pDone)
        {
            auto* pChosen = dynamic_cast<CTeamCardChooser::TResult*>(pDone);
            // The result is read only after a finished choice of the expected type. Anything else
            // passes on as null, which OnBenchCardChosen treats as no choice. Release cancels the
            // command, since this callback holds the slot.
            OnBenchCardChosen(bDone, bDone && pChosen != nullptr ? *pChosen->GetResult() : nullptr);
        },
        CScreenCommand::Quiet());
}

// An event squad's bench is saved to the edited event's own squad, never to the player's: the plain line-up
// command would put the card on the player's bench.
void CFieldPlayerSlot::OnBenchCardChosen(bool bDone, CCard* pChosen)
{
    CCardData* pData = pChosen != nullptr ? pChosen->GetCardData() : nullptr;
    if (!bDone || pData == nullptr)
    {
        // No choice was made: the card already here is set again, which refreshes it and saves
        // nothing.
        SetCard(m_pCard);
        return;
    }
    CTeam* pSquad = ActiveSquad();
    // The place has not changed yet, so leaving here, or further down without a command, keeps the
    // former player in view.
    if (!ScreenCommands::Available() || pSquad == nullptr || pSquad->GetTeamData() == nullptr)
        return;
    CKeloLatentResult* pCommand = nullptr;
    if (pSquad->GetTeamData()->IsEvent())
    {
        CEventMgr* pEvents = CGameWorld::GetEventMgr();
        const CEventData* pEvent = pEvents != nullptr ? pEvents->GetEditedEvent() : nullptr;
        if (pEvent == nullptr)
        {
            g_pLogFunc("WARN", "CFieldPlayerSlot::OnBenchCardChosen(): no edited event: bench place %d not saved",
                       m_nBenchIndex);
            return;
        }
        CGameCmdUpdateCardEventTeam::TSTInitInfo info;
        info.cardDataID = pData->GetDataID();
        info.position = -1;
        info.benchSlot = m_nBenchIndex;
        info.eventKey = pEvent->GetKey();
        pCommand = ScreenCommands::Issue<CGameCmdUpdateCardEventTeam>(info);
    }
    else
    {
        CGameCmdSetCardToTeam::TSTInitInfo info;
        info.cardDataID = pData->GetDataID();
        // No position, only a bench place: the pair of -1 and the bench index says where the card
        // goes, in both commands.
        info.position = -1;
        info.benchSlot = m_nBenchIndex;
        pCommand = ScreenCommands::Issue<CGameCmdSetCardToTeam>(info);
    }
    if (pCommand == nullptr)
        return;
    // The wait keeps the ID rather than the data pointer, so nothing depends on the record still
    // being there when the command ends.
    const int32_t nSaved = pData->GetDataID();
    (void)m_benchCommand.Follow(
        pCommand,
        [this, nSaved](bool bDone, CKeloLatentResult*)
        {
            // This flag is the save command's own, not the chooser's. After a failed save the
            // place stays as it was.
            if (bDone)
                ShowSavedBenchPlayer(nSaved);
        },
        CScreenCommand::Quiet());
}

// The squad object takes up its record's change at its next frame: until then the place waits for it.
void CFieldPlayerSlot::ShowSavedBenchPlayer(int32_t nSavedDataID)
{
    CTeam* pTeam = ActiveSquad();
    if (pTeam == nullptr)
        return;
    auto it = pTeam->GetBench().find(m_nBenchIndex);
    CTeamPlayer* pPlayer = it != pTeam->GetBench().end() ? it->second : nullptr;
    const CCardData* pData = pPlayer != nullptr ? pPlayer->GetCardData() : nullptr;
    // If bench place 3 still holds ID 17 after 42 was saved, the slot waits for the next change of
    // the squad and looks again. With no events to listen to, or with a wait already connected, it
    // shows whatever the bench holds now, even nobody.
    if ((pData == nullptr || pData->GetDataID() != nSavedDataID) && pTeam->GetEvents() != nullptr &&
        !m_squadListener.IsConnected())
    {
        m_nAwaitedBenchDataID = nSavedDataID;
        m_squadListener.ConnectOnce(pTeam->GetEvents()->OnPlayersChanged, this, &CFieldPlayerSlot::OnSquadChanged);
        return;
    }
    SetPlayer(pPlayer, true, false, true);
}

void CFieldPlayerSlot::OnSquadChanged(CTeam*)
{
    ShowSavedBenchPlayer(m_nAwaitedBenchDataID);
}

void CFieldPlayerSlot::OnAddedToList()
{
    // In a list the button is set up with the list where Init passes the field's parent; a hidden
    // or unbound button is left alone.
    if (m_pSlotButton != nullptr && m_pSlotButton->isVisible())
        SetupButton(m_pSlotButton, "", reinterpret_cast<SGNode*>(GetList()));
}

void CFieldPlayerSlot::RefreshIfCard()
{
    if (m_pCard != nullptr)
        Refresh(false);
}

void CFieldPlayerSlot::Tick()
{
    // Keeps the injury time and the energy running on while the card stays the same.
    RefreshIfCard();
}

void CFieldPlayerSlot::onEnter()
{
    CBaseSGBSlot::onEnter();
    scheduleUpdate();
    // Forced, so the picture is made anew each time the slot comes on stage, even with an
    // unchanged total.
    if (m_pCard != nullptr)
        Refresh(true);
}

void CFieldPlayerSlot::onExit()
{
    unscheduleUpdate();
    CBaseSGBSlot::onExit();
}

void CFieldPlayerSlot::PlayXPGain(float fDuration)
{
    if (m_pLevelBadge == nullptr)
        return;
    m_fXPDuration = fDuration;
    m_fXPElapsed = 0.0f;
    // The numbers start to move with the next update, which runs only while the slot is on stage.
    m_bXPRunning = true;
    m_pLevelBadge->PlayAnim();
}

void CFieldPlayerSlot::update(float fDt)
{
    if (!m_bXPRunning || m_pLevelBadge == nullptr)
        return;
    m_fXPElapsed += fDt;
    const CCardData* pData = m_pCard != nullptr ? m_pCard->GetCardData() : nullptr;
    const int nXP = pData != nullptr ? pData->GetXP() : 0;
    // Tested before the division below, so a duration of 0 ends at once and is not divided by. The
    // final values are set directly and do not depend on rounding.
    if (m_fXPElapsed >= m_fXPDuration)
    {
        m_pLevelBadge->SetXP(nXP);
        m_pLevelBadge->SetXPEarned(m_nXPEarned);
        m_bXPRunning = false;
        return;
    }
    // The card's XP counts as already holding the gain. With 500 XP, 80 earned and 2 s, after 0.5
    // s d is 20, so the badge shows 500 + 20 - 80 = 440 and 20 earned; it starts from 420.
    const int d = static_cast<int>(m_fXPElapsed * static_cast<float>(m_nXPEarned) / m_fXPDuration);
    m_pLevelBadge->SetXP(nXP + d - m_nXPEarned);
    m_pLevelBadge->SetXPEarned(d);
}
