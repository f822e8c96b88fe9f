#pragma once

#include "sg2d/base_nodes/SGNode.h"

namespace sg2d
{
// The root node the director runs; the game's scene class adds its behaviour.
class SGScene : public SGNode
{
public:
    SGScene();
    ~SGScene() override;

    // Sizes the scene to the director's window.
    bool init() override;
    // An autoreleased scene, or null when init fails.
    static SGScene* create();
};
} // namespace sg2d
