/*
 * Plays script lines that may last many frames. A line that needs more time answers Hold, and the
 * members carry its state to the next runLine call with the same line number. Waits and gestures
 * take their time limit from Started, so the frame numbers passed in must come from one running
 * counter. A gesture is laid out in full by StartGesture, then sent to the view one point a call
 * through Touch, while an open line finishes in a single call.
 */
#include "classes/client/view/gui/scenes/CScriptLineHandler.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLViewProtocol.h"

#include <algorithm>
#include <cmath>

namespace
{
CGameScene* CurrentScene()
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    return pScene != nullptr ? pScene : CGameScene::GetRunning();
}

bool IsIdle(const CGameScene* pScene)
{
    // No scene counts as not idle, so callers keep waiting and may use the pointer once this is
    // true.
    return pScene != nullptr && !pScene->HasPendingRequests() && !pScene->IsTransitionRunning();
}

// The member when a player could use it: shown on the screen and, for a control, enabled; otherwise null.
sg2d::SGNode* UsableMember(CGameScene* pScene, const std::string& strMember)
{
    std::string strWhy;
    sg2d::SGNode* pNode = CScriptTargets::Find(pScene, strMember, strWhy);
    auto* pControl = dynamic_cast<sg2d::extension::SGControl*>(pNode);
    // A custom button is judged by the control button inside it. A node that is no control at all
    // passes as it is, and a member not found stays null.
    if (auto* pButton = dynamic_cast<CCustomButton*>(pNode))
        pControl = pButton->GetControlButton();
    return pControl == nullptr || pControl->isEnabled() ? pNode : nullptr;
}
} // namespace

// Answers Skipped so that a caller can report and give up in one return; Wait drops that answer
// because it stops the script instead.
sg2d::SGTouchScript::Handler::EResult CScriptLineHandler::Fail(const sg2d::SGTouchScript::Event& event,
                                                               const std::string& strWhy)
{
    g_pLogFunc("WARN", "script: line %d: %s", event.nLine, strWhy.c_str());
    return EResult::Skipped;
}

unsigned int CScriptLineHandler::Started(const sg2d::SGTouchScript::Event& event, unsigned int uFrame)
{
    // A new line number restarts the clock and forgets the last member position, so a wait never
    // compares against what an earlier line saw.
    if (m_nHeldLine != event.nLine)
    {
        m_nHeldLine = event.nLine;
        m_uHeldSince = uFrame;
        m_bMemberSeen = false;
    }
    return m_uHeldSince;
}

sg2d::SGTouchScript::Handler::EResult CScriptLineHandler::runLine(const sg2d::SGTouchScript::Event& event,
                                                                  unsigned int uFrame)
{
    EResult eResult = EResult::Skipped;
    if (event.strText == "wait")
        eResult = Wait(event, uFrame);
    else if (event.strText == "tap" || event.strText == "drag")
        eResult = Gesture(event, uFrame);
    else if (event.strText == "open")
        eResult = Open(event);
    else
        eResult = Fail(event, event.strText + " lines are not played here");
    // Forgetting the finished line gives it a fresh clock if the same line number is played again.
    if (eResult != EResult::Hold)
        m_nHeldLine = 0;
    return eResult;
}

sg2d::SGTouchScript::Handler::EResult CScriptLineHandler::Wait(const sg2d::SGTouchScript::Event& event,
                                                               unsigned int uFrame)
{
    const unsigned int uSince = Started(event, uFrame);
    CGameScene* pScene = CurrentScene();
    const std::string& strClass = event.words[0];
    const std::string strMember = event.words.size() > 1 ? event.words[1] : std::string();
    // IsIdle goes first because it rules out a null scene before the top layer is read. A wait
    // that names a member needs at least two calls, as the first sighting only records a position.
    if (IsIdle(pScene) && CScreenLog::ClassName(pScene->GetTopLayer()) == strClass &&
        (strMember.empty() || StandsStill(UsableMember(pScene, strMember))))
        return EResult::Done;
    // A line first seen at frame 100 holds through frame 1899 and gives up at frame 1900.
    if (uFrame - uSince < kMaxWaitFrames)
        return EResult::Hold;
    const std::string strWith = strMember.empty() ? std::string() : " with " + strMember + " ready";
    (void)Fail(event, "no " + strClass + " on top" + strWith + " within " + std::to_string(kMaxWaitFrames) +
                          " frames: the script stops");
    return EResult::Stop;
}

bool CScriptLineHandler::StandsStill(sg2d::SGNode* pNode)
{
    // The old position is copied before GetCentre overwrites it. Centres at x 40, 45 and 45 on
    // successive calls give false, false, true; a missing member clears the flag, so it must be
    // seen twice again.
    const bool bWasAt = m_bMemberSeen;
    const float fLastX = m_fMemberX, fLastY = m_fMemberY;
    m_bMemberSeen = pNode != nullptr;
    if (pNode == nullptr)
        return false;
    CScriptTargets::GetCentre(pNode, m_fMemberX, m_fMemberY);
    return bWasAt && m_fMemberX == fLastX && m_fMemberY == fLastY;
}

