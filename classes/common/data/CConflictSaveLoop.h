#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/data/CResultWaits.h"

#include <functional>
#include <string>

class CGameObjectData;

// Writes a record of a versioned entity that other clients rewrite too: a pass over the record ends with a write;
// when the server answers 409 (another client wrote first) the record is reloaded and the pass runs again, with no
// count limit, until a write is accepted or a step fails. Serves the shared-save commands and the game save.
class CConflictSaveLoop
{
public:
    // One pass over the freshly (re)loaded record; it ends with Write, Fail or an outcome of its owner's.
    using Pass = std::function<void()>;
    // Called once a write was accepted.
    using Done = std::function<void()>;
    // Called once when a step fails: why, and the failed write's error code (-1 for any other step).
    using Failed = std::function<void(const char* szWhy, int nError)>;

    CConflictSaveLoop() = default;
    CConflictSaveLoop(const CConflictSaveLoop&) = delete;
    CConflictSaveLoop& operator=(const CConflictSaveLoop&) = delete;

    // The record (kept by the owner) is the entity of the type and id, reloaded into the owner's universe. The
    // pass runs now, or after a reload with bReloadFirst (a conflict already answered). A loop still running is
    // given up: its answers are no longer heard.
    void Run(const char* szType, CGameObjectData* pRecord, const std::string& strID, const std::string& strOwner,
             Pass fnPass, Failed fnFailed, bool bReloadFirst = false);
    // Waits for a write of the record: accepted (or answered with nAlsoDone, when not 0) calls fnDone; a conflict
    // reloads the record and runs the pass again; anything else fails the loop.
    void Write(CKeloLatentResult* pWrite, Done fnDone, int nAlsoDone = 0);
    // The save of the record, as Write waits for it (null without a storage manager).
    CKeloLatentResult* SaveRecord() const;
    // Ends the loop failed.
    void Fail(const char* szWhy, int nError = -1);
    // Gives the loop up: nothing it waits for is heard any more.
    void Drop() { m_waits.DropAll(); }

    const char* GetType() const { return m_szType ? m_szType : "?"; }
    const std::string& GetID() const { return m_strID; }

private:
    void Reload();
    void RunPass();
    void OnWritten(CKeloLatentResult* pWrite);

    const char* m_szType = nullptr;
    CGameObjectData* m_pRecord = nullptr;
    std::string m_strID;
    std::string m_strOwner;
    Pass m_fnPass;
    Failed m_fnFailed;
    Done m_fnDone;
    int m_nAlsoDone = 0;
    CResultWaits m_waits;
};
