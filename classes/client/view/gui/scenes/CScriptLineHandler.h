#pragma once

#include "sg2d/platform/SGTouchScript.h"

#include <string>
#include <vector>

class CGameScene;
namespace sg2d
{
class SGNode;
}

// Carries out a script's game lines on the current game scene: "tap NAME" presses and lifts a finger on a named
// member's centre (a frame apart), "drag NAME DX DY" moves a finger from it one step a frame at finger speed,
// "wait CLASSNAME [NAME]" holds the script until a screen of that class is on top with no change running (and its
// member NAME shown, enabled if it is a control, and standing still for a frame), and "open CLASSNAME ARG..." runs
// the class's opener. A line that cannot be done writes "script: line N: why"; a wait not met within kMaxWaitFrames
// stops the script, other failures skip the line. Taps and drags wait for a change of screens to end first.
class CScriptLineHandler : public sg2d::SGTouchScript::Handler
{
public:
    static constexpr unsigned int kMaxWaitFrames = 1800;
    // Points a dragging finger moves each frame.
    static constexpr float kDragStep = 10.0f;
    // The finger scripted gestures use.
    static constexpr int kFinger = 9;

    EResult runLine(const sg2d::SGTouchScript::Event& event, unsigned int uFrame) override;

private:
    struct SGesture
    {
        int nLine = 0;
        // Points in world points, one a frame: the first goes down, the last goes up, the others move.
        std::vector<float> xs;
        std::vector<float> ys;
        size_t uStep = 0;
    };

    EResult Wait(const sg2d::SGTouchScript::Event& event, unsigned int uFrame);
    EResult Gesture(const sg2d::SGTouchScript::Event& event, unsigned int uFrame);
    EResult Open(const sg2d::SGTouchScript::Event& event);
    // The line's first frame, kept while the line holds.
    unsigned int Started(const sg2d::SGTouchScript::Event& event, unsigned int uFrame);
    // Whether the member, when given, lies where it lay the frame before.
    bool StandsStill(sg2d::SGNode* pNode);
    bool StartGesture(const sg2d::SGTouchScript::Event& event, CGameScene* pScene);
    void Touch(int nPhase, float x, float y);
    static EResult Fail(const sg2d::SGTouchScript::Event& event, const std::string& strWhy);

    int m_nHeldLine = 0;
    unsigned int m_uHeldSince = 0;
    // Where the waited-for member's centre lay the frame before, while it was usable.
    bool m_bMemberSeen = false;
    float m_fMemberX = 0;
    float m_fMemberY = 0;
    SGesture m_gesture;
};
