#include "KeloFramework/platform/linux/CKeloProcessLauncher.h"

#include "KeloFramework/classes/core/KeloLog.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

pid_t CKeloProcessLauncher::Spawn(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].empty())
    {
        g_pLogFunc("ERROR", "CKeloProcessLauncher::Spawn(): no program to start");
        return -1;
    }
    std::vector<char*> argv;
    for (const std::string& strArg : args)
        argv.push_back(const_cast<char*>(strArg.c_str()));
    argv.push_back(nullptr);

    // The child starts with default signal handling and nothing blocked, whatever the game set for itself.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attr, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attr, &signals);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int nError = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (nError != 0)
    {
        g_pLogFunc("ERROR", "CKeloProcessLauncher::Spawn(): cannot start %s: %s", args[0].c_str(),
                   std::strerror(nError));
        return -1;
    }
    return pid;
}

bool CKeloProcessLauncher::Launch(const std::vector<std::string>& args)
{
    const pid_t pid = Spawn(args);
    if (pid < 0)
        return false;
    // The helper may run as long as the browser it starts; waiting for it here would stall the game.
    std::thread(
        [pid]
        {
            int nStatus = 0;
            while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}
