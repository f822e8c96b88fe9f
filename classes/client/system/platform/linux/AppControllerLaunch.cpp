#include "KeloFramework/classes/core/CKeloException.h"
#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "KeloFramework/classes/server/CKeloServerBrev.h"
#include "KeloFramework/platform/linux/CKeloPlatformPaths.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/system/platform/linux/CFrameCapture.h"
#include "classes/client/system/platform/linux/CHeadlessClock.h"
#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGEGLView.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/platform/SGGLSurface.h"
#include "sg2d/platform/SGHeadlessFrameLoopDriver.h"
#include "sg2d/platform/linux/SGWindowFrameLoopDriver.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>

namespace
{
volatile std::sig_atomic_t g_nSignal = 0;

void OnSignal(int nSignal)
{
    g_nSignal = nSignal;
}

// SIGINT and SIGTERM end the run at the next frame, through the background path.
class CSignalScope
{
public:
    CSignalScope()
    {
        g_nSignal = 0;
        m_previousInt = std::signal(SIGINT, &OnSignal);
        m_previousTerm = std::signal(SIGTERM, &OnSignal);
    }
    ~CSignalScope()
    {
        std::signal(SIGINT, m_previousInt);
        std::signal(SIGTERM, m_previousTerm);
    }
    CSignalScope(const CSignalScope&) = delete;
    CSignalScope& operator=(const CSignalScope&) = delete;

private:
    void (*m_previousInt)(int) = nullptr;
    void (*m_previousTerm)(int) = nullptr;
};

} // namespace

int AppController::Launch(const SLaunchOptions& options, sg2d::SGApplication& app)
{
    m_launch = options;
    m_pApp = &app;
    m_bCityReached = false;
    m_bStopRequested = false;
    m_nExitCode = 0;
    m_pCapture = std::make_unique<CFrameCapture>();
    std::string strError;
    CFrameCapture::SOptions capture{options.bWindow, options.uFrames, options.strScriptFile, options.strScreenshotDir,
                                    options.shots};
    if (!m_pCapture->Init(capture, strError))
    {
        std::fprintf(stderr, "--script: %s\n", strError.c_str());
        return 2;
    }
    sg2d::SGEGLView* pView = sg2d::SGEGLView::sharedOpenGLView();
    if (!options.bKeepSurface || pView->getSurface() == nullptr)
    {
        auto pSurface = options.bWindow
                            ? sg2d::SGGLSurface::createWindow("Kelo Football", kSurfaceWidth, kSurfaceHeight)
                            : sg2d::SGGLSurface::createHeadless(kSurfaceWidth, kSurfaceHeight);
        if (pSurface == nullptr)
        {
            std::fprintf(stderr, "no OpenGL ES 2.0 %s\n", options.bWindow ? "window" : "context");
            return 1;
        }
        pView->setSurface(std::move(pSurface));
    }
    m_pCapture->SetLineHandler(m_pScriptHandler);
    m_pCapture->Attach();
    // Resource paths resolve against the bundle; the working folder stays where it was.
    sg2d::SGFileUtils::setBundlePath(CKeloPlatformPaths::GetBundleDir().string());
    StartPlatformServices();
    SetRef(this);

    std::unique_ptr<sg2d::SGFrameLoopDriver> pDriver;
    const sg2d::SGHeadlessFrameLoopDriver* pHeadless = nullptr;
    if (options.bWindow)
    {
        auto pWindowDriver = std::make_unique<sg2d::SGWindowFrameLoopDriver>();
        pWindowDriver->setWindowEventHandler([this](sg2d::SGWindowFrameLoopDriver::EWindowEvent eEvent)
                                             { OnWindowEvent(static_cast<int>(eEvent)); });
        pDriver = std::move(pWindowDriver);
    }
    else
    {
        auto pHeadlessDriver = std::make_unique<sg2d::SGHeadlessFrameLoopDriver>();
        pHeadless = pHeadlessDriver.get();
        m_pCapture->SetHeadlessDriver(pHeadlessDriver.get());
        pDriver = std::move(pHeadlessDriver);
    }
    m_pDriver = pDriver.get();
    m_pHeadlessDriver = pHeadless;
    // A headless run without a frame count ends with the city's first frame or its script, or at the start-up's
    // time limit (IsHeadlessRunOver).
    pDriver->setFrameLimit(options.uFrames);
    const CHeadlessClock clock(pHeadless);
    pDriver->setFrameObserver(this);
    app.setFrameLoopDriver(m_pDriver);
    sg2d::SGDirector::sharedDirector()->setOpenGLView(pView);

    bool bFatal = false;
    {
        CSignalScope signals;
        try
        {
            app.run();
        }
        catch (const CKeloException& exception)
        {
            // The accepted error popup ends the game here.
            std::fprintf(stderr, "fatal error: %s (%s, code %d)\n", exception.what(), exception.GetWhere().c_str(),
                         exception.GetCode());
            bFatal = true;
            m_nExitCode = 1;
        }
    }
    // A frame the loop left early (a fatal error) still writes its saves.
    m_pFrameSaves.reset();
    const unsigned int uFramesRun = m_pDriver->getFramesRun();
    if (!bFatal && !m_bStopRequested && !options.bWindow && options.uFrames == 0 && !m_bCityReached)
    {
        const std::string strStep = m_stepSource ? m_stepSource() : std::string();
        // The REST back end keeps why its last transfer failed: the cause goes with the step.
        const std::string& strFailure = KeloServer::CKeloServerBrev::GetLastFailure();
        const std::string strCause = strFailure.empty() ? std::string() : " (" + strFailure + ")";
        std::fprintf(stderr, "the city scene was not reached within %d seconds (%u frames); last step: %s%s\n",
                     kMaxStartupSeconds, uFramesRun, strStep.empty() ? "none" : strStep.c_str(), strCause.c_str());
        m_nExitCode = 1;
    }
    // Every normal end saves and flushes as a trip to the background would.
    if (!bFatal)
        app.applicationDidEnterBackground();
    std::printf("frames: %u\n", uFramesRun);
    m_pCapture->Detach();
    m_pCapture->SetHeadlessDriver(nullptr);
    if (m_pCapture->HasFailed() && m_nExitCode == 0)
        m_nExitCode = 1;
    app.setFrameLoopDriver(nullptr);
    m_pDriver = nullptr;
    m_pHeadlessDriver = nullptr;
    SetRef(nullptr);
    return m_nExitCode;
}

