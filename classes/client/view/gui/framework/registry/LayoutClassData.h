#pragma once

#include <cstddef>

// The layout class table as constant data, generated at build time from LayoutClasses.txt; CLayoutClassTable
// turns it into its rows. A member or callback marked optional may be left out of a layout.
struct TLayoutMemberData
{
    const char* szName;
    const char* szClass;
    bool bOptional = false;
};

struct TLayoutCallbackData
{
    const char* szName;
    bool bOptional = false;
};

struct TLayoutPropertyData
{
    const char* szName;
    int nType;
};

struct TLayoutClassData
{
    const char* szName;
    const char* szClass;
    const char* szNodeName;
    const char* szBase;
    const char* szLayout;
    const TLayoutMemberData* pMembers;
    std::size_t nMembers;
    const TLayoutCallbackData* pCallbacks;
    std::size_t nCallbacks;
    const TLayoutPropertyData* pProperties;
    std::size_t nProperties;
    const char* const* pTimelines;
    std::size_t nTimelines;
};

extern const TLayoutClassData kLayoutClassData[];
extern const std::size_t kLayoutClassDataCount;
