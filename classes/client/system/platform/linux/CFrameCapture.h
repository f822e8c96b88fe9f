#pragma once

#include "classes/client/system/platform/linux/CShownTextIds.h"
#include "sg2d/platform/SGTouchScript.h"

#include <memory>
#include <string>
#include <vector>

namespace sg2d
{
class SGHeadlessFrameLoopDriver;
}

// Scripted input and screenshots of a run's frames: the script's touches and typing reach the GL view after the frame
// they name is drawn (in a window typing goes through the window's event queue, as a keyboard's would), the game's
// lines go to the game's handler, and the requested frames (the last one always, when a folder is given) are written
// as "frame-N.png". Every frame of such a checked run is looked through for text ids left on screen. "FRAME idle
// SECONDS" lets the game run that long untouched: headless, as that many frames with a second of play after each,
// played undrawn in the game's longest steps (the server clock follows the frame loop's clock), so that what waits
// for minutes of play is reached in a few hundred frames; in a window, as sixty frames a second.
class CFrameCapture : private sg2d::SGTouchScript::Handler
{
public:
    struct SOptions
    {
        bool bWindow = false;
        // The last frame of the run; 0 when the run has no fixed length.
        unsigned int uLastFrame = 0;
        std::string strScriptFile;
        std::string strScreenshotDir;
        std::vector<int> shots;
    };

    CFrameCapture();
    ~CFrameCapture() override;

    // Reads the script; false with the reason when it cannot be read.
    [[nodiscard]] bool Init(const SOptions& options, std::string& strError);
    // Hooks the screenshots into the shared GL view's presentation.
    void Attach();
    void Detach();

    // A frame to be written is drawn even when it shows nothing new (a window leaves such frames undrawn).
    void WillDrawFrame(unsigned int uFrame);
    void DidDrawFrame(unsigned int uFrame);
    // The run's last frame, once it is known.
    void SetLastFrame(unsigned int uFrame) { m_options.uLastFrame = uFrame; }
    // Who carries out the game's lines (tap, drag, wait, open); without one they are skipped with a log line.
    void SetLineHandler(sg2d::SGTouchScript::Handler* pHandler) { m_pLineHandler = pHandler; }
    // The headless run's frame loop, whose clock an idle line moves on; null in a window.
    void SetHeadlessDriver(sg2d::SGHeadlessFrameLoopDriver* pDriver) { m_pHeadlessDriver = pDriver; }

    bool HasScript() const { return !m_options.strScriptFile.empty(); }
    bool IsScriptFinished() const { return m_pScript->isFinished(); }
    unsigned int GetScriptLastEffectFrame() const { return m_pScript->getLastEffectFrame(); }

    int GetShotsWritten() const { return m_nShotsWritten; }
    bool HasFailed() const { return m_bShotFailed; }

private:
    void CaptureIfRequested();
    [[nodiscard]] bool WriteScreenshot(unsigned int uFrame);
    bool IsShotFrame(unsigned int uFrame) const;
    EResult runLine(const sg2d::SGTouchScript::Event& event, unsigned int uFrame) override;
    EResult Idle(const sg2d::SGTouchScript::Event& event);

    SOptions m_options;
    std::unique_ptr<sg2d::SGTouchScript> m_pScript;
    CShownTextIds m_shownTexts;
    sg2d::SGTouchScript::Handler* m_pLineHandler = nullptr;
    sg2d::SGHeadlessFrameLoopDriver* m_pHeadlessDriver = nullptr;
    // The idle line being played and the frames it still holds the script.
    int m_nIdleLine = 0;
    unsigned long m_uIdleFramesLeft = 0;
    unsigned int m_uFrame = 0;
    int m_nShotsWritten = 0;
    bool m_bShotFailed = false;
};
