/*
 * Plays a touch script and writes chosen frames as PNG files while the frame loop runs.
 * WillDrawFrame notes the frame number, the view's before-swap hook takes the picture, and
 * DidDrawFrame then delivers the script's input, which therefore shows in a later frame at the
 * earliest. Attach must come before the first frame to be shot, and Detach before this object
 * goes.
 */
#include "classes/client/system/platform/linux/CFrameCapture.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSystemMgr.h"
#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/platform/linux/SGImageEncoder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

CFrameCapture::CFrameCapture() : m_pScript(std::make_unique<sg2d::SGTouchScript>())
{
}

CFrameCapture::~CFrameCapture() = default;

bool CFrameCapture::Init(const SOptions& options, std::string& strError)
{
    m_options = options;
    return m_options.strScriptFile.empty() || m_pScript->loadFile(m_options.strScriptFile, strError);
}

void CFrameCapture::Attach()
{
    // The hook holds a bare pointer to this object and gets no frame number; it relies on the one
    // WillDrawFrame stored.
    sg2d::SGEGLView::sharedOpenGLView()->setBeforeSwapHook([this]() { CaptureIfRequested(); });
}

void CFrameCapture::Detach()
{
    sg2d::SGEGLView::sharedOpenGLView()->setBeforeSwapHook(nullptr);
}

void CFrameCapture::WillDrawFrame(unsigned int uFrame)
{
    m_uFrame = uFrame;
    if (IsShotFrame(uFrame))
        sg2d::SGStageChanges::markAll();
}

bool CFrameCapture::IsShotFrame(unsigned int uFrame) const
{
    // Without a folder no frame is shot. The last frame is shot even when it is not listed: when a
    // headless run without a frame count is over after frame 120, AppController names 121 as the
    // last, and that one is still drawn.
    return !m_options.strScreenshotDir.empty() &&
           (uFrame == m_options.uLastFrame || std::find(m_options.shots.begin(), m_options.shots.end(),
                                                        static_cast<int>(uFrame)) != m_options.shots.end());
}

void CFrameCapture::DidDrawFrame(unsigned int uFrame)
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    if (pDirector == nullptr)
        return;
    // Looks at the scene before the script's lines can change it, so the texts belong to the frame
    // just drawn.
    if (HasScript() || !m_options.strScreenshotDir.empty())
        m_shownTexts.Check(pDirector->getRunningScene());
    m_pScript->deliver(uFrame, pDirector->getOpenGLView(), !m_options.bWindow, this);
}

sg2d::SGTouchScript::Handler::EResult CFrameCapture::runLine(const sg2d::SGTouchScript::Event& event,
                                                             unsigned int uFrame)
{
    if (event.eKind == sg2d::SGTouchScript::EKind::Command)
    {
        // Handled ahead of the line handler, so idle works without one.
        if (event.strText == "idle")
            return Idle(event);
        if (m_pLineHandler != nullptr)
            return m_pLineHandler->runLine(event, uFrame);
        g_pLogFunc("WARN", "script: line %d: %s lines are not played here", event.nLine, event.strText.c_str());
        return EResult::Skipped;
    }
    // In a window typing goes through the window's event queue, as a keyboard's would.
    SDL_Event sdlEvent{};
    if (event.eKind == sg2d::SGTouchScript::EKind::Text)
    {
        sdlEvent.type = SDL_TEXTINPUT;
        std::snprintf(sdlEvent.text.text, sizeof(sdlEvent.text.text), "%s", event.strText.c_str());
    }
    else
    {
        sdlEvent.type = SDL_KEYDOWN;
        sdlEvent.key.keysym.sym = event.strText == "backspace" ? SDLK_BACKSPACE : SDLK_RETURN;
    }
    SDL_PushEvent(&sdlEvent);
    return EResult::Done;
}

sg2d::SGTouchScript::Handler::EResult CFrameCapture::Idle(const sg2d::SGTouchScript::Event& event)
{
    // The script checked the seconds: a whole number from 1 to a day.
    if (m_nIdleLine != event.nLine)
    {
        m_nIdleLine = event.nLine;
        const unsigned long uSeconds = std::strtoul(event.words.at(0).c_str(), nullptr, 10);
        // Counts calls, not always frames of play: "idle 3" takes 3 holding calls headless, each
        // playing a second, and 180 in a window, taken as 60 frames a second. The call after those
        // returns Done.
        m_uIdleFramesLeft = m_pHeadlessDriver != nullptr ? uSeconds : uSeconds * 60;
    }
    if (m_uIdleFramesLeft == 0)
    {
        // Forgets the line, so that running the same one again would start a new count.
        m_nIdleLine = 0;
        return EResult::Done;
    }
    --m_uIdleFramesLeft;
    if (m_pHeadlessDriver == nullptr)
        return EResult::Hold;
    // A second of play between two frames, undrawn: the game takes at most its longest frame time at a step, so the
    // second is played as that many steps, the clock moved on before each.
    const int nSteps = static_cast<int>(std::lround(1.0f / CSystemMgr::kMaxFrameTime));
    for (int i = 0; i < nSteps; ++i)
        m_pHeadlessDriver->step(CSystemMgr::kMaxFrameTime, sg2d::SGHeadlessFrameLoopDriver::EStep::Undrawn);
    return EResult::Hold;
}

void CFrameCapture::CaptureIfRequested()
{
    // A failed shot does not stop the run; the flag is kept, and Launch turns a failure into exit
    // code 1 if the code was still 0.
    if (IsShotFrame(m_uFrame) && !WriteScreenshot(m_uFrame))
        m_bShotFailed = true;
}

bool CFrameCapture::WriteScreenshot(unsigned int uFrame)
{
    sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
    if (pView->getSurface() == nullptr)
        return false;
    const int nWidth = pView->getSurface()->getPixelWidth();
    const int nHeight = pView->getSurface()->getPixelHeight();
    std::vector<uint8_t> pixels;
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, writing the file below fails
    // and reports it.
    std::filesystem::create_directories(m_options.strScreenshotDir, error);
    const std::string strPath =
        (std::filesystem::path(m_options.strScreenshotDir) / ("frame-" + std::to_string(uFrame) + ".png")).string();
    // Made new: a file or a link already there (planted in a shared folder) is an error, never written through.
    std::string strError = "the frame cannot be read";
    // The read comes first and the write is skipped when it fails, so the preset text is what gets
    // printed then.
    if (!pView->readPixels(0, 0, nWidth, nHeight, pixels) ||
        !sg2d::SGImageEncoder::writePNG(strPath, pixels.data(), nWidth, nHeight, false, strError,
                                        sg2d::SGImageEncoder::EOpen::kCreateNew))
    {
        std::fprintf(stderr, "cannot write the screenshot %s: %s\n", strPath.c_str(), strError.c_str());
        return false;
    }
    std::printf("screenshot %s\n", strPath.c_str());
    ++m_nShotsWritten;
    return true;
}
