#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CConflictSaveLoop.h"

#include <functional>
#include <string>

class CGameObjectData;

// Base of the commands that change a versioned entity other clients rewrite too: the change is applied and
// saved; when the server answers 409 (another client saved first) the record is reloaded, the change applied
// again and saved again, until a save is accepted or a step fails.
class CGameCmdSharedSave : public CGameCommand
{
public:
    // The change to (re)apply; false ends the command failed.
    using Change = CConflictSaveLoop::Change;
    // Called once a save was accepted.
    using Done = std::function<void()>;

protected:
    // Applies the change to the record (an entity of the type and id, loaded into "TRANSIENT") and saves it;
    // the command ends failed (-2, -1) on a refused change, a failed reload or any other save error.
    void SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, Change fnChange,
                    Done fnDone);

private:
    CConflictSaveLoop m_loop;
};
