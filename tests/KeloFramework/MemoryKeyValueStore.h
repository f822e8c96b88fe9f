/*
 * Stands in for the file-backed key-value store. CMemoryStore holds no data itself but works on an
 * SDisk, so a second store over the same disk sees what the first one wrote. The test sets the
 * disk's failure switches and reads its records directly.
 */
#pragma once

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Files kept in memory, shared by every store made over the same disk; writes can be made to fail and files
// unreadable.
struct SDisk
{
    std::map<std::string, std::string> files;
    std::set<std::string> unreadable;
    std::vector<std::string> keptAside;
    // Counts attempts, so failed writes are included; the list of written texts holds successful
    // ones only.
    int nWrites = 0;
    bool bFailWrites = false;
    // Every text written, with its file's name, in order.
    std::vector<std::pair<std::string, std::string>> written;
};

class CMemoryStore : public CKeloKeyValueStore
{
public:
    explicit CMemoryStore(SDisk& disk) : m_disk(disk) {}

    bool ReadFile(const std::string& strFileName, std::string& strOut) override
    {
        const auto it = m_disk.files.find(strFileName);
        if (it == m_disk.files.end() || m_disk.unreadable.count(strFileName) != 0)
            return false;
        strOut = it->second;
        return true;
    }
    bool WriteFile(const std::string& strFileName, const std::string& strText) override
    {
        ++m_disk.nWrites;
        if (m_disk.bFailWrites)
            return false;
        m_disk.files[strFileName] = strText;
        m_disk.written.emplace_back(strFileName, strText);
        return true;
    }
    std::string GetStorageDirectory() override { return "/memory"; }
    std::string KeepFileAside(const std::string& strFileName, const char* szKind) override
    {
        const auto it = m_disk.files.find(strFileName);
        if (it == m_disk.files.end())
            return "";
        // The old text moves to keptAside. The returned name is only a label, and nothing is
        // stored under it.
        m_disk.keptAside.push_back(it->second);
        m_disk.files.erase(it);
        return strFileName + "." + szKind;
    }

private:
    // A reference, so the disk must outlive its stores.
    SDisk& m_disk;
};
