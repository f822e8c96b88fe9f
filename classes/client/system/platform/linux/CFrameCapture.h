#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sg2d
{
class SGTouchScript;
}

// Scripted input and screenshots of a run's frames: the script's touches and typing reach the GL view after the frame
// they name is drawn (in a window typing goes through the window's event queue, as a keyboard's would), and the
// requested frames (the last one always, when a folder is given) are written as "frame-N.png".
class CFrameCapture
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
    ~CFrameCapture();

    // Reads the script; false with the reason when it cannot be read.
    [[nodiscard]] bool Init(const SOptions& options, std::string& strError);
    // Hooks the screenshots into the shared GL view's presentation.
    void Attach();
    void Detach();

    void WillDrawFrame(unsigned int uFrame) { m_uFrame = uFrame; }
    void DidDrawFrame(unsigned int uFrame);
    // The run's last frame, once it is known.
    void SetLastFrame(unsigned int uFrame) { m_options.uLastFrame = uFrame; }

    int GetShotsWritten() const { return m_nShotsWritten; }
    bool HasFailed() const { return m_bShotFailed; }

private:
    void CaptureIfRequested();
    [[nodiscard]] bool WriteScreenshot(unsigned int uFrame);
    void PushKeyboardEvents(unsigned int uFrame);

    SOptions m_options;
    std::unique_ptr<sg2d::SGTouchScript> m_pScript;
    unsigned int m_uFrame = 0;
    int m_nShotsWritten = 0;
    bool m_bShotFailed = false;
};
