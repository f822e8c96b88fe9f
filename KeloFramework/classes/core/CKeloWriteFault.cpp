/*
 * Makes chosen file writes fail on request. Set installs a function that maps a path to an error
 * number, and Allows asks it, refusing the write with errno set when the number is not 0.
 * SetFullDisk builds such a function from a text list of file names.
 */
#include "KeloFramework/classes/core/CKeloWriteFault.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <utility>

namespace
{
// Saves run on the main thread and the user defaults' background writer alike.
std::mutex g_mutex;
CKeloWriteFault::TFault g_fault;
} // namespace

void CKeloWriteFault::Set(TFault fault)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_fault = std::move(fault);
}

void CKeloWriteFault::SetFullDisk(const std::string& strFiles)
{
    // Writes left to fail by file name; a negative count fails every write.
    auto pLeft = std::make_shared<std::map<std::string, long>>();
    std::istringstream files(strFiles);
    for (std::string strFile; std::getline(files, strFile, ',');)
    {
        // "a.dat:2,b.dat" fails a.dat twice and then lets it through, while b.dat gets -1 and
        // fails each time.
        const size_t nColon = strFile.find(':');
        (*pLeft)[strFile.substr(0, nColon)] =
            nColon == std::string::npos ? -1 : std::strtol(strFile.c_str() + nColon + 1, nullptr, 10);
    }
    Set(
        [pLeft](const std::filesystem::path& path)
        {
            // Only the file name is compared, so the same name matches in any folder.
            const auto it = pLeft->find(path.filename().string());
            if (it == pLeft->end() || it->second == 0)
                return 0;
            if (it->second > 0)
                --it->second;
            return ENOSPC;
        });
}

bool CKeloWriteFault::Allows(const std::filesystem::path& path)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    // Runs under the mutex, which also guards the countdown; a fault function must not call Set or
    // Allows.
    const int nErrno = g_fault ? g_fault(path) : 0;
    if (nErrno != 0)
        errno = nErrno;
    return nErrno == 0;
}
