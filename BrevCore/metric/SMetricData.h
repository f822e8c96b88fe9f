#pragma once

#include "KeloFramework/classes/core/IStorableObject.h"

#include <cstdint>
#include <map>
#include <string>

namespace Metrics
{
// The base record of every metric event: the game derives its own events from it, adds its own keys and hands them
// to the server interface's SignalMetric. Metric records are write-only: they save themselves and load nothing.
struct SMetricData : public IStorableObject
{
    // An empty userId stands for the logged-in user of the server interface; the timestamp is its server time.
    SMetricData(const std::string& strType, const std::string& strUserID, int32_t nKind);

    // Writes "type", "userId" and "timestamp", in that order; params and kind are never written.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using IStorableObject::LoadFromSnapshot;

    std::string type;
    std::string userId;
    std::map<std::string, std::string> params;
    int32_t timestamp = 0; // server time in seconds since 1970
    int32_t kind = 0;      // read only by the game's analytics code
};
} // namespace Metrics
