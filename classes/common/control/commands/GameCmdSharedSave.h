#pragma once

#include "classes/common/control/commands/CGameCommand.h"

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
    using Change = std::function<bool()>;
    // Called once a save was accepted (or left out as settled).
    using Done = std::function<void()>;
    // True when the record needs no save any more (another client's save already holds what the change wants).
    using Settled = std::function<bool()>;

protected:
    // Applies the change to the record (an entity of the type and id, loaded into "TRANSIENT") and saves it;
    // the command ends failed (-2, -1) on a refused change, a failed reload or any other save error.
    void SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, Change fnChange,
                    Done fnDone);
    // The same for a record reloaded into the owner's universe; before each change, a settled record ends the
    // loop at once without a save.
    void SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, const std::string& strOwner,
                    Settled fnSettled, Change fnChange, Done fnDone);

private:
    void ChangeAndSave();
    void EndLoop();
    void Save();
    void OnSaved(CKeloLatentResult* pSave);
    void OnReloaded(CKeloLatentResult* pLoad);

    const char* m_szType = nullptr;
    CGameObjectData* m_pRecord = nullptr;
    std::string m_strID;
    std::string m_strOwner;
    Settled m_fnSettled;
    Change m_fnChange;
    Done m_fnDone;
};
