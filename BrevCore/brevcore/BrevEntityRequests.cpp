/*
 * Maps each operation of the REST back end to a method and a path, and writes the JSON body that
 * sets access rights. The builders differ only in method, prefix and suffix: typePath and
 * entityPath escape the outside texts and join the steps, and makeRequest puts the base URL in
 * front. Nothing is sent here; the caller queues the returned request together with its body.
 */
#include "BrevCore/brevcore/BrevEntityRequests.h"

#include "BrevCore/brevcore/BrevEscape.h"

#include <utility>

using BrevCoreLib::escapePathSegment;
using BrevCoreLib::SRequestInfo;

namespace
{
// Both prefixes end in a slash, so the type name follows directly.
const char* const kPlain = "/entities/";
const char* const kVersioned = "/entities-occ/";

std::string typePath(const char* szPrefix, const std::string& type)
{
    return szPrefix + escapePathSegment(type);
}

// Each part is escaped before the slash is added, so an id such as "a/b" stays one step, "a%2Fb",
// and cannot reach another path such as "/acl".
std::string entityPath(const char* szPrefix, const std::string& type, const std::string& id)
{
    return typePath(szPrefix, type) + "/" + escapePathSegment(id);
}

std::string findPath(const char* szPrefix, const std::string& type, int32_t pageIndex, int32_t pageSize,
                     const std::string& orderField, const std::string& order)
{
    // Options are appended as matrix parameters after the "query" step. Type "item", page 0, size
    // 20, field "name" and order "asc" give
    // "/entities/item/query;page_index=0;page_size=20;order_field=name;order=asc". Escaping turns
    // ";" and "=" inside a value into "%3B" and "%3D", so a value cannot add a parameter.
    std::string path = typePath(szPrefix, type) + "/query";
    // Only -1 means unset; page 0 is written out.
    if (pageIndex != -1)
        path += ";page_index=" + std::to_string(pageIndex);
    if (pageSize != -1)
        path += ";page_size=" + std::to_string(pageSize);
    if (!orderField.empty())
        path += ";order_field=" + escapePathSegment(orderField) + ";order=" + escapePathSegment(order);
    return path;
}

std::string userList(const char* szKey, const std::vector<std::string>& users)
{
    // Gives, for key "read" and users u1 and u2, "read":{"user":["u1","u2"],"groups":[]}. The key
    // goes in unescaped and must be a plain literal; user ids are quoted by jsonQuote. The groups
    // list is always written empty.
    std::string out = std::string("\"") + szKey + "\":{\"user\":[";
    for (size_t i = 0; i < users.size(); ++i)
        out += (i ? "," : "") + BrevCoreLib::jsonQuote(users[i]);
    return out + "],\"groups\":[]}";
}
} // namespace

SRequestInfo buildGetEntityRequest(const BrevCoreConfig& config, const std::string& type, const std::string& id)
{
    return makeRequest(config, SRequestInfo::GET, entityPath(kPlain, type, id));
}

SRequestInfo buildGetVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                            const std::string& id)
{
    return makeRequest(config, SRequestInfo::GET, entityPath(kVersioned, type, id));
}

SRequestInfo buildCreateEntityRequest(const BrevCoreConfig& config, const std::string& type)
{
    // The path stops at the type, as no id is passed; changing an entity uses PUT on the full
    // entity path instead.
    return makeRequest(config, SRequestInfo::POST, typePath(kPlain, type));
}

SRequestInfo buildCreateVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type)
{
    return makeRequest(config, SRequestInfo::POST, typePath(kVersioned, type));
}

SRequestInfo buildChangeEntityRequest(const BrevCoreConfig& config, const std::string& type, const std::string& id)
{
    return makeRequest(config, SRequestInfo::PUT, entityPath(kPlain, type, id));
}

SRequestInfo buildChangeVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                               const std::string& id)
{
    return makeRequest(config, SRequestInfo::PUT, entityPath(kVersioned, type, id));
}

SRequestInfo buildSetPermissionsRequest(const BrevCoreConfig& config, const std::string& type, const std::string& id)
{
    // The suffix is added after escaping, since its slash has to remain a real path step.
    return makeRequest(config, SRequestInfo::PUT, entityPath(kPlain, type, id) + "/acl");
}

