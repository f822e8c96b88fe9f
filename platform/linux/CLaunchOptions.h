#pragma once

#include "BrevCore/brevcore/BrevCore.h"

#include <cstdint>
#include <string>
#include <vector>

// The game executable's command line.
class CLaunchOptions
{
public:
    // The engine scene's frames when --frames is not given, and the longest a server request may take by default.
    static constexpr int kDefaultFrames = 60;
    static constexpr int kDefaultTimeoutSeconds = 20;
    // The game's runs have no default length: a window runs until closed, a headless run until the city shows.
    static constexpr int kNoFrameLimit = -1;

    // Where a run goes when neither --headless nor --window is given.
    enum class EDisplayDefault
    {
        // Headless (the engine demo).
        Headless,
        // A window when a display is present (DISPLAY or WAYLAND_DISPLAY set), else headless (the game).
        WindowWithDisplay
    };

    explicit CLaunchOptions(int nDefaultFrames = kDefaultFrames, EDisplayDefault eDisplay = EDisplayDefault::Headless)
        : m_nDefaultFrames(nDefaultFrames), m_eDisplayDefault(eDisplay)
    {
    }

    // Reads argv; returns false (with the reason in GetError) for an unknown option, a missing or bad value, or
    // options that do not go together.
    [[nodiscard]] bool Parse(int argc, const char* const* argv);
    // Checks what the options name before anything runs: the bundle and screenshot folders, the CA file, the
    // script (read and parsed) and, for --window, a display. False with the reason in GetError.
    [[nodiscard]] bool Check();

    static std::string GetHelpText(int nDefaultFrames = kDefaultFrames,
                                   EDisplayDefault eDisplay = EDisplayDefault::Headless);
    // Whether a display is present for a window.
    static bool HasDisplay();

    // The transport the options ask for: the CA file, and the waits of a request. A --timeout given bounds every
    // wait (connecting, a reply's next bytes, the whole transfer); without one the transport keeps its own few
    // seconds to connect or between bytes, and a whole transfer may take kDefaultTimeoutSeconds.
    BrevCoreLib::BrevCore::SSettings GetTransport() const;

    // The frames to run; kNoFrameLimit when neither the option nor the default gives a number.
    int GetFrames() const { return m_nFrames >= 0 ? m_nFrames : m_nDefaultFrames; }

    const std::string& GetError() const { return m_strError; }

    bool m_bHelp = false;
    bool m_bHeadless = true;
    // The random draws start from this state (--seed).
    bool m_bSeed = false;
    uint32_t m_uSeed = 0;
    // A new game skips what a first run shows: every tutorial action and hint counts as seen.
    bool m_bSkipFirstRun = false;
    // The engine scene opens on the common widgets' screen.
    bool m_bWidgets = false;
    int m_nFrames = -1;
    std::string m_strDataDir;
    // The back end the game runs on: "offline" (on the device) or "rest".
    std::string m_strBackend = "offline";
    // The REST back end's address (an http:// or https:// URL); empty for the environment file's.
    std::string m_strServerURL;
    // The engine scene: the script of touches it plays, where its screenshots go and which frames they show
    // (the last frame always, when a folder is given).
    std::string m_strScriptFile;
    std::string m_strScreenshotDir;
    std::vector<int> m_shots;
    // The CA bundle that verifies the REST back end's certificate; empty for the system's.
    std::string m_strCaFile;
    // --timeout; 0 when not given.
    int m_nTimeoutSeconds = 0;

private:
    // Options that only make sense together.
    [[nodiscard]] bool CheckCombination();
    [[nodiscard]] bool Fail(const std::string& strError);

    std::string m_strError;
    int m_nDefaultFrames;
    EDisplayDefault m_eDisplayDefault;
    // --headless or --window was given.
    bool m_bDisplayChosen = false;
};
