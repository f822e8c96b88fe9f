#include "sg2d/platform/linux/SGWindowGLSurface.h"

#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/linux/SGDriverCodePages.h"
#include "sg2d/platform/linux/SGHeapRetention.h"

#include <SDL.h>

#include <string>
#include <thread>

namespace sg2d
{
namespace
{
// SDL's message box waits for the user; a thread of its own lets the engine go on at once, as it expects.
void ShowWindowMessageBox(const char* szMessage, const char* szTitle)
{
    std::string strMessage = szMessage ? szMessage : "";
    std::string strTitle = szTitle ? szTitle : "";
    std::thread(
        [strMessage, strTitle]()
        {
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, strTitle.c_str(), strMessage.c_str(), nullptr) !=
                0)
                SGLog("SGMessageBox(): cannot show \"%s\": %s", strMessage.c_str(), SDL_GetError());
        })
        .detach();
}
} // namespace

struct SGWindowGLSurface::Impl
{
    bool bVideoStarted = false;
    SDL_Window* pWindow = nullptr;
    SDL_GLContext context = nullptr;
    SGMessageBoxPresenter pPreviousPresenter = nullptr;

    ~Impl()
    {
        if (pPreviousPresenter)
            SGSetMessageBoxPresenter(pPreviousPresenter);
        if (context)
            SDL_GL_DeleteContext(context);
        if (pWindow)
            SDL_DestroyWindow(pWindow);
        if (bVideoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SGWindowGLSurface::SGWindowGLSurface(std::unique_ptr<Impl> pImpl) : m_pImpl(std::move(pImpl))
{
}

SGWindowGLSurface::~SGWindowGLSurface() = default;

std::unique_ptr<SGWindowGLSurface> SGWindowGLSurface::create(const char* szTitle, int nWidth, int nHeight)
{
    auto pImpl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        SGLog("SGWindowGLSurface::create(): cannot start SDL's video: %s", SDL_GetError());
        return nullptr;
    }
    pImpl->bVideoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    pImpl->pWindow = SDL_CreateWindow(szTitle ? szTitle : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, nWidth,
                                      nHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (pImpl->pWindow == nullptr)
    {
        SGLog("SGWindowGLSurface::create(): cannot open a %d x %d window: %s", nWidth, nHeight, SDL_GetError());
        return nullptr;
    }
    pImpl->context = SDL_GL_CreateContext(pImpl->pWindow);
    if (pImpl->context == nullptr)
    {
        SGLog("SGWindowGLSurface::create(): no OpenGL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    pImpl->pPreviousPresenter = SGSetMessageBoxPresenter(ShowWindowMessageBox);
    return std::unique_ptr<SGWindowGLSurface>(new SGWindowGLSurface(std::move(pImpl)));
}

bool SGWindowGLSurface::makeCurrent()
{
    return SDL_GL_MakeCurrent(m_pImpl->pWindow, m_pImpl->context) == 0;
}

void SGWindowGLSurface::swapBuffers()
{
    SDL_GL_SwapWindow(m_pImpl->pWindow);
    SGDriverCodePages::releaseAfterGrowth();
}

int SGWindowGLSurface::getPixelWidth() const
{
    int nWidth = 0;
    SDL_GL_GetDrawableSize(m_pImpl->pWindow, &nWidth, nullptr);
    return nWidth;
}

int SGWindowGLSurface::getPixelHeight() const
{
    int nHeight = 0;
    SDL_GL_GetDrawableSize(m_pImpl->pWindow, nullptr, &nHeight);
    return nHeight;
}

void SGWindowGLSurface::setKeyboardFocus(bool bFocus)
{
    if (bFocus)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

std::unique_ptr<SGGLSurface> SGGLSurface::createWindow(const char* szTitle, int nWidth, int nHeight)
{
    SGHeapRetention::keepFreedMemory();
    return SGWindowGLSurface::create(szTitle, nWidth, nHeight);
}
} // namespace sg2d
