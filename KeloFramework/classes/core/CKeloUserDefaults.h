#pragma once

#include <cstdint>
#include <string>

// Small typed settings that survive restarts, kept as texts by the platform's preferences store.
// Keys and texts are zero-terminated strings; a missing key gives the caller's default.
class CKeloUserDefaults
{
public:
    CKeloUserDefaults() = default;
    virtual ~CKeloUserDefaults() = default;
    CKeloUserDefaults(const CKeloUserDefaults&) = delete;
    CKeloUserDefaults& operator=(const CKeloUserDefaults&) = delete;

    virtual bool Init();
    virtual void Release();
    // Writes pending changes to the platform store now; false when that failed.
    [[nodiscard]] virtual bool Synchronize() = 0;

    virtual void SetString(const char* szKey, const char* szValue) = 0;
    virtual void SetBool(const char* szKey, bool bValue) = 0;
    virtual void SetInt(const char* szKey, int32_t nValue) = 0;
    virtual void SetUInt(const char* szKey, uint32_t uValue) = 0;
    virtual std::string GetString(const char* szKey, const char* szDefault) const = 0;
    virtual bool GetBool(const char* szKey, bool bDefault) const = 0;
    virtual int32_t GetInt(const char* szKey, int32_t nDefault) const = 0;
    virtual uint32_t GetUInt(const char* szKey, uint32_t uDefault) const = 0;
    virtual bool HasKey(const char* szKey) const = 0;
    virtual void Remove(const char* szKey) = 0;
    // Remove every key that begins with the prefix, then synchronize.
    virtual void RemoveWithPrefix(const char* szPrefix) = 0;
    // Remove every key, then synchronize.
    virtual void RemoveAll() = 0;

    bool IsInitialized() const { return m_bInitialized; }

protected:
    bool m_bInitialized = false;
};
