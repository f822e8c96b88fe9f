/*
 * Keeps one list of failed writes for the whole process, holding a path and its latest reason per
 * entry. Failed adds or refreshes an entry, Written takes it out, and GetFirst reports the oldest
 * one left. One mutex guards the list, so threads may report at the same time.
 */
#include "KeloFramework/classes/core/CKeloWriteFailures.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
std::mutex g_mutex;
// In the order they failed: a file that fails again keeps its place and takes the newer reason.
std::vector<std::pair<std::string, std::string>> g_failures;

// The caller must hold the mutex, and keep it for as long as it uses the iterator.
auto FindPath(const std::string& strPath)
{
    return std::find_if(g_failures.begin(), g_failures.end(),
                        [&strPath](const auto& failure) { return failure.first == strPath; });
}
} // namespace

void CKeloWriteFailures::Failed(const std::string& strPath, const std::string& strWhy)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = FindPath(strPath);
    if (it != g_failures.end())
        it->second = strWhy;
    else
        g_failures.emplace_back(strPath, strWhy);
}

void CKeloWriteFailures::Written(const std::string& strPath)
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = FindPath(strPath);
    if (it != g_failures.end())
        g_failures.erase(it);
}

std::string CKeloWriteFailures::GetFirst()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    // Returns a copy of the reason, which stays valid after the lock is gone.
    return g_failures.empty() ? std::string() : g_failures.front().second;
}

void CKeloWriteFailures::Clear()
{
    const std::lock_guard<std::mutex> lock(g_mutex);
    g_failures.clear();
}
