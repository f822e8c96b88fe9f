/*
 * Reports install, login, purchase and progress actions to the application controller as an action
 * name with a text of values. The public methods only build that text; Measure alone reaches the
 * controller and drops the action when there is none.
 */
#include "classes/client/system/platform/linux/MobileAppTracking_linux.h"

#include "classes/client/system/platform/linux/AppController.h"

#include <cstdio>

namespace
{
// Two decimals, so 1.5 becomes "1.50". The largest float has 39 digits before the point; with
// sign, point, decimals and terminator that makes 44 characters, which the buffer holds.
std::string Decimal(float fValue)
{
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%.2f", static_cast<double>(fValue));
    return szText;
}
} // namespace

MobileAppTracking_linux::~MobileAppTracking_linux()
{
    if (GetInstance() == this)
        SetInstance(nullptr);
}

void MobileAppTracking_linux::Measure(const std::string& strAction, const std::string& strValues)
{
    if (AppController* pController = AppController::Ref())
        pController->MeasureAction(strAction, strValues);
}

void MobileAppTracking_linux::TrackInstall()
{
    Measure("install");
}

void MobileAppTracking_linux::TrackLogin()
{
    Measure("login");
}

void MobileAppTracking_linux::TrackPurchase(const std::string& strName, const std::string& strProductId,
                                            float fUnitPrice, int nQuantity, float fRevenue,
                                            const std::string& strReferenceId, const std::string& strCurrencyCode)
{
    // One item followed by the totals. Two of "Pack" (id p1) at 1.5 with revenue 3 begin
    // "item={name=Pack,unitPrice=1.50,quantity=2,revenue=3.00,attributes=[p1,,,,]}". The revenue
    // is written twice, in the item and after the reference.
    Measure("purchase", "item={name=" + strName + ",unitPrice=" + Decimal(fUnitPrice) +
                            ",quantity=" + std::to_string(nQuantity) + ",revenue=" + Decimal(fRevenue) +
                            ",attributes=[" + strProductId + ",,,,]} reference=" + strReferenceId +
                            " revenue=" + Decimal(fRevenue) + " currency=" + strCurrencyCode);
}

void MobileAppTracking_linux::TrackRegistration()
{
    Measure("registration");
}

void MobileAppTracking_linux::TrackLeagueEntered()
{
    Measure("league_entered");
}

void MobileAppTracking_linux::TrackLevelAchieved(int nLevel)
{
    Measure("level_achieved", "level=" + std::to_string(nLevel));
}

void MobileAppTracking_linux::TrackPremiumPackPurchased(int nQuantity)
{
    Measure("premium_pack_purchased", "quantity=" + std::to_string(nQuantity));
}
