#pragma once

namespace sg2d
{
class SGNode;
}

namespace sg2d::extension
{
class SGNodeLoader;

// Told when a node of a layout is complete (its properties applied and its children added).
class SGNodeLoaderListener
{
public:
    virtual ~SGNodeLoaderListener() = default;
    virtual void onNodeLoaded(sg2d::SGNode* pNode, SGNodeLoader* pNodeLoader) = 0;
};
} // namespace sg2d::extension
