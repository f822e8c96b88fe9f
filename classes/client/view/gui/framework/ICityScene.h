#pragma once

class CGameScene;

// The hub scene as the UI framework's own folders reach it (pushing a screen, placing a tooltip, the header's
// look): the city scene implements it, and these find it without knowing the city scene's class.
class ICityScene
{
public:
    virtual ~ICityScene() = default;

    // The city scene of the view director's stack of scenes (the running scene without a view director); null
    // when there is none.
    static CGameScene* GetCurrent();
    // A city scene exists and nothing is over the city.
    static bool IsCityOnTop();
};
