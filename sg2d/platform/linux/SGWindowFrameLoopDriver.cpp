#include "sg2d/platform/linux/SGWindowFrameLoopDriver.h"

#include "sg2d/SGDirector.h"
#include "sg2d/base_nodes/SGStageChanges.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/text_input_node/SGIMEDispatcher.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace sg2d
{
namespace
{
// The mouse acts as one finger with an identifier no touch device uses.
constexpr int kMouseTouchId = -1;

SGEGLViewProtocol* DirectorView()
{
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    return pDirector ? pDirector->getOpenGLView() : nullptr;
}

// SDL reports the mouse in window points; the view takes drawable pixels.
void WindowToPixels(Uint32 uWindowId, float& x, float& y)
{
    SDL_Window* pWindow = SDL_GetWindowFromID(uWindowId);
    if (pWindow == nullptr)
        return;
    int nWindowW = 0, nWindowH = 0, nPixelW = 0, nPixelH = 0;
    SDL_GetWindowSize(pWindow, &nWindowW, &nWindowH);
    SDL_GL_GetDrawableSize(pWindow, &nPixelW, &nPixelH);
    if (nWindowW > 0 && nWindowH > 0)
    {
        x *= static_cast<float>(nPixelW) / nWindowW;
        y *= static_cast<float>(nPixelH) / nWindowH;
    }
}

enum class ETouchPhase
{
    Begin,
    Move,
    End
};

void Deliver(ETouchPhase ePhase, int nId, float x, float y)
{
    SGEGLViewProtocol* pView = DirectorView();
    if (pView == nullptr)
        return;
    if (ePhase == ETouchPhase::Begin)
        pView->handleTouchesBegin(1, &nId, &x, &y);
    else if (ePhase == ETouchPhase::Move)
        pView->handleTouchesMove(1, &nId, &x, &y);
    else
        pView->handleTouchesEnd(1, &nId, &x, &y);
}

// Finger positions come normalised to the window.
void DeliverFinger(ETouchPhase ePhase, const SDL_TouchFingerEvent& finger)
{
    SDL_Window* pWindow = SDL_GL_GetCurrentWindow();
    int nPixelW = 0, nPixelH = 0;
    if (pWindow)
        SDL_GL_GetDrawableSize(pWindow, &nPixelW, &nPixelH);
    // The view keys fingers by int; SDL's 64-bit identifiers are folded, never negative so the mouse stays apart.
    const int nId = static_cast<int>(static_cast<uint64_t>(finger.fingerId) & 0x7FFFFFFF);
    Deliver(ePhase, nId, finger.x * nPixelW, finger.y * nPixelH);
}
void DelayUntil(Uint64 uDeadline, double dFrequency)
{
    const Uint64 uNow = SDL_GetPerformanceCounter();
    if (uNow < uDeadline)
        SDL_Delay(static_cast<Uint32>(std::floor((uDeadline - uNow) * 1000.0 / dFrequency)));
}

// True when an event came (it stays queued); infinity waits for one.
bool WaitForEvent(double dSeconds)
{
    if (std::isinf(dSeconds))
        return SDL_WaitEvent(nullptr) == 1;
    // Whole milliseconds, rounded up so that the timer waited for is due on waking.
    const double dMilliseconds = std::ceil(dSeconds * 1000.0);
    const int nTimeout = dMilliseconds < 1.0e9 ? static_cast<int>(dMilliseconds) : 1000000000;
    return SDL_WaitEventTimeout(nullptr, nTimeout) == 1;
}

// Keys that edit text; composing (SDL_TEXTEDITING) is left to the input method and its result arrives as text.
void DeliverKey(SDL_Keycode key)
{
    if (key == SDLK_BACKSPACE)
        SGIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        SGIMEDispatcher::sharedDispatcher()->dispatchInsertText("\n", 1);
}
} // namespace

struct SGWindowFrameLoopDriver::Impl
{
    double dInterval = 1.0 / 60;
    bool bMouseDown = false;
    SGWindowFrameLoopDriver::WindowEventHandler windowHandler;

    void handleWindow(const SDL_WindowEvent& window)
    {
        if (!windowHandler)
            return;
        using EWindowEvent = SGWindowFrameLoopDriver::EWindowEvent;
        switch (window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            windowHandler(EWindowEvent::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            windowHandler(EWindowEvent::FocusGained);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            windowHandler(EWindowEvent::Minimised);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            windowHandler(EWindowEvent::Restored);
            break;
        default:
            break;
        }
    }

    // False when the window was closed.
    bool pumpEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
            // Input, and whatever the window went through (shown, resized, uncovered), draws the next frame; a
            // mouse moving with no button held reaches nothing.
            if (event.type != SDL_MOUSEMOTION || bMouseDown)
                SGStageChanges::markAll();
            switch (event.type)
            {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                handleWindow(event.window);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
                handleMouse(event);
                break;
            case SDL_FINGERDOWN:
                DeliverFinger(ETouchPhase::Begin, event.tfinger);
                break;
            case SDL_FINGERMOTION:
                DeliverFinger(ETouchPhase::Move, event.tfinger);
                break;
            case SDL_FINGERUP:
                DeliverFinger(ETouchPhase::End, event.tfinger);
                break;
            case SDL_TEXTINPUT:
                SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(event.text.text,
                                                                        static_cast<int>(std::strlen(event.text.text)));
                break;
            case SDL_KEYDOWN:
                DeliverKey(event.key.keysym.sym);
                break;
            default:
                break;
            }
        }
        return true;
    }

    void handleMouse(const SDL_Event& event)
    {
        // Touch devices also send synthetic mouse events; the finger events already carry those touches.
        if ((event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which) == SDL_TOUCH_MOUSEID)
            return;
        if (event.type == SDL_MOUSEMOTION)
        {
            if (!bMouseDown)
                return;
            float x = static_cast<float>(event.motion.x), y = static_cast<float>(event.motion.y);
            WindowToPixels(event.motion.windowID, x, y);
            Deliver(ETouchPhase::Move, kMouseTouchId, x, y);
            return;
        }
        if (event.button.button != SDL_BUTTON_LEFT)
            return;
        float x = static_cast<float>(event.button.x), y = static_cast<float>(event.button.y);
        WindowToPixels(event.button.windowID, x, y);
        bMouseDown = event.type == SDL_MOUSEBUTTONDOWN;
        Deliver(bMouseDown ? ETouchPhase::Begin : ETouchPhase::End, kMouseTouchId, x, y);
    }
};

