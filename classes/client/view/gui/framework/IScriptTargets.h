#pragma once

#include <string>
#include <vector>

namespace sg2d
{
class SGNode;
}

// A node whose tappable parts a script reaches by name otherwise than through its layout members: a layer laid
// out in code names the nodes to look into, a map names its plots.
class IScriptTargets
{
public:
    virtual ~IScriptTargets() = default;
    // The nodes a name is looked for in, in order, in place of the node's own tree.
    virtual std::vector<sg2d::SGNode*> GetScriptRoots() { return {}; }
    // A part named otherwise than by its layout (a plot by its label); null when none.
    virtual sg2d::SGNode* FindScriptTarget(const std::string& /*strName*/) { return nullptr; }
};
