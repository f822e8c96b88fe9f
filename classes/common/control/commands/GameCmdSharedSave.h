#pragma once

#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CConflictSaveLoop.h"

#include <functional>
#include <string>

class CGameObjectData;

// Base of the commands that change a versioned entity other clients rewrite too: the change is applied and
// written; when the server answers 409 (another client wrote first) the record is reloaded, the change applied
// again and written again, with no count limit, until a write is accepted or a step fails. A failed step ends the
// command failed (-2, -1) with a log line; a command deleted meanwhile (the game stopping) hears nothing more.
class CGameCmdSharedSave : public CGameCommand
{
public:
    // The change to (re)apply; false ends the command failed.
    using Change = std::function<bool()>;
    // Called once a write was accepted (or left out as settled).
    using Done = std::function<void()>;
    // True when the record needs no write any more (another client's save already holds what the change wants).
    using Settled = std::function<bool()>;
    // One pass over the freshly (re)loaded record; it ends with Write, Fail or a status of its own.
    using Pass = std::function<void()>;

protected:
    // Applies the change to the record (an entity of the type and id, loaded into "TRANSIENT") and saves it.
    void SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, Change fnChange,
                    Done fnDone);
    // The same for a record reloaded into the owner's universe; before each change, a settled record ends the
    // loop at once without a write. A write answered with nAlsoDone (when not 0) counts as accepted.
    void SaveShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, const std::string& strOwner,
                    Settled fnSettled, Change fnChange, Done fnDone, int nAlsoDone = 0);
    // Runs the pass now and again after every reload that a conflict caused.
    void RunShared(const char* szType, CGameObjectData* pRecord, const std::string& strID, Pass fnPass);
    // Waits for a write of the record: accepted (or answered with nAlsoDone, when not 0) calls fnDone; a
    // conflict reloads the record and runs the pass again; anything else fails the command.
    void Write(CKeloLatentResult* pWrite, Done fnDone, int nAlsoDone = 0);
    // The save of the record, as Write waits for it.
    CKeloLatentResult* SaveRecord() const;
    // Ends the command failed (-2, -1) with a log line.
    void Fail(const char* szWhy);
    // Called as the command ends failed: a change applied to the record but never accepted by the back end is
    // taken back here, so that the record does not show what other clients will never see.
    virtual void OnSaveFailed() {}

private:
    std::string m_strOwner;
    CConflictSaveLoop m_loop;
};
