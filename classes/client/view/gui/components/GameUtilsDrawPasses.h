#pragma once

namespace sg2d
{
class SGNode;
}

// The draw passes of a node's tree, which tell the game's shadow labels from the nodes around them.
namespace GameUtils
{
// Gives the node's tree its draw passes (see sg2d::SGNode::setDrawPass): each text (a label or a shadow label, with
// its children) the text pass, every other node the sprite pass, down to sprites, batch and nine-slice sprites, which
// go whole. A holder in the sprite pass keeps a part added to it later in that pass, and its texts are left to the text
// pass from within it. 0 and 0 put everything back in place.
void SetDrawPasses(sg2d::SGNode* pNode, int nSpritePass, int nTextPass);
} // namespace GameUtils