SGWindowFrameLoopDriver::SGWindowFrameLoopDriver() : m_pImpl(std::make_unique<Impl>())
{
}

SGWindowFrameLoopDriver::~SGWindowFrameLoopDriver() = default;

void SGWindowFrameLoopDriver::setWindowEventHandler(WindowEventHandler handler)
{
    m_pImpl->windowHandler = std::move(handler);
}

void SGWindowFrameLoopDriver::setAnimationInterval(double dSeconds)
{
    if (dSeconds > 0)
        m_pImpl->dInterval = dSeconds;
}

void SGWindowFrameLoopDriver::startMainLoop()
{
    // Swapping waits for the display's refresh where the platform can; the deadline below covers the rest.
    if (SDL_GL_GetCurrentContext() != nullptr)
        SDL_GL_SetSwapInterval(1);
    // Frames that would show the same pixels are left undrawn.
    SGStageChanges::setTracking(true);
    struct STrackingEnd
    {
        ~STrackingEnd() { SGStageChanges::setTracking(false); }
    } trackingEnd;
    const double dFrequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 uNextFrame = SDL_GetPerformanceCounter();
    m_bRunning = true;
    while (m_bRunning)
    {
        if (!m_pImpl->pumpEvents())
            break;
        const Uint64 uFrameStart = SDL_GetPerformanceCounter();
        if (!runOneFrame())
            break;
        const Uint64 uInterval = static_cast<Uint64>(m_pImpl->dInterval * dFrequency);
        uNextFrame += uInterval;
        if (uNextFrame < SDL_GetPerformanceCounter())
            uNextFrame = SDL_GetPerformanceCounter();
        if (!waitForNextFrame(uFrameStart, uNextFrame, dFrequency))
            break;
        if (uNextFrame < SDL_GetPerformanceCounter())
            uNextFrame = SDL_GetPerformanceCounter();
        DelayUntil(uNextFrame, dFrequency);
    }
    m_bRunning = false;
}

bool SGWindowFrameLoopDriver::waitForNextFrame(Uint64 uFrameStart, Uint64& uNextFrame, double dFrequency)
{
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    const double dIdle = pDirector ? pDirector->getIdleSeconds() : 0.0;
    const double dUntilNext = static_cast<double>(uNextFrame - uFrameStart) / dFrequency;
    if (!(dIdle > dUntilNext))
        return true;
    // Nothing to draw and nothing due before the next timer: wait for input or for that timer.
    const double dWait = dIdle - static_cast<double>(SDL_GetPerformanceCounter() - uFrameStart) / dFrequency;
    if (dWait > 0.0 && !WaitForEvent(dWait))
        return true;
    // Input after a wait longer than a frame: a frame first takes the time waited (timers fire as they would have),
    // so that what the input starts begins a frame's step later, as it would at the display's rate.
    const Uint64 uNow = SDL_GetPerformanceCounter();
    if (uNow < uNextFrame)
        return true;
    if (!runOneFrame())
        return false;
    uNextFrame = uNow + static_cast<Uint64>(m_pImpl->dInterval * dFrequency);
    return true;
}
} // namespace sg2d
