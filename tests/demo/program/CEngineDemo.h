#pragma once

#include "classes/client/system/platform/linux/CFrameCapture.h"
#include "sg2d/platform/SGApplication.h"
#include "sg2d/platform/SGFrameLoopDriver.h"

#include <memory>
#include <string>
#include <vector>

class CDemoTouchMarker;
class CDemoWidgetsLayer;
class CGameViewDirector;

// A small engine scene (a background, sprites from a generated sheet moved by actions, a title, a marker that
// follows touches, and the effect and control nodes of CDemoNodes) run for a number of frames, in a window or headless,
// with scripted touches and PNG screenshots: the engine's start-up in one piece.
class CEngineDemo : public sg2d::SGApplication, public sg2d::SGFrameObserver
{
public:
    struct SOptions
    {
        bool m_bWindow = false;
        unsigned int m_uFrames = 60;
        std::string m_strScriptFile;
        std::string m_strScreenshotDir;
        std::vector<int> m_shots;
        // The widgets screen instead of the demo screen.
        bool m_bWidgets = false;
    };

    CEngineDemo();
    ~CEngineDemo() override;

    // Runs the scene; returns the process exit code (2 for a bad script, 1 when the engine cannot start).
    int Run(const SOptions& options);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationDidReceiveMemoryWarning() override {}

    void willDrawFrame(unsigned int uFrame) override { m_capture.WillDrawFrame(uFrame); }
    // The script's touches of a frame come after it is drawn (the scene enters during the first frame), so the
    // next frame shows them.
    void didDrawFrame(unsigned int uFrame) override;

    // The design size of the scene, in points.
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;
    // The frame the demo screen is pushed after: its slide-in comes after the first controls have been tried.
    static constexpr unsigned int kScreenFrame = 40;
    // The frame the effects screen is pushed after (run with more frames to see it).
    static constexpr unsigned int kEffectsFrame = 130;
    // With the widgets: their screen, then its message popup.
    static constexpr unsigned int kWidgetsFrame = 2;
    static constexpr unsigned int kPopupFrame = 10;

private:
    // The demo screen from its layout, pushed on the game scene with a slide.
    void PushScreen();
    // The effects screen from its layout, pushed over the rest.
    void PushEffects();
    void PushWidgets();

    SOptions m_options;
    CFrameCapture m_capture;
    std::unique_ptr<sg2d::SGFrameLoopDriver> m_pDriver;
    CGameViewDirector* m_pViewDirector = nullptr;
    CDemoTouchMarker* m_pMarker = nullptr;
    CDemoWidgetsLayer* m_pWidgets = nullptr;
};
