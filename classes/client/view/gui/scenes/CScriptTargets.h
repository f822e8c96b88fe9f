#pragma once

#include <string>
#include <vector>

class CGameScene;

namespace sg2d
{
class SGNode;
}

// Finds what a script line names on a game scene: "NAME", "slot/member" inside a slot or sub-layout, "list#K" the
// K-th row of a list (from 1). The top layer is looked into first (its layout members, its sub-layouts, slots and
// list rows, and layouts added by code, which answer to their registered names; a layer laid out in code names
// where to look through IScriptTargets), then the scene's other layers outside the stack (the header with its side
// icons and boost footer). The first visible match whose centre lies on screen wins.
class CScriptTargets
{
public:
    // The node, or null with the reason in strWhy.
    static sg2d::SGNode* Find(CGameScene* pScene, const std::string& strPath, std::string& strWhy);
    // Every match of the path below the root, in breadth-first order of their owners.
    static std::vector<sg2d::SGNode*> FindAll(sg2d::SGNode* pRoot, const std::string& strPath);
    // The node and all its parents visible, and its centre inside the window.
    static bool IsShown(sg2d::SGNode* pNode);
    // The node's centre in world points.
    static void GetCentre(sg2d::SGNode* pNode, float& x, float& y);
};
