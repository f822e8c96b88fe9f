/*
 * Names the tracked actions as overrides that all end in one static helper, so the class needs no
 * data of its own.
 */
#pragma once

#include "classes/client/system/MobileAppTracking.h"

// Install tracking over the application controller's stand-in, which records each action with its values.
class MobileAppTracking_linux : public MobileAppTracking
{
public:
    // Withdraws the registered instance only when it is this object.
    ~MobileAppTracking_linux() override;

    void TrackInstall() override;
    void TrackLogin() override;
    void TrackPurchase(const std::string& strName, const std::string& strProductId, float fUnitPrice, int nQuantity,
                       float fRevenue, const std::string& strReferenceId, const std::string& strCurrencyCode) override;
    void TrackRegistration() override;
    void TrackLeagueEntered() override;
    void TrackLevelAchieved(int nLevel) override;
    void TrackPremiumPackPurchased(int nQuantity) override;

private:
    // The values stay empty for actions that have none, such as a login.
    static void Measure(const std::string& strAction, const std::string& strValues = "");
};
