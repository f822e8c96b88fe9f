#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/common/data/CResultWaits.h"

#include <functional>
#include <string>

class CGameObjectData;

// Saves a record of a versioned entity that other clients rewrite too: when the server answers 409 (another
// client saved first) the record is reloaded, the change applied again and saved again, until a save is accepted
// or a step fails. The result fails with the save's error code, or -1 when the change is refused or a reload fails.
class CConflictSaveLoop
{
public:
    // The change to (re)apply before each save; false ends the loop failed.
    using Change = std::function<bool()>;

    CConflictSaveLoop() = default;
    CConflictSaveLoop(const CConflictSaveLoop&) = delete;
    CConflictSaveLoop& operator=(const CConflictSaveLoop&) = delete;

    // The record (kept by the caller) is the entity of the type and id, reloaded in the owner's universe. With
    // bReloadFirst the loop starts from a conflict already answered: reload, change, save. A loop still running
    // is given up (its answers are no longer heard).
    CKeloLatentResult* Run(const char* szType, CGameObjectData* pRecord, const std::string& strID,
                           const std::string& strOwner, Change fnChange, bool bReloadFirst);

private:
    void Save();
    void Reload();
    void OnSaved(CKeloLatentResult* pSave);
    void OnReloaded(CKeloLatentResult* pLoad);
    void Finish(bool bOk, int nError);

    const char* m_szType = nullptr;
    CGameObjectData* m_pRecord = nullptr;
    std::string m_strID;
    std::string m_strOwner;
    Change m_fnChange;
    CKeloLatentResult m_result;
    CResultWaits m_waits;
};