SRequestInfo buildSetVersionedPermissionsRequest(const BrevCoreConfig& config, const std::string& type,
                                                 const std::string& id)
{
    return makeRequest(config, SRequestInfo::PUT, entityPath(kVersioned, type, id) + "/acl");
}

SRequestInfo buildFindEntitiesRequest(const BrevCoreConfig& config, const std::string& type, int32_t pageIndex,
                                      int32_t pageSize, const std::string& orderField, const std::string& order)
{
    // A POST, so that a body can go along; addJob sends one for POST and PUT only.
    return makeRequest(config, SRequestInfo::POST, findPath(kPlain, type, pageIndex, pageSize, orderField, order));
}

SRequestInfo buildFindVersionedEntitiesRequest(const BrevCoreConfig& config, const std::string& type, int32_t pageIndex,
                                               int32_t pageSize, const std::string& orderField,
                                               const std::string& order)
{
    return makeRequest(config, SRequestInfo::POST, findPath(kVersioned, type, pageIndex, pageSize, orderField, order));
}

SRequestInfo buildCountEntitiesRequest(const BrevCoreConfig& config, const std::string& type)
{
    return makeRequest(config, SRequestInfo::POST, typePath(kPlain, type) + "/count");
}

SRequestInfo buildCountVersionedEntitiesRequest(const BrevCoreConfig& config, const std::string& type)
{
    return makeRequest(config, SRequestInfo::POST, typePath(kVersioned, type) + "/count");
}

SRequestInfo buildDeleteEntityRequest(const BrevCoreConfig& config, const std::string& type, const std::string& id)
{
    return makeRequest(config, SRequestInfo::DELETE, entityPath(kPlain, type, id));
}

SRequestInfo buildDeleteVersionedEntityRequest(const BrevCoreConfig& config, const std::string& type,
                                               const std::string& id, const std::string& version)
{
    // The version is a query parameter here, not a matrix parameter, hence the other escape
    // function. Type "item", id "42" and version "3" give "/entities-occ/item/42?version=3".
    return makeRequest(config, SRequestInfo::DELETE,
                       entityPath(kVersioned, type, id) + "?version=" + BrevCoreLib::escapeQueryValue(version));
}

SRequestInfo buildDeleteEntityBunchRequest(const BrevCoreConfig& config, const std::string& type)
{
    // The path names only the type, and POST rather than DELETE lets the request carry a body.
    return makeRequest(config, SRequestInfo::POST, typePath(kPlain, type) + "/delete");
}

SRequestInfo buildBatchRequest(const BrevCoreConfig& config)
{
    // Batches, events and the clock belong to no entity type, so their paths are fixed and need no
    // escaping.
    return makeRequest(config, SRequestInfo::PUT, "/batch");
}

SRequestInfo buildSignalEventRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::POST, "/events");
}

SRequestInfo buildCurrentTimeRequest(const BrevCoreConfig& config)
{
    return makeRequest(config, SRequestInfo::GET, "/currentTime");
}

std::string buildAclBody(const BrevCoreConfig&, const SEntityAcl& acl, const std::string& version)
{
    // Version "7" and the single reader u1 give {"version":7,"read":{"user":["u1"],"groups":[]}}.
    // With no version and three empty lists the result is "{}".
    std::string out = "{";
    if (!version.empty())
        out += "\"version\":" + (BrevCoreLib::isDecimalInteger(version) ? version : BrevCoreLib::jsonQuote(version));
    // Pointers avoid copying the lists; the array order fixes the order of the members in the
    // output.
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"read", &acl.read}, {"rw", &acl.rw}, {"admin", &acl.admin}};
    for (const auto& [szKey, pUsers] : lists)
    {
        // An empty list is left out altogether, not sent as an empty "user" array.
        if (pUsers->empty())
            continue;
        // A size above 1 means that something already follows the opening brace, whether the
        // version or an earlier list.
        if (out.size() > 1)
            out += ",";
        out += userList(szKey, *pUsers);
    }
    return out + "}";
}
