/*
 * Stamps a metric record with user and time from the server singleton at construction, so both
 * belong to the moment of the event and not to the moment of saving.
 */
#include "BrevCore/metric/SMetricData.h"

#include "KeloFramework/classes/server/CKeloServer.h"

namespace Metrics
{
SMetricData::SMetricData(const std::string& strType, const std::string& strUserID, int32_t nKind)
    : type(strType), userId(strUserID), kind(nKind)
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    timestamp = pServer ? pServer->GetServerTime() : 0;
    // A given id wins; without a server or a logged-in user the id stays empty.
    if (userId.empty() && pServer && pServer->GetLoggedUser())
        userId = pServer->GetLoggedUser()->id;
}

bool SMetricData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    handler.SaveProperty("type", type.c_str());
    handler.SaveProperty("userId", userId.c_str());
    handler.SaveProperty("timestamp", static_cast<int>(timestamp));
    return true;
}

bool SMetricData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    (void)handler;
    return true;
}
} // namespace Metrics
