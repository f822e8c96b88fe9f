#pragma once

#include <string>

class AppDelegate;
class CLaunchOptions;

// The game's start on Linux: the options become the system manager's parts (the game service, the view director,
// the window's or the recorder's alerts), the start-up scene's back end and the controller's launch of the
// application, which runs the splash, the start-up chain and the city.
class CGameLaunch
{
public:
    // Runs the game; returns the process exit code.
    static int Run(const CLaunchOptions& options);

private:
    // The parts the system manager makes, for a window or headless.
    static void SetFactories(bool bWindow);
    // The splash over the first scene, and the fatal-error popup (headless nobody can answer it: accepted at once).
    static void SetUpDelegate(AppDelegate& app, const CLaunchOptions& options);
};
