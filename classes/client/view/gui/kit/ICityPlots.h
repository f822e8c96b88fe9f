#pragma once

#include "sg2d/cocoa/SGGeometry.h"

#include <cstdint>
#include <functional>

class CCitySlotDef;

namespace sg2d
{
class SGLayer;
class SGNode;
class SGTouch;
} // namespace sg2d

// The city's map of plots as the screens of other families reach it (a tutorial step that points at a plot): the
// city's map implements it, and the city's loaders tell the kit how to find the one on the current city scene.
class ICityPlots
{
public:
    using TLocator = std::function<ICityPlots*()>;

    virtual ~ICityPlots() = default;

    // The map on the current city scene; null when none shows or no locator is set.
    static ICityPlots* Current();
    // Setting again replaces the locator; an empty one finds none.
    static void SetLocator(TLocator locator);

    // The map's own layer and the container that scrolls its plots (null without one).
    virtual sg2d::SGLayer* GetMapLayer() = 0;
    virtual sg2d::SGNode* GetPlotsContainer() = 0;
    // The definition of a plot by its id; null when the content holds none.
    virtual const CCitySlotDef* FindPlotDef(int32_t nId) const = 0;
    // The plot the map shows for the definition; null when it shows none.
    virtual sg2d::SGNode* GetPlotNode(const CCitySlotDef* pDef) const = 0;
    // Whether the touch falls inside the plot's outline; false without the plot.
    virtual bool IsPlotHit(const CCitySlotDef* pDef, sg2d::SGTouch* pTouch) const = 0;
    // The plot's place in the container, and the container position that centres the view on it.
    virtual sg2d::SGPoint GetPlotPosition(const CCitySlotDef* pDef) const = 0;
    virtual sg2d::SGPoint GetCentreOffset(const CCitySlotDef* pDef) = 0;
};
