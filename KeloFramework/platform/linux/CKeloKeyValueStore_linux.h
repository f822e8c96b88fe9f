#pragma once

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"

#include <memory>

// The key-value store's files in the application's user data folder, each replaced atomically and readable by its
// owner only.
class CKeloKeyValueStore_linux : public CKeloKeyValueStore
{
public:
    // A store loaded from the named file (the game uses "GameData.dat").
    static std::unique_ptr<CKeloKeyValueStore_linux> Create(const std::string& strFileName);

    ~CKeloKeyValueStore_linux() override;

    bool Load(const std::string& strFileName) override;
    void Release() override;

    [[nodiscard]] bool ReadFile(const std::string& strFileName, std::string& strOut) override;
    [[nodiscard]] bool WriteFile(const std::string& strFileName, const std::string& strText) override;
    std::string GetStorageDirectory() override;
    std::string KeepFileAside(const std::string& strFileName, const char* szKind) override;

private:
    // Set when the last read found a file this user may not read: it is not damaged, so it is neither kept aside
    // nor replaced, and the store does not start.
    bool m_bRefused = false;
};
