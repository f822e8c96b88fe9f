#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"

#include <string>

// The headless start of the framework: user defaults, the key-value store and the time manager over simulated
// frames, each step printed. It stands in for the application shell's start-up until that exists.
class CFrameworkStartup : public IKeloTickable
{
public:
    // Runs the steps over the given number of frames of 0.05 s; returns the process exit code.
    int Run(int nFrames);

    void Tick() override;

private:
    int m_nTicks = 0;
    float m_fTime = 0.0f;
};
