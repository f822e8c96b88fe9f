#pragma once

#include "KeloFramework/classes/core/TDelegate.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/match/CCardClashComp.h"
#include "sg2d/cocoa/SGGeometry.h"

class CBaseSGBSlot;
class CExpandableSlot;
class CGenericScrollList;
class CMatchEvent;

// The card clash of the live match, staged under its event bar: the unresolved event waiting for its clash, the clash
// component opened below the bar, the room the event list takes for the bar and its clash, and the component's
// signals while it plays. The screen says when each step comes; this holds what the clash keeps between the steps.
class CMatchClashStage
{
public:
    // From the event list's place in the layout and both sides' looks.
    void Init(CGenericScrollList* pEventList, const TTeamProfile* pLocal, const TTeamProfile* pVisitor);
    void Release();

    // The unresolved event whose clash is coming or open; TakeEvent hands it over and forgets it.
    void SetEvent(CMatchEvent* pEvent) { m_pEvent = pEvent; }
    CMatchEvent* GetEvent() const { return m_pEvent; }
    CMatchEvent* TakeEvent();

    // Adds the clash component under the bar (staging the event when one is given), the list grown to hold both.
    CCardClashComp* Open(CExpandableSlot* pBar, CMatchEvent* pEvent, bool bTutorial);
    // Stages another event on the open component.
    void Restage(CMatchEvent* pEvent, bool bTutorial);
    // The handler of the open component's end, until StopFollowingEnd or the component goes.
    void FollowEnd(TDelegate<CCardClashComp*> handler);
    void StopFollowingEnd();
    // Stops the open component's animation and lets it go.
    void Stop();
    // Lets the component go (it stays where it is); the room stays until GiveBackRoom.
    void Drop();
    void GiveBackRoom();

    CCardClashComp* GetComp() const { return m_pComp; }
    bool HasRoom() const { return m_bRoom; }

private:
    CCardClashComp::TCompInitInfo Info(CMatchEvent* pEvent, bool bTutorial) const;
    void MakeRoom(float fHeight);
    void SetListRect(const sg2d::SGRect& rect);
    void OnLocalCardPlaced(CCardClashComp* pComp);
    void OnVisitorCardPlaced(CCardClashComp* pComp);
    void OnCompRemoved(CBaseSGBSlot* pComp);

    CGenericScrollList* m_pEventList = nullptr;
    const TTeamProfile* m_pLocalProfile = nullptr;
    const TTeamProfile* m_pVisitorProfile = nullptr;
    CMatchEvent* m_pEvent = nullptr;
    CCardClashComp* m_pComp = nullptr;
    // The bar the component opened under: its players show as their cards are placed.
    CExpandableSlot* m_pBar = nullptr;
    // The event list's place in the layout, and whether it has grown for a clash.
    sg2d::SGRect m_listRest;
    bool m_bRoom = false;
    TEventListener<CCardClashComp*> m_ended;
    TEventListener<CCardClashComp*> m_localCardPlaced;
    TEventListener<CCardClashComp*> m_visitorCardPlaced;
    TEventListener<CBaseSGBSlot*> m_removed;
};
