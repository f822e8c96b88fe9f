#pragma once

#include "KeloFramework/platform/linux/CKeloURLOpener.h"

#include <string>
#include <vector>

// Records the commands the URL opener would run, instead of running them, while it lives.
class CLaunchCapture
{
public:
    CLaunchCapture()
    {
        CKeloURLOpener::SetLauncher(
            [this](const std::vector<std::string>& args)
            {
                m_commands.push_back(args);
                return true;
            });
    }
    ~CLaunchCapture() { CKeloURLOpener::SetLauncher(nullptr); }
    CLaunchCapture(const CLaunchCapture&) = delete;
    CLaunchCapture& operator=(const CLaunchCapture&) = delete;

    const std::vector<std::vector<std::string>>& Commands() const { return m_commands; }

private:
    std::vector<std::vector<std::string>> m_commands;
};
