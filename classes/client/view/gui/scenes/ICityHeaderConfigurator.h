#pragma once

// A screen that sets up the city's main header while it is on top of the city.
class ICityHeaderConfigurator
{
public:
    struct THeaderConfig
    {
        int nMode = 0;
        bool bSlide = false;
    };

    virtual ~ICityHeaderConfigurator() = default;
    virtual THeaderConfig GetHeaderConfig() = 0;
};
