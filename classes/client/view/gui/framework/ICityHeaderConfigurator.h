#pragma once

#include <string>

// How the city's main header looks while a screen is on top of the city.
struct THeaderConfig
{
    // What the header shows; kModeKeep leaves its look as it is.
    enum EMode : int
    {
        kModeKeep = 0,
        kModeMain = 1,
        kModeReduced = 2,
        kModeTitle = 3,
    };

    // The header goes to z-order 0 above its siblings of that order.
    bool bringToFront = false;
    // When false nothing else of the record is applied.
    bool visible = true;
    int mode = kModeMain;
    // Empty keeps the name the header shows, unless the name is to be replaced whatever it is (the city's own
    // screen puts the club's name back, empty for a club without one).
    std::string cityName;
    bool replaceCityName = false;
    // The title of kModeTitle.
    std::string title;
    bool boostFooterShown = false;
    bool boostFooterAnimated = false;
    bool eventBadgeVisible = false;
};

// A screen that sets up the city's main header while it is on top of the city.
class ICityHeaderConfigurator
{
public:
    virtual ~ICityHeaderConfigurator() = default;
    virtual THeaderConfig GetHeaderConfig() = 0;
};