sg2d::SGTouchScript::Handler::EResult CScriptLineHandler::Gesture(const sg2d::SGTouchScript::Event& event,
                                                                  unsigned int uFrame)
{
    const unsigned int uSince = Started(event, uFrame);
    // Idleness is checked only before the finger goes down. Once the gesture has begun it runs to
    // its end, so a screen change it sets off cannot leave the finger pressed.
    if (m_gesture.nLine != event.nLine)
    {
        // The finger goes down once the screens have stopped changing.
        CGameScene* pScene = CurrentScene();
        if (!IsIdle(pScene))
        {
            if (uFrame - uSince < kMaxWaitFrames)
                return EResult::Hold;
            return Fail(event, "the screens kept changing for " + std::to_string(kMaxWaitFrames) + " frames");
        }
        if (!StartGesture(event, pScene))
            return EResult::Skipped;
    }
    const size_t uLast = m_gesture.xs.size() - 1;
    const size_t uStep = m_gesture.uStep++;
    // The first point presses, the last lifts and those between move: five points send phases 0,
    // 1, 1, 1, 2, and a tap's two points send 0, 2.
    Touch(uStep == 0 ? 0 : (uStep < uLast ? 1 : 2), m_gesture.xs[uStep], m_gesture.ys[uStep]);
    if (uStep < uLast)
        return EResult::Hold;
    // Clearing the line number lets the same line start a new gesture later.
    m_gesture = SGesture();
    return EResult::Done;
}

bool CScriptLineHandler::StartGesture(const sg2d::SGTouchScript::Event& event, CGameScene* pScene)
{
    std::string strWhy;
    sg2d::SGNode* pNode = CScriptTargets::Find(pScene, event.words[0], strWhy);
    if (pNode == nullptr)
    {
        (void)Fail(event, strWhy);
        return false;
    }
    float x = 0, y = 0;
    CScriptTargets::GetCentre(pNode, x, y);
    m_gesture = SGesture();
    m_gesture.nLine = event.nLine;
    m_gesture.xs.push_back(x);
    m_gesture.ys.push_back(y);
    // A drag moves in equal steps of at most kDragStep points, the last one on the end point; a tap lifts where it
    // went down.
    const float fDistance = std::hypot(event.x, event.y);
    // A drag of 30 by 40 covers 50 points, so it takes 5 steps of 6 across and 8 down. A drag of
    // no length still sends one move.
    const int nSteps = event.strText == "drag" ? std::max(1, static_cast<int>(std::ceil(fDistance / kDragStep))) : 0;
    for (int i = 1; i <= nSteps; ++i)
    {
        // Each point is worked out from the start rather than from the one before, so rounding
        // does not build up.
        m_gesture.xs.push_back(x + event.x * static_cast<float>(i) / static_cast<float>(nSteps));
        // The script's DY points down the screen, as its touch lines' Y does.
        m_gesture.ys.push_back(y - event.y * static_cast<float>(i) / static_cast<float>(nSteps));
    }
    // The end point is repeated so that the finger lifts a frame after arriving, without moving as
    // it lifts. For a tap this copy is the lift itself.
    m_gesture.xs.push_back(m_gesture.xs.back());
    m_gesture.ys.push_back(m_gesture.ys.back());
    return true;
}

void CScriptLineHandler::Touch(int nPhase, float x, float y)
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    sg2d::SGEGLViewProtocol* pView = pDirector != nullptr ? pDirector->getOpenGLView() : nullptr;
    if (pView == nullptr)
        return;
    // World points (origin bottom left) to the view's pixels (origin top left).
    const sg2d::SGSize window = pDirector->getWinSize();
    float px = x * pView->getScaleX() + pView->getViewPortRect().origin.x;
    // Y is flipped in points before scaling: in a window 640 high at scale 2 with no viewport
    // offset, y 600 becomes pixel 80 from the top.
    float py = (window.height - y) * pView->getScaleY() + pView->getViewPortRect().origin.y;
    int nId = kFinger;
    if (nPhase == 0)
        pView->handleTouchesBegin(1, &nId, &px, &py);
    else if (nPhase == 1)
        pView->handleTouchesMove(1, &nId, &px, &py);
    else
        pView->handleTouchesEnd(1, &nId, &px, &py);
}

sg2d::SGTouchScript::Handler::EResult CScriptLineHandler::Open(const sg2d::SGTouchScript::Event& event)
{
    const std::string& strClass = event.words[0];
    const CScreenOpeners::TOpener* pOpener = CScreenOpeners::Find(strClass);
    if (pOpener == nullptr)
        return Fail(event, "no screen opens as " + strClass);
    // The opener gets the words after the class name, an empty list if there are none; an empty
    // reply means the screen was opened.
    const std::string strWhy = (*pOpener)(std::vector<std::string>(event.words.begin() + 1, event.words.end()));
    return strWhy.empty() ? EResult::Done : Fail(event, strWhy);
}
