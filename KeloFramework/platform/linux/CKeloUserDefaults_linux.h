#pragma once

#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/KeloStoredText.h"

#include <memory>
#include <string>

class CKeloKeyValueStore;

// User defaults held in memory and kept in "UserDefaults.json" (a JSON object of string members) in the user data
// folder; Synchronize replaces the file atomically with one readable by its owner only. Inside a save batch
// (CKeloSaveBatch) the write waits for the last batch's end, so that the changes of one batch write the file once.
// A store can keep a copy of the values: it is then written with that copy before each write of the file, and the
// file only after the store, so that a process stopped between the two leaves the file behind, never ahead.
class CKeloUserDefaults_linux : public CKeloUserDefaults
{
public:
    static constexpr const char* kFileName = "UserDefaults.json";
    // The store's key for the copy of the values.
    static constexpr const char* kCopyKey = "userDefaultsCopy";

    static std::unique_ptr<CKeloUserDefaults_linux> Create();

    ~CKeloUserDefaults_linux() override;

    // Loads the file (a write still held reaches the old file first); a missing file gives no values, an unreadable
    // one is kept aside first.
    bool Init() override;
    // Writes at once when initialized, a batch open or not.
    void Release() override;
    // Writes the file when something changed since it was last read or written; inside a save batch the write is
    // held for the batch's end and true is returned.
    [[nodiscard]] bool Synchronize() override;
    // The same write at once, batch or not; it takes a held write with it.
    [[nodiscard]] bool SynchronizeNow();
    // A write asked for inside a batch that is still to be made.
    bool HasHeldWrite() const { return m_bWriteHeld; }
    // Keeps the copy of the values in the store (not owned: it outlives this or a later call with null). A copy the
    // store holds already that differs from the file was written after it: its values are taken and the file written.
    void KeepCopyIn(CKeloKeyValueStore* pStore);

    void SetString(const char* szKey, const char* szValue) override;
    void SetBool(const char* szKey, bool bValue) override;
    void SetInt(const char* szKey, int32_t nValue) override;
    void SetUInt(const char* szKey, uint32_t uValue) override;
    std::string GetString(const char* szKey, const char* szDefault) const override;
    bool GetBool(const char* szKey, bool bDefault) const override;
    int32_t GetInt(const char* szKey, int32_t nDefault) const override;
    uint32_t GetUInt(const char* szKey, uint32_t uDefault) const override;
    bool HasKey(const char* szKey) const override;
    void Remove(const char* szKey) override;
    void RemoveWithPrefix(const char* szPrefix) override;
    void RemoveAll() override;

private:
    // Reads the file (a damaged one is kept aside and the values start empty); false when the file is there but may
    // not be taken, which is left as it is.
    [[nodiscard]] bool LoadFile();
    // Puts the values into the store and saves it (held inside a batch).
    void PutCopy();
    // True when the store holding the values' copy (their printed text) was written last, writing it now if not.
    [[nodiscard]] bool CopyWritten(const std::string& strText);

    KeloStringMap m_values;
    bool m_bDirty = false;
    bool m_bWriteHeld = false;
    CKeloKeyValueStore* m_pCopyStore = nullptr;
};
