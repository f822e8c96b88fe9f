#pragma once

#include "classes/common/control/commands/CGameCommand.h"

class CShopPackDef;
class CGamePlayerData;

// Base of the commands that use a pack of the player's locker: the pack's definition looked up at Init, and the
// check that the locker holds one.
class CGameCmdPackCommand : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t packId = -1;
    };

    bool Init(const TInitInfoBase& info) override;

protected:
    // The pack when it is known and the locker holds one, else null (logged).
    const CShopPackDef* HeldPack(const char* szWhere) const;

    int32_t m_nPackID = -1;
    const CShopPackDef* m_pPack = nullptr;
};
