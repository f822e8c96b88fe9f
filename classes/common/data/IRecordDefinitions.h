#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <cstdint>
#include <vector>

class IAlbumPrizeDefinition;
class ILeagueDefinition;
class IMembersLostDefinition;
class IProfileItemDefinition;

// The lists of definitions that the records walk and that the content manager does not offer yet: the league
// ladder, the supporters-lost tables, the profile items and the album prizes. The content manager registers
// itself once it keeps them; the default has none.
class IRecordDefinitions
{
public:
    virtual ~IRecordDefinitions() = default;

    // The league with the highest threshold not above the points (the first among equal ones), or null.
    virtual const ILeagueDefinition* GetLeagueDefForPoints(int32_t nPoints) = 0;
    virtual const IMembersLostDefinition* GetMembersLostDef(int32_t nLeagueType) = 0;
    // In design-file order.
    virtual std::vector<const IProfileItemDefinition*> GetProfileItemDefs() = 0;
    virtual std::vector<const IAlbumPrizeDefinition*> GetAlbumPrizeDefs() = 0;

    class CDefault;
    static IRecordDefinitions& Get();
    static void Register(IRecordDefinitions* pDefinitions);
};

class IRecordDefinitions::CDefault final : public IRecordDefinitions
{
public:
    const ILeagueDefinition* GetLeagueDefForPoints(int32_t) override { return nullptr; }
    const IMembersLostDefinition* GetMembersLostDef(int32_t) override { return nullptr; }
    std::vector<const IProfileItemDefinition*> GetProfileItemDefs() override { return {}; }
    std::vector<const IAlbumPrizeDefinition*> GetAlbumPrizeDefs() override { return {}; }
};

inline IRecordDefinitions& IRecordDefinitions::Get()
{
    return TGameServiceSlot<IRecordDefinitions, CDefault>::Get();
}

inline void IRecordDefinitions::Register(IRecordDefinitions* pDefinitions)
{
    TGameServiceSlot<IRecordDefinitions, CDefault>::Register(pDefinitions);
}
