#pragma once

#include "sg2d/cocoa/SGObject.h"

#include <list>

class CGameScene;

namespace sg2d
{
class SGScene;
}

// Sets up the GL view, the asset resolution and the frame rate, keeps the game scenes it ran, pushed or replaced
// (the front is the current one), and owns a hidden root scene where nodes are parked.
class CSceneDirector : public sg2d::SGObject
{
public:
    // The design size every resolution is laid out for, in points.
    static constexpr float kDesignWidth = 320.0f;
    static constexpr float kDesignHeight = 480.0f;

    CSceneDirector();
    ~CSceneDirector() override;

    [[nodiscard]] virtual bool Init();
    virtual void Shutdown();
    virtual void RunWithScene(sg2d::SGScene* pScene);
    virtual void PushScene(sg2d::SGScene* pScene);
    // The current game scene lets its layers go before the engine replaces it.
    virtual void ReplaceScene(sg2d::SGScene* pScene);
    virtual void PopScene();
    virtual void PopToRootScene();

    CGameScene* GetRootScene() const { return m_pRootScene; }
    // The front of the scene list, or null.
    sg2d::SGScene* GetCurrentScene() const;
    CGameScene* GetCurrentGameScene() const;
    const std::list<sg2d::SGScene*>& GetScenes() const { return m_scenes; }
    bool IsInitialised() const { return m_bInitialised; }

    // The folder and content scale chosen for a frame height in pixels: "sd" 1, "hd" 2, "uhd" 4.
    static const char* FolderForHeight(float fHeight);
    static float ScaleForHeight(float fHeight);
    // The design size for a frame: the screen's aspect ratio with 320 or 480 points on the limiting side.
    static void DesignSizeFor(float fWidth, float fHeight, float& fDesignWidth, float& fDesignHeight);

protected:
    void SetupResolution();

private:
    void SetFront(sg2d::SGScene* pScene);
    void DropFront();

    bool m_bInitialised;
    std::list<sg2d::SGScene*> m_scenes;
    CGameScene* m_pRootScene;
};
