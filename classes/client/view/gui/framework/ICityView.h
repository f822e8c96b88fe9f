#pragma once

namespace sg2d
{
class SGNode;
}

// The city's bottom layer as the header sees it: the scrolling map, whose touch priority the side icons sit just
// above and whose drags they hand on.
class ICityView
{
public:
    virtual ~ICityView() = default;

    // Null while the layer has no map.
    virtual sg2d::SGNode* GetCityMap() = 0;
};
