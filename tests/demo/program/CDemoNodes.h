#pragma once

namespace sg2d
{
class SGNode;
}

// The engine's effect and control nodes in the demo scene: a waving grid, a progress timer, a render texture,
// particles, a menu, a bitmap-font label and a text field, each in its own corner of the scene.
class CDemoNodes
{
public:
    static void AddTo(sg2d::SGNode* pScene);

private:
    static void AddWavingGrid(sg2d::SGNode* pScene);
    static void AddProgressTimer(sg2d::SGNode* pScene);
    static void AddRenderTexture(sg2d::SGNode* pScene);
    static void AddParticles(sg2d::SGNode* pScene);
    static void AddMenu(sg2d::SGNode* pScene);
    static void AddLabels(sg2d::SGNode* pScene);
};
