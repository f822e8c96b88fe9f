#pragma once

#include <string>
#include <vector>

// The access-control lists of a stored entity: readers, readers and writers, administrators (user ids).
struct SEntityAcl
{
    std::vector<std::string> read;
    std::vector<std::string> rw;
    std::vector<std::string> admin;
};
