/*
 * Runs the city's news line with two carriers that take turns, one scrolling out while the other
 * brings in the next message. Notes enter through OnNoteAdded and ShowMessage, which displays a
 * message at once or queues it. The update method counts down the hold and hide timers, takes the
 * next message from the queue, and ends a run with a summary of unread notes. Hide clears both
 * timers, so the next message slides the line down again from a fresh start.
 */
#include "classes/client/view/gui/city/CBulletinTicker.h"

#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using namespace sg2d;

namespace
{
// The tags let a running slide or scroll be stopped without touching other actions on the node.
constexpr int kSlideTag = 0x5442;
constexpr int kScrollTag = 0x5443;
const sgColor3B kOffersColour = {255, 117, 3};

} // namespace

CBulletinTicker::~CBulletinTicker()
{
    CBulletinTicker::Release();
}

bool CBulletinTicker::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_fHideTimer = m_fHoldTimer = 0.0f;
    // The layout's position is the shown one. The hidden one lies a full height above it, and the
    // line starts there with its button off.
    m_fShownY = getPositionY();
    m_fHiddenY = m_fShownY + getContentSize().height;
    stopActionByTag(kSlideTag);
    setPositionY(m_fHiddenY);
    if (m_pButton != nullptr)
        m_pButton->setEnabled(false);
    TCarrier& first = m_carriers[0];
    if (first.pLabel != nullptr)
        m_defaultColour = first.pLabel->getColor();
    // One scroll covers the carrier's width plus a gap of 100. With a width of 500 at x 0, a
    // carrier starts at 600, the first scroll brings it to 0 and the second takes it out to -600.
    m_fTravel = (first.pNode ? first.pNode->getContentSize().width : 0.0f) + 100.0f;
    m_fStartX = (first.pNode ? first.pNode->getPositionX() : 0.0f) + m_fTravel;
    PlaceCarriers();
    m_bPendingSummary = false;
    m_nShownInRow = 0;
    m_queue.clear();
    if (CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr())
    {
        m_noteListener.Connect(pBulletin->NoteAdded, this, &CBulletinTicker::OnNoteAdded);
        // Walks a copy of the new notes, so the loop does not depend on the manager's own list
        // staying unchanged.
        for (CBulletinMgr::TNoteInfo* pNote : std::vector<CBulletinMgr::TNoteInfo*>(pBulletin->GetNewNotes()))
            OnNoteAdded(pNote);
    }
    scheduleUpdate();
    return IsInitialised();
}

// Puts both carriers back at the start on the right and forgets the current one, so the next
// message uses the first carrier and nothing scrolls out.
void CBulletinTicker::PlaceCarriers()
{
    for (TCarrier& carrier : m_carriers)
        if (carrier.pNode != nullptr)
        {
            carrier.pNode->stopActionByTag(kScrollTag);
            carrier.pNode->setPositionX(m_fStartX);
        }
    m_nCurrent = -1;
}

void CBulletinTicker::Release()
{
    if (IsInitialised())
    {
        m_noteListener.Disconnect();
        for (TCarrier& carrier : m_carriers)
            if (carrier.pIcon != nullptr)
                carrier.pIcon->removeAllChildrenWithCleanup(true);
        m_nCurrent = -1;
        m_queue.clear();
        unscheduleUpdate();
    }
    CBaseSGBLayer::Release();
}

bool CBulletinTicker::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    TCarrier& a = m_carriers[0];
    TCarrier& b = m_carriers[1];
    return WidgetBinding::Bind(pName, pNode,
                               {{"slotA", Slot(a.pNode)},
                                {"slotB", Slot(b.pNode)},
                                {"slotA_label", Slot(a.pLabel)},
                                {"slotB_label", Slot(b.pLabel)},
                                {"nodeIconA", Slot(a.pIcon)},
                                {"nodeIconB", Slot(b.pIcon)},
                                {"nodeIconOfertasA", Slot(a.pOffers)},
                                {"nodeIconOfertasB", Slot(b.pOffers)},
                                {"nodeIconEventosA", Slot(a.pEvents)},
                                {"nodeIconEventosB", Slot(b.pEvents)},
                                {"btn_ticker", Slot(m_pButton)}});
}

extension::SEL_SGControlHandler CBulletinTicker::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onInfo"))
        return sgcontrol_selector(CBulletinTicker::OnInfo);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}

void CBulletinTicker::OnNoteAdded(CBulletinMgr::TNoteInfo* pNote)
{
    // Notes without a positive relevance never reach the ticker; they remain for the bulletin
    // itself.
    if (pNote == nullptr || pNote->relevance <= 0)
        return;
    ShowMessage({pNote->title, pNote->relevance, pNote->type});
    // Set after the message is shown or queued. The update method takes from the queue only while
    // this flag is set.
    m_bPendingSummary = true;
}

