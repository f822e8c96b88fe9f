#pragma once

#include "KeloFramework/classes/core/KeloStoredText.h"

#include <cstdint>
#include <string>

// The device's local state: a flat map of texts held in memory and saved on request, scrambled, as one JSON file.
// A platform class supplies the file access and the storage directory.
class CKeloKeyValueStore
{
public:
    // The largest file a load reads: a save that would write more is refused, so that the next start can read it.
    static constexpr uint64_t kMaxFileBytes = 32u * 1024u * 1024u;

    CKeloKeyValueStore() = default;
    virtual ~CKeloKeyValueStore();
    CKeloKeyValueStore(const CKeloKeyValueStore&) = delete;
    CKeloKeyValueStore& operator=(const CKeloKeyValueStore&) = delete;

    // Merges the file into the map and marks the store initialized; a missing or unreadable file adds nothing
    // (an unreadable one is first kept aside under another name). Always true.
    virtual bool Load(const std::string& strFileName);
    virtual void Release();
    // Writes the whole map over the file; false, leaving the file as it was, when anything fails or the file would
    // be larger than kMaxFileBytes. Inside a save batch (CKeloSaveBatch) the write waits for the batch's end, so
    // that the saves of one batch write the file once (a refusal is still told at once).
    [[nodiscard]] virtual bool SaveToFile();
    // The same write at once, batch or not (a saved game reports whether it reached the disk); it takes a held
    // save with it.
    [[nodiscard]] bool SaveToFileNow();
    // A save asked for inside a batch that is still to be written.
    bool HasHeldSave() const { return m_bSaveHeld; }

    virtual void SetString(const std::string& strKey, const std::string& strValue);
    virtual void SetBool(const std::string& strKey, bool bValue);
    virtual void SetInt(const std::string& strKey, int32_t nValue);
    virtual void SetUInt(const std::string& strKey, uint32_t uValue);
    virtual std::string GetString(const std::string& strKey, const std::string& strDefault) const;
    virtual bool GetBool(const std::string& strKey, bool bDefault) const;
    virtual int32_t GetInt(const std::string& strKey, int32_t nDefault) const;
    virtual uint32_t GetUInt(const std::string& strKey, uint32_t uDefault) const;
    virtual bool HasKey(const std::string& strKey) const;
    virtual void Remove(const std::string& strKey);
    virtual void Clear();

    // Platform operations. File names are bare names inside the storage directory.
    [[nodiscard]] virtual bool ReadFile(const std::string& strFileName, std::string& strOut) = 0;
    // Replaces the file as a whole (never a half-written file), readable by its owner only; a failure may say why in
    // m_strLastError.
    [[nodiscard]] virtual bool WriteFile(const std::string& strFileName, const std::string& strText) = 0;
    virtual std::string GetStorageDirectory() = 0;
    // Moves an existing file out of the way (one that could not be loaded is of the kind "unreadable"), so that the
    // next save cannot destroy it, and returns the name it is kept under; does nothing (an empty name) when there is
    // no such file.
    virtual std::string KeepFileAside(const std::string& strFileName, const char* szKind) = 0;
    // Keeps the loaded file aside as one of the kind and starts again with no values, as from a missing file; the
    // name it is kept under, as GetKeptAsideName gives it afterwards.
    std::string StartAnew(const char* szKind);

    bool IsInitialized() const { return m_bInitialized; }
    // Whether a Load found the file and read a JSON object from it.
    bool HasData() const { return m_bHasData; }
    const std::string& GetFileName() const { return m_strFileName; }
    // Why the last SaveToFile failed; empty after one that succeeded.
    const std::string& GetLastError() const { return m_strLastError; }
    // The name the last Load kept an unreadable file under; empty when it kept none.
    const std::string& GetKeptAsideName() const { return m_strKeptAside; }
    const KeloStringMap& GetValues() const { return m_values; }

protected:
    // Logs why the save is refused and keeps it as the last error; false.
    bool Refuse(const std::string& strWhy);
    // The file's JSON text of the map, markers escaped; false (refused) when it cannot be written.
    bool PrintForFile(std::string& strJson);

    std::string m_strFileName;
    std::string m_strKeptAside;
    // Set by SaveToFile, and by a platform WriteFile that can tell why it failed.
    std::string m_strLastError;
    bool m_bInitialized = false;
    bool m_bHasData = false;
    bool m_bSaveHeld = false;
    KeloStringMap m_values;
};
