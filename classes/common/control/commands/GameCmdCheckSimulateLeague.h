#pragma once

#include "classes/common/control/commands/GameCmdSharedSave.h"

// Keeps a running league current: the creator first grants the human members admin rights on the entity, then
// the record simulates the due matches and is saved when that changed anything.
class CGameCmdCheckSimulateLeague : public CGameCmdSharedSave
{
public:
    void Execute() override;

private:
    void CheckPass();
    void Simulate();
    void OnSimulated(CKeloLatentResult* pRefresh);
};
