#pragma once

#include <string>

// The game's interface to install tracking: the actions it measures after the install (login, registration,
// entering a league, reaching a level, premium packs and store purchases).
class MobileAppTracking
{
public:
    virtual ~MobileAppTracking() = default;

    virtual bool Init() { return IsReady(); }
    virtual void Release() { (void)IsReady(); }
    virtual bool IsReady() { return true; }
    virtual void TrackInstall() = 0;
    virtual void TrackLogin() = 0;
    virtual void TrackPurchase(const std::string& strName, const std::string& strProductId, float fUnitPrice,
                               int nQuantity, float fRevenue, const std::string& strReferenceId,
                               const std::string& strCurrencyCode) = 0;
    virtual void TrackRegistration() = 0;
    virtual void TrackLeagueEntered() = 0;
    virtual void TrackLevelAchieved(int nLevel) = 0;
    virtual void TrackPremiumPackPurchased(int nQuantity) = 0;

    static MobileAppTracking* GetInstance() { return ms_pInstance; }
    static void SetInstance(MobileAppTracking* pInstance) { ms_pInstance = pInstance; }

private:
    static MobileAppTracking* ms_pInstance;
};
