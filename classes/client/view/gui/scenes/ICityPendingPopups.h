#pragma once

// The city's bottom layer: when the player is back on the bare city it looks for the popups waiting for him
// (offers, news, level-up, daily bonus).
class ICityPendingPopups
{
public:
    virtual ~ICityPendingPopups() = default;
    virtual void CheckPendingPopups() = 0;
};
