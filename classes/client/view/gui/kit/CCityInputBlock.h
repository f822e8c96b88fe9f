#pragma once

#include "sg2d/cocoa/SGRef.h"

class CGameScene;

// One input block on the city scene (or on whichever game scene runs, for the popups that also open during
// start-up), with the city's saving indicator when asked: taken once, given back once to the scene that took it, at
// the latest when the holder goes away.
class CCityInputBlock
{
public:
    enum class EScene
    {
        City,
        Running
    };

    // Out of line: the scene it holds is only declared here.
    explicit CCityInputBlock(EScene scene = EScene::City);
    ~CCityInputBlock();
    CCityInputBlock(const CCityInputBlock&) = delete;
    CCityInputBlock& operator=(const CCityInputBlock&) = delete;

    // Nothing while held, or without the scene.
    void Take(bool bSavingIndicator = false);
    // Nothing when not held.
    void Give();

    bool IsHeld() const { return m_pScene != nullptr; }

private:
    EScene m_scene;
    sg2d::SGRef<CGameScene> m_pScene; // held while the block is
    bool m_bIndicator = false;
};