void AppController::StartPlatformServices()
{
    (void)LoadStandInConfig();
    m_bIsThereAvailableAd = false;
    m_bHasGameConfiguration = false;
    m_bAgeVerificationPending = true;
    m_bNameIsRealSensitive = false;
    Record("StartTerms");
    Record("StartOffers dark");
    CGlobalConfig config;
    const bool bConfig = config.Init();
    // The key stays out of the record: only whether one was given.
    Record("StartInstallTracking " + (bConfig ? config.m_localConfig.installTrackingAdvertiserId : std::string()) +
           (bConfig && !config.m_localConfig.installTrackingConversionKey.empty() ? " key" : " nokey"));
    Record("SetAdvertisingIdentifier <none> tracking off");
}

void AppController::RequestStop(int nExitCode)
{
    if (m_bStopRequested)
        return;
    m_bStopRequested = true;
    m_nExitCode = nExitCode;
}

void AppController::OnCityReached()
{
    if (m_bCityReached)
        return;
    m_bCityReached = true;
    std::printf("city scene reached\n");
}

void AppController::willDrawFrame(unsigned int uFrame)
{
    m_pFrameSaves.reset();
    m_pFrameSaves = std::make_unique<CKeloSaveBatch>();
    if (m_pCapture)
        m_pCapture->WillDrawFrame(uFrame);
}

void AppController::didDrawFrame(unsigned int uFrame)
{
    m_pFrameSaves.reset();
    if (m_pCapture)
        m_pCapture->DidDrawFrame(uFrame);
    if (!m_bCityReached && m_cityTest && m_cityTest())
        OnCityReached();
    if (!m_launch.bWindow && m_launch.uFrames == 0 && !m_bStopRequested && IsHeadlessRunOver(uFrame))
    {
        if (!m_bCityReached)
        {
            // Named as a start that did not reach the city, after the run.
            m_pDriver->stopMainLoop();
            return;
        }
        m_pCapture->SetLastFrame(uFrame + 1);
        RequestStop(0);
        return;
    }
    if ((m_bStopRequested && uFrame > 0) || g_nSignal != 0)
    {
        if (g_nSignal != 0)
            std::printf("signal %d: ending the run\n", static_cast<int>(g_nSignal));
        if (m_pDriver)
            m_pDriver->stopMainLoop();
    }
}

bool AppController::IsHeadlessRunOver(unsigned int uFrame) const
{
    // Without a script the city shows for one frame (written when a folder is given); with one, the run ends a few
    // frames after its last line took effect. Either way a start that does not reach the city in time ends it.
    if (!m_bCityReached)
        return IsStartupTimeOver();
    if (!m_pCapture->HasScript())
        return true;
    return m_pCapture->IsScriptFinished() && uFrame >= m_pCapture->GetScriptLastEffectFrame() + kScriptEndFrames;
}

bool AppController::IsStartupTimeOver() const
{
    // The frame loop's own clock, so that a run ends at the same frame each time however fast its frames go.
    return m_pHeadlessDriver != nullptr &&
           m_pHeadlessDriver->getNowMicroseconds() >= int64_t{kMaxStartupSeconds} * 1000000;
}

void AppController::OnWindowEvent(int nEvent)
{
    using EWindowEvent = sg2d::SGWindowFrameLoopDriver::EWindowEvent;
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    switch (static_cast<EWindowEvent>(nEvent))
    {
    case EWindowEvent::FocusLost:
        if (pDirector)
            pDirector->pause();
        break;
    case EWindowEvent::FocusGained:
        MeasureAction("session", "");
        if (pDirector)
            pDirector->resume();
        break;
    case EWindowEvent::Minimised:
        if (m_pApp)
            m_pApp->applicationDidEnterBackground();
        break;
    case EWindowEvent::Restored:
        if (m_pApp)
            m_pApp->applicationWillEnterForeground();
        break;
    }
}
