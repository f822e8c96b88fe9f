#pragma once

namespace sg2d
{
class SGScene;
}

// The engine's effect and control nodes in the demo scene: a waving grid, a progress timer, a render texture,
// particles, a menu, a bitmap-font label and a text field, each in its own corner of the scene.
class CDemoNodes
{
public:
    static void AddTo(sg2d::SGScene* pScene);

private:
    static void AddWavingGrid(sg2d::SGScene* pScene);
    static void AddProgressTimer(sg2d::SGScene* pScene);
    static void AddRenderTexture(sg2d::SGScene* pScene);
    static void AddParticles(sg2d::SGScene* pScene);
    static void AddMenu(sg2d::SGScene* pScene);
    static void AddLabels(sg2d::SGScene* pScene);
};
