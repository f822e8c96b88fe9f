#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/server/CKeloServer.h"

#include <string>

// The headless start of the framework: user defaults, the key-value store and the time manager over simulated
// frames, each step printed. It stands in for the application shell's start-up until that exists.
class CKeloKeyValueStore;
class CKeloUserDefaults;
class CLaunchOptions;

class CFrameworkStartup : public IKeloTickable
{
public:
    // Runs the steps over the given number of frames of 0.05 s, on the back end the options name; returns the
    // process exit code.
    int Run(int nFrames, const CLaunchOptions& options);

    void Tick() override;

private:
    // The server interface's start-up record for the options: the offline back end, or the REST one with the
    // environment file's application id and batch size. False (the reason printed) when the record cannot be made.
    [[nodiscard]] static bool MakeStartupInfo(const CLaunchOptions& options,
                                              KeloServer::CKeloServer::SStartupInfo& info, std::string& strCaFile);
    // Logs the guest in and saves or finds its entity; false (the reason printed) when a step fails.
    [[nodiscard]] static bool RunGuestSession(const CLaunchOptions& options, CKeloUserDefaults* pDefaults,
                                              CKeloKeyValueStore* pStore);

    int m_nTicks = 0;
    float m_fTime = 0.0f;
};
