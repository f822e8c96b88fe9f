#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <string>

// Whether a game world (universe) is one of the listed worlds of the servers configuration. The client's servers
// configuration registers itself; the default lists none.
class IGameWorldList
{
public:
    virtual ~IGameWorldList() = default;

    virtual bool IsWorldListed(const std::string& strUniverse) = 0;

    class CDefault;
    static IGameWorldList& Get();
    static void Register(IGameWorldList* pList);
};

class IGameWorldList::CDefault final : public IGameWorldList
{
public:
    bool IsWorldListed(const std::string&) override { return false; }
};

inline IGameWorldList& IGameWorldList::Get()
{
    return TGameServiceSlot<IGameWorldList, CDefault>::Get();
}

inline void IGameWorldList::Register(IGameWorldList* pList)
{
    TGameServiceSlot<IGameWorldList, CDefault>::Register(pList);
}
