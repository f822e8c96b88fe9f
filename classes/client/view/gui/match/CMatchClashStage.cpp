#include "classes/client/view/gui/match/CMatchClashStage.h"

#include "classes/client/view/gui/match/CMatchEventSlot.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"

#include <algorithm>

namespace
{
// While a clash is staged the panels are away: the event list reaches down to here, above the screen's foot.
constexpr float kRoomFoot = 4.0f;
} // namespace

void CMatchClashStage::Init(CGenericScrollList* pEventList, const TTeamProfile* pLocal, const TTeamProfile* pVisitor)
{
    m_pEventList = pEventList;
    m_pLocalProfile = pLocal;
    m_pVisitorProfile = pVisitor;
    m_bRoom = false;
    if (m_pEventList != nullptr)
        m_listRest = sg2d::SGRect(m_pEventList->getPosition().x, m_pEventList->getPosition().y,
                                  m_pEventList->getContentSize().width, m_pEventList->getContentSize().height);
}

void CMatchClashStage::Release()
{
    Drop();
    GiveBackRoom();
    m_pEvent = nullptr;
}

CMatchEvent* CMatchClashStage::TakeEvent()
{
    CMatchEvent* pEvent = m_pEvent;
    m_pEvent = nullptr;
    return pEvent;
}

CCardClashComp::TCompInitInfo CMatchClashStage::Info(CMatchEvent* pEvent, bool bTutorial) const
{
    CCardClashComp::TCompInitInfo comp;
    // The championship copies the player's own appearance as its home side.
    comp.localProfile = m_pLocalProfile;
    comp.visitorProfile = m_pVisitorProfile;
    comp.event = pEvent;
    comp.tutorial = bTutorial;
    return comp;
}

CCardClashComp* CMatchClashStage::Open(CExpandableSlot* pBar, CMatchEvent* pEvent, bool bTutorial)
{
    Drop();
    if (pBar == nullptr)
        return nullptr;
    // The list grows before the row opens, so that opening it brings the bar to the top with the whole clash below;
    // a bar still sliding into the list opens once it is in.
    const bool bListed = pBar->GetList() != nullptr;
    const CCardClashComp::TCompInitInfo info = Info(pEvent, bTutorial);
    CBaseSGBSlot* pChild = bListed ? pBar->AddChildSlot(info) : pBar->AddChildSlotAndExpand(info);
    if (pChild == nullptr)
        return nullptr;
    MakeRoom(pBar->getContentSize().height + pChild->getContentSize().height);
    if (bListed)
        pBar->Expand();
    m_pComp = dynamic_cast<CCardClashComp*>(pChild);
    if (m_pComp == nullptr)
        return nullptr;
    m_pBar = pBar;
    m_localCardPlaced.Connect(m_pComp->OnLocalCardPlaced, this, &CMatchClashStage::OnLocalCardPlaced);
    m_visitorCardPlaced.Connect(m_pComp->OnVisitorCardPlaced, this, &CMatchClashStage::OnVisitorCardPlaced);
    m_removed.Connect(m_pComp->GetRemovedEvent(), this, &CMatchClashStage::OnCompRemoved);
    return m_pComp;
}

void CMatchClashStage::Restage(CMatchEvent* pEvent, bool bTutorial)
{
    if (m_pComp != nullptr)
        (void)m_pComp->Init(Info(pEvent, bTutorial));
}

void CMatchClashStage::FollowEnd(TDelegate<CCardClashComp*> handler)
{
    if (m_pComp != nullptr)
        m_ended.Connect(m_pComp->OnClashFinished, handler);
}

void CMatchClashStage::StopFollowingEnd()
{
    m_ended.Disconnect();
}

void CMatchClashStage::Stop()
{
    if (m_pComp != nullptr)
        m_pComp->Stop();
    Drop();
}

void CMatchClashStage::Drop()
{
    m_ended.Disconnect();
    m_localCardPlaced.Disconnect();
    m_visitorCardPlaced.Disconnect();
    m_removed.Disconnect();
    m_pComp = nullptr;
    m_pBar = nullptr;
}

void CMatchClashStage::MakeRoom(float fHeight)
{
    if (m_pEventList == nullptr || m_bRoom)
        return;
    m_bRoom = true;
    // Exactly the bar and its clash: the row's keep-in-view scroll then stops with the bar at the top.
    SetListRect(
        sg2d::SGRect(m_listRest.origin.x, kRoomFoot, m_listRest.size.width, std::max(fHeight, m_listRest.size.height)));
}

void CMatchClashStage::GiveBackRoom()
{
    if (m_pEventList == nullptr || !m_bRoom)
        return;
    m_bRoom = false;
    SetListRect(m_listRest);
}

void CMatchClashStage::SetListRect(const sg2d::SGRect& rect)
{
    CScrollList* pList = m_pEventList->GetList();
    const float fDrop = m_pEventList->getPosition().y - rect.origin.y;
    m_pEventList->setPosition(rect.origin);
    m_pEventList->setContentSize(rect.size);
    if (pList == nullptr || pList->getContainer() == nullptr)
        return;
    sg2d::SGNode* pContainer = pList->getContainer();
    const sg2d::SGPoint at = pContainer->getPosition();
    pList->SetViewSize(rect.size);
    // The rows keep their place on the screen until the list's next layout slides them.
    pContainer->setPosition(sg2d::SGPoint(at.x, at.y + fDrop));
}

void CMatchClashStage::OnLocalCardPlaced(CCardClashComp*)
{
    if (auto* pBar = dynamic_cast<CMatchEventSlot*>(m_pBar))
        (void)pBar->ShowLocalPlayer(true);
}

void CMatchClashStage::OnVisitorCardPlaced(CCardClashComp*)
{
    if (auto* pBar = dynamic_cast<CMatchEventSlot*>(m_pBar))
        (void)pBar->ShowRivalPlayer(true);
}

void CMatchClashStage::OnCompRemoved(CBaseSGBSlot*)
{
    Drop();
}
