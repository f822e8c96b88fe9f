#pragma once

#include "classes/client/system/platform/linux/CShownTextIds.h"
#include "sg2d/platform/SGTouchScript.h"

#include <memory>
#include <string>
#include <vector>

// Scripted input and screenshots of a run's frames: the script's touches and typing reach the GL view after the frame
// they name is drawn (in a window typing goes through the window's event queue, as a keyboard's would), the game's
// lines go to the game's handler, and the requested frames (the last one always, when a folder is given) are written
// as "frame-N.png". Every frame of such a checked run is looked through for text ids left on screen.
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

    SOptions m_options;
    std::unique_ptr<sg2d::SGTouchScript> m_pScript;
    CShownTextIds m_shownTexts;
    sg2d::SGTouchScript::Handler* m_pLineHandler = nullptr;
    unsigned int m_uFrame = 0;
    int m_nShotsWritten = 0;
    bool m_bShotFailed = false;
};
