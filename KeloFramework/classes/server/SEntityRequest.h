#pragma once

#include "BrevCore/brevcore/SRequestInfo.h"

#include <string>

namespace KeloServer
{
// The request of one entity operation of the REST back end with its body: sent at once, or collected into the
// open batch and sent inside the batch request.
struct SEntityRequest : public BrevCoreLib::SRequestInfo
{
    std::string body;
};
} // namespace KeloServer
