#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Starts helper programs of the desktop (the browser hand-over) directly, never through a shell, so that every
// argument reaches the program as one argument whatever it holds.
class CKeloProcessLauncher
{
public:
    // Starts args[0], looked up in PATH, with args as its argument list; the caller must reap the child.
    // Returns the child's process id, or -1 when it could not start.
    [[nodiscard]] static pid_t Spawn(const std::vector<std::string>& args);
    // Starts it as Spawn does and reaps it in the background when it ends; false when it could not start.
    [[nodiscard]] static bool Launch(const std::vector<std::string>& args);
};
