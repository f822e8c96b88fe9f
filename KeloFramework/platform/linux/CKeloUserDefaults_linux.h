#pragma once

#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/core/KeloStoredText.h"

#include <memory>

// User defaults held in memory and kept in "UserDefaults.json" (a JSON object of string members) in the user data
// folder; Synchronize replaces the file atomically with one readable by its owner only.
class CKeloUserDefaults_linux : public CKeloUserDefaults
{
public:
    static constexpr const char* kFileName = "UserDefaults.json";

    static std::unique_ptr<CKeloUserDefaults_linux> Create();

    ~CKeloUserDefaults_linux() override;

    // Loads the file; a missing file gives no values, an unreadable one is kept aside first.
    bool Init() override;
    // Synchronizes when initialized.
    void Release() override;
    // Writes the file when something changed since it was last read or written.
    [[nodiscard]] bool Synchronize() override;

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

    KeloStringMap m_values;
    bool m_bDirty = false;
};