void CBulletinTicker::ShowMessage(const TMessage& message)
{
    if (m_fHoldTimer > 0 || !CCityScene::IsCityOnTop())
    {
        // Relevant messages go to the front, so the latest comes out first. If notes 1 to 4 arrive
        // together, 1 is shown and the queue reads 4, 3, 2.
        if (message.relevance == 0)
            m_queue.push_back(message);
        else
            m_queue.push_front(message);
        return;
    }
    SlideIn();
    if (m_nCurrent >= 0)
        ScrollLeft(m_nCurrent);
    // The carriers alternate: none or the second leads to the first, the first leads to the
    // second.
    m_nCurrent = m_nCurrent == 0 ? 1 : 0;
    TCarrier& carrier = m_carriers[m_nCurrent];
    Dress(carrier, message);
    if (carrier.pNode != nullptr)
        carrier.pNode->setPositionX(m_fStartX);
    ScrollLeft(m_nCurrent);
    m_fHoldTimer = kHoldTime;
    m_fHideTimer = kHideTime;
    ++m_nShownInRow;
}

void CBulletinTicker::SlideIn()
{
    // A running hide timer means the line is already down, and resetting the carriers now would
    // cut off the message on view.
    if (m_fHideTimer > 0)
        return;
    PlaceCarriers();
    MoveTo(m_fShownY);
}

void CBulletinTicker::MoveTo(float fY)
{
    // The exact comparison works because callers pass one of the two stored heights. The button
    // goes off as soon as the line starts to rise.
    if (m_pButton != nullptr)
        m_pButton->setEnabled(fY == m_fShownY);
    stopActionByTag(kSlideTag);
    SGAction* pSlide = SGEaseSineInOut::create(SGMoveTo::create(kSlideTime, SGPoint(getPositionX(), fY)));
    pSlide->setTag(kSlideTag);
    runAction(pSlide);
}

void CBulletinTicker::ScrollLeft(int nCarrier)
{
    SGNode* pNode = m_carriers[nCarrier].pNode;
    if (pNode == nullptr)
        return;
    // The move is relative, so two running at once would carry the node too far. A scroll takes 4
    // s and a hold 5 s, so it normally ends before the next begins.
    pNode->stopActionByTag(kScrollTag);
    SGAction* pScroll = SGMoveBy::create(kScrollTime, SGPoint(-m_fTravel, 0));
    pScroll->setTag(kScrollTag);
    pNode->runAction(pScroll);
}

void CBulletinTicker::Dress(TCarrier& carrier, const TMessage& message)
{
    if (carrier.pLabel != nullptr)
    {
        carrier.pLabel->setString(message.text.c_str());
        // Carriers are reused, so the colour is set for each message, or an offer's colour would
        // stay on the next note.
        carrier.pLabel->setColor(message.type == CBulletinMgr::kOffersNote ? kOffersColour : m_defaultColour);
    }
    const bool bOffers = message.type == CBulletinMgr::kOffersNote;
    const bool bEvents = message.type == CBulletinMgr::kLiveEventNote;
    GameUtils::SetVisible(carrier.pOffers, bOffers);
    GameUtils::SetVisible(carrier.pEvents, !bOffers && bEvents);
    GameUtils::SetVisible(carrier.pIcon, !bOffers && !bEvents);
    if (bOffers || bEvents || carrier.pIcon == nullptr)
        return;
    carrier.pIcon->removeAllChildrenWithCleanup(true);
    const char* szFrame = message.type == CBulletinMgr::kHintNote ? "GrpEsp_infonotification_glow@2x.png"
                                                                  : "GrpEsp_arrownotification_glow@2x.png";
    if (SGNode* pArrow = IGameGraphics::Get().CreateSprite(szFrame))
        carrier.pIcon->addChild(pArrow);
}

void CBulletinTicker::Hide()
{
    m_fHideTimer = m_fHoldTimer = 0.0f;
    MoveTo(m_fHiddenY);
}

void CBulletinTicker::update(float fDt)
{
    // Both timers stand still while the city is covered, so a message keeps its remaining time.
    if (!CCityScene::IsCityOnTop())
        return;
    if (m_fHideTimer > 0)
    {
        m_fHideTimer -= fDt;
        if (m_fHideTimer <= 0)
            Hide();
    }
    if (m_fHoldTimer <= 0 && !m_bPendingSummary)
        return;
    m_fHoldTimer -= fDt;
    if (m_fHoldTimer > 0 || !m_bPendingSummary)
        return;
    // At most three notes run in a row. With notes 1 to 4, the line shows 1 at 0 s, 4 at 5 s and 3
    // at 10 s, then the summary at 15 s, and rises at about 25 s.
    if (!m_queue.empty() && m_nShownInRow < kMaxInRow)
    {
        // A copy is needed, since pop_front destroys the element.
        const TMessage next = m_queue.front();
        m_queue.pop_front();
        ShowMessage(next);
        return;
    }
    const CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr();
    const size_t nUnread = pBulletin ? pBulletin->GetNewNotes().size() : 0;
    // A summary needs at least two unread notes. The hold has run out here, so ShowMessage
    // displays it at once instead of queueing it.
    if (nUnread >= 2)
    {
        ShowMessage({IGameLocalization::Get().LocalizeParam("##IDS_NOTIF_NEW##", std::to_string(nUnread)), 0, -1});
        m_bPendingSummary = false;
    }
    // Messages beyond the limit are dropped from the ticker but still count in the summary while
    // unread.
    m_queue.clear();
    m_nShownInRow = 0;
}

void CBulletinTicker::OnInfo(SGObject*, unsigned int)
{
    (void)Screens::Open<CBulletinPopup>({});
    Hide();
    // The opened bulletin lists the notes, so those still waiting are not shown here again.
    m_queue.clear();
}
