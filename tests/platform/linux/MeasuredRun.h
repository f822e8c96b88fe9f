#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Runs of a program with its peak resident memory, for checks and benchmarks of how much memory a run holds.
namespace GameRun
{
struct SMeasuredRun
{
    int nExit = -1;
    // The child's peak resident set, in kilobytes (its own rusage, not that of other children).
    long nPeakResidentKB = 0;
    std::string strOutput;
};

// This process's environment with each "NAME=value" of the changes put in place of (or added to) its namesake.
inline std::vector<std::string> ChangedEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> entries;
    for (char** pEntry = environ; *pEntry != nullptr; ++pEntry)
        entries.emplace_back(*pEntry);
    for (const std::string& change : changes)
    {
        const std::string strName = change.substr(0, change.find('=') + 1);
        std::erase_if(entries,
                      [&](const std::string& entry) { return entry.compare(0, strName.size(), strName) == 0; });
        entries.push_back(change);
    }
    return entries;
}

// Runs the program with the arguments (no shell between) in the changed environment, reading its standard output
// and error to the end; nExit stays -1 when it cannot start or does not exit normally.
inline SMeasuredRun RunMeasured(const std::string& strProgram, const std::vector<std::string>& args,
                                const std::vector<std::string>& environmentChanges)
{
    SMeasuredRun result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    std::vector<std::string> words{strProgram};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = ChangedEnvironment(environmentChanges);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    pid_t pid = 0;
    const int nSpawn = posix_spawn(&pid, strProgram.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (nSpawn == 0)
    {
        char buffer[4096];
        ssize_t nRead = 0;
        while ((nRead = read(fds[0], buffer, sizeof(buffer))) > 0 || (nRead < 0 && errno == EINTR))
            if (nRead > 0)
                result.strOutput.append(buffer, static_cast<size_t>(nRead));
    }
    close(fds[0]);
    if (nSpawn != 0)
        return result;
    int nStatus = 0;
    struct rusage usage = {};
    pid_t nWaited = -1;
    while ((nWaited = wait4(pid, &nStatus, 0, &usage)) < 0 && errno == EINTR)
    {
    }
    if (nWaited != pid)
        return result;
    result.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    result.nPeakResidentKB = usage.ru_maxrss;
    return result;
}
} // namespace GameRun
