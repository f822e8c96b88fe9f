#pragma once

#include "BrevCore/SEntityAcl.h"
#include "BrevCore/brevcore/BrevCoreConfig.h"
#include "BrevCore/brevcore/SRequestInfo.h"

#include <cstdint>
#include <string>

// Request builders of the back end's stored entities (plain under "/entities/", versioned under "/entities-occ/"),
// batches, metric events and the server clock, and the access-control JSON. Type names, ids, versions and order
// texts are percent-encoded; ordinary values give the plain texts.

BrevCoreLib::SRequestInfo buildGetEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                                const std::string& id);
BrevCoreLib::SRequestInfo buildGetVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                                         const std::string& id);
BrevCoreLib::SRequestInfo buildCreateEntityRequest(const BrevCoreConfig& config, const std::string& type);
BrevCoreLib::SRequestInfo buildCreateVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type);
BrevCoreLib::SRequestInfo buildChangeEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                                   const std::string& id);
BrevCoreLib::SRequestInfo buildChangeVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                                            const std::string& id);
BrevCoreLib::SRequestInfo buildSetPermissionsRequest(const BrevCoreConfig& config, const std::string& type,
                                                     const std::string& id);
BrevCoreLib::SRequestInfo buildSetVersionedPermissionsRequest(const BrevCoreConfig& config, const std::string& type,
                                                              const std::string& id);
// Page index and size -1 are left out; an empty order field leaves out the field and the order.
BrevCoreLib::SRequestInfo buildFindEntitiesRequest(const BrevCoreConfig& config, const std::string& type,
                                                   int32_t pageIndex, int32_t pageSize, const std::string& orderField,
                                                   const std::string& order);
BrevCoreLib::SRequestInfo buildFindVersionedEntitiesRequest(const BrevCoreConfig& config, const std::string& type,
                                                            int32_t pageIndex, int32_t pageSize,
                                                            const std::string& orderField, const std::string& order);
BrevCoreLib::SRequestInfo buildCountEntitiesRequest(const BrevCoreConfig& config, const std::string& type);
BrevCoreLib::SRequestInfo buildCountVersionedEntitiesRequest(const BrevCoreConfig& config, const std::string& type);
BrevCoreLib::SRequestInfo buildDeleteEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                                   const std::string& id);
BrevCoreLib::SRequestInfo buildDeleteVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                                            const std::string& id, const std::string& version);
// Always under the plain "/entities/" path.
BrevCoreLib::SRequestInfo buildDeleteEntityBunchRequest(const BrevCoreConfig& config, const std::string& type);

BrevCoreLib::SRequestInfo buildBatchRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildSignalEventRequest(const BrevCoreConfig& config);
BrevCoreLib::SRequestInfo buildCurrentTimeRequest(const BrevCoreConfig& config);

// {"version":V,"read":{"user":[...],"groups":[]},"rw":...,"admin":...}: the version only when not empty (bare
// when it is a decimal integer, else as a JSON string), each list only when not empty.
std::string buildAclBody(const BrevCoreConfig& config, const SEntityAcl& acl, const std::string& version);
