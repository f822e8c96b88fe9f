#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <map>
#include <string>
#include <vector>

namespace Metrics
{
struct SMetricData;
}

// The metrics the game reports: named events, balances, the player's level and the install-tracking milestones.
// The client's metrics service registers itself; the default reports nothing.
class IGameMetrics
{
public:
    virtual ~IGameMetrics() = default;

    // Balance kinds: 0 coins, 1 premium currency, 3 league points.
    virtual void SetBalance(int nKind, int nValue) = 0;
    // The "level_up" event with the new level.
    virtual void TrackLevelUp(int nLevel) = 0;
    // The metrics user property of the player's level.
    virtual void SetUserLevel(int nLevel) = 0;
    // Tells install tracking that the player reached the level.
    virtual void TrackInstallLevel(int nLevel) = 0;
    // Tells install tracking that a premium pack was bought, with the pack's object as the quantity.
    virtual void TrackPremiumPackPurchased(int /*nQuantity*/) {}
    // A named event with at most one text parameter (empty name: none) and its integer variables (null: none).
    virtual void SendEvent(const std::string& /*strName*/, const std::string& /*strParamName*/,
                           const std::string& /*strParamValue*/, const std::map<std::string, int>* /*pVariables*/)
    {
    }

    // A game metric record: its analytics event by kind, and its saved form to the back end's events.
    virtual void TrackMetric(const Metrics::SMetricData& /*record*/) {}
    // The store product identifiers of the shop packs.
    virtual void RequestProducts(const std::vector<std::string>& /*productIds*/) {}

    class CDefault;
    static IGameMetrics& Get();
    static void Register(IGameMetrics* pMetrics);
};

class IGameMetrics::CDefault final : public IGameMetrics
{
public:
    void SetBalance(int, int) override {}
    void TrackLevelUp(int) override {}
    void SetUserLevel(int) override {}
    void TrackInstallLevel(int) override {}
};

inline IGameMetrics& IGameMetrics::Get()
{
    return TGameServiceSlot<IGameMetrics, CDefault>::Get();
}

inline void IGameMetrics::Register(IGameMetrics* pMetrics)
{
    TGameServiceSlot<IGameMetrics, CDefault>::Register(pMetrics);
}
